/*
 * Passes the delta of each drag event, unscaled, on to whoever subscribes to OnValueChanged.
 */
#include "game/ui/widgets/InputScroll.h"

#include "framework/model/Models.h"
#include "game/session/GameModel.h"

namespace maskfire {

void InputScroll::StartMe() {
    _gameModel = Models::Get<GameModel>();
}

void InputScroll::OnDrag(const PointerEventData& data) {
    OnValueChanged(data.Delta);
}

} // namespace maskfire
