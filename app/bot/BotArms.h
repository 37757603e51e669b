#pragma once

#include <cstdint>
#include <optional>

namespace maskfire {

class BotWorld;
struct BotUnit;
class ItemData;
class MainGameItem;
class MainGameWindow;
class UnitModel;

// Which weapon slot of the in-level window the bot taps in a fight, chosen the way a player
// chooses from what the screen shows: a grenade into a group (or at a tough gunman) standing in
// throwing reach, back to a gun when the throw does not come, the strongest loaded gun (one that
// out-ranges the target when there is one), and in a lull the reloads, the strongest gun taken
// in hand last.
class BotArms {
public:
    struct Choice {
        const MainGameItem* Slot = nullptr;
        const char* What = "";
    };

    // A thrown grenade must take this share of its damage off the enemies in its blast.
    static constexpr float GRENADE_PAYOFF = 0.8f;
    // ... or take more than this many times its target's full health from the enemies caught.
    static constexpr float GROUP_HEALTH = 1.2f;
    // A quiet enemy this far beyond its notice range lets the player reload.
    static constexpr float QUIET_MARGIN = 3.0f;
    // Enemies this far inside the blast's edge count as caught (they shift while it flies).
    static constexpr float BLAST_INSIDE = 0.6f;
    // The throw needs this much of the grenade's reach to spare, and the player this much room
    // beyond the blast's edge (its burning second hurts whoever walks into it).
    static constexpr float THROW_SPARE = 0.6f;
    static constexpr float BLAST_ROOM = 1.0f;
    // A throw stops the firing for a while: it must take more than this many seconds of the
    // strongest gun's fire would.
    static constexpr float THROW_SECONDS = 2.0f;
    // A grenade in hand that is not thrown within this many frames gives way to a gun.
    static constexpr int64_t THROW_PATIENCE = 90;
    // A loaded gun taken in hand is kept at least this many frames.
    static constexpr int64_t HOLD_FRAMES = 120;

    // What a gun is worth in a fight, from the numbers its card shows; zero for what is not a gun.
    static float Worth(const ItemData& item);
    static float Reach(const ItemData& item);
    // The damage a gun deals per second while it fires; zero for what is not a gun.
    static float FireRate(const ItemData& item);
    // Whether `enemy`, this far from the player, keeps the player from reloading: one on its way
    // within `calmDistance`, or a quiet one close enough to notice the player soon.
    static bool Disturbs(const BotUnit& enemy, float distance, float calmDistance);

    // The slot to tap this frame, if any. `calm`: no enemy is near, the moment to reload.
    std::optional<Choice> Choose(const BotWorld& world, const MainGameWindow& window, const UnitModel& player,
                                 int64_t frame, bool calm);

private:
    std::optional<Choice> Grenade(const BotWorld& world, const MainGameWindow& window, const UnitModel& player,
                                  int64_t frame);
    std::optional<Choice> Reload(const MainGameWindow& window, const ItemData& held, bool reloading) const;
    std::optional<Choice> BestGun(const BotWorld& world, const MainGameWindow& window, const ItemData& held,
                                  bool reloading) const;

    int64_t _grenadeSince = -1;      // when the grenade in hand was taken
    const ItemData* _held = nullptr; // identity only: the weapon in hand and since when
    int64_t _heldSince = 0;
};

} // namespace maskfire
