/*
 * Sends a burst of pooled icons from a screen point to the counter set up for their type. Both
 * Show overloads end in ShowFrom, which works out the number of bubbles, converts start and target
 * to local coordinates and launches each bubble through TakeBubble. A bubble stays in _bubbles
 * while it flies; its completion event brings it to OnBubbleCompleted, which unsubscribes, returns
 * it to the pool and drops it from the list.
 */
#include "game/ui/widgets/ResourceBubblesContainer.h"

#include "framework/tools/EngineExtensionMethods.h"
#include "framework/tools/Pool.h"
#include "framework/ui/BaseButton.h"
#include "game/ui/widgets/ResourceBubbleUI.h"
#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace maskfire {

ResourceBubblesContainer::~ResourceBubblesContainer() {
    // Bubbles still in flight would otherwise report their end to a container that no longer
    // exists.
    for (ResourceBubbleUI* bubble : _bubbles) {
        bubble->OnEventCompleted.Unsubscribe<&ResourceBubblesContainer::OnBubbleCompleted>(this);
    }
}

void ResourceBubblesContainer::RemapReferences(const ReferenceRemap& remap) {
    BaseWindow::RemapReferences(remap);
    for (ResourceBubbleSetup& setup : _setups) {
        remap(setup.Target);
    }
}

void ResourceBubblesContainer::Init() {
    Pool::Spawn<ResourceBubbleUI>(POOLED_BUBBLES);
    BaseWindow::Init();
    EngineExtensionMethods::Activate(*Owner());
}

void ResourceBubblesContainer::Show(BubbleTypes type, int32_t count) {
    if (count == 0) {
        return;
    }
    glm::vec2 start = Screen::Size() * 0.5f;
    if (Engine::Exists()) {
        Engine& engine = Engine::Current();
        const glm::vec2 pointer = engine.GetInput().PointerPosition();
        if (UiSystem* ui = engine.GetSystem<UiSystem>()) {
            if (GameObject* hit = ui->Raycast(pointer)) {
                // The raycast may hit a child of the button, such as its label, so the parents are
                // searched too.
                if (BaseButton* button = hit->GetScriptInParent<BaseButton>(TypeMatch::Derived)) {
                    if (RectTransform* rect = button->GetRectTransform()) {
                        start = rect->Geometry().ToScreenPoint({0.0f, 0.0f});
                    }
                }
            }
        }
    }
    ShowFrom(start, type, static_cast<double>(count));
}

void ResourceBubblesContainer::Show(BubbleTypes type, double count, glm::vec2 pos) {
    if (count == 0.0) {
        return;
    }
    ShowFrom(pos, type, count);
}

void ResourceBubblesContainer::ShowFrom(glm::vec2 screenStart, BubbleTypes type, double count) {
    // A negative count shows nothing, unlike a small positive one, which still gets one bubble.
    if (count < 0.0) {
        return;
    }
    // If a type was added twice, the first setup is the one used.
    const auto setup = std::find_if(_setups.begin(), _setups.end(),
                                    [type](const ResourceBubbleSetup& candidate) { return candidate.Type == type; });
    if (setup == _setups.end()) {
        return;
    }
    EngineExtensionMethods::Activate(*Owner());
    const double perBubble = setup->Conversion > 0 ? count / setup->Conversion : count;
    // With Conversion 10 and Max 10, a count of 55 makes 5 bubbles, 3 makes 1 and 500 makes 10.
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    const int n = std::clamp(static_cast<int>(std::trunc(perBubble)), 1, std::max(1, setup->Max));
    // Stays the goal when the setup has no target: the icons then fly to the screen centre.
    glm::vec2 target = ToLocal(Screen::Size() * 0.5f);
    if (setup->Target) {
        target = ToLocal(setup->Target->Geometry().ToScreenPoint({0.0f, 0.0f}));
    }
    const glm::vec2 start = ToLocal(screenStart);
    for (int i = 0; i < n; ++i) {
        ResourceBubbleUI* bubble = TakeBubble(start, target);
        // With no bubble to be had the burst ends early; those already launched fly on.
        if (!bubble) {
            return;
        }
        bubble->Redraw(type);
        // The bubble is already playing here. This still takes effect, because each step reads the
        // offset anew and SetDelay reaches the running tween. With AnimDelay 0.02 the fourth
        // bubble starts 0.06 after the first.
        bubble->SetRange(static_cast<float>(_timings.Range));
        bubble->SetDelay(static_cast<float>(i) * _timings.AnimDelay);
    }
}

ResourceBubbleUI* ResourceBubblesContainer::TakeBubble(glm::vec2 start, glm::vec2 target) {
    ResourceBubbleUI* bubble = Pool::Pop<ResourceBubbleUI>(transform(), true);
    if (!bubble) {
        return nullptr;
    }
    // Paired with the unsubscribe in OnBubbleCompleted, so a bubble that comes back from the pool
    // is not subscribed twice.
    bubble->OnEventCompleted.Subscribe<&ResourceBubblesContainer::OnBubbleCompleted>(this);
    bubble->SetPositions(start, target);
    bubble->SetTimings(_timings.FirstPhaseDuration, _timings.SecondPhaseDuration, _timings.SecondPhaseDelay);
    bubble->SetDelay(0.0f);
    bubble->Play();
    _bubbles.push_back(bubble);
    return bubble;
}

void ResourceBubblesContainer::OnBubbleCompleted(ResourceBubbleUI* bubble) {
    bubble->OnEventCompleted.Unsubscribe<&ResourceBubblesContainer::OnBubbleCompleted>(this);
    Pool::PushToPool<ResourceBubbleUI>(bubble);
    std::erase(_bubbles, bubble);
}

glm::vec2 ResourceBubblesContainer::ToLocal(glm::vec2 screen) const {
    // Without a RectTransform on the owner the screen point is returned unchanged.
    glm::vec2 local = screen;
    if (RectTransform* rect = Owner()->GetScript<RectTransform>()) {
        rect->ScreenPointToLocal(screen, local);
    }
    return local;
}

} // namespace maskfire
