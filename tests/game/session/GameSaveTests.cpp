#include "framework/model/Models.h"
#include "game/content/GameAssets.h"
#include "game/session/GameSave.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/StorageSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <nlohmann/json.hpp>

namespace maskfire {
namespace {

class GameSaveTest : public test::EngineFixture {
protected:
    void SetUp() override {
        Resources::Reset();
        Resources::SetContentDirectory(test::SourceDir() / "content");
        RegisterGameAssets();
        OpenStore();
        RegisterModels();
    }
    void TearDown() override {
        Models::Clear();
        GameSave::Reset();
        ResetGameAssets();
        Resources::Reset();
        EngineFixture::TearDown();
    }
    void OpenStore() { GetEngine().AddSystem(std::make_unique<StorageSystem>(_dir.Path())); }
    void RegisterModels() {
        Models::Clear();
        _game = Models::Add<GameModel>(false, true);
        _items = Models::Add<ItemsModel>(false, true);
    }
    // A new run on the same data: a fresh engine, store and models.
    void Restart() {
        _engine.reset();
        _engine = std::make_unique<Engine>();
        OpenStore();
        RegisterModels();
    }
    KeyValueStore& Store() { return *StorageSystem::CurrentStore(); }
    static std::string WithoutTime(const std::string& text) {
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
        json.erase("_timeStr");
        return json.dump();
    }

    test::TempDir _dir;
    GameModel* _game = nullptr;
    ItemsModel* _items = nullptr;
};

TEST_F(GameSaveTest, SnapshotEnvelopeAndVersions) {
    EXPECT_FALSE(GameSave::Exists());
    GameSave::Save();
    const std::string first = Store().GetString(GameSave::KEY);
    const auto json = nlohmann::ordered_json::parse(first);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Version", "_gameStr", "_timeStr", "_itemsStr", "_versionStr"}));
    EXPECT_EQ(json["Version"], 0);
    EXPECT_EQ(json["_versionStr"], "1");
    // Never set: the first session's start is the zero date.
    EXPECT_NE(json["_gameStr"].get<std::string>().find("\"_firstSessionStartStr\":\"01/01/0001 00:00:00\""),
              std::string::npos);

    GameSave::Save();
    EXPECT_EQ(WithoutTime(Store().GetString(GameSave::KEY)), WithoutTime(first));

    const auto loaded = GameSave::Load();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Version, 1);
    EXPECT_TRUE(loaded->Game->FirstSessionStart().IsNeverSet());
    EXPECT_EQ(GameSave::LastLoaded(), loaded);
}

TEST_F(GameSaveTest, ProgressSurvivesARestartThroughTheMerge) {
    std::shared_ptr<GameParam> sessions = _game->GetParam(GameParamType::SessionN, false);
    ASSERT_NE(sessions, nullptr);
    sessions->SetValue(7.0f);
    _game->Flags.Set(GameFlag::ShotTutorial);
    GameSave::Save();

    Restart();
    std::shared_ptr<GameParam> live = _game->GetParam(GameParamType::SessionN, false);
    const auto snapshot = GameSave::Load();
    ASSERT_NE(snapshot, nullptr);
    _game->CopyFrom(*snapshot->Game);
    EXPECT_EQ(_game->GetParam(GameParamType::SessionN, false), live) << "the live object is kept";
    EXPECT_EQ(live->IntValue(), 7);
    EXPECT_TRUE(_game->Flags.Has(GameFlag::ShotTutorial));
}

TEST_F(GameSaveTest, UnreadableSnapshotIsKeptAndTheBackupIsUsed) {
    GameSave::Save();
    GameSave::Backup();
    const std::string backup = Store().GetString(GameSave::KEY_BACKUP);
    Store().SetString(GameSave::KEY, R"({"Version":0,"_gameStr":"{broken")");
    LogCapture log;
    const auto loaded = GameSave::Load();
    EXPECT_NE(loaded, nullptr) << "read from the backup";
    EXPECT_EQ(Store().GetString(GameSave::KEY_DAMAGED), R"({"Version":0,"_gameStr":"{broken")");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "can't be read"));

    Store().DeleteKey(GameSave::KEY_BACKUP);
    EXPECT_EQ(GameSave::Load(), nullptr);
}

TEST_F(GameSaveTest, BackupAndRestoreNeedTheirSource) {
    GameSave::Backup();
    EXPECT_FALSE(GameSave::BackupExists());
    GameSave::Restore();
    EXPECT_FALSE(GameSave::Exists());
    GameSave::Save();
    GameSave::Backup();
    EXPECT_TRUE(GameSave::BackupExists());
    GameSave::DeleteSave();
    EXPECT_FALSE(GameSave::Exists());
    GameSave::Restore();
    EXPECT_TRUE(GameSave::Exists());
}

TEST(DateTimeTextTest, FormatsAndParsesTheSavedForm) {
    const LocalDateTime time{2024, 12, 17, 22, 5, 9};
    EXPECT_EQ(FormatDateTime(time), "12/17/2024 22:05:09");
    EXPECT_EQ(ParseDateTime("12/17/2024 22:05:09"), time);
    EXPECT_EQ(ParseDateTime("01/01/0001 00:00:00"), LocalDateTime{});
    for (const char* bad : {"", "13/01/2024 00:00:00", "02/30/2024 00:00:00", "12/17/2024 24:00:00",
                            "12/17/2024 22:05:09 extra", "2024-12-17"}) {
        EXPECT_FALSE(ParseDateTime(bad).has_value()) << bad;
    }
    EXPECT_EQ((LocalDateTime{2024, 3, 1, 0, 0, 0}.WholeDaysSince({2024, 2, 28, 12, 0, 0})), 1);
}

} // namespace
} // namespace maskfire
