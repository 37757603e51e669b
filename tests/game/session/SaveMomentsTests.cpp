/*
 * Checks at which moments the running game writes its snapshot, and that play in between writes
 * none. The fixture starts a game, whose loading stores a first snapshot, and deletes that again,
 * so a snapshot found later must have been written by the step under test. A test that checks
 * several steps has to call Forget after each one for the same reason.
 */
#include "game/model/items/ItemsModel.h"
#include "game/session/Cheats.h"
#include "game/session/GameModel.h"
#include "game/session/GameSave.h"
#include "platform/storage/StorageSystem.h"
#include "tests/game/support/GameFixture.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace maskfire::test {
namespace {

// The running game with its snapshot taken away, so that a moment that saves brings it back.
class SaveMomentsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame());
        game = Get<GameModel>();
        items = Get<ItemsModel>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(items, nullptr);
        ASSERT_FALSE(items->Items().empty()) << "a new game starts with a weapon";
        ASSERT_TRUE(GameSave::Exists()) << "the loading writes the first snapshot";
        Forget();
    }
    // The check at the end makes sure that the key is really gone; a leftover snapshot would let
    // every later existence check pass.
    static void Forget() {
        KeyValueStore* store = StorageSystem::CurrentStore();
        ASSERT_NE(store, nullptr);
        store->DeleteKey(GameSave::KEY);
        ASSERT_TRUE(store->Flush());
        ASSERT_FALSE(GameSave::Exists());
    }
    // The soft money of the stored snapshot's current record, as written.
    static float SavedSoft() {
        // The snapshot holds the game as a string that is itself JSON, so it takes a second parse
        // to reach the records. The last entry of _datas is the current one.
        const auto snapshot = nlohmann::ordered_json::parse(StorageSystem::CurrentStore()->GetString(GameSave::KEY));
        const auto gameJson = nlohmann::ordered_json::parse(snapshot.at("_gameStr").get<std::string>());
        for (const auto& param : gameJson.at("_datas").back().at("_params")) {
            if (param.at("_type").get<int>() == static_cast<int>(GameParamType::Soft)) {
                return param.at("_value").get<float>();
            }
        }
        // A value the test does not expect, so a record without soft money fails the comparison.
        return -1.0f;
    }
    GameModel* game = nullptr;
    ItemsModel* items = nullptr;
};

TEST_F(SaveMomentsTest, EachMomentOfTheFlowWritesTheSnapshot) {
    // Holding the shared pointer keeps the item alive after its removal, since the next moment
    // chooses the same weapon again.
    const std::shared_ptr<ItemData> weapon = items->Items().front();
    struct Moment {
        const char* Name;
        std::function<void()> Do;
    };
    const Moment moments[] = {
        {"weapon removed", [&] { game->RemoveWeapon(weapon); }},
        {"weapon chosen", [&] { game->ChooseWeapon(weapon); }},
        {"level restarted", [&] { game->RestartLevel(); }},
        {"next level", [&] { game->NextLevel(); }},
    };
    for (const Moment& moment : moments) {
        moment.Do();
        // Checked before the Tick, so the write must happen inside the call. Forget comes after
        // the Tick and so also clears what that frame may have written.
        EXPECT_TRUE(GameSave::Exists()) << moment.Name;
        Tick();
        Forget();
    }
}

TEST_F(SaveMomentsTest, PlayingPausingAndEarningWriteNothingUntilTheNextMoment) {
    Tick(120);
    // Read after the 120 frames and just before the payment, so the stored sum can only be 250
    // higher if nothing else was earned.
    const float before = game->CurrentData->GetParam(GameParamType::Soft, true)->Value();
    game->AddMoney(BigNumber(250.0f));
    Cheats::PauseGame();
    Tick(30);
    Cheats::PauseGame();
    Tick(30);
    EXPECT_FALSE(GameSave::Exists());

    game->RestartLevel();
    ASSERT_TRUE(GameSave::Exists());
    EXPECT_FLOAT_EQ(SavedSoft(), before + 250.0f) << "the money of the level is written at the next moment";
}

} // namespace
} // namespace maskfire::test
