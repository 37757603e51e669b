#pragma once

#include "framework/ui/BaseUIBehaviour.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace maskfire {

class UiImage;
class UiText;

// One entry of the result screen's loot column: picture, text and a short appear animation.
class LootItemUI : public BaseUIBehaviour {
public:
    LootItemUI() = default;
    LootItemUI(const LootItemUI& other)
        : BaseUIBehaviour(other),
          _image(other._image),
          _label(other._label),
          _animationDuration(other._animationDuration) {}
    ~LootItemUI() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Scene data.
    void Setup(UiImage* image, UiText* label, float animationDuration) {
        _image = image;
        _label = label;
        _animationDuration = animationDuration;
    }
    UiImage* Image() const { return _image; }
    UiText* Label() const { return _label; }

    // The wait after this entry appears, in whole milliseconds.
    int32_t AsyncDelay() const { return static_cast<int32_t>(_animationDuration * 1000.0f); }

    void SetSprite(std::string_view key);
    void SetText(std::string_view text);
    // Plays the appear animation from its start (on real time).
    void PlayAnimation();
    void StopAnimation();

private:
    UiImage* _image = nullptr;
    UiText* _label = nullptr;
    float _animationDuration = 0.3f;
    SequenceHandle _animation;
};

} // namespace maskfire
