#pragma once

#include "platform/render/DrawList2D.h"

#include <glm/vec2.hpp>

#include <span>
#include <string>
#include <string_view>

namespace maskfire {

// A phone shape to simulate on a desktop: the safe area as fractions of the screen
// (x, y, width, height from the bottom-left), in portrait and in landscape.
struct DeviceProfile {
    std::string_view Name;
    Rect2D Portrait;
    Rect2D Landscape;
};

// The screen the interface lays out on: size in pixels and the safe area (the part not covered
// by notches and rounded corners), origin bottom-left. A desktop has no unsafe edges, so the safe
// area is the whole screen unless a phone shape is simulated or a safe area is set explicitly.
class Screen {
public:
    // The size of the frame being drawn, shared with the camera (the renderer keeps it current).
    static int Width();
    static int Height();
    static glm::vec2 Size();
    // Non-positive sizes are refused (false) and leave the screen as it was.
    static bool SetSize(int width, int height);

    static Rect2D SafeArea();
    // An explicit safe area in pixels (a test, a platform that reports one); cleared by SetDevice.
    static void SetSafeArea(const Rect2D& area);

    // Simulated phone shapes, chosen by name ("None" is the plain desktop screen).
    static std::span<const DeviceProfile> Devices();
    // False for an unknown name; the current device stays.
    static bool SetDevice(std::string_view name);
    static std::string_view Device() { return _device->Name; }
    // "None, iPhoneX, ..." for help texts and error messages.
    static std::string DeviceNameList();

    // Back to a 540x960 screen without simulation (a new run, a test).
    static void Reset();

private:
    static const DeviceProfile* _device;
    static bool _hasExplicitSafeArea;
    static Rect2D _explicitSafeArea;
};

} // namespace maskfire
