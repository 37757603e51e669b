#pragma once

#include "platform/core/EnumTraits.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace maskfire {

// The placement that asked for an ad.
enum class AdType : int32_t {
    None = 0,
    AddSoftMaskWindow = 1,
    LoseWindow = 2,
    Banner = 3,
    Interstitial = 4,
};

enum class AdVideoType : int32_t {
    Reward = 0,
    Interstitial = 1,
    Banner = 2,
};

// How a video ended, as an ad wrapper reports it.
enum class AdWatchType : int32_t {
    Watched = 0,
    Clicked = 1,
    Canceled = 2,
    ErrorLoaded = 3,
    ErrorDisplay = 4,
};

// The outcome of one video: (how it ended, which kind it was, the network's error code).
using AdShowedCallback = std::function<void(AdWatchType, AdVideoType, int32_t)>;

template <>
struct EnumTraits<AdType> {
    static constexpr std::array Values{AdType::None, AdType::AddSoftMaskWindow, AdType::LoseWindow, AdType::Banner,
                                       AdType::Interstitial};
    static constexpr std::array<std::string_view, 5> Names{"None", "AddSoftMaskWindow", "LoseWindow", "Banner",
                                                           "Interstitial"};
};

template <>
struct EnumTraits<AdVideoType> {
    static constexpr std::array Values{AdVideoType::Reward, AdVideoType::Interstitial, AdVideoType::Banner};
    static constexpr std::array<std::string_view, 3> Names{"Reward", "Interstitial", "Banner"};
};

template <>
struct EnumTraits<AdWatchType> {
    static constexpr std::array Values{AdWatchType::Watched, AdWatchType::Clicked, AdWatchType::Canceled,
                                       AdWatchType::ErrorLoaded, AdWatchType::ErrorDisplay};
    static constexpr std::array<std::string_view, 5> Names{"Watched", "Clicked", "Canceled", "ErrorLoaded",
                                                           "ErrorDisplay"};
};

} // namespace maskfire
