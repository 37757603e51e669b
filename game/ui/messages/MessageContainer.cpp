#include "game/ui/messages/MessageContainer.h"

#include "framework/tools/EngineExtensionMethods.h"
#include "framework/tools/Pool.h"
#include "game/ui/messages/MessageUI.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace maskfire {

void MessageContainer::Init() {
    Pool::Spawn<MessageUI>(POOLED_MESSAGES);
    BaseWindow::Init();
    // Shown from the start, though its state stays Closed.
    EngineExtensionMethods::Activate(*Owner());
}

void MessageContainer::Show(std::string_view text) {
    const size_t count = _messages.size();
    for (size_t i = 0; i < count; ++i) {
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
