#pragma once

#include "framework/model/BaseBehaviour.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace maskfire {

class RectTransform;
class UiText;

// Resizes a background rectangle to fit a text label, with margins and size limits. It refits
// when its text is set, and once after the update phase of a frame in which it was enabled.
class TextAutoSize : public BaseBehaviour {
public:
    TextAutoSize() { ReceiveEngineUpdates(); }
    TextAutoSize(const TextAutoSize& other);
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Scene data. A limit component <= 0 means no limit on that axis.
    void Setup(UiText* text, RectTransform* targetRect, glm::vec2 offset, glm::vec2 minSize = {0.0f, 0.0f},
               glm::vec2 maxSize = {0.0f, 0.0f});
    // The label's draw order within its canvas, set when the object starts; 0 leaves it alone.
    void SetRenderQueue(int renderQueue) { _renderQueue = renderQueue; }
    int RenderQueue() const { return _renderQueue; }

    std::string Text() const;
    void SetText(std::string_view text);
    void UpdateSize();
    bool RefitDue() const { return _isEnable; }

protected:
    void OnEnable() override { _isEnable = true; }
    void Start() override;
    void LateUpdate() override;

private:
    UiText* _text = nullptr;
    RectTransform* _targetRect = nullptr;
    glm::vec2 _offset{0.0f};
    glm::vec2 _minSize{0.0f};
    glm::vec2 _maxSize{0.0f};
    int _renderQueue = 0;
    bool _isEnable = false;
};

} // namespace maskfire
