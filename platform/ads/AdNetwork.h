#pragma once

#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/HouseAdView.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/PointerCover.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace maskfire {

// Our ad mediation network. It serves house ads: rewarded and interstitial units show a
// full-screen overlay with a countdown, a close button and a tap area; banners are a strip
// on a background colour. Loads resolve after the configured latency against the fill and
// failure rates, so every callback path can be driven. Time is unscaled (ads run while the
// game is paused). All callbacks are delivered on the main thread inside Step().
//
// As an engine system it steps itself after the scripts each frame with the clock's unscaled
// time and the engine's input, and on rendered frames appends its quads on top of the
// interface's draw list (add it after the UiSystem, whose LateUpdate rebuilds that list). As
// the interface's pointer cover it keeps taps on an ad from reaching the buttons beneath.
class AdNetwork : public EngineSystem, public PointerCover {
public:
    explicit AdNetwork(AdNetworkSettings settings = {});
    // With the settings of `<dataDir>/config.json` and the environment.
    static std::unique_ptr<AdNetwork> FromDataDir(const std::filesystem::path& dataDir, bool headless);
    static std::unique_ptr<AdNetwork> FromConfig(const ConfigFile& config, bool headless);
    static AdNetwork* Current();

    AdNetworkSettings& Settings() { return _settings; }

    // Initialisation: a well-formed SDK key is required; `onInitialized` arrives in the next
    // frame step. A malformed key is reported (masked) and the network stays uninitialised.
    void SetSdkKey(std::string key);
    void Initialize(std::function<void()> onInitialized);
    bool IsInitialized() const { return _initialized; }

    FullscreenAdCallbacks& RewardedCallbacks() { return _rewardedCallbacks; }
    FullscreenAdCallbacks& InterstitialCallbacks() { return _interstitialCallbacks; }
    BannerCallbacks& BannerAdCallbacks() { return _bannerCallbacks; }

    void LoadRewardedAd(std::string_view adUnitId) { Load(adUnitId, AdFormat::Rewarded); }
    bool IsRewardedAdReady(std::string_view adUnitId) const { return IsReady(adUnitId, AdFormat::Rewarded); }
    void ShowRewardedAd(std::string_view adUnitId) { Show(adUnitId, AdFormat::Rewarded); }
    void LoadInterstitial(std::string_view adUnitId) { Load(adUnitId, AdFormat::Interstitial); }
    bool IsInterstitialReady(std::string_view adUnitId) const { return IsReady(adUnitId, AdFormat::Interstitial); }
    void ShowInterstitial(std::string_view adUnitId) { Show(adUnitId, AdFormat::Interstitial); }

    // A banner starts loading when created and is drawn once loaded and shown.
    void CreateBanner(std::string_view adUnitId, BannerPosition position);
    void SetBannerBackgroundColor(std::string_view adUnitId, glm::vec4 color);
    void ShowBanner(std::string_view adUnitId);
    void HideBanner(std::string_view adUnitId);
    bool IsBannerVisible(std::string_view adUnitId) const;

    bool IsShowingFullscreenAd() const { return _overlay.Creative != nullptr; }
    // The whole screen while an overlay shows. A banner takes its taps but does not cover the
    // interface: the heads-up display's bottom buttons lie under it.
    bool Covers(glm::vec2 screen) const override;
    const HouseAdOverlayState& Overlay() const { return _overlay; }

    // Screen size for drawing and pointer hits; the window sets it.
    void SetScreenSize(glm::vec2 size) { _screenSize = size; }
    glm::vec2 ScreenSize() const { return _screenSize; }
    // The engine's text layer by default; none draws the ads from shapes alone.
    void SetTextDrawer(AdTextDrawer drawer) { _textDrawer = std::move(drawer); }

    void Update(float deltaTime) override;
    void LateUpdate(float deltaTime) override;
    // One frame: pointer, countdowns, load outcomes, then the callbacks due.
    void Step(float unscaledDeltaTime, const Input* input);
    // Appends the visible banner and overlay (on top) to `list`.
    void Draw(DrawList2D& list) const;
    // The same for a screen of `screenSize`, which pointer hits then use too.
    void Draw(DrawList2D& list, glm::vec2 screenSize) {
        SetScreenSize(screenSize);
        Draw(list);
    }

private:
    enum class UnitState : int32_t { Idle = 0, Loading = 1, Ready = 2, Showing = 3 };
    enum class PointerTarget : int32_t { None = 0, Close = 1, Tap = 2, Banner = 3 };

    struct Unit {
        AdFormat Format = AdFormat::Rewarded;
        UnitState State = UnitState::Idle;
        float LoadTimer = 0.0f;
        size_t Creative = 0;
        // Banners only.
        BannerPosition Position = BannerPosition::BottomCenter;
        glm::vec4 Background{0.0f, 0.0f, 0.0f, 1.0f};
        bool Visible = false;
        float RetryTimer = -1.0f;
    };

    enum class CallbackKind : int32_t {
        Initialized = 0,
        Loaded = 1,
        LoadFailed = 2,
        Displayed = 3,
        DisplayFailed = 4,
        Clicked = 5,
        Hidden = 6,
        RewardReceived = 7,
    };
    struct PendingCallback {
        CallbackKind Kind = CallbackKind::Loaded;
        AdInfo Info;
        AdErrorCode Code = AdErrorCode::None;
    };

    void Load(std::string_view adUnitId, AdFormat format);
    bool IsReady(std::string_view adUnitId, AdFormat format) const;
    void Show(std::string_view adUnitId, AdFormat format);
    Unit* FindUnit(std::string_view adUnitId, AdFormat format);
    const Unit* FindUnit(std::string_view adUnitId, AdFormat format) const;
    void StartLoad(const std::string& adUnitId, Unit& unit);
    void ResolveLoad(const std::string& adUnitId, Unit& unit);
    void StepOverlay(float dt);
    void HandlePointer(const Input& input);
    PointerTarget HitTest(glm::vec2 point) const;
    void CloseOverlay();
    AdInfo Info(const std::string& adUnitId, const Unit& unit) const;
    void Queue(CallbackKind kind, AdInfo info, AdErrorCode code = AdErrorCode::None);
    void Deliver(const PendingCallback& callback);
    bool Draw(float probability);

    AdNetworkSettings _settings;
    std::string _sdkKey;
    bool _initializing = false;
    bool _initialized = false;
    std::function<void()> _onInitialized;
    FullscreenAdCallbacks _rewardedCallbacks;
    FullscreenAdCallbacks _interstitialCallbacks;
    BannerCallbacks _bannerCallbacks;
    std::map<std::string, Unit, std::less<>> _units;
    std::string _overlayUnit;
    HouseAdOverlayState _overlay;
    PointerTarget _pressed = PointerTarget::None;
    std::vector<PendingCallback> _pending;
    std::vector<PendingCallback> _delivering;
    std::mt19937 _random;
    size_t _nextCreative = 0;
    glm::vec2 _screenSize{540.0f, 960.0f};
    AdTextDrawer _textDrawer = DefaultAdTextDrawer();
};

} // namespace maskfire
