#include "fuzz/FuzzTargets.h"

#include "game/model/balance/GameBalance.h"
#include "game/session/CitySnapshot.h"
#include "game/session/GameData.h"

namespace maskfire {

// Read as the save does, then merged into fresh models the way start-up does and written back,
// as the next save point would.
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
    }
    CitySnapshot again;
    again.Game = std::shared_ptr<GameModel>(std::shared_ptr<GameModel>(), &game);
    again.Items = std::shared_ptr<ItemsModel>(std::shared_ptr<ItemsModel>(), &items);
    again.Time = snapshot->Time;
    again.ToText();
    return 0;
}

} // namespace maskfire
