/*
 * Exercises the device services for reachability, opening addresses and vibration, all of them
 * static calls on Device. An address is checked first and then either logged or handed to an
 * opener program, depending on the open mode. Settings made by one test would reach the next, so
 * the fixture resets Device after each. What was asked for is read back from captured log lines
 * and from the lists Device keeps.
 */
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace maskfire {
namespace {

namespace fs = std::filesystem;

class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceTest, OfflineOverrideWinsOverTheProbe) {
    // Whether the machine has a network is unknown, so later results are compared with this probe
    // and not with a fixed value.
    const NetworkReachability probed = Device::ProbeReachability();
    EXPECT_EQ(Device::InternetReachability(), probed);
    Device::SetOffline(true);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
    Device::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // Going back online drops the override set just before as well, so the probe's answer returns.
    Device::SetOffline(false);
    EXPECT_EQ(Device::InternetReachability(), probed);
}

TEST_F(DeviceTest, OnlyHttpAndHttpsAddressesAreOpenable) {
    // The scheme is matched without regard to case and a host must follow it. A user part before
    // the host, spaces, control characters and bytes outside ASCII are refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.example.com/store/apps/details?id=com.maskfire", true},
        {"HTTP://example.com", true},
        {"http://example.com:8080/a#b", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@evil.example", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm", false},
        {"https://example.com/\xc3\xa9", false},
        {"", false},
    };
    for (const auto& [url, openable] : cases) {
        EXPECT_EQ(Device::IsOpenableUrl(url), openable) << url;
    }
    // Well formed but 3020 characters long, so it is the length that gets it refused.
    EXPECT_FALSE(Device::IsOpenableUrl("https://example.com/" + std::string(3000, 'a')));
}

TEST_F(DeviceTest, HeadlessRunsLogAddressesInsteadOfOpeningThem) {
    LogCapture log;
    EXPECT_TRUE(Device::OpenUrl("https://example.com/rate"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Open URL https://example.com/rate"));
    // A refused address returns false, logs one error and is not added to the opened list.
    EXPECT_FALSE(Device::OpenUrl("ftp://example.com"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    ASSERT_EQ(Device::OpenedUrls().size(), 1u);
    EXPECT_EQ(Device::OpenedUrls()[0], "https://example.com/rate");
}

// Polls for up to 500 * 10 ms, about 5 s, because the opener runs as a process of its own. If the
// file never appears the result is an empty string, so the caller's comparison fails instead of
// hanging.
std::string WaitForFile(const fs::path& file) {
    for (int i = 0; i < 500 && !fs::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(DeviceTest, AddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    test::TempDir dir;
    const fs::path opener = dir.Path() / "opener.sh";
    const fs::path written = dir.Path() / "args.txt";
    // The script writes its argument count and first argument to a .tmp file and then renames it,
    // so the waiting test cannot read a half-written file.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"" << written.string() << ".tmp\"\nmv \""
                          << written.string() << ".tmp\" \"" << written.string() << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    Device::SetUrlOpenMode(UrlOpenMode::Launch);
    Device::SetUrlOpener(opener.string());

    const fs::path marker = dir.Path() / "PWNED";
    // A shell would expand or split this address and create the marker file. Passed directly, it
    // must arrive unchanged as one argument, which gives "1|" and the address.
    const std::string url = "https://example.com/?q=$(touch${IFS}" + marker.string() + ");`id`&x=1|true";
    ASSERT_TRUE(Device::OpenUrl(url));
    EXPECT_EQ(WaitForFile(written), "1|" + url + "\n");
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(DeviceTest, MissingOpenerIsReportedAsFailure) {
    Device::SetUrlOpenMode(UrlOpenMode::Launch);
    Device::SetUrlOpener("/nonexistent/opener-program");
    LogCapture log;
    // A program that cannot be started has to show up in the return value of OpenUrl itself, not
    // only later.
    EXPECT_FALSE(Device::OpenUrl("https://example.com"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(DeviceTest, VibrationIsLoggedAsAsked) {
    LogCapture log;
    Device::Vibrate(40);
    Device::Vibrate(250);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Vibrate 250 ms"));
    EXPECT_EQ(Device::VibrationLog(), (std::vector<int64_t>{40, 250}));
}

} // namespace
} // namespace maskfire
