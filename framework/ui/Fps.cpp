/*
 * Sums a rate for each frame and shows their mean when the window runs out, then starts a new
 * window.
 */
#include "framework/ui/Fps.h"

#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

namespace maskfire {

void Fps::RemapReferences(const ReferenceRemap& remap) {
    remap(_fpsText);
}

void Fps::Update(float deltaTime) {
    _timeLeft -= deltaTime;
    // A paused frame (no game time) has no rate to add.
    if (deltaTime > 0.0f) {
        // Multiplying by the time scale undoes slow motion: scale 0.5 with a delta of 0.01 counts
        // as 50 FPS.
        _accum += Engine::Current().GetClock().TimeScale() / deltaTime;
        ++_frames;
    }
    if (_timeLeft <= 0.0f) {
        if (_fpsText && _frames > 0) {
            char buffer[32];
            const auto end = fmt::format_to_n(buffer, sizeof(buffer) - 1, "{:.2f} FPS", _accum / _frames).out;
            _fpsText->SetValue(std::string_view(buffer, static_cast<size_t>(end - buffer)));
        }
        _timeLeft = _updateInterval;
        _accum = 0.0f;
        _frames = 0;
    }
}

} // namespace maskfire
