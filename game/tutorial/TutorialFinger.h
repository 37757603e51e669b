#pragma once

#include "framework/ui/BaseUIBehaviour.h"
#include "game/tutorial/FingerAnimation.h"
#include "game/ui/hud/GamePlayElement.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenService.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace maskfire {

class BaseButton;
class RectTransform;

// The pointing hand of the tutorials, copied from its template: placed on an element, or gliding
// from a point to a button and then pressing it over and over ("Click"), or swiping to and fro
// ("Swipe"). At most one is on screen.
class TutorialFinger : public BaseUIBehaviour {
public:
    static constexpr float GLIDE_DURATION = 1.0f;
    // The loops of the animation states, in seconds.
    static constexpr float CLICK_PERIOD = 1.0f;
    static constexpr float SWIPE_PERIOD = 1.6f;
    // How far a swipe reaches to each side, in canvas units.
    static constexpr float SWIPE_REACH = 170.0f;

    TutorialFinger() = default;
    TutorialFinger(const TutorialFinger& other)
        : BaseUIBehaviour(other), _buttonAnchoredPosition(other._buttonAnchoredPosition), _hand(other._hand) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Scene data: the drawn hand the animation states move, below the finger's point.
    void SetHand(RectTransform* hand) { _hand = hand; }
    RectTransform* Hand() const { return _hand; }
    void SetButtonAnchoredPosition(glm::vec2 position) { _buttonAnchoredPosition = position; }

    static TutorialFinger* CurrentFinger() { return _currentFinger; }

    // A fresh finger on the first button under the element (inactive ones too); nothing when there
    // is none. A zero `position` means the default offset.
    static void Show(BaseUIBehaviour& behaviour, glm::vec2 position = {0.0f, 0.0f});
    // The same on the menu's tagged element, when there is one.
    static void ShowOnHud(GamePlayElement element);
    // A fresh finger placed on the element itself.
    static void ShowOnUi(BaseUIBehaviour& behaviour, glm::vec2 position = {0.0f, 0.0f});
    // The current finger (or a new one) glides from `startPosition` (a point of the interface's
    // world; zero: the interface root's anchored origin) to the button, then clicks on it.
    static void Show(BaseButton& button, glm::vec3 startPosition, glm::vec2 position = {0.0f, 0.0f});
    static void PlayAnimation(FingerAnimation animation);
    static void SetParent(Transform* parent);
    static void RemoveFinger();

    void Init(BaseUIBehaviour& parent, glm::vec2 position);
    void Init(BaseButton& button, glm::vec3 startPosition, glm::vec2 position);
    void Remove();
    void SetFingerParent(Transform* parent);
    // Advances the animation state, on real time.
    void UpdateMe(float deltaTime) override;

    BaseButton* TargetButton() const { return _targetButton.Get(); }
    FingerAnimation Animation() const { return _animation; }
    bool Gliding() const { return _glide.IsActive(); }

protected:
    void OnDestroy() override;

private:
    struct Placement {
        glm::vec2 Offset{0.0f};
        glm::vec3 Scale{1.0f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    static TutorialFinger* NewFinger();
    Placement PlacementOn(BaseUIBehaviour& element) const;
    void Apply(const Placement& placement);
    void Play(FingerAnimation animation);

    static inline TutorialFinger* _currentFinger = nullptr;

    glm::vec2 _buttonAnchoredPosition{0.0f, 30.0f};
    RectTransform* _hand = nullptr;
    Ref<BaseButton> _targetButton;
    TweenHandle _glide;
    FingerAnimation _animation = FingerAnimation::None;
    float _animationTime = 0.0f;
};

} // namespace maskfire
