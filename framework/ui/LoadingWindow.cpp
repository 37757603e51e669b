#include "framework/ui/LoadingWindow.h"

#include "framework/tools/Random.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"

#include <utility>

namespace maskfire {

LoadingWindow::LoadingWindow(const LoadingWindow& other)
    : BaseWindow(other), _slider(other._slider), _loading(other._loading), _emulateCurves(other._emulateCurves) {}

void LoadingWindow::RemapReferences(const ReferenceRemap& remap) {
    BaseWindow::RemapReferences(remap);
    remap(_slider);
    remap(_loading);
}

void LoadingWindow::Setup(UiSlider* slider, UiImage* loading, std::vector<KeyframeCurve> emulateCurves) {
    _slider = slider;
    _loading = loading;
    _emulateCurves = std::move(emulateCurves);
}

void LoadingWindow::Open(float progress) {
    if (IsNotInitialized()) {
        Init();
    }
    // A shown fraction replaces an imitation still running, which would otherwise close the window.
    _emulateLoading = 0.0f;
    Open();
    SetSlider(progress);
}

void LoadingWindow::UpdateProgress(float progress) {
    SetSlider(progress);
}

void LoadingWindow::EmulateLoading(float time) {
    _emulateLoading = time;
    _openedTime = 0.0f;
    _emulateCurve = Random::RandomValue(_emulateCurves);
    SetSlider(0.0f);
    if (IsNotInitialized()) {
        Init();
    }
    Open();
}

void LoadingWindow::UpdateMe(float deltaTime) {
    if (_emulateLoading <= 0.0f) {
        return;
    }
    _openedTime += deltaTime;
    if (_emulateLoading < _openedTime) {
        // Over: a later Open must not find it still running and close at once.
        _emulateLoading = 0.0f;
        Close();
        return;
    }
    const float fraction = _openedTime / _emulateLoading;
    // Without curves the slider runs straight with the time.
    SetSlider(_emulateCurve != nullptr ? _emulateCurve->Evaluate(fraction) : fraction);
    BaseWindow::UpdateMe(deltaTime);
}

void LoadingWindow::SetSlider(float value) {
    if (_slider != nullptr) {
        _slider->SetValue(value);
    }
}

} // namespace maskfire
