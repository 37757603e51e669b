#include "game/combat/view/ProjectileView.h"

#include "framework/model/Models.h"
#include "game/combat/PhysicsLayers.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/CollisionListener.h"
#include "game/combat/view/GameEffectModel.h"
#include "game/model/balance/BattleSettings.h"
#include "game/model/numbers/GameProgress.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>

namespace maskfire {
namespace {
constexpr float ARRIVED_SQUARED = 0.01f;
constexpr float OBSTACLE_MARGIN = 0.5f; // the sweep also meets walls the shot only grazed
constexpr int MAX_PASSED_LIMBS = 16;
constexpr float PASS_SKIP = 0.01f;
} // namespace

ProjectileView::ProjectileView(const ProjectileView& other)
    : BaseBehaviour(other),
      Type(other.Type),
      _projectileType(other._projectileType),
      _bodies(other._bodies),
      _bodyObjects(other._bodyObjects),
      _trail(other._trail),
      _bulletImpact(other._bulletImpact) {
    // Copies are the pooled shots: each gets its release timer now, not at its first shot.
    _pushTimer = std::make_unique<GameProgress>(GameParamType::Timer, 0.0f, false);
    _pushTimer->CompletedEvent.Subscribe<&ProjectileView::Push>(this);
}

ProjectileView::~ProjectileView() {
    if (_pushTimer) {
        _pushTimer->CompletedEvent.Unsubscribe<&ProjectileView::Push>(this);
    }
}

void ProjectileView::RemapReferences(const ReferenceRemap& remap) {
    for (ParticleSystem*& body : _bodies) {
        remap(body);
    }
    for (GameObject*& object : _bodyObjects) {
        remap(object);
    }
    remap(_trail);
    remap(_bulletImpact);
}

void ProjectileView::Init(const ProjectileConfig& config, glm::vec3 position, glm::quat rotation, float damage,
                          UnitModel* owner) {
    _owner = owner;
    _damage = damage;
    for (GameObject* object : _bodyObjects) {
        object->SetActive(true);
    }
    for (ParticleSystem* body : _bodies) {
        body->Owner()->SetActive(true);
        body->Play();
    }
    _config = &config;
    _timer = config.Duration;
    _speed = config.Speed;
    if (!_pushTimer) {
        _pushTimer = std::make_unique<GameProgress>(GameParamType::Timer, config.PushDelay, false);
        _pushTimer->CompletedEvent.Subscribe<&ProjectileView::Push>(this);
    }
    _pushTimer->Target().SetValue(config.PushDelay);
    _pushTimer->Reset();
    _pushed = false;

    Transform& self = *transform();
    self.SetPosition(position);
    _origin = position;
    if (_trail) {
        _trail->Clear();
    }
    self.SetRotation(rotation);
    // A copy back from the pool jumps to the muzzle: that jump is a placement, not a flight.
    if (Collider* collider = Owner()->GetScript<Collider>(TypeMatch::Derived)) {
        collider->ResetSweep();
    }
    _direction = position + self.Forward() * FLIGHT_DISTANCE;
    self.SetLocalScale(config.Scale);
    SetState(ProjectileState::Move);
}

void ProjectileView::SetState(ProjectileState state) {
    _state = state;
    if (state != ProjectileState::Stopped) {
        return;
    }
    for (ParticleSystem* body : _bodies) {
        body->Owner()->SetActive(false);
    }
    for (GameObject* object : _bodyObjects) {
        object->SetActive(false);
    }
}

void ProjectileView::UpdateMe(float deltaTime) {
    switch (_state) {
        case ProjectileState::Stopped:
            if (_pushTimer) {
                _pushTimer->Change(deltaTime, true);
            }
            break;
        case ProjectileState::Move: {
            Transform& self = *transform();
            const glm::vec3 position = self.Position();
            const glm::vec3 toEnd = _direction - position;
            const float distance = glm::length(toEnd);
            const float step = _speed * deltaTime;
            const glm::vec3 next =
                distance <= step || distance < 1e-6f ? _direction : position + toEnd / distance * step;
            // The step is swept before it is taken: the physics step comes before this update in a
            // frame, so a shot released at the end of its range would otherwise never be tested on
            // its last stretch, and a fast one would pass thin limbs between two physics steps.
            if (SweepStep(position, next)) {
                break;
            }
            self.SetPosition(next);
            if (distance > 1e-6f) {
                self.LookAt(_direction);
            }
            const glm::vec3 left = _direction - next;
            if (glm::dot(left, left) <= ARRIVED_SQUARED) {
                SetState(ProjectileState::Stopped);
                if (_pushTimer && !_pushTimer->IsPaused()) {
                    _pushTimer->Pause();
                }
                Push();
            }
            break;
        }
        case ProjectileState::None: break;
    }
}

bool ProjectileView::SweepStep(glm::vec3 from, glm::vec3 to) {
    PhysicsWorld* world = PhysicsWorld::Find();
    glm::vec3 path = to - from;
    float length = glm::length(path);
    if (!world || length < 1e-6f) {
        return false;
    }
    const glm::vec3 direction = path / length;
    constexpr LayerMask MASK = LayerBit(PhysicsLayers::UNIT_HIT) | LayerBit(PhysicsLayers::OBSTACLE);
    // Limbs of the shooter's own side are passed: the ray goes on just behind each of them.
    for (int i = 0; i < MAX_PASSED_LIMBS; ++i) {
        RaycastHit hit;
        if (!world->Raycast(from, direction, hit, length, MASK, TriggerQuery::Ignore) || !hit.HitCollider) {
            return false;
        }
        if (Meet(*hit.HitCollider, &hit.Point)) {
            return true;
        }
        const float advance = hit.Distance + PASS_SKIP;
        from += direction * advance;
        length -= advance;
        if (length <= 0.0f) {
            return false;
        }
    }
    return false;
}

void ProjectileView::OnTriggerEnter(const Collider& other) {
    // Contacts of the physics step: the projectile's volume grazed something its ray missed.
    Meet(other, nullptr);
}

bool ProjectileView::Meet(const Collider& other, const glm::vec3* point) {
    if (_state != ProjectileState::Move) {
        return false;
    }
    const int layer = other.Layer();
    if (layer == PhysicsLayers::OBSTACLE) {
        // The shot ends on the wall, not past it where a step may have taken it.
        const glm::vec3 at = point ? *point : ObstaclePoint();
        transform()->SetPosition(at);
        if (_bulletImpact) {
            _bulletImpact->Play();
        }
        if (GameEffectModel* effects = Models::Get<GameEffectModel>()) {
            effects->Play(GameEffectType::Sparks, at);
        }
        SetState(ProjectileState::Stopped);
        return true;
    }
    if (layer != PhysicsLayers::UNIT_HIT) {
        return false;
    }
    const CollisionListener* listener = other.Owner()->GetScript<CollisionListener>();
    UnitModel* unit = listener ? listener->Unit() : nullptr;
    if (!unit) {
        return false;
    }
    // The side is the shooter's; a shot whose shooter is gone keeps its template's side.
    const UnitType side = _owner ? _owner->Type() : _projectileType;
    if (unit->Type() == side) {
        return false;
    }
    const glm::vec3 at = point ? *point : transform()->Position();
    transform()->SetPosition(at);
    if (GameEffectModel* effects = Models::Get<GameEffectModel>()) {
        effects->Play(GameEffectType::Blood, at);
    }
    SetState(ProjectileState::Stopped);
    if (_pushTimer && !_pushTimer->IsPaused()) {
        _pushTimer->Pause();
    }
    // Stopped before the hit: whatever the hit sets off (a death, the level's end) finds the shot spent.
    unit->Hit(_damage);
    Push();
    return true;
}

glm::vec3 ProjectileView::ObstaclePoint() const {
    const glm::vec3 now = GetTransform()->Position();
    PhysicsWorld* world = PhysicsWorld::Find();
    const glm::vec3 path = now - _origin;
    const float length = glm::length(path);
    if (!world || length < 1e-5f) {
        return now;
    }
    RaycastHit hit;
    if (world->Raycast(_origin, path / length, hit, length + OBSTACLE_MARGIN, LayerBit(PhysicsLayers::OBSTACLE),
                       TriggerQuery::Ignore)) {
        return hit.Point;
    }
    return now;
}

void ProjectileView::Push() {
    if (_pushed) {
        return;
    }
    _pushed = true;
    _owner = nullptr;
    OnDestroy(*this);
}

void ProjectileViewSetup::Wire(ProjectileView& view, UnitType side, ItemType type, std::vector<ParticleSystem*> bodies,
                               std::vector<GameObject*> bodyObjects, TrailRenderer* trail, ParticleSystem* impact) {
    view._projectileType = side;
    view.Type = type;
    view._bodies = std::move(bodies);
    view._bodyObjects = std::move(bodyObjects);
    view._trail = trail;
    view._bulletImpact = impact;
}

} // namespace maskfire
