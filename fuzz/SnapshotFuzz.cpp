#include "fuzz/FuzzTargets.h"

#include "game/model/balance/GameBalance.h"
#include "game/session/CitySnapshot.h"
#include "game/session/GameData.h"

namespace maskfire {
namespace {

// Large enough to finish several experience bars of a saved record.
constexpr int32_t AWARDED_EXPERIENCE = 5000;

} // namespace

// Read as the save does, merged into fresh models the way start-up does, the next level won
// (experience awarded, the map moved on) and written back, as the next save point would.
int FuzzSnapshot(const uint8_t* data, size_t size) {
    JsonStatus status;
    std::optional<CitySnapshot> snapshot = CitySnapshot::FromText(FuzzText(data, size), status);
    if (!snapshot) {
        return 0;
    }
    GameModel game;
    game.Init();
    game.CopyFrom(*snapshot->Game);
    ItemsModel items;
    items.TakeItemsFrom(*snapshot->Items);
    if (game.CurrentData) {
        game.CurrentData->GetParam(GameParamType::Soft, true);
        game.CurrentData->IncreaseExperience(AWARDED_EXPERIENCE);
        game.IncreaseMapId();
    }
    CitySnapshot again;
    again.Game = std::shared_ptr<GameModel>(std::shared_ptr<GameModel>(), &game);
    again.Items = std::shared_ptr<ItemsModel>(std::shared_ptr<ItemsModel>(), &items);
    again.Time = snapshot->Time;
    again.ToText();
    return 0;
}

} // namespace maskfire
