#pragma once

#include "framework/ui/BaseWindow.h"
#include "game/ui/widgets/ResourceBubbleSetup.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace maskfire {

class ResourceBubbleUI;

// The layer of resource icons flying to their counters; its bubbles come from the pool.
class ResourceBubblesContainer : public BaseWindow {
public:
    static constexpr int POOLED_BUBBLES = 30;

    // Scene data.
    struct Timings {
        float FirstPhaseDuration = 0.2f;
        float SecondPhaseDelay = 0.2f;
        float SecondPhaseDuration = 0.2f;
        float AnimDelay = 0.02f;
        int32_t Range = 100;
    };

    ResourceBubblesContainer() = default;
    ResourceBubblesContainer(const ResourceBubblesContainer& other)
        : BaseWindow(other), _timings(other._timings), _setups(other._setups) {}
    ~ResourceBubblesContainer() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetTimings(const Timings& timings) { _timings = timings; }
    void AddSetup(const ResourceBubbleSetup& setup) { _setups.push_back(setup); }
    // Where the bubbles of `type` fly.
    void SetTarget(BubbleTypes type, RectTransform* target) {
        for (ResourceBubbleSetup& setup : _setups) {
            if (setup.Type == type) {
                setup.Target = target;
            }
        }
    }
    const Timings& GetTimings() const { return _timings; }

    // Fills the pool, then initializes and shows the layer.
    void Init() override;
    // From the button under the pointer, or the screen centre.
    void Show(BubbleTypes type, int32_t count);
    // From `pos` (screen pixels).
    void Show(BubbleTypes type, double count, glm::vec2 pos);

    const std::vector<ResourceBubbleUI*>& Bubbles() const { return _bubbles; }

private:
    void ShowFrom(glm::vec2 screenStart, BubbleTypes type, double count);
    ResourceBubbleUI* TakeBubble(glm::vec2 start, glm::vec2 target);
    void OnBubbleCompleted(ResourceBubbleUI* bubble);
    glm::vec2 ToLocal(glm::vec2 screen) const;

    Timings _timings;
    std::vector<ResourceBubbleSetup> _setups;
    std::vector<ResourceBubbleUI*> _bubbles;
};

} // namespace maskfire
