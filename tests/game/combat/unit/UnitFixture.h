/*
 * Builds a small running game for unit tests: an engine with storage, physics, navigation and
 * tweens, a scene with bare templates, and the game and items models on top. SetUp prepares
 * everything up to the templates. A test then changes the balance if it needs to, calls StartGame,
 * adds enemies and moves time on with Tick or TickUntil. Much of the state is static and shared by
 * the whole process, so it is cleared both before and after each test.
 */
#pragma once

#include "framework/model/Models.h"
#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/Pool.h"
#include "framework/tools/Random.h"
#include "framework/tools/SingletonAsset.h"
#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/AttackComponent.h"
#include "game/combat/unit/PlayerMovementComponent.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/ProjectileView.h"
#include "game/combat/view/UnitView.h"
#include "game/content/GameAssets.h"
#include "game/content/GameTemplates.h"
#include "game/model/balance/BattleSettings.h"
#include "game/model/balance/EnemyConfig.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/GameModel.h"
#include "game/session/MainGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/StorageSystem.h"
#include "platform/tween/TweenService.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace maskfire::test {

// Units on a flat 20 x 20 yard with a baked navigation mesh, on the shipped balance (tests
// change its numbers before StartGame). The units' views are bare characters: a body, a
// capsule and, for enemies, a navigation agent; no animation, so tests send the animation
// events themselves. Frames advance the tweens and the models with a fixed time.
class UnitFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        // A test must not depend on how the one before it ended, so the shared state is cleared
        // here as well as in TearDown.
        ResetRunState();
        Resources::SetContentDirectory(SourceDir() / "content");
        RegisterGameAssets();
        // A fixed seed makes random choices repeat from run to run.
        Random::Seed(7);
        _engine = std::make_unique<Engine>();
        _engine->AddSystem(std::make_unique<StorageSystem>(_data.Path()));
        _engine->AddSystem(std::make_unique<PhysicsWorld>());
        _engine->AddSystem(std::make_unique<NavigationWorld>());
        _engine->AddSystem(std::make_unique<TweenSystem>());
        // The navigation mesh must exist before any enemy with an agent is placed.
        ASSERT_TRUE(_engine->GetSystem<NavigationWorld>()->Bake(NavMeshSource{}));
        GameObject& holder = Scene().CreateObject("~Templates");
        // Templates live under an inactive object, so they take no part in the scene themselves.
        holder.SetActive(false);
        _templates = std::make_unique<TemplateSet>(Scene(), holder.GetTransform());
        BuildTemplates();
        std::vector<Ref<BaseBehaviour>> templates = _templates->Templates();
        // The loader holds its own copy of the list of references and builds the registry from it
        // when asked, so this must follow BuildTemplates.
        Resources::RegisterLoader<TemplateRegistry>(
            [templates](const std::string&) { return std::make_shared<TemplateRegistry>(templates); });
        MainGame::UnitsContainer = &Scene().CreateObject("Units").GetTransform();
        MainGame::ProjectilesContainer = &Scene().CreateObject("Projectiles").GetTransform();
    }

    void TearDown() override {
        // The engine goes first, while the models, pools and assets that its objects may use are
        // still there. The container pointers lead into its scene and are cleared with it.
        _engine.reset();
        ResetRunState();
        MainGame::UnitsContainer = nullptr;
        MainGame::ProjectilesContainer = nullptr;
    }

    static void ResetRunState() {
        Models::Clear();
        Pool::Reset();
        TemplateRegistry::Reset();
        AppEventsProvider::Reset();
        Resources::Reset();
        ResetGameAssets();
        GameUI::ResetAll();
        TweenService::Instance().Reset();
    }

    GameBalance& Balance() { return *SingletonAsset<GameBalance>::Instance(); }
    BattleSettings& Battle() { return *SingletonAsset<BattleSettings>::Instance(); }
    maskfire::Scene& Scene() { return _engine->GetScene(); }
    // The reference leads into the shared balance, so writing through it changes the game's
    // numbers. For a missing type the test is marked as failed and the first entry returned, just
    // to have something to refer to; the list must not be empty.
    EnemyConfig& Config(EnemyType type) {
        for (EnemyConfig& config : Balance().EnemiesConfig) {
            if (config.Type == type) {
                return config;
            }
        }
        ADD_FAILURE() << "no config for the enemy type";
        return Balance().EnemiesConfig.front();
    }
    // A player item of the class and type, filled as a pickup fills it, put into the loadout.
    std::shared_ptr<ItemData> Choose(ItemClass itemClass, ItemType type) {
        // Works only after StartGame, which sets both model pointers.
        const std::shared_ptr<ItemData> item = _items->Add(itemClass, type);
        _game->ChooseWeapon(item);
        return item;
    }

    // The game and items models, started: the player (holding the starting Gun) stands at
    // `playerAt`, facing +Z.
    void StartGame(glm::vec3 playerAt = glm::vec3(0.0f)) {
        // Models keeps ownership; the fixture holds plain pointers that are valid until
        // Models::Clear in TearDown.
        _game = Models::Add<GameModel>(false, true);
        _items = Models::Add<ItemsModel>(false, true);
        Models::Start();
        // A fatal assertion only leaves this function: the calling test goes on.
        ASSERT_NE(Player().View(), nullptr);
        Player().SetPosition(playerAt);
        Player().EquipWeapon(_game->ChosenWeapons());
    }

    UnitModel& Player() const { return *_game->Player(); }
    GameModel& Game() const { return *_game; }
    UnitContainer& Enemies() const { return *_game->EnemyContainer(); }

    // An enemy placed on the yard as a map places it, then built by the enemy container.
    UnitModel* AddEnemy(EnemyType type, glm::vec3 at, ItemClass weaponClass = ItemClass::Weapon,
                        ItemType weapon = ItemType::Gun, std::vector<glm::vec3> patrol = {}) {
        // The counter gives both the object's name and the id passed to the container, so ids
        // start at 1. It also advances for an enemy that is refused.
        GameObject& object = Scene().CreateObject(std::string("Enemy") + std::to_string(++_enemies));
        object.GetTransform().SetPosition(at);
        UnitView& view = object.AddScript<UnitView>();
        view.Type = UnitType::EnemyBase;
        view.EnemyType = type;
        view.WeaponClass = weaponClass;
        view.WeaponType = weapon;
        NavMeshAgent& agent = object.AddScript<NavMeshAgent>();
        // The agent has to be wired into the view before AddEnemy builds the model from it.
        UnitViewSetup::SetAgent(view, &agent);
        std::vector<Transform*> points;
        // Patrol points are transforms of scene objects, so each position gets a marker object of
        // its own.
        for (const glm::vec3 point : patrol) {
            GameObject& marker = Scene().CreateObject("PatrolPoint");
            marker.GetTransform().SetPosition(point);
            points.push_back(&marker.GetTransform());
        }
        view.SetPatrolPoints(points);
        return Enemies().AddEnemy(view, _enemies);
    }

    // One frame runs in a fixed order: input, engine, manual tweens, models, then steering.
    // Results that tests count in frames depend on this order.
    void Tick(int frames = 1, float deltaTime = FRAME) {
        for (int i = 0; i < frames; ++i) {
            _engine->GetInput().BeginFrame();
            _realtime += deltaTime;
            _engine->Tick(deltaTime, _realtime);
            TweenService::Instance().ManualUpdate(deltaTime, deltaTime);
            Models::Update(deltaTime);
            // The input model's steering, after the game model as in the registration order.
            if (_game && _game->Player() && _game->Player()->PlayerMovement()) {
                _game->Player()->PlayerMovement()->Move(Steering, deltaTime);
            }
        }
    }

    // Frames until `done` holds, at most `limit`; the number of frames taken, or -1.
    template <typename Done>
    int TickUntil(Done done, int limit, float deltaTime = FRAME) {
        // The condition is tested after each frame, never before the first, so 1 is the smallest
        // success. With a limit of 120 the result is 1 to 120, or -1.
        for (int frame = 1; frame <= limit; ++frame) {
            Tick(1, deltaTime);
            if (done()) {
                return frame;
            }
        }
        return -1;
    }

    // What the input model hands the player each frame (zero: not dragging).
    glm::vec2 Steering{0.0f};
    std::unique_ptr<Engine> _engine;
    GameModel* _game = nullptr;
    ItemsModel* _items = nullptr;

private:
    void BuildTemplates() {
        // The player needs two templates, one for the level and one for the store, told apart by
        // StoreVersion.
        for (const bool store : {false, true}) {
            GameObject& object = _templates->NewTemplate(store ? "StorePlayer" : "Player");
            UnitView& view = object.AddScript<UnitView>();
            view.Type = UnitType::Player;
            view.StoreVersion = store;
            Rigidbody& body = object.AddScript<Rigidbody>(60.0f);
            // Without gravity and rotation the body keeps its height and stays upright.
            body.SetUseGravity(false);
            body.SetFreezeRotation(true);
            object.AddScript<CapsuleCollider>(0.4f, 1.8f);
            _templates->Add(view);
        }
        // One projectile template for each side, both for the Gun, the weapon that AddEnemy gives
        // by default.
        for (const UnitType side : {UnitType::Player, UnitType::EnemyBase}) {
            GameObject& object = _templates->NewTemplate("Projectile");
            ProjectileView& view = object.AddScript<ProjectileView>();
            ProjectileViewSetup::Wire(view, side, ItemType::Gun, {}, {}, nullptr, nullptr);
            _templates->Add(view);
        }
    }

    // Declared after _engine, so it would be destroyed before it. TearDown resets the engine
    // first, so the storage never outlives its directory.
    TempDir _data;
    std::unique_ptr<TemplateSet> _templates;
    double _realtime = 0.0;
    int32_t _enemies = 0;
};

} // namespace maskfire::test
