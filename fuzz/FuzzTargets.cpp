/*
 * Pairs target names with their entry functions in one fixed table, offered whole or by name, and
 * holds the shared set-up that loads the shipped balance for the targets that use it.
 */
#include "fuzz/FuzzTargets.h"

#include "framework/tools/SingletonAsset.h"
#include "game/model/balance/BalanceAssets.h"
#include "game/model/balance/GameBalance.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <array>

namespace maskfire {
namespace {

constexpr std::array<FuzzTarget, 9> TARGETS{{
    {"snapshot", &FuzzSnapshot},
    {"models", &FuzzModels},
    {"settings", &FuzzSettings},
    {"config", &FuzzConfig},
    {"balance", &FuzzBalance},
    {"battle", &FuzzBattle},
    {"localization", &FuzzLocalization},
    {"map", &FuzzMap},
    {"input", &FuzzInput},
}};

} // namespace

std::span<const FuzzTarget> FuzzTargets() {
    return TARGETS;
}

// Linear search with an exact, case-sensitive match. An unknown name gives null; a found target
// points into the static table, so the pointer stays valid.
const FuzzTarget* FindFuzzTarget(std::string_view name) {
    for (const FuzzTarget& target : TARGETS) {
        if (target.Name == name) {
            return &target;
        }
    }
    return nullptr;
}

void PrepareFuzzing() {
    Log::SetLevel(LogLevel::Off);
    // Saved records and map checks read the balance the game ships with, as a run would.
    if (SingletonAsset<GameBalance>::Instance() == nullptr) {
        // Reached only while no balance is loaded, so a repeated call just sets the log level
        // again.
        Resources::SetContentDirectory(MASKFIRE_FUZZ_CONTENT_DIR);
        RegisterBalanceAssets();
        SingletonAsset<GameBalance>::Init();
    }
}

} // namespace maskfire
