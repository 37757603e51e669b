/*
 * Collects a star rating, reports it as a game event and leaves marks in the store. Open resets
 * the stars and records the showing, a star press moves _starCount and recolours the row, and Rate
 * sends the answer and closes. _starCount is an index from 0, so the event carries it plus one.
 */
#include "game/ui/windows/RateGameWindow.h"

#include "framework/localization/Localization.h"
#include "framework/tools/AppEventsProvider.h"
#include "framework/ui/BaseButton.h"
#include "game/session/GameResources.h"
#include "platform/config/AccountSettings.h"
#include "platform/device/Device.h"
#include "platform/storage/StorageSystem.h"
#include "platform/ui/UiText.h"

namespace maskfire {
namespace {

void SetLocalized(UiText* text, const char* token) {
    if (text) {
        text->SetValue(Localization::Localized(token));
    }
}

// Only the key's presence matters.
void Remember(const char* key) {
    if (KeyValueStore* store = StorageSystem::CurrentStore()) {
        store->SetString(key, "");
        store->Flush();
    }
}

} // namespace

void RateGameWindow::RemapReferences(const ReferenceRemap& remap) {
    BaseWindow::RemapReferences(remap);
    remap(_parts.Title);
    remap(_parts.StarsText);
    remap(_parts.Text);
    remap(_parts.RateButton);
    for (BaseButton*& star : _parts.Stars) {
        remap(star);
    }
}

void RateGameWindow::Init() {
    for (int i = 0; i < STARS; ++i) {
        if (BaseButton* star = _parts.Stars[static_cast<size_t>(i)]) {
            // i is captured by value, so each star keeps its own index.
            star->SetCallback([this, i] { PressStar(i); });
        }
    }
    if (_parts.RateButton) {
        _parts.RateButton->SetCallback([this] { Rate(); });
    }
    BaseWindow::Init();
}

BaseUI& RateGameWindow::Open() {
    SetLocalized(_parts.Title, "rate_title");
    SetLocalized(_parts.Text, "rate_text");
    SetLocalized(_parts.StarsText, "rate_stars_text");
    if (_parts.RateButton) {
        _parts.RateButton->SetText("rate_button");
    }
    _starCount = DEFAULT_STAR;
    // Written on opening, so a player who closes without answering still counts as having been
    // asked.
    Remember(SHOWED_KEY);
    RedrawStars();
    return BaseWindow::Open();
}

void RateGameWindow::OnPressedClose() {
    // Zero stands for closing without an answer, as Rate sends 1 to 5; RATED_KEY is not written
    // here.
    AppEventsProvider::TriggerEvent(GameEvents::Rate_us, {int32_t{0}});
    Close();
}

void RateGameWindow::RedrawStars() {
    GameResources* resources = GameResources::Instance();
    if (!resources) {
        return;
    }
    for (int i = 0; i < STARS; ++i) {
        if (BaseButton* star = _parts.Stars[static_cast<size_t>(i)]) {
            // Stars up to and including _starCount are lit: with 2, indices 0 to 2 are lit and 3
            // and 4 are grey.
            star->SetSprite(resources->GetSprite(_starCount < i ? STAR_GREY : STAR));
        }
    }
}

void RateGameWindow::PressStar(int index) {
    _starCount = index;
    RedrawStars();
}

void RateGameWindow::Rate() {
    if (_starCount == STARS - 1) {
        Device::OpenUrl(AccountSettings::Current().StoreUrl);
    }
    AppEventsProvider::TriggerEvent(GameEvents::Rate_us, {int32_t{_starCount + 1}});
    Remember(RATED_KEY);
    Close();
}

} // namespace maskfire
