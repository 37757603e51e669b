/*
 * Keeps the stack of toasts on screen. Show lifts the messages already listed, takes a new one
 * from the pool and plays it; when that message reports completion it goes back to the pool and
 * leaves the list. Failed saves arrive through a static event and take the same path.
 */
#include "game/ui/messages/MessageContainer.h"

#include "framework/localization/Localization.h"
#include "framework/tools/EngineExtensionMethods.h"
#include "framework/tools/Pool.h"
#include "game/session/GameSave.h"
#include "game/ui/messages/MessageUI.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace maskfire {

MessageContainer::~MessageContainer() {
    // The static event outlives the container and would otherwise call into a destroyed object.
    GameSave::SaveFailedEvent.Unsubscribe<&MessageContainer::OnSaveFailed>(this);
}

void MessageContainer::Init() {
    Pool::Spawn<MessageUI>(POOLED_MESSAGES);
    // Unsubscribing first keeps a repeated Init from showing the toast twice.
    GameSave::SaveFailedEvent.Unsubscribe<&MessageContainer::OnSaveFailed>(this);
    GameSave::SaveFailedEvent.Subscribe<&MessageContainer::OnSaveFailed>(this);
    BaseWindow::Init();
    // Shown from the start, though its state stays Closed.
    EngineExtensionMethods::Activate(*Owner());
}

void MessageContainer::Show(std::string_view text) {
    const size_t count = _messages.size();
    for (size_t i = 0; i < count; ++i) {
        // The oldest goes highest: with three listed, they move to 360, 240 and 120, freeing 0 for
        // the new one.
        _messages[i]->Move(static_cast<float>(count - i) * LINE_HEIGHT);
    }
    MessageUI* message = Pool::Pop<MessageUI>(transform(), true);
    if (!message) {
        return;
    }
    if (RectTransform* rect = message->GetRectTransform()) {
        message->Play(text, *rect);
    }
    message->OnEventCompleted.Subscribe<&MessageContainer::OnMessageCompleted>(this);
    _messages.push_back(message);
}

void MessageContainer::OnMessageCompleted(MessageUI* message) {
    message->OnEventCompleted.Unsubscribe<&MessageContainer::OnMessageCompleted>(this);
    Pool::PushToPool<MessageUI>(message);
    _messages.erase(std::remove(_messages.begin(), _messages.end(), message), _messages.end());
}

} // namespace maskfire

namespace maskfire {

void MessageContainer::OnSaveFailed(const std::string& error) {
    (void)error; // the store's words are for the log, not the player
    Show(Localization::Localized(SAVE_FAILED));
}

} // namespace maskfire
