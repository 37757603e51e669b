/*
 * Picks the button the bot presses next, or none. Next asks Look, which tries the ad, the
 * tutorial, the fight's weapon slots, the known windows, unknown windows and the menu in that
 * order; each find goes through Settled, which holds the press back until the button has been seen
 * long enough and the last press is far enough behind. Inventory spreads one visit over many
 * frames: it works out the wanted loadout afresh on each call and offers one press toward it. A
 * fight clears the inventory flags, so the next menu looks at the loadout again.
 */
#include "app/bot/BotScreens.h"

#include "app/bot/BotArms.h"

#include "framework/model/Models.h"
#include "framework/tools/EnumTools.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/BaseWindow.h"
#include "framework/ui/CloseWindowButton.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/AttackComponent.h"
#include "game/combat/unit/UnitModel.h"
#include "game/model/balance/ItemConfig.h"
#include "game/model/balance/MaskType.h"
#include "game/model/items/ItemData.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/GameModel.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/MainGameItem.h"
#include "game/ui/hud/MainGameWindow.h"
#include "game/ui/inventory/InventoryItem.h"
#include "game/ui/inventory/InventoryItemActions.h"
#include "game/ui/inventory/InventoryWindow.h"
#include "game/ui/masks/ChooseMaskWindow.h"
#include "game/ui/masks/MaskItem.h"
#include "game/ui/windows/PauseWindow.h"
#include "game/ui/windows/WinWindow.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdView.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <array>

namespace maskfire {
namespace {

template <typename T>
T* OpenWindow() {
    // The interface is asked for windows only once it is initialized; a window that exists but is
    // closed counts as none.
    if (!GameUI::IsInitialized()) {
        return nullptr;
    }
    T* window = GameUI::Get<T>();
    return window && window->IsOpened() ? window : nullptr;
}

float Worth(const ItemData& item) {
    return BotArms::Worth(item);
}

float Reach(const ItemData& item) {
    return BotArms::Reach(item);
}

// How much a mask helps the fights at the start of a level, best last: more damage and faster
// shots end them sooner, no damage taken covers the first rush, a longer reach out-ranges the
// rifles, no reloading keeps the gun going, a faster walk helps least.
int32_t MaskRank(MaskType type) {
    switch (type) {
        case MaskType::DoubleDamage: return 6;
        case MaskType::BoostShotSpeed: return 5;
        case MaskType::Immortal: return 4;
        case MaskType::BoostAttackRange: return 3;
        case MaskType::DisableReloading: return 2;
        case MaskType::BoostSpeed: return 1;
        case MaskType::None: break;
    }
    return 0;
}

UiSystem* Interface() {
    return Engine::Exists() ? Engine::Current().GetSystem<UiSystem>() : nullptr;
}

} // namespace

// A button is reachable only if a click at its centre would end on it. The result is that centre
// in screen coordinates, so a caller can press it without further checks of the layout.
std::optional<glm::vec2> BotScreens::Reachable(const BaseButton* button) {
    UiSystem* ui = Interface();
    if (!ui || !button || !button->Owner() || !button->Owner()->ActiveInHierarchy() || !button->Interactable()) {
        return std::nullopt;
    }
    if (BaseButton::AllowedTutorialButton && BaseButton::AllowedTutorialButton != button) {
        return std::nullopt; // the tutorial lets only its own button react
    }
    const RectTransform* rect = button->Owner()->GetScript<RectTransform>();
    if (!rect) {
        return std::nullopt;
    }
    const RectGeometry geometry = rect->Geometry();
    if (!geometry.Visible) {
        return std::nullopt;
    }
    const Rect2D local = geometry.LocalRect();
    const glm::vec2 centre = geometry.ToScreenPoint((local.Min + local.Max) * 0.5f);
    // Whatever takes the click at that point must be the button's own object or the object of its
    // platform control. Anything lying over the button that handles clicks itself makes it
    // unreachable.
    GameObject* handler = UiSystem::FindHandler(ui->Raycast(centre), PointerEvent::Click);
    const GameObject* control = button->Control() ? button->Control()->Owner() : nullptr;
    if (!handler || (handler != button->Owner() && handler != control)) {
        return std::nullopt;
    }
    return centre;
}

// Finds a place to click where no control reacts. The candidates are shares of the screen size,
// tried in order: on a 1080 by 1920 screen the first is (540, 768). Empty when each of them has a
// click handler under it.
std::optional<glm::vec2> BotScreens::FreePoint() {
    UiSystem* ui = Interface();
    if (!ui) {
        return std::nullopt;
    }
    const glm::vec2 size(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    static constexpr std::array<glm::vec2, 5> CANDIDATES{glm::vec2(0.5f, 0.4f), glm::vec2(0.5f, 0.5f),
                                                         glm::vec2(0.3f, 0.35f), glm::vec2(0.7f, 0.35f),
                                                         glm::vec2(0.5f, 0.6f)};
    for (const glm::vec2 candidate : CANDIDATES) {
        const glm::vec2 point = glm::round(candidate * size);
        if (!UiSystem::FindHandler(ui->Raycast(point), PointerEvent::Click)) {
            return point;
        }
    }
    return std::nullopt;
}

// Has three answers: empty when the button cannot be reached, a press without `What` while it is
// seen but must wait, and a press with `What` when it is due now. The middle one lets callers stop
// looking further without pressing anything.
std::optional<BotScreens::Press> BotScreens::Settled(int64_t frame, std::optional<glm::vec2> at, const char* what) {
    if (!at) {
        return std::nullopt;
    }
    _seen = true;
    // Keyed by the caption: the same button seen again keeps its clock.
    if (_candidate != what) {
        _candidate = what;
        _candidateSince = frame;
    }
    // Both waits must be over. The candidate's clock is not restarted by a press, so a button that
    // stays in view is pressed again after PRESS_INTERVAL alone.
    if (frame - _candidateSince < SETTLE_FRAMES || frame - _lastPress < PRESS_INTERVAL) {
        return Press{*at, nullptr};
    }
    _lastPress = frame;
    return Press{*at, what};
}

std::optional<BotScreens::Press> BotScreens::Next(int64_t frame, bool fighting, const Threat& threat) {
    _seen = false;
    // The first button found is the one: while it settles nothing else is looked at.
    std::optional<Press> press = Look(frame, fighting, threat);
    if (!_seen) {
        _candidate = nullptr; // a button that comes back has to settle again
    }
    // A press that is still waiting is dropped here, so the caller gets only presses to carry out
    // now.
    return press && press->What ? press : std::nullopt;
}

// Takes the topmost concern first and returns as soon as a button is found, settled or not.
// Looking on past a waiting button would change the candidate and restart its clock.
std::optional<BotScreens::Press> BotScreens::Look(int64_t frame, bool fighting, const Threat& threat) {
    const auto answer = [&](std::optional<glm::vec2> at, const char* what) { return Settled(frame, at, what); };
    // A full-screen ad covers everything; its close button counts once its countdown has run.
    if (AdNetwork* ads = AdNetwork::Current(); ads && ads->IsShowingFullscreenAd()) {
        // During the countdown nothing is marked as seen, so Next clears the candidate and
        // whatever lies under the ad has to settle again afterwards.
        if (ads->Overlay().Remaining() > 0.0f) {
            return std::nullopt;
        }
        // The place comes from the ad's layout, not from a BaseButton, so this press skips
        // Reachable and its tutorial gate.
        const Rect2D close = HouseAdOverlayLayout::For(ads->ScreenSize()).CloseButton;
        return answer(glm::round((close.Min + close.Max) * 0.5f), "the ad's close button");
    }
    if (!GameUI::IsInitialized()) {
        return std::nullopt;
    }
    // If this button cannot be reached the search goes on, but Reachable turns down the other
    // buttons while the gate stands, so none of them is pressed.
    if (const BaseButton* gated = BaseButton::AllowedTutorialButton) {
        if (auto press = answer(Reachable(gated), "the tutorial's button")) {
            return press;
        }
    }
    // In a fight only weapon slots are considered; the windows and the menu below wait until it is
    // over.
    if (fighting) {
        return BestWeapon(frame, threat);
    }
    if (!fighting) {
        // While the loot is showing the result is not answered here, and AnyOtherWindow leaves it
        // alone too.
        if (const WinWindow* result = OpenWindow<WinWindow>(); result && !result->IsShowingLoot()) {
            return answer(Reachable(result->GetParts().NextButton), "continue on the result");
        }
        if (const ChooseMaskWindow* masks = OpenWindow<ChooseMaskWindow>()) {
            // The video's cash first (once per opening), then the best mask it can pay for.
            if (masks->AwaitsAd()) {
                // Nothing is pressed until the video is dealt with, so no mask is chosen before
                // its cash can count.
                return std::nullopt;
            }
            if (auto press = answer(Reachable(masks->GetParts().AddSoftButton), "the video for cash")) {
                return press;
            }
            std::optional<glm::vec2> best;
            // Starting below zero lets even a mask of rank 0 be taken when nothing better is
            // reachable.
            int32_t bestRank = -1;
            for (const MaskItem* mask : masks->GetParts().Masks) {
                if (mask && MaskRank(mask->Mask().Type) > bestRank) {
                    // Only a reachable mask raises the bar: with rank 6 out of reach and ranks 3
                    // and 5 reachable, 5 is chosen. Of equal ranks the first stays.
                    if (const auto at = Reachable(mask->GetParts().Button)) {
                        best = at;
                        bestRank = MaskRank(mask->Mask().Type);
                    }
                }
            }
            if (best) {
                auto press = answer(best, "the best mask it can pay for");
                if (press && press->What && masks->GetParts().Soft) {
                    Log::Debug("Bot buys a mask of rank {} with {} cash", bestRank, masks->GetParts().Soft->Value());
                }
                return press;
            }
            return answer(Reachable(masks->GetParts().ContinueButton), "continue on the mask offer");
        }
        if (const PauseWindow* pause = OpenWindow<PauseWindow>()) {
            return answer(Reachable(pause->ResumeButton()), "resume");
        }
    }
    if (auto press = AnyOtherWindow(frame)) {
        return press;
    }
    if (const HUD* menu = OpenWindow<HUD>()) {
        if (auto press = Inventory(frame, *menu)) {
            return press;
        }
        // Keeps the play button from being pressed while the inventory still has work to do, even
        // on a frame that offers no press.
        if (_inventoryBusy) {
            return std::nullopt;
        }
        return answer(Reachable(menu->GetParts().PlayButton), "play in the menu");
    }
    return std::nullopt;
}

// Goes from the menu's inventory button to the window, the loadout and back out.
// `_inventoryLooked` limits the bot to opening it once between fights, and `_inventoryBusy` tells
// Look whether the play button has to wait.
std::optional<BotScreens::Press> BotScreens::Inventory(int64_t frame, const HUD& menu) {
    const auto answer = [&](std::optional<glm::vec2> at, const char* what) { return Settled(frame, at, what); };
    InventoryWindow* inventory = OpenWindow<InventoryWindow>();
    _inventoryBusy = inventory != nullptr || !_inventoryLooked;
    if (!inventory) {
        _inventorySince = -1;
        if (_inventoryLooked) {
            return std::nullopt;
        }
        auto press = answer(Reachable(menu.GetParts().InventoryButton), "the inventory in the menu");
        if (press && press->What) {
            // Set when the button is pressed, not when the window opens, so a window that fails to
            // open does not keep the bot from playing.
            _inventoryLooked = true;
        } else if (!Reachable(menu.GetParts().InventoryButton)) {
            // An inventory button that cannot be reached must not hold up the play button.
            _inventoryBusy = false;
        }
        return press;
    }
    // -1 means no visit is under way; the patience and the press count start on the first frame
    // the window is found open.
    if (_inventorySince < 0) {
        _inventorySince = frame;
        _inventoryPresses = 0;
        if (const ItemsModel* owned = Models::Get<ItemsModel>()) {
            for (const std::shared_ptr<ItemData>& item : owned->Items()) {
                if (item) {
                    Log::Debug("Bot owns {} level {} dmg {:.1f} reach {:.1f} worth {:.0f}",
                               EnumTools::Name(item->Type()), item->Level(), item->ParamValue(GameParamType::Dmg),
                               Reach(*item), Worth(*item));
                }
            }
        }
    }
    // Neither count is reset here, so the visit stays given up until the window has closed.
    if (frame - _inventorySince > INVENTORY_PATIENCE || _inventoryPresses > INVENTORY_PRESSES) {
        _inventoryBusy = false; // nothing here answers: the play button closes the inventory
        return std::nullopt;
    }
    // Only presses that really go out count toward INVENTORY_PRESSES; frames spent settling do
    // not.
    const auto counted = [this](std::optional<Press> press) {
        if (press && press->What) {
            ++_inventoryPresses;
        }
        return press;
    };
    const GameModel* game = Models::Get<GameModel>();
    const ItemsModel* items = Models::Get<ItemsModel>();
    if (!game || !items) {
        return answer(Reachable(menu.GetParts().MapButton), "close the inventory");
    }
    // The loadout it wants: the strongest guns it owns, as many as there are slots.
    const size_t slots = inventory->GetParts().Weapons.size();
    _wanted.clear();
    for (const std::shared_ptr<ItemData>& item : items->Items()) {
        if (item && Worth(*item) > 0.0f) {
            _wanted.push_back(item.get());
        }
    }
    // The stable sort keeps guns of equal worth in the order they are owned, so the choice does
    // not flip from frame to frame while presses settle.
    std::stable_sort(_wanted.begin(), _wanted.end(),
                     [](const ItemData* a, const ItemData* b) { return Worth(*a) > Worth(*b); });
    // The longest reach always comes along: it keeps the short guns and the blades away.
    const auto longest = std::max_element(_wanted.begin(), _wanted.end(), [](const ItemData* a, const ItemData* b) {
        return Reach(*a) < Reach(*b) || (Reach(*a) == Reach(*b) && Worth(*a) < Worth(*b));
    });
    if (longest != _wanted.end()) {
        // Moves that gun to the front and shifts the stronger ones back by one, so the cut to the
        // slot count cannot drop it. With guns A, B, C by worth, C reaching farthest and two
        // slots, the order becomes C, A, B and B is left out.
        std::rotate(_wanted.begin(), longest, longest + 1);
    }
    // Grenades, the strongest first, fill the slots the guns leave free (a fourth gun is worth
    // more than a grenade: measured). The game's own switch on an empty magazine passes them by.
    _grenades.clear();
    for (const std::shared_ptr<ItemData>& item : items->Items()) {
        if (item && item->Class() == ItemClass::Grenade) {
            _grenades.push_back(item.get());
        }
    }
    std::stable_sort(_grenades.begin(), _grenades.end(), [](const ItemData* a, const ItemData* b) {
        return a->ParamValue(GameParamType::Dmg) > b->ParamValue(GameParamType::Dmg);
    });
    if (_wanted.size() > slots) {
        _wanted.resize(slots);
    }
    // The guns were cut to the slot count just above, so this unsigned difference cannot wrap.
    // Four slots with three guns and two grenades leave room for one grenade.
    const size_t grenadeSlots = std::min(_grenades.size(), slots - _wanted.size());
    _wanted.insert(_wanted.end(), _grenades.begin(), _grenades.begin() + static_cast<std::ptrdiff_t>(grenadeSlots));
    // Items are matched by address, so two guns of the same type count as different ones.
    const auto wanted = [this](const ItemData* item) {
        return item && std::find(_wanted.begin(), _wanted.end(), item) != _wanted.end();
    };
    // The search follows the order of `_wanted`, so the gun with the longest reach is put on
    // before the others.
    const ItemData* missing = nullptr; // the first wanted gun not in the loadout
    for (const ItemData* item : _wanted) {
        if (!game->ChosenWeapon(*item)) {
            missing = item;
            break;
        }
    }
    // The card of a tapped entry: its action when that is what was wanted, else away from it.
    if (InventoryItemActions* actions = inventory->GetParts().ItemActions; actions && actions->IsShown()) {
        const ItemData* item = actions->Item().get();
        const bool chosen = item && game->ChosenWeapon(*item);
        // A carried item comes off only if it is not wanted and something wanted is missing; an
        // item not carried goes on only if it is wanted. In any other case, or when the action
        // cannot be reached, the card is left through its frame.
        const bool act = item && (chosen ? !wanted(item) && missing : wanted(item));
        if (act) {
            if (const auto at = Reachable(actions->GetParts().ActionButton)) {
                return counted(answer(at, chosen ? "take the weaker weapon off" : "take the weapon on"));
            }
        }
        return counted(answer(Reachable(actions->GetParts().FrameButton), "away from the weapon's card"));
    }
    if (missing) {
        // Taps on a slot or an entry only bring up its card; the branch above handles that card on
        // a later frame. With no place free, a slot has to be emptied before the missing item can
        // go on.
        if (!inventory->HasPlace()) {
            // Room first: the weakest carried gun that is not wanted comes off.
            for (const InventoryItem* slot : inventory->GetParts().Weapons) {
                const ItemData* item = slot ? slot->Item().get() : nullptr;
                if (item && !wanted(item)) {
                    return counted(answer(Reachable(slot->GetParts().Button), "a weaker weapon in the loadout"));
                }
            }
        } else {
            for (const InventoryItem* entry : inventory->Items()) {
                if (entry && entry->Item().get() == missing) {
                    return counted(answer(Reachable(entry->GetParts().Button), "a stronger weapon in the inventory"));
                }
            }
            // On another page: leaf through, forward until the last page, then back.
            const InventoryWindow::Parts& parts = inventory->GetParts();
            // `_leafingBack` holds the direction between frames. With three pages the bot goes 0,
            // 1, 2 and then back over 1 to 0; without the flag, page 1 would send it forward to 2
            // again. Each page is searched above before the next one is asked for.
            if (inventory->Page() + 1 < inventory->PageCount() && !_leafingBack) {
                return counted(answer(Reachable(parts.NextPage), "the inventory's next page"));
            }
            _leafingBack = inventory->Page() > 0;
            if (_leafingBack) {
                return counted(answer(Reachable(parts.PreviousPage), "the inventory's previous page"));
            }
        }
    }
    _leafingBack = false;
    // The menu's map button serves to close the inventory. It is not counted as an inventory
    // press.
    auto press = answer(Reachable(menu.GetParts().MapButton), "close the inventory");
    if (press && press->What) {
        for (const std::shared_ptr<ItemData>& item : game->ChosenWeapons()) {
            Log::Debug("Bot takes {} dmg {:.1f} worth {:.0f}", EnumTools::Name(item->Type()),
                       item->ParamValue(GameParamType::Dmg), Worth(*item));
        }
    }
    return press;
}

std::optional<BotScreens::Press> BotScreens::BestWeapon(int64_t frame, const Threat& threat) {
    // Cleared on each call in a fight, so the loadout is looked at again in the next menu, when
    // new items may have come in.
    _inventoryLooked = false;
    _inventoryBusy = false;
    const GameModel* game = Models::Get<GameModel>();
    const MainGameWindow* window = OpenWindow<MainGameWindow>();
    const UnitModel* player = game ? game->Player() : nullptr;
    // The world is dereferenced below, so a threat without one yields no choice.
    if (!window || !player || !threat.World) {
        return std::nullopt;
    }
    const std::optional<BotArms::Choice> choice = _arms.Choose(*threat.World, *window, *player, frame, threat.Calm);
    if (!choice || !choice->Slot) {
        return std::nullopt;
    }
    // The reason for the choice is also the caption, so a change of reason restarts the settling
    // clock.
    auto press = Settled(frame, Reachable(choice->Slot->GetParts().Button), choice->What);
    if (press && press->What && choice->Slot->GetItemData() && player->Weapon()) {
        Log::Debug("Bot takes {} for {} ({:.0f} rounds left)", EnumTools::Name(choice->Slot->GetItemData()->Type()),
                   EnumTools::Name(player->Weapon()->Type()), player->Weapon()->ParamValue(GameParamType::Ammunition));
    }
    return press;
}

std::optional<BotScreens::Press> BotScreens::AnyOtherWindow(int64_t frame) {
    BaseWindow* top = BaseWindow::TopWindow();
    // These windows are handled elsewhere. Without the exclusion a result still showing its loot
    // would have its first reachable button pressed.
    if (!top || !top->IsOpened() || !top->Owner() || dynamic_cast<HUD*>(top) || dynamic_cast<MainGameWindow*>(top) ||
        dynamic_cast<WinWindow*>(top) || dynamic_cast<ChooseMaskWindow*>(top) || dynamic_cast<PauseWindow*>(top)) {
        return std::nullopt;
    }
    // Something the bot does not know (a tutorial's overlay, a settings screen): close it, or
    // press the one thing it offers.
    _buttons.clear();
    top->Owner()->GetScriptsInChildren(_buttons, false, TypeMatch::Derived);
    std::optional<glm::vec2> first;
    for (const BaseButton* button : _buttons) {
        const auto at = Reachable(button);
        // A reachable close button wins wherever it stands in the list, which is why the loop goes
        // on after `first` is found.
        if (at && dynamic_cast<const CloseWindowButton*>(button)) {
            return Settled(frame, at, "the close button of an unknown window");
        }
        if (at && !first) {
            first = at;
        }
    }
    // With no reachable button `first` is empty and so is the answer, and Look goes on to the
    // menu.
    return Settled(frame, first, "the first button of an unknown window");
}

} // namespace maskfire
