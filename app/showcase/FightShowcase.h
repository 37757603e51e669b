#pragma once

namespace maskfire {

class Engine;

// The game loaded as in play, with a fight staged once loading ends: the player with its gun in a
// walled yard away from the level's map, enemies of every kind closing in and firing, one already
// fallen, a grenade on its way to a group. For looking at the combat views in motion.
void BuildFightShowcase(Engine& engine);

} // namespace maskfire
