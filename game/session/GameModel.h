#pragma once

#include "framework/tools/Event.h"
#include "game/model/balance/GameSoundType.h"
#include "game/model/items/ItemType.h"
#include "game/model/numbers/BigNumber.h"
#include "game/session/DateTimeText.h"
#include "game/session/GameModelBase.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace maskfire {

class BattleSettings;
class DropModel;
class IncomeLoot;
class InputModel;
class ItemData;
class MapModel;
class ProjectileView;
class TutorialModel;
class UnitContainer;
class UnitModel;
enum class UnitType : int32_t;

// The game and its level flow, on top of the persistent state of GameModelBase: the two unit
// containers, the player and its menu copy, the weapons taken into the level, the shots in
// flight and the level's income.
class GameModel : public GameModelBase {
public:
    // Shots made ready when the model starts, before the first level.
    static constexpr int32_t START_PROJECTILES = 20;
    // Whole seconds of play after which the per-minute Timer event stops.
    static constexpr int32_t TIMER_LIMIT_SECONDS = 3660;
    // Whole seconds of play before the daily Timer24 event is considered.
    static constexpr int32_t TIMER24_MIN_SECONDS = 3600;

    GameModel();
    ~GameModel() override;

    BaseModel& Init() override;
    BaseModel& Start() override;
    void Update(float deltaTime) override;
    // Called once when loading has finished: restores the chosen weapons and starts the level.
    void OnLoaded();

    // Level flow.
    void StartLevel();
    void OnPressedStart();
    void EquipItems();
    void InputOn();
    void InputOff();
    void CompleteLevel(bool successful);
    void SetLevelClear();
    void ClearLevel();
    void NextLevel();
    void RestartLevel();
    void IncreaseMapId();
    // Moves the current record to `region` before the first level starts (the --level start);
    // regions past MaxLevelID count as levels beyond the last map.
    void StartOnRegion(int32_t region);
    // The living enemy nearest to the player's view, or none.
    UnitModel* GetEnemy() const;
    // The map number loaded for the current region: the region, at most MaxLevelID.
    int32_t CurrentMapId() const;

    // Weapons taken into the level.
    void ChooseWeapon(const std::shared_ptr<ItemData>& item);
    void RemoveWeapon(const std::shared_ptr<ItemData>& item);
    bool ChosenWeapon(const ItemData& item) const;
    void ReloadAllWeapon();
    void ClearChosenItems();
    const std::vector<std::shared_ptr<ItemData>>& ChosenWeapons() const { return _chosenWeapons; }

    // Shots: pooled views, live ones listed until they go back to the pool.
    void CreateProjectile(int32_t count, UnitType type);
    ProjectileView* SpawnProjectile(ItemType type, glm::vec3 position, glm::quat rotation, float damage,
                                    UnitModel& owner);
    void RemoveProjectile(ProjectileView& projectile);
    const std::vector<ProjectileView*>& Projectiles() const { return _projectiles; }

    // Money of the current record.
    bool IsEnough(GameParamType param, const BigNumber& needed);
    void AddMoney(const BigNumber& amount);
    void SpendMoney(const BigNumber& amount);

    // Session and play-time counting (analytics events Timer and Timer24).
    void IncPlayTime(float deltaTime);
    void CheckStartedSession();

    UnitContainer* PlayerContainer() const { return _playerContainer.get(); }
    UnitContainer* EnemyContainer() const { return _enemiesContainer.get(); }
    UnitModel* Player() const { return _player; }
    UnitModel* StorePlayer() const { return _storePlayer; }
    maskfire::IncomeLoot* IncomeLoot() const { return _incomeLoot.get(); }
    bool LevelClear() const { return _levelClear; }
    int32_t FakeLevelID() const { return _fakeLevelID; }
    const LocalDateTime& FirstSessionStart() const { return _firstSessionStart; }
    int32_t Last24SessionDay() const { return _last24SessionDay; }

    // Raised when the last enemy of the level has died.
    Event<> LevelCleared;

    // Takes over a read-back snapshot's game: the base merge, then the run counters.
    void CopyFrom(const GameModel& source);
    void OnBeforeSerialize() override;
    // The base's step after reading, and the first session's date from its text (an unreadable
    // text keeps the constructed date, with a warning in the read's report).
    bool OnAfterDeserialize(JsonError& error) override;

    // The saved form: the base members, then the chosen weapons and the run counters. Members
    // the game adds go in there, in their place in the order.
    static void DescribeJson(JsonFieldTable<GameModel>& fields);

    // Makes what a fight of the level's units may want at once before it starts (bars, pop-ups,
    // tweens), so that nothing is instantiated mid-fight. Run at every level start.
    void PrepareFightPools();

private:
    void InitPlayer();
    void InitPool();
    void LoadMapViews();
    void ReturnWorldBars();
    void PlayMusic(GameSoundType type);
    void Save();

    std::shared_ptr<UnitContainer> _playerContainer;
    std::shared_ptr<UnitContainer> _enemiesContainer;
    std::vector<std::shared_ptr<ItemData>> _chosenWeapons;
    std::vector<ProjectileView*> _projectiles;
    // Models of the drops placed on the current map; they go with the map.
    std::vector<std::shared_ptr<DropModel>> _mapDrops;
    int32_t _fakeLevelID = 0;
    UnitModel* _player = nullptr; // both owned by the player container
    UnitModel* _storePlayer = nullptr;
    bool _levelClear = false;
    std::shared_ptr<GameParam> _totalPlayTime;
    MapModel* _map = nullptr;
    InputModel* _inputModel = nullptr;
    TutorialModel* _tutorial = nullptr;
    const BattleSettings* _battle = nullptr;
    std::shared_ptr<maskfire::IncomeLoot> _incomeLoot;
    LocalDateTime _firstSessionStart;
    int32_t _tutorialId = 0;
    int32_t _tutorialStep = 0;
    int32_t _last24SessionDay = 0;
    std::string _firstSessionStartStr;
};

} // namespace maskfire
