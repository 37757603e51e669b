#include "game/combat/view/ProjectileView.h"

#include "game/combat/PhysicsLayers.h"
#include "game/combat/unit/UnitModel.h"
#include "framework/model/Models.h"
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
}

ProjectileView::ProjectileView(const ProjectileView& other)
    : BaseBehaviour(other),
      Type(other.Type),
      _projectileType(other._projectileType),
      _bodies(other._bodies),
      _bodyObjects(other._bodyObjects),
      _trail(other._trail),
      _bulletImpact(other._bulletImpact) {}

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
    _lastPosition = position;
    if (_trail) {
        _trail->Clear();
    }
    self.SetRotation(rotation);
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

void ProjectileView::OnTriggerEnter(const Collider& other) {
    if (_state == ProjectileState::Stopped || _state == ProjectileState::None) {
        return;
    }
    const int layer = other.Layer();
    if (layer == PhysicsLayers::OBSTACLE) {
        // The shot ends on the wall, not past it where the step took it.
        const glm::vec3 point = ObstaclePoint();
        transform()->SetPosition(point);
        if (_bulletImpact) {
            _bulletImpact->Play();
        }
        if (GameEffectModel* effects = Models::Get<GameEffectModel>()) {
            effects->Play(GameEffectType::Sparks, point);
        }
        SetState(ProjectileState::Stopped);
        return;
    }
    if (layer != PhysicsLayers::UNIT_HIT) {
        return;
    }
    const CollisionListener* listener = other.Owner()->GetScript<CollisionListener>();
    UnitModel* unit = listener ? listener->Unit() : nullptr;
    if (!unit) {
        return;
    }
    // The side is the shooter's; a shot whose shooter is gone keeps its template's side.
    const UnitType side = _owner ? _owner->Type() : _projectileType;
    if (unit->Type() == side) {
        return;
    }
    if (GameEffectModel* effects = Models::Get<GameEffectModel>()) {
        effects->Play(GameEffectType::Blood, other.GetTransform()->Position());
    }
    unit->Hit(_damage);
    SetState(ProjectileState::Stopped);
    if (_pushTimer && !_pushTimer->IsPaused()) {
        _pushTimer->Pause();
    }
    Push();
}

glm::vec3 ProjectileView::ObstaclePoint() const {
    const glm::vec3 now = GetTransform()->Position();
    PhysicsWorld* world = PhysicsWorld::Find();
    const glm::vec3 path = now - _lastPosition;
    const float length = glm::length(path);
    if (!world || length < 1e-5f) {
        return now;
    }
    RaycastHit hit;
    if (world->Raycast(_lastPosition, path / length, hit, length + OBSTACLE_MARGIN, LayerBit(PhysicsLayers::OBSTACLE),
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
