/*
 * Carries a grenade from taking its view to giving it back. Throw builds one sequence of flight,
 * spin and fuse delay that ends by setting the Explosion state; SetState then runs the blast and
 * starts the burn timer, which sets Stop and releases the view. The blast and later touches both
 * pass through HitOnce and share its victim list. CallOff cuts this path short from any point.
 */
#include "game/combat/view/GrenadeModel.h"

#include "framework/model/Models.h"
#include "framework/tools/Random.h"
#include "framework/tools/SingletonAsset.h"
#include "game/combat/PhysicsLayers.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/CollisionListener.h"
#include "game/combat/view/UnitView.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/items/ItemData.h"
#include "game/session/GameCamera.h"
#include "game/session/GameModel.h"
#include "game/session/GameSounds.h"
#include "game/session/MainGame.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace maskfire {
namespace {

// A blast shakes the camera harder and longer than a shot.
constexpr float SHAKE_PER_SHOT = 3.0f;
constexpr float SHAKE_TIME_PER_SHOT = 3.0f;
// The burst is drawn for a blast of this radius at scale 1.
constexpr float BURST_RADIUS = 3.0f;

} // namespace

// Throw and SetState call shared_from_this, which needs a shared owner, so a grenade is always
// made through make_shared.
std::shared_ptr<GrenadeModel> GrenadeModel::Create(const ItemData& itemData) {
    return std::make_shared<GrenadeModel>(Token{}, itemData);
}

GrenadeModel::GrenadeModel(Token token, const ItemData& itemData)
    : _type(itemData.Type()),
      _soundType(itemData.SoundType()),
      _damage(itemData.ParamValue(GameParamType::Dmg)),
      _radius(itemData.ParamValue(GameParamType::ExplosionRadius)),
      _delay(itemData.ParamValue(GameParamType::ExplosionDelay)) {
    (void)token;
    // Reserving avoids allocation during the blast for up to 64 units; it is not a limit, as the
    // vectors still grow beyond that.
    _victims.reserve(MAX_VICTIMS);
    _alive.reserve(MAX_VICTIMS);
    const ItemType type = _type;
    SpawnView(MainGame::ProjectilesContainer, true,
              [type](const GrenadeView& view) { return view.ItemType() == type; });
}

// Once the engine is gone the view is left alone.
GrenadeModel::~GrenadeModel() {
    // A grenade dropped before it went off (its timers killed) still gives its view back.
    if (View() && Engine::Exists()) {
        DestroyView(false);
    }
}

void GrenadeModel::SetPosition(glm::vec3 position) {
    if (GrenadeView* view = View()) {
        view->transform()->SetPosition(position);
    }
}

void GrenadeModel::Throw(glm::vec3 target, float jumpPower, float duration) {
    GrenadeView* view = View();
    if (!view) {
        return;
    }
    TweenService& tweens = TweenService::Instance();
    // The sequence holds the grenade: nothing else lists it while it flies and burns.
    std::shared_ptr<GrenadeModel> self = shared_from_this();
    // The old sequence may hold the last other reference, so self is taken before it is killed.
    _flight.Kill();
    _flight = tweens.Sequence();
    SequenceHandle& flight = _flight;
    // The spin joins the jump and the fuse follows both: a 0.8 second flight with a delay of 1.5
    // explodes 2.3 seconds after the throw.
    flight.Append(tweens.Jump(*view->transform(), target, jumpPower, 1, duration).SetEase(Ease::InSine));
    if (Transform* body = view->Body()) {
        const glm::vec3 spin(static_cast<float>(Random::Range(0, 360)), static_cast<float>(Random::Range(0, 360)),
                             static_cast<float>(Random::Range(0, 360)));
        flight.Join(tweens.Rotate(*body, spin, duration, RotateMode::Shortest));
    }
    flight.AppendInterval(_delay);
    flight.AppendCallback([self] { self->SetState(GrenadeState::Explosion); });
}

void GrenadeModel::SetState(GrenadeState state) {
    // Setting the current state again does nothing, so a repeated Explosion neither blasts twice
    // nor restarts the burn.
    if (state == _state) {
        return;
    }
    _state = state;
    switch (state) {
        case GrenadeState::Explosion: {
            Explosion();
            std::shared_ptr<GrenadeModel> self = shared_from_this();
            _burn =
                TweenService::Instance().DelayedCall(EXPLOSION_TIME, [self] { self->SetState(GrenadeState::Stop); });
            break;
        }
        case GrenadeState::Stop: Destroy(); break;
        case GrenadeState::None:
        case GrenadeState::Fly: break;
    }
}

// The sound and the camera shake do not need a view; the damage and the burst do, because the
// view's position is the blast's centre.
void GrenadeModel::Explosion() {
    GameSounds* sounds = GameSounds::Instance();
    if (sounds) {
        sounds->PlaySound(GameSoundType::Grenade);
    }
    GrenadeView* view = View();
    const float damage = _damage;
    const float radius = _radius;
    if (view) {
        const GameModel* game = Models::Get<GameModel>();
        UnitContainer* targets = nullptr;
        if (game) {
            // Any thrower type other than Player counts as the enemy side.
            targets = _thrower == UnitType::Player ? game->EnemyContainer() : game->PlayerContainer();
        }
        if (targets) {
            // The living units are gathered into a separate list first, so the loop does not walk
            // the container while hits are changing its units.
            _alive.clear();
            targets->GetAllAlive(_alive);
            const glm::vec3 center = view->transform()->Position();
            for (UnitModel* unit : _alive) {
                const UnitView* unitView = unit->View();
                // The menu's display copy of the player stands outside every fight.
                if (unitView && !unit->IsStoreVersion() &&
                    glm::distance(unitView->GetTransform()->Position(), center) <= radius) {
                    HitOnce(*unit, damage);
                }
            }
        }
        if (ParticleSystem* burst = view->ExplosionEffect()) {
            // Damage uses the true radius, but the burst never shrinks below that of 0.5. A radius
            // of 4.5 gives scale 1.5, while 0.2 is raised to 0.5 and gives about 0.17.
            burst->GetTransform()->SetLocalScale(glm::vec3(std::max(radius, 0.5f) / BURST_RADIUS));
        }
        view->PlayExplosion(_soundType);
    }
    const GameBalance* balance = SingletonAsset<GameBalance>::Instance();
    if (GameCamera* camera = GameCamera::Instance(); camera && balance) {
        camera->ShakeCamera(balance->ShakeIntensity * SHAKE_PER_SHOT, balance->ShakeDuration * SHAKE_TIME_PER_SHOT);
    }
}

void GrenadeModel::Destroy() {
    DestroyView(false);
}

void GrenadeModel::CallOff() {
    // The timers hold the last reference: keep the grenade until it is done here.
    const std::shared_ptr<GrenadeModel> self = weak_from_this().lock();
    _flight.Kill();
    _burn.Kill();
    // Set directly because SetState(Stop) would call Destroy itself; from here on touches are
    // ignored too.
    _state = GrenadeState::Stop;
    Destroy();
}

void GrenadeModel::CallOffAll(Transform& root) {
    // The views are collected before any is called off, since giving one back may change the
    // hierarchy being searched.
    std::vector<GrenadeView*> views;
    root.Owner().GetScriptsInChildren(views);
    for (GrenadeView* view : views) {
        if (GrenadeModel* model = view->Model()) {
            model->CallOff();
        }
    }
}

void GrenadeModel::OnTriggerEnter(const Collider& other) {
    // Touching a grenade that is still flying or waiting does no harm; only the burn after the
    // blast counts.
    if (_state != GrenadeState::Explosion || other.Layer() != PhysicsLayers::UNIT_HIT) {
        return;
    }
    // The hit collider belongs to a limb, and the listener on the same object leads to its unit.
    const CollisionListener* listener = other.Owner()->GetScript<CollisionListener>();
    if (UnitModel* unit = listener ? listener->Unit() : nullptr) {
        HitOnce(*unit, _damage);
    }
}

void GrenadeModel::HitOnce(UnitModel& unit, float damage) {
    // One grenade hurts a unit once, whichever of its limbs or the blast reached it first.
    if (unit.IsDead() || std::find(_victims.begin(), _victims.end(), &unit) != _victims.end()) {
        return;
    }
    // Recorded before the hit, so a touch reported while Hit runs finds the unit already listed.
    _victims.push_back(&unit);
    unit.Hit(damage);
}

} // namespace maskfire
