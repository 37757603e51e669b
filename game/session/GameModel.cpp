/*
 * Runs a play session: it sets up players and pools, opens and clears levels, drives units,
 * projectiles and play time each frame, and keeps the chosen weapons and the money. Init makes the
 * containers and the data, Start looks up the other models, and OnLoaded gathers the chosen
 * weapons and opens the first level. From there a level goes through StartLevel, OnPressedStart
 * and CompleteLevel, then NextLevel or RestartLevel, which both clear the old level before
 * starting again. Screens and sounds may be absent, so they are checked before use.
 */
#include "game/session/GameModel.h"

#include "framework/model/Models.h"
#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/Pool.h"
#include "framework/tools/SingletonAsset.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/GrenadeModel.h"
#include "game/combat/view/ProgressBarView.h"
#include "game/combat/view/ProjectileView.h"
#include "game/combat/view/UnitView.h"
#include "game/model/balance/BattleSettings.h"
#include "game/model/drop/DropContainer.h"
#include "game/model/drop/DropModel.h"
#include "game/model/drop/DropView.h"
#include "game/model/drop/IncomeLoot.h"
#include "game/model/items/ItemData.h"
#include "game/model/items/ItemsModel.h"
#include "game/services/ads/AdModel.h"
#include "game/session/GameCamera.h"
#include "game/session/GameSave.h"
#include "game/session/GameSounds.h"
#include "game/session/InputModel.h"
#include "game/session/MainGame.h"
#include "game/session/MapModel.h"
#include "game/session/MapView.h"
#include "game/tutorial/TutorialModel.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/hud/MainGameWindow.h"
#include "game/ui/masks/ChooseMaskWindow.h"
#include "game/ui/widgets/PopupValue.h"
#include "game/ui/widgets/PopupValueContainer.h"
#include "game/ui/windows/WinWindow.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenService.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace maskfire {
namespace {

// The one screen of a type, once the interface is up; none before (and in runs without one).
template <typename T>
T* Screen() {
    return GameUI::IsInitialized() ? GameUI::Get<T>() : nullptr;
}

} // namespace

GameModel::GameModel() {
    // Room for every shot of a crowded fight, so firing never grows the list mid-level.
    _projectiles.reserve(64);
}

GameModel::~GameModel() = default;

BaseModel& GameModel::Init() {
    GameModelBase::Init();
    _incomeLoot = std::make_shared<maskfire::IncomeLoot>(*this);
    _playerContainer = std::make_shared<UnitContainer>();
    _enemiesContainer = std::make_shared<UnitContainer>();
    CreateParam(GameParamType::SessionN, 0.0f);
    InitGameData();
    _totalPlayTime = CreateParam(GameParamType::TotalPlayTime, 0.0f);
    return *this;
}

BaseModel& GameModel::Start() {
    BaseModel::Start();
    Flags.ChangedEvent.Subscribe(this, [](GameFlag, bool) {});
    if (MainGameWindow* window = Screen<MainGameWindow>()) {
        window->UpdateStageInfo();
        window->RedrawLevelInfo();
    }
    _map = Models::Get<MapModel>();
    _tutorial = Models::Get<TutorialModel>();
    _battle = SingletonAsset<BattleSettings>::Instance();
    // Must be found before InitPlayer, which hands the player to it.
    _inputModel = Models::Get<InputModel>();
    _playerContainer->Start();
    _enemiesContainer->Start();
    if (GameSounds* sounds = GameSounds::Instance()) {
        sounds->Init();
    }
    InitPlayer();
    InitPool();
    CheckStartedSession();
    return *this;
}

void GameModel::Update(float deltaTime) {
    // Units go before the projectiles, so a shot that a unit spawns in its update is already in
    // the list and moves in the same frame.
    _playerContainer->Update(deltaTime);
    _enemiesContainer->Update(deltaTime);
    if (GameSounds* sounds = GameSounds::Instance()) {
        sounds->UpdateMe(deltaTime);
    }
    // By index with the length read each step: a shot that ends moves the next one into its place.
    for (size_t i = 0; i < _projectiles.size(); ++i) {
        // A shot that ends is erased from the list by RemoveProjectile, which would invalidate an
        // iterator held across this call.
        _projectiles[i]->UpdateMe(deltaTime);
    }
    IncPlayTime(deltaTime);
    GameModelBase::Update(deltaTime);
}

void GameModel::OnLoaded() {
    if (ItemsModel* items = Models::Get<ItemsModel>()) {
        for (const std::shared_ptr<ItemData>& item : items->Items()) {
            // The chosen marks on the items rebuild the loadout, and the ChosenWeapon test keeps
            // an item from being listed twice. This has to precede StartLevel, which may equip the
            // player from the list.
            if (item && item->Chosen() && !ChosenWeapon(*item)) {
                ChooseWeapon(item);
            }
        }
    }
    if (AdModel* ads = Models::Get<AdModel>()) {
        ads->ShowAd(AdType::Banner, AdVideoType::Banner);
    }
    StartLevel();
    // On the tutorial level StartLevel has already made the play press, so the main theme is asked
    // for here too; the Hud music would replace it.
    PlayMusic(Balance && GetCurrentRegion() == Balance->TutorialLevelID ? GameSoundType::MainTheme
                                                                        : GameSoundType::Hud);
}

void GameModel::InitPlayer() {
    _player = _playerContainer->SpawnPlayer();
    if (_inputModel && _player) {
        _inputModel->SetPlayer(*_player);
    }
    _storePlayer = _playerContainer->SpawnStorePlayer();
    GameCamera* camera = GameCamera::Instance();
    if (camera && _player && _player->View()) {
        camera->Follow(_player->View()->Owner());
    }
}

void GameModel::InitPool() {
    Pool::Spawn<ProjectileView>(START_PROJECTILES);
}

int32_t GameModel::CurrentMapId() const {
    const int32_t region = GetCurrentRegion();
    // The region goes on counting past the last map: with a MaxLevelID of 30, region 42 plays map
    // 30.
    return Balance ? std::min(region, Balance->MaxLevelID) : region;
}

void GameModel::LoadMapViews() {
    if (!_map) {
        return;
    }
    // The view must be built before LiveView is asked for. Without a live view no drops are set up
    // and no enemies are initialised.
    _map->InitView(CurrentMapId());
    MapView* view = _map->LiveView();
    if (!view) {
        return;
    }
    for (DropView* dropView : view->DropViews()) {
        auto drop = std::make_shared<DropModel>();
        drop->Init();
        drop->SetView(dropView);
        // Soft drops take their count from the map; other kinds keep the one they have.
        if (dropView->ItemType() == ItemType::Soft) {
            drop->SetCount(view->MoneyPerPack());
        }
        drop->Start();
        // The list keeps each model alive while its view on the map refers to it; ClearLevel parts
        // the two.
        _mapDrops.push_back(std::move(drop));
    }
    _enemiesContainer->InitEnemies();
    if (_storePlayer) {
        _storePlayer->SetPosition(view->StorePlayerPosition());
    }
}

void GameModel::StartLevel() {
    HUD* hud = Screen<HUD>();
    if (hud) {
        hud->Open();
    }
    _levelClear = false;
    LoadMapViews();
    // A player without a view, as after a cleared level, gets a new one. Weapons, camera target
    // and input are then connected again, because they were tied to the old view. A player that
    // still has its view skips all this.
    if (_player && !_player->View()) {
        _playerContainer->SpawnView(*_player);
        EquipItems();
        GameCamera* camera = GameCamera::Instance();
        if (camera && _player->View()) {
            camera->Follow(_player->View()->Owner());
        }
        if (_inputModel) {
            _inputModel->SetPlayer(*_player);
        }
    }
    const MapView* view = _map ? _map->LiveView() : nullptr;
    if (_player && view) {
        _player->SetPosition(view->PlayerPosition());
    }
    // Comes after LoadMapViews, because the pools are sized by the enemies now in the container.
    PrepareFightPools();
    // Comes after SetPosition, so that the camera jumps to the player's new place and not to the
    // old one.
    if (GameCamera* camera = GameCamera::Instance()) {
        camera->SnapToTarget(); // the new level opens on the player, not on a flight from the last one
    }
    if (view && view->Boss()) {
        if (MainGameWindow* window = Screen<MainGameWindow>()) {
            window->InitBoss(view->Boss()->Model());
        }
    }
    if (Balance && GetCurrentRegion() == Balance->TutorialLevelID) {
        // The tutorial level skips the menu; without a menu the play press is made here.
        if (hud) {
            hud->OnPressedPlay();
        } else {
            OnPressedStart();
        }
    }
    if (_tutorial && !Flags.Has(GameFlag::ShotTutorial)) {
        _tutorial->StartTutorial(TutorialType::Shot, 0, true);
    }
}

void GameModel::OnPressedStart() {
    // StartLevel equips just a newly spawned view, so weapons chosen in the menu since then reach
    // the player here.
    EquipItems();
    // From ShowMaskLevel on the mask selection opens first and lets the player go when it closes.
    ChooseMaskWindow* masks =
        Balance && GetCurrentRegion() >= Balance->ShowMaskLevel ? Screen<ChooseMaskWindow>() : nullptr;
    // With a ShowMaskLevel of 5, levels 1 to 4 go straight into play, while from level 5 the
    // window opens and the input state is left alone. If the window is not available, play starts
    // directly at any level.
    if (masks) {
        masks->Open();
    } else if (_inputModel) {
        _inputModel->WriteState(InputState::Play);
    }
    PlayMusic(GameSoundType::MainTheme);
    AppEventsProvider::TriggerEvent(GameEvents::LevelStart, {GetCurrentRegion()});
}

void GameModel::EquipItems() {
    // With nothing chosen both players keep what they hold; RemoveWeapon is the one that empties
    // the store player's hand.
    if (_chosenWeapons.empty()) {
        return;
    }
    if (_player) {
        _player->EquipWeapon(_chosenWeapons);
    }
    if (_storePlayer) {
        _storePlayer->EquipWeapon(_chosenWeapons.front());
    }
}

void GameModel::InputOn() {
    // The state is not written again when play is already on.
    if (_inputModel && _inputModel->State() != InputState::Play) {
        _inputModel->WriteState(InputState::Play);
    }
}

void GameModel::InputOff() {
    if (_inputModel) {
        _inputModel->SetState(InputState::Pause);
    }
}

void GameModel::CompleteLevel(bool successful) {
    if (DropContainer* drops = Models::Get<DropContainer>()) {
        drops->KillTweenAll(); // drops already flying keep flying
    }
    WinWindow* result = Screen<WinWindow>();
    // A level end reported twice (the exit, then a door) shows the result once.
    const bool alreadyOpen = result && result->IsOpened();
    if (!alreadyOpen) {
        // A death while the masks are on offer: the offer would cover the result and its button.
        if (ChooseMaskWindow* masks = Screen<ChooseMaskWindow>(); masks && masks->IsOpened()) {
            masks->Close();
        }
        if (result) {
            result->Open(successful);
        }
        Log::Info("Level {} {}", GetCurrentRegion(), successful ? "complete" : "failed");
        AppEventsProvider::TriggerEvent(successful ? GameEvents::LevelComplete : GameEvents::LevelFail,
                                        {GetCurrentRegion()});
    }
    // Done for a repeated report as well, so the input is paused whichever report comes last.
    if (_inputModel) {
        _inputModel->SetState(InputState::Pause);
    }
}

void GameModel::SetLevelClear() {
    // The flag goes up before the call, so code that runs inside it already finds the level clear.
    // StartLevel lowers it again.
    _levelClear = true;
    LevelCleared();
}

// Takes the level apart from the outside in: mask and boss displays, loot and drops, grenades,
// then the map, the units and their bars. The chosen weapons stay in the list and have their
// ammunition reset for the next attempt.
void GameModel::ClearLevel() {
    MainGameWindow* window = Screen<MainGameWindow>();
    if (_player) {
        _player->OnMaskEnded();
    }
    if (window) {
        window->OnMaskEnd();
        window->OnBossDie(nullptr);
    }
    _incomeLoot->ClearAll();
    ReloadAllWeapon();
    if (window && window->IsOpened()) {
        window->Close();
    }
    if (DropContainer* drops = Models::Get<DropContainer>()) {
        drops->DestroyAll();
    }
    // Placed drops still lying on the map go with it; their models are let go.
    for (const std::shared_ptr<DropModel>& drop : _mapDrops) {
        // Stopped before the view is let go, so no running tween still works on the drop.
        drop->KillTween();
        if (DropView* view = drop->View()) {
            view->Clear(); // the view goes with the map and must not call a model that is gone
        }
        drop->SetView(nullptr);
    }
    _mapDrops.clear();
    // Grenades still flying or burning would go off on the next attempt's player.
    if (MainGame::ProjectilesContainer) {
        GrenadeModel::CallOffAll(*MainGame::ProjectilesContainer);
    }
    if (_map) {
        // The map is destroyed after the loop above has parted the drop models from the views that
        // belong to it.
        _map->Destroy();
    }
    _playerContainer->ClearAll();
    _enemiesContainer->ClearAll();
    // Runs once the units are cleared and collects the bars still left on the canvas.
    ReturnWorldBars();
    PlayMusic(GameSoundType::Hud);
}

void GameModel::ReturnWorldBars() {
    if (!MainGame::WorldSpaceCanvas) {
        return;
    }
    // The list is complete before the first bar is pushed, so the search through the canvas cannot
    // be disturbed by what the pool does with a bar.
    std::vector<ProgressBarView*> bars;
    MainGame::WorldSpaceCanvas->Owner().GetScriptsInChildren(bars);
    for (ProgressBarView* bar : bars) {
        Pool::PushToPool(bar);
    }
}

// Everything a fight may want at once is made before it: a bar for every unit of the level (each
// shows one from its first hit; the boss is one of the map's enemies), hit pop-ups for every unit
// hit twice within one pop-up's life on top of the layer's own, and tweens for each unit at its
// busiest (hit pop-ups, death, drops; about 21 a unit when a whole level dies at once) on top of
// those the level's interface keeps running.
void GameModel::PrepareFightPools() {
    constexpr size_t TWEENS_PER_UNIT = 24;
    constexpr size_t LEVEL_TWEENS = 64;
    constexpr size_t POPUPS_PER_UNIT = 2;
    // With 20 enemies and the player there are 21 units: 64 + 24 * 21 = 568 tweens are reserved,
    // and 42 pop-ups are wanted on top of the layer's own.
    const size_t units = _enemiesContainer->All.size() + (_player ? 1 : 0);
    TweenService::Instance().Reserve(LEVEL_TWEENS + TWEENS_PER_UNIT * units);
    const size_t popups = static_cast<size_t>(PopupValueContainer::POOLED_POPUPS) + POPUPS_PER_UNIT * units;
    const size_t idlePopups = Pool::GetPoolCount<PopupValue>();
    // Just the shortfall is made. The comparison also guards the subtraction, which would wrap
    // around for unsigned sizes if enough were idle.
    if (popups > idlePopups) {
        Pool::Spawn<PopupValue>(static_cast<int>(popups - idlePopups));
    }
    if (!MainGame::WorldSpaceCanvas) {
        return;
    }
    std::vector<ProgressBarView*> shown;
    MainGame::WorldSpaceCanvas->Owner().GetScriptsInChildren(shown);
    // Bars now on the canvas count as made: for 21 units with 12 idle and 3 shown, 6 more are
    // spawned.
    const size_t made = Pool::GetPoolCount<ProgressBarView>() + shown.size();
    if (units > made) {
        Pool::Spawn<ProgressBarView>(static_cast<int>(units - made));
    }
}

// The region is raised between clearing and starting, because StartLevel loads the map of the
// current region. Saving comes last, so the new region is what gets stored.
void GameModel::NextLevel() {
    ClearLevel();
    IncreaseMapId();
    StartLevel();
    // StartLevel offers the shot tutorial while its flag is missing; the inventory tutorial waits
    // until that flag is set.
    if (_tutorial && Flags.Has(GameFlag::ShotTutorial) && !Flags.Has(GameFlag::InventoryTutorial)) {
        _tutorial->StartTutorial(TutorialType::Inventory, 0, true);
    }
    Save();
}

// The region is left alone, so the same map is loaded again.
void GameModel::RestartLevel() {
    ClearLevel();
    StartLevel();
    Save();
}

void GameModel::IncreaseMapId() {
    if (!CurrentData) {
        return;
    }
    // Both counters come from the save and may hold any number: they stop at the top.
    if (Balance && CurrentData->Region() >= Balance->MaxLevelID && _fakeLevelID < std::numeric_limits<int32_t>::max()) {
        ++_fakeLevelID;
    }
    CurrentData->IncRegion();
    if (HUD* hud = Screen<HUD>()) {
        hud->UpdateStageInfo();
    }
    if (MainGameWindow* window = Screen<MainGameWindow>()) {
        window->UpdateStageInfo();
        window->RedrawLevelInfo();
    }
}

void GameModel::StartOnRegion(int32_t region) {
    if (!CurrentData || region < 1) {
        return;
    }
    CurrentData->SetRegion(region);
    // Gives the number that playing up to this region would have reached: with a MaxLevelID of 30,
    // region 33 gives 3 and region 30 or less gives 0.
    _fakeLevelID = Balance ? std::max(0, region - Balance->MaxLevelID) : 0;
    if (HUD* hud = Screen<HUD>()) {
        hud->UpdateStageInfo();
    }
    if (MainGameWindow* window = Screen<MainGameWindow>()) {
        window->UpdateStageInfo();
        window->RedrawLevelInfo();
    }
}

UnitModel* GameModel::GetEnemy() const {
    // The nearest enemy is measured from the player's view, so without one there is no answer.
    if (!_player || !_player->View()) {
        return nullptr;
    }
    return _enemiesContainer->GetNearestEnemy(_player->View()->transform()->Position());
}

void GameModel::ChooseWeapon(const std::shared_ptr<ItemData>& item) {
    if (!item) {
        return;
    }
    // Appended without looking for a duplicate, so a caller should test ChosenWeapon first, as
    // OnLoaded does.
    _chosenWeapons.push_back(item);
    item->SetChosen(true);
    if (_storePlayer) {
        // The store player shows the first weapon in the list, so a later choice does not change
        // what it holds.
        _storePlayer->EquipWeapon(_chosenWeapons.front());
    }
    Save();
}

void GameModel::RemoveWeapon(const std::shared_ptr<ItemData>& item) {
    // An item that is not in the list, or a null one, is tolerated: nothing is erased, and the
    // window and the store player are still refreshed.
    const auto found = std::find(_chosenWeapons.begin(), _chosenWeapons.end(), item);
    if (found != _chosenWeapons.end()) {
        _chosenWeapons.erase(found);
    }
    if (item) {
        item->SetChosen(false);
    }
    if (MainGameWindow* window = Screen<MainGameWindow>()) {
        window->ShowItems();
    }
    if (_storePlayer) {
        if (_chosenWeapons.empty()) {
            _storePlayer->SetEmptyHand();
        } else {
            _storePlayer->EquipWeapon(_chosenWeapons.front());
        }
    }
    Save();
}

bool GameModel::ChosenWeapon(const ItemData& item) const {
    // Compares addresses, not contents: two separate items of the same kind are different weapons
    // here.
    return std::any_of(_chosenWeapons.begin(), _chosenWeapons.end(),
                       [&item](const std::shared_ptr<ItemData>& chosen) { return chosen.get() == &item; });
}

void GameModel::ReloadAllWeapon() {
    for (const std::shared_ptr<ItemData>& item : _chosenWeapons) {
        item->ResetAmmunition();
    }
}

void GameModel::ClearChosenItems() {
    // The items keep their chosen marks, from which OnLoaded can fill the list again.
    _chosenWeapons.clear();
}

void GameModel::CreateProjectile(int32_t count, UnitType type) {
    Pool::Spawn<ProjectileView>(count, [type](const ProjectileView& view) { return view.ProjectileType() == type; });
}

ProjectileView* GameModel::SpawnProjectile(ItemType type, glm::vec3 position, glm::quat rotation, float damage,
                                           UnitModel& owner) {
    // Looked up before the pool is touched, so a type without a configuration takes no projectile
    // out.
    const ProjectileConfig* config = _battle ? _battle->FindProjectile(type) : nullptr;
    if (!config) {
        return nullptr;
    }
    // Projectiles are pooled by the side that fires them, so the filter below picks one matching
    // the owner's type.
    const UnitType side = owner.Type();
    ProjectileView* projectile =
        Pool::Pop<ProjectileView>(MainGame::ProjectilesContainer, true,
                                  [side](const ProjectileView& view) { return view.ProjectileType() == side; });
    if (!projectile) {
        return nullptr;
    }
    projectile->Init(*config, position, rotation, damage, &owner);
    // Being in this list is what gets the shot updated each frame. It leaves the list and returns
    // to the pool through RemoveProjectile.
    _projectiles.push_back(projectile);
    return projectile;
}

void GameModel::RemoveProjectile(ProjectileView& projectile) {
    // Taken out of the list before it goes back to the pool, so an idle projectile is no longer
    // updated. One that is not listed is pushed back all the same.
    const auto found = std::find(_projectiles.begin(), _projectiles.end(), &projectile);
    if (found != _projectiles.end()) {
        _projectiles.erase(found);
    }
    Pool::PushToPool<ProjectileView>(&projectile);
}

bool GameModel::IsEnough(GameParamType param, const BigNumber& needed) {
    if (!CurrentData) {
        return false;
    }
    // Having exactly the needed amount is enough.
    return CurrentData->GetParam(param, true)->Value() >= needed.Value();
}

void GameModel::AddMoney(const BigNumber& amount) {
    // Zero and negative amounts are ignored, so this cannot lower the balance.
    if (!CurrentData || amount.Value() <= 0.0f) {
        return;
    }
    CurrentData->GetParam(GameParamType::Soft, true)->Change(amount.Value());
}

void GameModel::SpendMoney(const BigNumber& amount) {
    if (!CurrentData) {
        return;
    }
    const std::shared_ptr<GameParam> soft = CurrentData->GetParam(GameParamType::Soft, true);
    // All or nothing: with 50 in hand a price of 80 is refused and the 50 stay, while a price of
    // 50 leaves 0.
    if (soft->Value() - amount.Value() < 0.0f) {
        Log::Error("Can`t spend {} money", amount.Value());
        return;
    }
    soft->Change(-amount.Value());
}

void GameModel::IncPlayTime(float deltaTime) {
    if (!_totalPlayTime) {
        return;
    }
    const auto before = static_cast<int32_t>(std::trunc(_totalPlayTime->Value()));
    _totalPlayTime->Change(deltaTime);
    const auto after = static_cast<int32_t>(std::trunc(_totalPlayTime->Value()));
    // The event goes out when a whole minute is crossed: from 59.9 to 60.1 seconds the quotients
    // are 0 and 1, so minute 1 is reported. From TIMER_LIMIT_SECONDS on the time still adds up,
    // but nothing is sent.
    if (after >= TIMER_LIMIT_SECONDS || before / 60 == after / 60) {
        return;
    }
    AppEventsProvider::TriggerEvent(GameEvents::Timer,
                                    {after / 60, GetParam(GameParamType::SessionN, true)->IntValue()});
}

void GameModel::CheckStartedSession() {
    const std::shared_ptr<GameParam> sessions = GetParam(GameParamType::SessionN, true);
    // Must be read before the counter is raised below, since a count of 0 is what marks the very
    // first session.
    if (sessions->IntValue() == 0) {
        _firstSessionStart = LocalDateTime::Now();
    }
    sessions->Change(1.0f);
    const float played = _totalPlayTime ? _totalPlayTime->Value() : 0.0f;
    const auto seconds = static_cast<int32_t>(std::trunc(played));
    if (seconds < TIMER24_MIN_SECONDS) {
        return;
    }
    const auto days = static_cast<int32_t>(LocalDateTime::Now().WholeDaysSince(_firstSessionStart));
    // A day number below the last reported one, as after the clock was set back, is not reported.
    if (days < _last24SessionDay) {
        return;
    }
    _last24SessionDay = days;
    // Sends whole minutes, so 3725 seconds go out as 62, and a session number that already
    // includes this session.
    AppEventsProvider::TriggerEvent(GameEvents::Timer24, {days, seconds / 60, sessions->IntValue()});
}

void GameModel::PlayMusic(GameSoundType type) {
    if (GameSounds* sounds = GameSounds::Instance()) {
        sounds->PlayMusic(type);
    }
}

void GameModel::Save() {
    GameSave::Save();
    Log::Debug("Saved on region {}", GetCurrentRegion());
}

// Takes over the base values and the saved counters; the live player, map, containers and
// projectiles stay as they are.
void GameModel::CopyFrom(const GameModel& source) {
    GameModelBase::CopyFrom(source);
    _fakeLevelID = source._fakeLevelID;
    _firstSessionStart = source._firstSessionStart;
    _tutorialId = source._tutorialId;
    _tutorialStep = source._tutorialStep;
    _last24SessionDay = source._last24SessionDay;
}

void GameModel::DescribeJson(JsonFieldTable<GameModel>& fields) {
    // The chosen weapons are written but not taken over on restore: the items' chosen marks
    // rebuild the loadout.
    fields.Base<GameModelBase>()
        .Field("ChosenWeapons", &GameModel::_chosenWeapons)
        .Field("_fakeLevelID", &GameModel::_fakeLevelID, {.Min = 0})
        .Field("_tutorialId", &GameModel::_tutorialId)
        .Field("_tutorialStep", &GameModel::_tutorialStep)
        .Field("_last24SessionDay", &GameModel::_last24SessionDay)
        .Field("_firstSessionStartStr", &GameModel::_firstSessionStartStr);
}

void GameModel::OnBeforeSerialize() {
    // The date is stored as text, so the text is brought up to date before the fields are written.
    _firstSessionStartStr = FormatDateTime(_firstSessionStart);
    GameModelBase::OnBeforeSerialize();
}

bool GameModel::OnAfterDeserialize(JsonError& error) {
    // A damaged date does not fail the read: the present value is kept and a warning is recorded.
    // An empty text keeps it without a warning.
    if (const std::optional<LocalDateTime> parsed = ParseDateTime(_firstSessionStartStr)) {
        _firstSessionStart = *parsed;
    } else if (!_firstSessionStartStr.empty()) {
        const JsonPathScope scope(error.Steps, {"_firstSessionStartStr"});
        error.Warn(
            fmt::format("unreadable date \"{}\"; kept {}", _firstSessionStartStr, FormatDateTime(_firstSessionStart)));
    }
    return GameModelBase::OnAfterDeserialize(error);
}

} // namespace maskfire
