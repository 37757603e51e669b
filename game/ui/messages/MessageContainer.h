#pragma once

#include "framework/ui/BaseWindow.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace maskfire {

class MessageUI;

// The toast layer: visible from start-up, never opened or closed. A new message slides in at
// the bottom and pushes the older ones up. A save that did not reach the disk is told here.
class MessageContainer : public BaseWindow {
public:
    static constexpr int POOLED_MESSAGES = 30;
    static constexpr float LINE_HEIGHT = 120.0f;
    static constexpr const char* SAVE_FAILED = "save_failed";

    MessageContainer() = default;
    MessageContainer(const MessageContainer& other) : BaseWindow(other) {}
    ~MessageContainer() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    void Init() override;
    void Show(std::string_view text);

    const std::vector<MessageUI*>& Messages() const { return _messages; }

private:
    void OnMessageCompleted(MessageUI* message);
    void OnSaveFailed(const std::string& error);

    std::vector<MessageUI*> _messages; // oldest first
};

} // namespace maskfire
