/*
 * Loads the game's own scene and adds a director script that turns the running game into a staged
 * fight. The director's Update moves through phases: wait for the loader, clear the level's
 * enemies, stage the yard on the following update, then count frames up to the grenade. Staging
 * depends on its order: the blocks stand before the navigation mesh is baked, and the mesh exists
 * before the player and the enemies are put on it. The positions are offsets from one yard centre,
 * so the whole fight moves with that constant.
 */
#include "app/showcase/FightShowcase.h"

#include "framework/model/Models.h"
#include "framework/tools/GameFlag.h"
#include "framework/tools/SingletonAsset.h"
#include "framework/tools/TemplateRegistry.h"
#include "game/combat/PhysicsLayers.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/GrenadeModel.h"
#include "game/combat/view/UnitView.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/GameCamera.h"
#include "game/session/GameModel.h"
#include "game/session/LoaderModel.h"
#include "game/session/MainGame.h"
#include "platform/character/PrimitiveShape.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/PrimitiveVisuals.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Script.h"

#include <cmath>
#include <memory>
#include <string>

namespace maskfire {
namespace {

// World position of the yard's centre. An enemy offset of (4.5, 0, 7) therefore stands at (504.5,
// 0, 507).
constexpr glm::vec3 YARD{500.0f, 0.0f, 500.0f};
// Half a side: the ground is 28 by 28. The walls are centred on this line and 0.5 thick, so their
// inner faces are at 13.75.
constexpr float YARD_HALF = 14.0f;
// Frames after the staging when the grenade is thrown: it bursts about two seconds later.
constexpr int GRENADE_FRAME = 30;

struct Placement {
    EnemyType Type;
    glm::vec3 Offset;
};

// Around the player, most within their guns' reach of it.
constexpr Placement ENEMIES[] = {
    {EnemyType::Shirt, {-5.0f, 0.0f, 6.0f}},  {EnemyType::Tommy, {4.5f, 0.0f, 7.0f}},
    {EnemyType::Shirt, {6.5f, 0.0f, 1.5f}},   {EnemyType::Inmate, {-3.0f, 0.0f, 3.5f}},
    {EnemyType::Tommy, {-7.0f, 0.0f, -1.0f}}, {EnemyType::BossPimp, {0.5f, 0.0f, 9.5f}},
    {EnemyType::Inmate, {2.5f, 0.0f, -4.5f}}, {EnemyType::Shirt, {-4.0f, 0.0f, -5.5f}},
    {EnemyType::Tommy, {1.0f, 0.0f, 5.0f}},   {EnemyType::Shirt, {2.0f, 0.0f, 5.8f}},
};
// The group the grenade falls among, and the one that lies dead already.
constexpr size_t GRENADE_TARGET = 8;
// Both constants are indices into ENEMIES, so reordering the table changes who they mean: 8 is the
// Tommy at (1, 0, 5), 3 the Inmate at (-3, 0, 3.5).
constexpr size_t FALLEN = 3;

class FightDirector final : public Script {
public:
    FightDirector() { ReceiveEngineUpdates(); }

    void Update(float deltaTime) override {
        (void)deltaTime;
        if (!_staged) {
            const LoaderModel* loader = Models::Get<LoaderModel>();
            // A loader model that does not exist yet counts as still loading, and the else branch
            // runs in the meantime.
            if (loader && loader->State() == LoaderState::Finished) {
                // The level's enemies first: they leave at the frame's end, and the yard's mesh,
                // baked while they still stood, would place them again.
                if (_cleared) {
                    Stage();
                } else {
                    Clear();
                }
            } else if (GameModel* game = Models::Get<GameModel>()) {
                // Shown as a player who has been through the tutorials sees it: no hint over the fight.
                game->Flags.Set(GameFlag::InventoryTutorial);
            }
            // The staging update leaves here too, so the first counted frame is the one after
            // Stage.
            return;
        }
        // The counter runs on past the mark; comparing for equality is what makes the throw happen
        // once.
        if (++_frames == GRENADE_FRAME) {
            ThrowGrenade();
        }
    }

private:
    void Clear() {
        // Set before the container is looked up, so the next update goes on to Stage even if there
        // was nothing to clear.
        _cleared = true;
        if (GameModel* game = Models::Get<GameModel>(); game && game->EnemyContainer()) {
            game->EnemyContainer()->ClearAll();
        }
    }

    void Stage() {
        // Set before the checks: when the player is missing, the error is logged once and staging
        // is not tried again each frame.
        _staged = true;
        GameModel* game = Models::Get<GameModel>();
        if (!game || !game->Player() || !game->Player()->View() || !game->EnemyContainer()) {
            Log::Error("The fight cannot be staged: the game has no player");
            return;
        }
        Log::Info("Staging the fight");
        Scene& scene = Owner()->GetScene();
        // Centred half a unit down and one unit thick, so its top is at height 0. It stays on
        // layer 0 because the bake below gets the obstacle layer as its mask.
        Block(scene, "Ground", {0.0f, -0.5f, 0.0f}, {2.0f * YARD_HALF, 1.0f, 2.0f * YARD_HALF},
              {0.42f, 0.44f, 0.4f, 1.0f}, 0);
        const glm::vec4 wall{0.62f, 0.55f, 0.47f, 1.0f};
        Block(scene, "WallN", {0.0f, 1.2f, YARD_HALF}, {2.0f * YARD_HALF, 2.4f, 0.5f}, wall, PhysicsLayers::OBSTACLE);
        Block(scene, "WallS", {0.0f, 1.2f, -YARD_HALF}, {2.0f * YARD_HALF, 2.4f, 0.5f}, wall, PhysicsLayers::OBSTACLE);
        Block(scene, "WallE", {YARD_HALF, 1.2f, 0.0f}, {0.5f, 2.4f, 2.0f * YARD_HALF}, wall, PhysicsLayers::OBSTACLE);
        Block(scene, "WallW", {-YARD_HALF, 1.2f, 0.0f}, {0.5f, 2.4f, 2.0f * YARD_HALF}, wall, PhysicsLayers::OBSTACLE);
        const glm::vec4 crate{0.55f, 0.38f, 0.2f, 1.0f};
        Block(scene, "Crate1", {-2.0f, 0.6f, 4.0f}, {1.2f, 1.2f, 1.2f}, crate, PhysicsLayers::OBSTACLE);
        Block(scene, "Crate2", {5.0f, 0.6f, -2.5f}, {1.2f, 1.2f, 1.2f}, crate, PhysicsLayers::OBSTACLE);
        if (NavigationWorld* navigation = Engine::Current().GetSystem<NavigationWorld>()) {
            // Runs after all blocks exist, so that walls and crates are in the mesh. The bounds
            // reach from (486, 0, 486) to (514, 3, 514).
            navigation->BakeFromScene(YARD - glm::vec3(YARD_HALF, 0.0f, YARD_HALF),
                                      YARD + glm::vec3(YARD_HALF, 3.0f, YARD_HALF), LayerBit(PhysicsLayers::OBSTACLE));
        }

        UnitModel& player = *game->Player();
        player.SetPosition(YARD);
        player.EquipWeapon(game->ChosenWeapons());
        // Worn so that the fight lasts: ten guns on one player end it in seconds otherwise.
        const GameBalance* balance = SingletonAsset<GameBalance>::Instance();
        // Without the balance asset or this mask's entry the fight is still staged, with the
        // player's mask left as it was.
        if (const MaskConfig* immortal = balance ? balance->FindMaskConfig(MaskType::Immortal) : nullptr) {
            player.EquipMask(*immortal);
        }
        if (GameCamera* camera = GameCamera::Instance()) {
            camera->Follow(player.View()->Owner());
            camera->SnapToTarget();
        }
        for (size_t i = 0; i < std::size(ENEMIES); ++i) {
            const Placement& placement = ENEMIES[i];
            const EnemyType type = placement.Type;
            // Finds the template whose view is a basic enemy of the wanted type. A type without a
            // template is skipped and the rest of the table still gets placed.
            UnitView* source = TemplateRegistry::LoadTemplate<UnitView>(std::function<bool(const UnitView&)>(
                [type](const UnitView& view) { return view.Type == UnitType::EnemyBase && view.EnemyType == type; }));
            if (!source) {
                continue;
            }
            // Placed before it wakes: its agent starts on the mesh.
            GameObject* copy = scene.Instantiate(*source->Owner(), MainGame::UnitsContainer, false, false);
            copy->GetTransform().SetPosition(YARD + placement.Offset);
            copy->SetActive(true);
            // Ids come from the table index plus one, so they start at 1, and a skipped entry
            // leaves a gap instead of shifting the later ids.
            UnitModel* enemy =
                game->EnemyContainer()->AddEnemy(*copy->GetScript<UnitView>(), static_cast<int32_t>(i) + 1);
            if (!enemy) {
                continue;
            }
            if (i == FALLEN) {
                // One point more than its whole health, so a single hit is meant to fell it,
                // whatever health its type has.
                enemy->Hit(enemy->Hp() + 1.0);
            } else {
                enemy->GoToAttackPlayer(false, false);
            }
        }
    }

    void ThrowGrenade() {
        GameModel* game = Models::Get<GameModel>();
        ItemsModel* items = Models::Get<ItemsModel>();
        if (!game || !items || !game->Player() || !game->Player()->View()) {
            return;
        }
        // Kept in a member because the grenade is created from a reference to this item; the
        // director's share keeps the item alive after this method returns.
        _grenade = items->Add(ItemClass::Grenade, ItemType::FragGrenade);
        if (std::shared_ptr<GrenadeModel> grenade = GrenadeModel::Create(*_grenade)) {
            grenade->SetPosition(game->Player()->View()->transform()->Position() + glm::vec3(0.0f, 1.4f, 0.0f));
            // Aims at the table's starting place, not at where that enemy has walked since:
            // (501.5, 0, 504.5) with the small shift.
            grenade->Throw(YARD + ENEMIES[GRENADE_TARGET].Offset + glm::vec3(0.5f, 0.0f, -0.5f), 1.0f, 0.8f);
        }
    }

    // Gives the drawn box and its collider the same size, so what is seen is what blocks. The
    // offset is the box's centre: a crate 1.2 high needs 0.6 to rest on the ground.
    GameObject& Block(Scene& scene, const std::string& name, glm::vec3 offset, glm::vec3 size, glm::vec4 colour,
                      int layer) {
        GameObject& block = scene.CreateObject(name);
        block.SetLayer(layer);
        block.GetTransform().SetPosition(YARD + offset);
        block.AddScript<PrimitiveShape>(ShapeKind::Box, size, colour);
        block.AddScript<BoxCollider>(size);
        AttachPrimitiveVisuals(block);
        return block;
    }

    // Together with _staged this is the director's phase: neither set while loading, only this one
    // between clearing and staging, both once the fight is on.
    bool _cleared = false;
    bool _staged = false;
    int _frames = 0;
    std::shared_ptr<ItemData> _grenade;
};

} // namespace

// Returns with only the scene and the director in place; the yard appears some frames later, from
// the director's updates.
void BuildFightShowcase(Engine& engine) {
    Scene& scene = engine.GetScene();
    MainGame::CreateScene(scene);
    scene.CreateObject("FightDirector").AddScript<FightDirector>();
}

} // namespace maskfire
