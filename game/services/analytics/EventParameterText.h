#pragma once

#include "framework/tools/AppEventsProvider.h"

#include <string>

namespace maskfire {

// The default text of a bus argument: decimal digits for numbers, the enumerator name for the
// enumerations that travel on the bus (else the number), "True"/"False" for booleans.
std::string EventParameterText(const EventParameter& parameter);

} // namespace maskfire
