/*
 * Parses the input as stored settings and, if that succeeds, writes them back as JSON.
 */
#include "fuzz/FuzzTargets.h"

#include "game/session/GameSettings.h"

namespace maskfire {

int FuzzSettings(const uint8_t* data, size_t size) {
    GameSettings settings;
    if (FromJsonText(FuzzText(data, size), settings)) {
        ToJsonText(settings);
    }
    return 0;
}

} // namespace maskfire
