/*
 * Carries a drop from its jump to its reward. Jump plays an arc that ends in the Lie state, which
 * schedules Collect after a delay; Update then moves the drop to the player, and Execute hands out
 * the content and removes the drop. Start must come after the view is set, and it supplies the
 * game model, speed and configuration the later steps use. The tween callbacks capture the model,
 * so Destroy cancels both tweens.
 */
#include "game/model/drop/DropModel.h"

#include "framework/model/Models.h"
#include "framework/tools/Random.h"
#include "framework/tools/SingletonAsset.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/UnitView.h"
#include "game/content/GameLocalization.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/drop/DropContainer.h"
#include "game/model/drop/IncomeLoot.h"
#include "game/model/items/ItemData.h"
#include "game/session/GameModel.h"
#include "game/session/GameSounds.h"
#include "game/ui/hud/MainGameWindow.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenService.h"

#include <glm/geometric.hpp>

namespace maskfire {
namespace {

// Compared with a squared distance, so a drop counts as arrived within 0.1 units.
constexpr float ARRIVED_SQUARED = 0.01f;

void PlaySound(GameSoundType type) {
    if (GameSounds* sounds = GameSounds::Instance()) {
        sounds->PlaySound(type);
    }
}

// Grenades and melee weapons count as weapons here. A new weapon type has to be added, or picking
// it up gives nothing.
bool IsWeaponType(ItemType type) {
    switch (type) {
        case ItemType::Gun:
        case ItemType::AutomaticRifle:
        case ItemType::Uzi:
        case ItemType::Shotgun:
        case ItemType::BaseballBat:
        case ItemType::FragGrenade:
        case ItemType::Crowbar:
        case ItemType::Baton:
        case ItemType::Katana:
        case ItemType::Machete:
        case ItemType::Cleaver:
        case ItemType::Magnum: return true;
        case ItemType::Soft:
        case ItemType::Hard:
        case ItemType::SmallHealth: return false;
    }
    return false;
}

} // namespace

BaseModel& DropModel::Start() {
    _gameModel = Models::Get<GameModel>();
    const GameBalance* balance = SingletonAsset<GameBalance>::Instance();
    // Without a balance the speed is 0, and a collected drop does not move toward the player.
    _collectSpeed = balance ? balance->CollectSpeed : 0.0f;
    _dropConfig = nullptr;
    if (balance && View()) {
        // The configuration is looked up by class alone, so all item types of a class share what
        // is found.
        _dropConfig = balance->FindDropConfig(View()->Class());
        if (!_dropConfig) {
            Log::Error("Can`t find DropConfig with type {}", EnumTools::Name(View()->Class()));
        }
    }
    return ModelWithView<DropView>::Start();
}

void DropModel::Jump(glm::vec3 startPos) {
    // Leaving Lie here lets a drop that jumps again pass the equality check in SetState when it
    // lands.
    SetState(DropState::Jump);
    SetPosition(startPos);
    DropView* view = View();
    if (!view) {
        return;
    }
    // Without a configuration all the jump values are 0, and the drop lands where it started.
    const float range = _dropConfig ? _dropConfig->DropRange : 0.0f;
    // The two axes are drawn separately, so the landing point lies in a square: a range of 2 gives
    // up to 2 units along x and along z.
    const float dx = Random::Range(-range, range);
    const float dz = Random::Range(-range, range);
    const float force = _dropConfig ? _dropConfig->JumpForce : 0.0f;
    const float time = _dropConfig ? _dropConfig->JumpTime : 0.0f;
    const int angle = Random::Range(0, 360);

    Transform& t = *view->transform();
    TweenService& tweens = TweenService::Instance();
    // An earlier arc would go on moving the same transform and could land the drop a second time.
    KillJump();
    _jumpTween = tweens.Sequence();
    // The arc and the turn run side by side for the same time, and the landing height is that of
    // the start.
    _jumpTween.Append(tweens.Jump(t, {startPos.x + dx, startPos.y, startPos.z + dz}, force, 1, time))
        .Join(tweens.Rotate(t, {0.0f, static_cast<float>(angle), 0.0f}, time))
        .SetTarget(&t)
        .OnComplete([this] {
            _jumpTween = {};
            SetState(DropState::Lie);
        });
    view->OnJump();
}

void DropModel::SetState(DropState state) {
    // Setting Lie twice must not schedule the flight again or restart its delay.
    if (_state == state) {
        return;
    }
    _state = state;
    if (state != DropState::Lie) {
        return;
    }
    const GameBalance* balance = SingletonAsset<GameBalance>::Instance();
    const float delay = balance ? balance->CollectDelay : 0.0f;
    CollectTween.Kill();
    CollectTween = TweenService::Instance().Sequence();
    // The callback uses this model, so the sequence must be killed before the model goes away.
    CollectTween.AppendInterval(delay).AppendCallback([this] { Collect(); });
    if (DropView* view = View()) {
        view->OnLie();
    }
}

void DropModel::SetPosition(glm::vec3 position) {
    if (DropView* view = View()) {
        view->transform()->SetPosition(position);
    }
}

void DropModel::Collect() {
    // The player is looked up when the flight starts, not at spawn. If there is none the flag is
    // still set, but Update leaves the drop in place.
    Player = _gameModel ? _gameModel->Player() : nullptr;
    _collect = true;
}

void DropModel::Update(float deltaTime) {
    if (_collect) {
        DropView* view = View();
        const UnitView* playerView = Player ? Player->View() : nullptr;
        const Transform* bulletPoint = playerView ? playerView->BulletPoint() : nullptr;
        if (view && bulletPoint) {
            Transform& t = *view->transform();
            // Read anew each frame, so the drop follows a moving player.
            const glm::vec3 target = bulletPoint->Position();
            const glm::vec3 offset = target - t.Position();
            const float distance = glm::length(offset);
            const float step = _collectSpeed * deltaTime;
            // The last step is cut to the target so the drop cannot overshoot: at speed 10 and a
            // frame of 0.02 s the step is 0.2, and from 0.15 away it lands exactly. The zero check
            // avoids dividing by a zero distance.
            const glm::vec3 position =
                distance <= step || distance <= 0.0f ? target : t.Position() + offset / distance * step;
            t.SetPosition(position);
            const glm::vec3 left = target - position;
            if (glm::dot(left, left) < ARRIVED_SQUARED) {
                _collect = false;
                Execute();
                // The drop has normally been removed by now, so the base update is skipped.
                return;
            }
        }
    }
    BaseModel::Update(deltaTime);
}

void DropModel::Execute() {
    // A drop touched while it lies still has its flight pending, which must not start after the
    // pickup.
    KillTween();
    const DropView* view = View();
    if (!view || !_gameModel) {
        return;
    }
    UnitModel* player = _gameModel->Player();
    const ItemType type = view->ItemType();
    // Tested before the item type, because mask drops carry Soft as their type and would otherwise
    // pay out as money.
    if (view->Class() == ItemClass::Mask) {
        const GameBalance* balance = SingletonAsset<GameBalance>::Instance();
        const MaskConfig* mask = balance ? balance->FindMaskConfig(view->MaskType()) : nullptr;
        if (!mask) {
            Log::Error("Can`t find MaskConfig for {}", EnumTools::Name(view->MaskType()));
            // Leaves before the removal below, so a mask without a configuration stays in the
            // scene.
            return;
        }
        PlaySound(GameSoundType::PickUP);
        if (player) {
            player->EquipMask(*mask);
        }
    } else if (IsWeaponType(type)) {
        PlaySound(GameSoundType::PickUP);
        // Its values are filled when the income is confirmed, at the player's level then.
        auto item = std::make_shared<ItemData>(view->Class(), type);
        if (IncomeLoot* income = _gameModel->IncomeLoot()) {
            income->Push(LootType::Weapon, std::move(item));
        }
        if (MainGameWindow* window = GameUI::Get<MainGameWindow>()) {
            window->ShowInfo(GameLocalization::Localized(type));
        }
    } else if (type == ItemType::Soft) {
        if (IncomeLoot* income = _gameModel->IncomeLoot()) {
            income->Push(LootType::Soft, _count);
        }
    } else if (type == ItemType::SmallHealth) {
        PlaySound(GameSoundType::MedPack);
        if (player) {
            player->Health(type);
        }
    }
    // Comes last because it gives up the view read above. The container also takes the model off
    // its list; without one the drop only cleans up after itself.
    if (DropContainer* container = Models::Get<DropContainer>()) {
        container->Destroy(*this);
    } else {
        Destroy();
    }
}

void DropModel::KillTween() {
    CollectTween.Kill();
    CollectTween = {};
}

void DropModel::Stop() {
    KillJump();
    KillTween();
    // Clearing the flag halts a flight already under way, which Update drives and no tween kill
    // would stop.
    _collect = false;
}

void DropModel::KillJump() {
    _jumpTween.Kill();
    _jumpTween = {};
}

void DropModel::Destroy() {
    // A drop taken in the air must not land (and schedule its flight) after it is gone.
    Stop();
    DestroyView(false);
}

} // namespace maskfire
