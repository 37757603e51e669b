/*
 * Picks a table by device, an entry by orientation, and scales that entry to the current screen in
 * pixels. With no device simulated, the screen's own safe area is returned, except at one
 * particular height.
 */
#include "framework/ui/SafeAreaData.h"

#include "platform/ui/Screen.h"

#include <stdexcept>

namespace maskfire {

// The unsafe part at the top is what y and height leave over: in portrait 1 - 0.0419 - 0.9039,
// about 0.054 of the height.
const SafeAreaData::Table SafeAreaData::IPHONE_X = {
    {{0.0f, 0.04187192f, 1.0f, 0.9039409f}, {0.054187194f, 0.056f, 0.89162564f, 0.944f}}};
const SafeAreaData::Table SafeAreaData::IPHONE_XR = IPHONE_X;
const SafeAreaData::Table SafeAreaData::IPHONE_XS_MAX = {
    {{0.0f, 0.03794643f, 1.0f, 0.9129464f}, {0.04910714f, 0.050724637f, 0.90178573f, 0.9492754f}}};
const SafeAreaData::Table SafeAreaData::PIXEL_3XL_LSL = {
    {{0.0f, 0.0f, 1.0f, 0.94222975f}, {0.0f, 0.0f, 0.94222975f, 1.0f}}};
const SafeAreaData::Table SafeAreaData::PIXEL_3XL_LSR = {
    {{0.0f, 0.0f, 1.0f, 0.94222975f}, {0.05777027f, 0.0f, 0.94222975f, 1.0f}}};
const SafeAreaData::Table SafeAreaData::XIAOMI_MI_8SE = {
    {{0.0f, 0.045454547f, 1.0f, 0.9812834f}, {0.0f, 0.045454547f, 1.0f, 0.9812834f}}};
const SafeAreaData::Table SafeAreaData::HUAWEI_P20 = {
    {{0.0f, 0.04187192f, 1.0f, 0.9236453f}, {0.054187194f, 0.056f, 0.89162564f, 0.944f}}};

Rect2D SafeAreaData::Get(DeviceType sim) {
    const auto value = static_cast<int32_t>(sim);
    // The switch below has no default, so this check keeps out values that would leave the table
    // null. A new device needs its own case and a higher bound here.
    if (value < 0 || value > 6) {
        throw std::out_of_range("sim");
    }
    const Table* table = nullptr;
    switch (sim) {
        case DeviceType::None:
            // Only the height is compared, so a screen of this height gets the table below even
            // without a simulation.
            if (Screen::Height() != 2244) {
                return Screen::SafeArea();
            }
            table = &HUAWEI_P20;
            break;
        case DeviceType::iPhoneX: table = &IPHONE_X; break;
        case DeviceType::iPhoneXsMax: table = &IPHONE_XS_MAX; break;
        case DeviceType::Pixel3XL_LSL: table = &PIXEL_3XL_LSL; break;
        case DeviceType::Pixel3XL_LSR: table = &PIXEL_3XL_LSR; break;
        case DeviceType::XiaomiMi8Se: table = &XIAOMI_MI_8SE; break;
        case DeviceType::HuaweiP20: table = &HUAWEI_P20; break;
    }
    // A square screen counts as landscape.
    const Area& area = Screen::Height() > Screen::Width() ? (*table)[0] : (*table)[1];
    const glm::vec2 screen = Screen::Size();
    const glm::vec2 min{area.X * screen.x, area.Y * screen.y};
    // The rectangle holds two corners, so the size is added to the minimum: IPHONE_X on 1000 x
    // 2000 runs from y = 83.7 to about 1891.6.
    return {min, min + glm::vec2(area.Width * screen.x, area.Height * screen.y)};
}

} // namespace maskfire
