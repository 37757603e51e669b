/*
 * Answers how large the screen is and which part of it is safe to lay out on. The size lives in
 * Camera, while the simulated device and the explicit safe area are static state here. SafeArea()
 * prefers the explicit area and otherwise scales the device's fractions by the current size, so it
 * follows a resize.
 */
#include "platform/ui/Screen.h"

#include "platform/camera/Camera.h"

#include <glm/common.hpp>

#include <array>

namespace maskfire {
namespace {

constexpr Rect2D Normalized(float x, float y, float width, float height) {
    return {{x, y}, {x + width, y + height}};
}

// Measured safe areas of a few phone models.
const std::array<DeviceProfile, 8> DEVICES = {{
    {"None", Normalized(0.0f, 0.0f, 1.0f, 1.0f), Normalized(0.0f, 0.0f, 1.0f, 1.0f)},
    {"iPhoneX", Normalized(0.0f, 0.04187192f, 1.0f, 0.9039409f), Normalized(0.054187194f, 0.056f, 0.89162564f, 0.944f)},
    {"iPhoneXR", Normalized(0.0f, 0.04187192f, 1.0f, 0.9039409f),
     Normalized(0.054187194f, 0.056f, 0.89162564f, 0.944f)},
    {"iPhoneXsMax", Normalized(0.0f, 0.03794643f, 1.0f, 0.9129464f),
     Normalized(0.04910714f, 0.050724637f, 0.90178573f, 0.9492754f)},
    {"Pixel3XL_LSL", Normalized(0.0f, 0.0f, 1.0f, 0.94222975f), Normalized(0.0f, 0.0f, 0.94222975f, 1.0f)},
    {"Pixel3XL_LSR", Normalized(0.0f, 0.0f, 1.0f, 0.94222975f), Normalized(0.05777027f, 0.0f, 0.94222975f, 1.0f)},
    {"XiaomiMi8Se", Normalized(0.0f, 0.045454547f, 1.0f, 0.9812834f), Normalized(0.0f, 0.045454547f, 1.0f, 0.9812834f)},
    {"HuaweiP20", Normalized(0.0f, 0.04187192f, 1.0f, 0.9236453f),
     Normalized(0.054187194f, 0.056f, 0.89162564f, 0.944f)},
}};

} // namespace

// Points into DEVICES at all times and is never null, so Device() and SafeArea() read it
// unchecked.
const DeviceProfile* Screen::_device = &DEVICES[0];
bool Screen::_hasExplicitSafeArea = false;
Rect2D Screen::_explicitSafeArea;

int Screen::Width() {
    return static_cast<int>(Camera::ScreenSize().x);
}

int Screen::Height() {
    return static_cast<int>(Camera::ScreenSize().y);
}

glm::vec2 Screen::Size() {
    return glm::floor(Camera::ScreenSize());
}

bool Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    Camera::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    return true;
}

Rect2D Screen::SafeArea() {
    if (_hasExplicitSafeArea) {
        return _explicitSafeArea;
    }
    const glm::vec2 size = Size();
    // A square screen counts as landscape. On 540x960 the "iPhoneX" portrait entry gives y from
    // about 40 to 908.
    const Rect2D& fraction = size.y > size.x ? _device->Portrait : _device->Landscape;
    return {fraction.Min * size, fraction.Max * size};
}

void Screen::SetSafeArea(const Rect2D& area) {
    _hasExplicitSafeArea = true;
    // Stored as given, in pixels: it is not clamped to the screen and does not scale with later
    // size changes.
    _explicitSafeArea = area;
}

std::span<const DeviceProfile> Screen::Devices() {
    return DEVICES;
}

bool Screen::SetDevice(std::string_view name) {
    for (const DeviceProfile& device : DEVICES) {
        if (device.Name == name) {
            // Keeping the address is fine because the table lives as long as the program.
            _device = &device;
            _hasExplicitSafeArea = false;
            return true;
        }
    }
    return false;
}

std::string Screen::DeviceNameList() {
    std::string list;
    for (const DeviceProfile& device : DEVICES) {
        if (!list.empty()) {
            list += ", ";
        }
        list += device.Name;
    }
    return list;
}

void Screen::Reset() {
    SetSize(540, 960);
    _device = &DEVICES[0];
    _hasExplicitSafeArea = false;
}

} // namespace maskfire
