#pragma once

namespace maskfire {

class GameObject;

// Gives every PrimitiveShape on or below `root` (active or not) a mesh renderer of its kind,
// size and colour, so procedural models built as data (the humanoid, level blocks) are drawn.
// Objects that already carry a mesh renderer are left alone. Meshes of equal shape are shared.
void AttachPrimitiveVisuals(GameObject& root);

} // namespace maskfire
