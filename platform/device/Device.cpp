/*
 * Reports network reachability from the local interfaces, checks and opens web addresses through
 * an external program, and records vibration requests. Override, open mode, opener and the recent
 * records live in one static state that the setters change and the other calls read. OpenUrl
 * validates first, then records, and then either logs the address or launches the opener,
 * depending on the mode.
 */
#include "platform/device/Device.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace maskfire {
namespace {

constexpr size_t MAX_URL_LENGTH = 2048;
constexpr size_t MAX_KEPT_RECORDS = 256; // the logs of a long run stay small

// Only `text` is folded to lower case, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool IsMobileBroadband(std::string_view name) {
    for (const std::string_view prefix : {"wwan", "wwp", "rmnet", "ppp", "ccmni"}) {
        if (name.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

template <typename T>
void KeepRecent(std::vector<T>& records, T value) {
    // At the limit the oldest record is dropped, so the list stays in order of arrival.
    if (records.size() >= MAX_KEPT_RECORDS) {
        records.erase(records.begin());
    }
    records.push_back(std::move(value));
}

} // namespace

const char* NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

Device::DeviceState& Device::State() {
    static DeviceState state;
    return state;
}

NetworkReachability Device::InternetReachability() {
    if (State().Override) {
        return *State().Override;
    }
    return ProbeReachability();
}

// Looks only at interface flags and addresses; no host is contacted. An interface counts when it
// is up, running, not loopback and has an IPv4 or IPv6 address.
NetworkReachability Device::ProbeReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return NetworkReachability::NotReachable;
    }
    bool carrier = false;
    bool local = false;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // getifaddrs may list entries without an address, so the pointer is tested before the
        // family is read.
        if (!entry->ifa_addr || (flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) {
            continue;
        }
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) {
            continue;
        }
        (IsMobileBroadband(entry->ifa_name) ? carrier : local) = true;
    }
    freeifaddrs(list);
    // A local network wins when both kinds are up. Names outside the mobile prefixes, such as
    // "eth0", count as local.
    if (local) {
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

void Device::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    State().Override = reachability;
}

bool Device::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > MAX_URL_LENGTH) {
        return false;
    }
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    // Printable ASCII only: spaces and control characters have no place in an address.
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned they fail the second.
        if (c <= ' ' || c >= 0x7f) {
            return false;
        }
    }
    const std::string_view rest = url.substr(hostStart);
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    return !host.empty() && host.front() != ':' && host.find('@') == std::string_view::npos;
}

bool Device::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("Refused to open address: only http and https addresses are opened");
        return false;
    }
    const std::string address(url);
    // Recorded before launching, so an address whose opener fails is listed as well, while a
    // refused one is not.
    KeepRecent(State().OpenedUrls, address);
    if (State().Mode == UrlOpenMode::Log) {
        Log::Info("Open URL {}", address);
        return true;
    }
    return Launch(address);
}

// Double fork so the opener never becomes a zombie of ours, with a close-on-exec pipe that
// carries the exec error back (end of file means exec succeeded).
bool Device::Launch(const std::string& url) {
    const std::string program = State().Opener;
    // The address is a single argument and no shell is involved, so characters such as '&' reach
    // the opener unchanged. Everything is prepared before the fork, so the children need not
    // allocate.
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        Log::Error("Can`t open address: {}", std::strerror(errno));
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        Log::Error("Can`t open address: {}", std::strerror(errno));
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(argv[0], argv);
            // Saved at once, because write may change errno.
            const int error = errno;
            ssize_t ignored = write(fds[1], &error, sizeof(error));
            (void)ignored;
            // _exit skips the exit handlers and stdio buffers inherited from the parent.
            _exit(127);
        }
        // The middle process ends at once, so the opener is adopted and reaped elsewhere; status 1
        // reports that the second fork failed.
        _exit(grandchild < 0 ? 1 : 0);
    }
    // The parent must close its write end before reading, or the read would never see end of file.
    close(fds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t got = 0;
    // Blocks until exec succeeds, giving 0 bytes, or fails, giving a whole errno value; a signal
    // only restarts the read.
    while ((got = read(fds[0], &execError, sizeof(execError))) < 0 && errno == EINTR) {
    }
    close(fds[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Error("Can`t open address: the opener could not be started");
        return false;
    }
    if (got == static_cast<ssize_t>(sizeof(execError))) {
        Log::Error("Can`t open address: {} failed to start: {}", program, std::strerror(execError));
        return false;
    }
    // Success means the opener started, not that it showed the address.
    Log::Info("Opened URL {}", url);
    return true;
}

void Device::SetUrlOpenMode(UrlOpenMode mode) {
    State().Mode = mode;
}

void Device::SetUrlOpener(std::string program) {
    State().Opener = std::move(program);
}

void Device::Vibrate(int64_t milliseconds) {
    Log::Info("Vibrate {} ms", milliseconds);
    KeepRecent(State().Vibrations, milliseconds);
}

void Device::Reset() {
    State() = DeviceState();
}

} // namespace maskfire
