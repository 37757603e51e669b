#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maskfire {

// Three-valued internet reachability, as phones report it.
enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

const char* NetworkReachabilityName(NetworkReachability reachability);

// How OpenUrl hands an address on: a desktop run launches the browser, a headless run only logs.
enum class UrlOpenMode : int32_t { Log = 0, Launch = 1 };

// The device services the game reaches: reachability, opening an external address and the
// vibrator. Main thread only.
class Device {
public:
    // The override when one is set (`--offline`), else probed from the network interfaces:
    // an interface other than loopback that is up and running with an address counts as the
    // local network, unless all such interfaces are mobile-broadband ones (carrier).
    static NetworkReachability InternetReachability();
    static NetworkReachability ProbeReachability();
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);
    static void SetOffline(bool offline) {
        SetReachabilityOverride(offline ? std::optional(NetworkReachability::NotReachable) : std::nullopt);
    }

    // Opens an http or https address. The address is checked and handed to the opener
    // program as one argument (fork/exec, no shell). Returns false, logged, when refused or
    // when the opener could not be started.
    static bool OpenUrl(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    static void SetUrlOpenMode(UrlOpenMode mode);
    // "xdg-open" by default; tests point it at a program of their own.
    static void SetUrlOpener(std::string program);
    static const std::vector<std::string>& OpenedUrls() { return State().OpenedUrls; }

    // Logs the request and keeps it in the vibration log; there is no vibrator here.
    static void Vibrate(int64_t milliseconds);
    static const std::vector<int64_t>& VibrationLog() { return State().Vibrations; }

    // Back to the defaults (no override, log-only URLs, empty logs).
    static void Reset();

private:
    struct DeviceState {
        std::optional<NetworkReachability> Override;
        UrlOpenMode Mode = UrlOpenMode::Log;
        std::string Opener = "xdg-open";
        std::vector<std::string> OpenedUrls;
        std::vector<int64_t> Vibrations;
    };
    static DeviceState& State();
    static bool Launch(const std::string& url);
};

} // namespace maskfire
