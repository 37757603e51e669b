#include "fuzz/FuzzTargets.h"

#include "platform/core/Input.h"

#include <string>

namespace maskfire {
namespace {

// Feeding stops here; a script's last frame may be any number.
constexpr int64_t FED_FRAMES = 256;

} // namespace

int FuzzInput(const uint8_t* data, size_t size) {
    ScriptedInput script;
    std::string error;
    if (!script.Parse(std::string(FuzzText(data, size)), "fuzz.input", error)) {
        return 0;
    }
    Input input;
    for (int64_t frame = 0; frame < FED_FRAMES; ++frame) {
        input.BeginFrame();
        script.Feed(frame, input);
    }
    input.BeginFrame();
    script.Feed(INT64_MAX, input);
    return 0;
}

} // namespace maskfire
