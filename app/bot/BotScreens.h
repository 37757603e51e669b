#pragma once

#include "app/bot/BotArms.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace maskfire {

class BaseButton;
class BaseWindow;
class BotWorld;
class HUD;
class ItemData;

// Which button of the screens the bot presses next, found the way a player finds it: a window
// that is open, a button on it that is usable, and the button really on top under its centre
// (the interface's own hit test). It presses: the tutorial's pointed-at button, continue on the
// result, on the mask offer the video for cash (once per opening) and then the best mask it can
// afford (else continue), resume on the pause screen, the inventory in the menu (the loadout is
// filled with the strongest guns owned, grenades in the slots left free), the weapon slots in a fight (chosen by
// BotArms), play in the menu, the close button of the full-screen ad once it may be
// closed, and the close (else first) button of any other window that comes on top.
class BotScreens {
public:
    // A window's buttons are pressed once it has stood still this long (its opening animation).
    static constexpr int64_t SETTLE_FRAMES = 12;
    // Frames between two presses, so a press is seen before the next one.
    static constexpr int64_t PRESS_INTERVAL = 20;
    // Frames the inventory may take before the bot plays on without it.
    static constexpr int64_t INVENTORY_PATIENCE = 1800;
    // Presses in one visit of the inventory before the bot gives up on it.
    static constexpr int32_t INVENTORY_PRESSES = 40;

    // The enemy the player's gun aims at, as the bot sees it.
    struct Threat {
        bool Calm = false; // nobody near: the moment to reload
        float Range = 0.0f;
        bool Melee = false;
        const BotWorld* World = nullptr; // what the bot sees of the level
    };

    struct Press {
        glm::vec2 Position{0.0f};
        const char* What = "";
    };

    // The press to make this frame, if any. `fighting`: the level is being played, when only the
    // tutorial, the ad and the weapon slots are answered; `calm`: no enemy is near, the moment
    // to reload.
    std::optional<Press> Next(int64_t frame, bool fighting, const Threat& threat);
    // A screen point where a press reaches no control (the start of a steering drag).
    static std::optional<glm::vec2> FreePoint();

private:
    // The centre of `button` when it can be pressed there now.
    static std::optional<glm::vec2> Reachable(const BaseButton* button);
    std::optional<Press> Settled(int64_t frame, std::optional<glm::vec2> at, const char* what);
    std::optional<Press> Look(int64_t frame, bool fighting, const Threat& threat);
    std::optional<Press> AnyOtherWindow(int64_t frame);
    // In the menu: once per visit the inventory, where the strongest guns owned are put into the
    // loadout (a weaker one taken off for each).
    std::optional<Press> Inventory(int64_t frame, const HUD& menu);
    // In a fight: the weapon slot BotArms chooses.
    std::optional<Press> BestWeapon(int64_t frame, const Threat& threat);

    BotArms _arms;
    const void* _candidate = nullptr;
    int64_t _candidateSince = 0;
    int64_t _lastPress = -1000;
    bool _seen = false;
    bool _inventoryLooked = false;
    bool _inventoryBusy = false;
    int64_t _inventorySince = -1;
    int32_t _inventoryPresses = 0;
    bool _leafingBack = false;
    std::vector<const ItemData*> _wanted;
    std::vector<const ItemData*> _grenades;
    std::vector<BaseButton*> _buttons;
};

} // namespace maskfire
