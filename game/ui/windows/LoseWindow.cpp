/*
 * Counts down from ten seconds and closes itself at zero or when the continue button is pressed.
 * Open refills the timer, and each UpdateMe takes off the frame time, then redraws the number and
 * the dial from what is left.
 */
#include "game/ui/windows/LoseWindow.h"

#include "framework/model/Models.h"
#include "framework/ui/BaseButton.h"
#include "game/session/GameModel.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace maskfire {

void LoseWindow::RemapReferences(const ReferenceRemap& remap) {
    BaseWindow::RemapReferences(remap);
    remap(_parts.ContinueButton);
    remap(_parts.AdButton);
    remap(_parts.TimerText);
    remap(_parts.TimerImage);
}

void LoseWindow::Init() {
    _gameModel = Models::Get<GameModel>();
    if (_parts.ContinueButton) {
        _parts.ContinueButton->SetCallback([this] { Close(); });
    }
    // The advertisement button gets its action with the advertising model.
    BaseWindow::Init();
}

BaseUI& LoseWindow::Open() {
    // Reset before the base opens, so a reopened window starts at 10 again.
    _timer = DURATION;
    return BaseWindow::Open();
}

void LoseWindow::UpdateMe(float deltaTime) {
    _timer -= deltaTime;
    if (_parts.TimerText) {
        char buffer[16];
        // Rounded to the nearest whole second: 9.6 shows 10 and 0.4 shows 0. The clamp keeps a
        // last frame that overshoots from showing a negative number.
        const auto end = fmt::format_to_n(buffer, std::size(buffer), "{}", std::nearbyint(std::max(_timer, 0.0f))).out;
        _parts.TimerText->SetValue(std::string_view(buffer, static_cast<size_t>(end - buffer)));
    }
    if (_parts.TimerImage) {
        _parts.TimerImage->SetFillAmount(_timer / DURATION);
    }
    if (_timer <= 0.0f) {
        Close();
    }
    BaseWindow::UpdateMe(deltaTime);
}

} // namespace maskfire
