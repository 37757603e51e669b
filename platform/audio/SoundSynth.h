#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace maskfire {

// Builds the mono samples (-1..1, 44.1 kHz) of a named sound; empty for an unknown name.
std::vector<float> SynthesizeSound(std::string_view name);

} // namespace maskfire
