#pragma once

#include "platform/render/DrawList2D.h"

namespace maskfire {

// Small pictures generated once for the effects: a soft round dot (particles, blob shadows),
// a ring (ground markers, shock waves) and a streak (sparks, muzzle flashes).
class EffectTextures {
public:
    static const Texture2D& SoftDot();
    static const Texture2D& Ring();
    static const Texture2D& Streak();
};

} // namespace maskfire
