/*
 * Asks the sound library for a clip under the name of each listed sound type, so a type added
 * without such a clip fails here.
 */
#include "framework/tools/EnumTools.h"
#include "game/model/balance/GameSoundType.h"
#include "platform/audio/SoundLibrary.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

TEST(GameSoundTypeTest, EverySoundTypeHasASynthesizedClip) {
    for (const GameSoundType type : EnumTools::GetValues<GameSoundType>(true)) {
        EXPECT_NE(SoundLibrary::Instance().Get(EnumTools::Name(type)), nullptr) << EnumTools::Name(type);
    }
}

} // namespace
} // namespace maskfire
