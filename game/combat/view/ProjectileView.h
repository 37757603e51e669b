#pragma once

#include "framework/model/BaseBehaviour.h"
#include "framework/tools/Event.h"
#include "game/combat/unit/UnitType.h"
#include "game/model/items/ItemType.h"
#include "game/model/numbers/GameProgress.h"
#include "platform/physics/ITriggerListener.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace maskfire {

class ParticleSystem;
class TrailRenderer;
class UnitModel;
struct ProjectileConfig;

enum class ProjectileState : int32_t { None = 0, Move = 1, Stopped = 2 };

// Which side shoots a projectile template (templates hold it as a UnitType).
enum class ProjectileType : int32_t { None = 0, Enemy = 1, Player = 2 };

// A pooled shot: flies straight from the muzzle, hurts the first unit of the other side it
// touches, stops on obstacles and is released to its owner (who gives it back to the pool).
class ProjectileView final : public BaseBehaviour, public ITriggerListener {
public:
    // Every flight ends this far ahead of where it started.
    static constexpr float FLIGHT_DISTANCE = 20.0f;

    ProjectileView() = default;
    ProjectileView(const ProjectileView& other);
    ~ProjectileView() override;

    // The projectile is finished; raised once per flight.
    Event<ProjectileView&> OnDestroy;
    // The weapon type this template belongs to.
    ItemType Type = ItemType::Gun;

    UnitType ProjectileType() const { return _projectileType; }
    ProjectileState State() const { return _state; }
    UnitModel* Shooter() const { return _owner; }
    float Damage() const { return _damage; }
    float Speed() const { return _speed; }
    glm::vec3 EndPoint() const { return _direction; }

    void Init(const ProjectileConfig& config, glm::vec3 position, glm::quat rotation, float damage, UnitModel* owner);
    void UpdateMe(float deltaTime) override;
    void OnTriggerEnter(const Collider& other) override;
    void Push();
    void SetState(ProjectileState state);
    // Where the flight met an obstacle: the near face of the first wall on its path.
    glm::vec3 ObstaclePoint() const;
    // The shot meets `other` (at `point`, when a ray found it): true when that ends its flight.
    bool Meet(const Collider& other, const glm::vec3* point);

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

private:
    // Meets the first wall or unit of the other side between two positions; true when met.
    bool SweepStep(glm::vec3 from, glm::vec3 to);

    friend struct ProjectileViewSetup;

    UnitType _projectileType = UnitType::Player;
    std::vector<ParticleSystem*> _bodies;
    std::vector<GameObject*> _bodyObjects; // shown while flying (the tracer mesh and glow)
    TrailRenderer* _trail = nullptr;
    ParticleSystem* _bulletImpact = nullptr;
    // One timer per pooled copy, restarted by each flight: shots allocate nothing.
    std::unique_ptr<GameProgress> _pushTimer;
    ProjectileState _state = ProjectileState::None;
    const ProjectileConfig* _config = nullptr;
    glm::vec3 _direction{0.0f};
    glm::vec3 _origin{0.0f}; // where the flight began: the first wall on the way from it is the one met
    float _timer = 0.0f;
    float _speed = 0.0f;
    float _damage = 0.0f;
    UnitModel* _owner = nullptr;
    bool _pushed = true;
};

struct ProjectileViewSetup {
    static void Wire(ProjectileView& view, UnitType side, ItemType type, std::vector<ParticleSystem*> bodies,
                     std::vector<GameObject*> bodyObjects, TrailRenderer* trail, ParticleSystem* impact);
};

} // namespace maskfire
