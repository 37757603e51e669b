/*
 * Numbers the game events and lists them for EnumTools, since C++ cannot enumerate an enum by
 * itself. AppEventsProvider pairs a value with its enum type in an EnumValue, so a listener checks
 * Is<GameEvents>() before As<GameEvents>(). A new event needs an enumerator plus entries at the
 * same position in Values and Names.
 */
#pragma once

#include "framework/tools/EnumTools.h"

#include <cstdint>

namespace maskfire {

// Identifiers of the game events carried by AppEventsProvider.
enum class GameEvents : int32_t {
    // The zero value, which EnumTools::GetValues drops when excludeDefault is true.
    None = 0,
    PlayTime = 1,
    Timer = 2,
    Timer24 = 3,
    VideoAdError = 4,
    VideoAdStarted = 5,
    VideoAdShowed = 6,
    Rate_us = 7,
    RewardVideoAdShowed = 8,
    InterstitialVideoAdShowed = 9,
    RewardVideoAdError = 10,
    InterstitialVideoAdError = 11,
    InterstitialVideoAdStarted = 12,
    RewardVideoAdStarted = 13,
    RewardVideoAvailable = 14,
    LevelStart = 15,
    LevelComplete = 16,
    LevelFail = 17,
    FirstSession = 18,
    GameStart = 19,
    InAppPurchased = 20,
    BannerStart = 21,
    CloseReward = 22,
};

template <>
struct EnumTraits<GameEvents> {
    static constexpr std::array Values{
        GameEvents::None,
        GameEvents::PlayTime,
        GameEvents::Timer,
        GameEvents::Timer24,
        GameEvents::VideoAdError,
        GameEvents::VideoAdStarted,
        GameEvents::VideoAdShowed,
        GameEvents::Rate_us,
        GameEvents::RewardVideoAdShowed,
        GameEvents::InterstitialVideoAdShowed,
        GameEvents::RewardVideoAdError,
        GameEvents::InterstitialVideoAdError,
        GameEvents::InterstitialVideoAdStarted,
        GameEvents::RewardVideoAdStarted,
        GameEvents::RewardVideoAvailable,
        GameEvents::LevelStart,
        GameEvents::LevelComplete,
        GameEvents::LevelFail,
        GameEvents::FirstSession,
        GameEvents::GameStart,
        GameEvents::InAppPurchased,
        GameEvents::BannerStart,
        GameEvents::CloseReward,
    };
    // EnumTools::Name finds a value's index in Values and reads Names at that index: LevelStart is
    // at 15, so Names[15] must be its text. The size is written out and has to grow with Values,
    // or the lookup would read past the end.
    static constexpr std::array<std::string_view, 23> Names{
        "None",
        "PlayTime",
        "Timer",
        "Timer24",
        "VideoAdError",
        "VideoAdStarted",
        "VideoAdShowed",
        "Rate_us",
        "RewardVideoAdShowed",
        "InterstitialVideoAdShowed",
        "RewardVideoAdError",
        "InterstitialVideoAdError",
        "InterstitialVideoAdStarted",
        "RewardVideoAdStarted",
        "RewardVideoAvailable",
        "LevelStart",
        "LevelComplete",
        "LevelFail",
        "FirstSession",
        "GameStart",
        "InAppPurchased",
        "BannerStart",
        "CloseReward",
    };
};

} // namespace maskfire
