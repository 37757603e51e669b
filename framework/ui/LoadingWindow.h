#pragma once

#include "framework/tools/KeyframeCurve.h"
#include "framework/ui/BaseWindow.h"

#include <memory>
#include <vector>

namespace maskfire {

class UiImage;
class UiSlider;

// A window with a progress slider (0 to 1): it shows a given fraction, or plays a timed
// imitation of loading along one of its curves (time fraction to slider value), picked at
// random, and closes itself once that time has passed.
class LoadingWindow : public BaseWindow {
public:
    LoadingWindow() = default;
    LoadingWindow(const LoadingWindow& other);
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Scene data.
    void Setup(UiSlider* slider, UiImage* loading, std::vector<KeyframeCurve> emulateCurves);

    using BaseWindow::Open;
    // Initialises the window when it has not been, opens it and shows `progress`.
    void Open(float progress);
    void UpdateProgress(float progress);
    // Opens the window and runs the slider from 0 along a random curve for `time` seconds.
    void EmulateLoading(float time);
    bool Emulating() const { return _emulateLoading > 0.0f; }

    void UpdateMe(float deltaTime) override;

private:
    void SetSlider(float value);

    UiSlider* _slider = nullptr;
    UiImage* _loading = nullptr;
    std::vector<KeyframeCurve> _emulateCurves;
    float _emulateLoading = 0.0f; // seconds; 0 = no imitation running
    float _openedTime = 0.0f;
    const KeyframeCurve* _emulateCurve = nullptr;
};

} // namespace maskfire
