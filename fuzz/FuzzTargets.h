#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace maskfire {

// One outside input of the game, fed to the game's own reader of it. Each entry takes any bytes
// and returns 0; a fault shows as a crash or a sanitizer report, never as a return value.
using FuzzEntry = int (*)(const uint8_t* data, size_t size);

struct FuzzTarget {
    std::string_view Name; // also the folder of its corpus, fuzz/corpus/<Name>
    FuzzEntry Entry;
};

// The saved snapshot as the store holds it, embedded models included.
int FuzzSnapshot(const uint8_t* data, size_t size);
// The embedded models alone: the first byte picks the game model or the items model.
int FuzzModels(const uint8_t* data, size_t size);
// The stored user settings.
int FuzzSettings(const uint8_t* data, size_t size);
// `config.json` and what reads its sections: the account values and the ad network.
int FuzzConfig(const uint8_t* data, size_t size);
// The balance workbook, several sheets in one input (see SheetBundle.h).
int FuzzBalance(const uint8_t* data, size_t size);
// `BattleSettings.json`.
int FuzzBattle(const uint8_t* data, size_t size);
// The localization tables, several sheets in one input.
int FuzzLocalization(const uint8_t* data, size_t size);
// One map file, read, checked against the shipped balance and laid out for building.
int FuzzMap(const uint8_t* data, size_t size);
// The `--input` script, parsed and fed frame by frame.
int FuzzInput(const uint8_t* data, size_t size);

// The bytes as the text a reader gets from a file or the store.
inline std::string_view FuzzText(const uint8_t* data, size_t size) {
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

std::span<const FuzzTarget> FuzzTargets();
const FuzzTarget* FindFuzzTarget(std::string_view name);

// Quiets the log (millions of rejected inputs would each write lines) and loads what the
// targets share. Idempotent.
void PrepareFuzzing();

} // namespace maskfire
