/*
 * Feeds arbitrary text through the config parser and the settings built from it, and discards the
 * results.
 */
#include "fuzz/FuzzTargets.h"

#include "platform/ads/AdNetworkSettings.h"
#include "platform/config/AccountSettings.h"
#include "platform/config/ConfigFile.h"

namespace maskfire {

// The environment stays out: only the file's text varies.
int FuzzConfig(const uint8_t* data, size_t size) {
    // The lookup finds no variable, so the same input gives the same run on each machine.
    const ConfigFile config = ConfigFile::FromText(FuzzText(data, size), "config.json",
                                                   [](const char*) { return std::optional<std::string>(); });
    const AccountSettings account = AccountSettings::FromConfig(config);
    account.IsLocal();
    MaskSecret(account.AdSdkKey);
    // Both values of the flag are tried on each input.
    AdNetworkSettings::FromConfig(config, true);
    AdNetworkSettings::FromConfig(config, false);
    return 0;
}

} // namespace maskfire
