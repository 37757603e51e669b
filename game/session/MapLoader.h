#pragma once

#include "platform/scene/Object.h"

namespace maskfire {

class MapView;

// A loaded level map: its scene template, built below an inactive holder of the running scene.
// The reference goes empty when that scene goes.
struct MapAsset {
    Ref<MapView> Template;
};

} // namespace maskfire
