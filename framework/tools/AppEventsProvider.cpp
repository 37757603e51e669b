#include "framework/tools/AppEventsProvider.h"

namespace maskfire {

AppEventsProvider::ActionCallback AppEventsProvider::Action;
AppEventsProvider::RaisedEvent AppEventsProvider::_lastEvent;

void AppEventsProvider::TriggerEvent(EnumValue action, EventParameters parameters) {
    _lastEvent = {action, std::move(parameters), false};
    // Handlers read a copy: a nested raise replaces LastEvent while they run.
    const RaisedEvent raised = _lastEvent;
    Action(raised.Type, raised.Parameters);
}

void AppEventsProvider::Reset() {
    Action.Clear();
    _lastEvent = {};
}

} // namespace maskfire
