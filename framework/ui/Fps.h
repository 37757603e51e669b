/*
 * Declares a counter that Start arms with a full window and Update runs down; without a text it
 * still samples but shows nothing.
 */
#pragma once

#include "framework/ui/BaseUIBehaviour.h"

#include <memory>

namespace maskfire {

class UiText;

// A frame-rate readout, "{0:F2} FPS", averaged over half-second windows.
class Fps : public BaseUIBehaviour {
public:
    Fps() { ReceiveEngineUpdates(); }
    Fps(const Fps& other) : BaseUIBehaviour(other), _fpsText(other._fpsText) { ReceiveEngineUpdates(); }
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    void SetText(UiText* text) { _fpsText = text; }

protected:
    void Start() override { _timeLeft = _updateInterval; }
    void Update(float deltaTime) override;

private:
    float _updateInterval = 0.5f;
    // Sum of the rates of the current window, cleared together with _frames so that their quotient
    // stays a mean.
    float _accum = 0.0f;
    int _frames = 0;
    float _timeLeft = 0.0f;
    UiText* _fpsText = nullptr;
};

} // namespace maskfire
