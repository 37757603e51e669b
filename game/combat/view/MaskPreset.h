#pragma once

#include "game/model/balance/MaskType.h"

#include <vector>

namespace maskfire {

class GameObject;

// The objects a unit wears for one mask type (none for MaskType::None).
struct MaskPreset {
    MaskType Type = MaskType::None;
    std::vector<GameObject*> Masks;
};

} // namespace maskfire
