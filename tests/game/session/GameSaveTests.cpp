/*
 * Takes the whole progress snapshot through saving, loading, backup, damage and failed writes.
 * Tests change the registered models, save, and then look at the raw text in the key-value store
 * or load it back. A restart replaces engine, store and models over the same directory, so
 * whatever is still there has reached the file. Loaded progress is a separate object that has to
 * be copied into the live model. The last test covers the date text used inside the snapshot.
 */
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
        // The old engine is destroyed first. A plain assignment would build the new one while the
        // old one still exists.
        _engine.reset();
        _engine = std::make_unique<Engine>();
        OpenStore();
        // Points _game and _items at the new models; pointers a test took from them before the
        // restart no longer belong to the live ones.
        RegisterModels();
    }
    KeyValueStore& Store() { return *StorageSystem::CurrentStore(); }
    // Removes the time of saving, the one member that may differ between two saves of the same
    // state.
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
    // The ordered variant keeps members as they stand in the text, so the check below also covers
    // their order; the plain one would sort them.
    const auto json = nlohmann::ordered_json::parse(first);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Version", "_gameStr", "_timeStr", "_itemsStr", "_versionStr"}));
    // The text holds 0 in Version and 1 in _versionStr, and the snapshot loaded from it further
    // down reports version 1.
    EXPECT_EQ(json["Version"], 0);
    EXPECT_EQ(json["_versionStr"], "1");
    // Never set: the first session's start is the zero date.
    EXPECT_NE(json["_gameStr"].get<std::string>().find("\"_firstSessionStartStr\":\"01/01/0001 00:00:00\""),
              std::string::npos);

    GameSave::Save();
    // Saving an unchanged state twice gives the same text apart from the time.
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
    // Loading alone leaves the live model as it was; the values arrive with this copy.
    _game->CopyFrom(*snapshot->Game);
    // The copy writes into the existing parameter, so code that already holds a pointer to it sees
    // the restored value.
    EXPECT_EQ(_game->GetParam(GameParamType::SessionN, false), live) << "the live object is kept";
    EXPECT_EQ(live->IntValue(), 7);
    EXPECT_TRUE(_game->Flags.Has(GameFlag::ShotTutorial));
}

TEST_F(GameSaveTest, UnreadableSnapshotIsKeptAndTheBackupIsUsed) {
    _game->GetParam(GameParamType::SessionN, false)->SetValue(3.0f);
    GameSave::Save();
    _game->GetParam(GameParamType::SessionN, false)->SetValue(4.0f);
    GameSave::Save(); // the first save becomes the backup
    // The closing brace is missing, so the text as a whole can't be parsed.
    constexpr const char* BROKEN = R"({"Version":0,"_gameStr":"{broken")";
    Store().SetString(GameSave::KEY, BROKEN);
    LogCapture log;
    const auto loaded = GameSave::Load();
    ASSERT_NE(loaded, nullptr) << "read from the backup";
    // 3 is the value of the first save; the 4 was only in the snapshot that has been overwritten.
    EXPECT_EQ(loaded->Game->GetParam(GameParamType::SessionN, false)->IntValue(), 3);
    const std::vector<std::string> damaged = Store().KeysWithPrefix(GameSave::KEY_DAMAGED);
    ASSERT_EQ(damaged.size(), 1u);
    // The unreadable text is stored unchanged under a key of its own.
    EXPECT_EQ(Store().GetString(damaged[0]), BROKEN);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "can't be read"));

    // The damaged text never becomes the backup: the next save keeps the good one.
    GameSave::Save();
    EXPECT_NE(Store().GetString(GameSave::KEY_BACKUP), BROKEN);
    EXPECT_FALSE(Store().GetString(GameSave::KEY_BACKUP).empty());

    Store().SetString(GameSave::KEY, BROKEN);
    Store().DeleteKey(GameSave::KEY_BACKUP);
    // With neither a readable snapshot nor a backup the result is null, which callers have to
    // check.
    EXPECT_EQ(GameSave::Load(), nullptr);
}

TEST_F(GameSaveTest, EachSaveKeepsThePreviousSnapshotAsTheBackup) {
    EXPECT_FALSE(GameSave::BackupExists()) << "a first save has nothing to back up";
    // The first save finds no earlier text, so there is still no backup afterwards.
    GameSave::Save();
    EXPECT_FALSE(GameSave::BackupExists());
    const std::string first = Store().GetString(GameSave::KEY);
    _game->GetParam(GameParamType::SessionN, false)->SetValue(9.0f);
    GameSave::Save();
    EXPECT_EQ(Store().GetString(GameSave::KEY_BACKUP), first);

    // Both reached the file in the same flush.
    Restart();
    EXPECT_EQ(Store().GetString(GameSave::KEY_BACKUP), first);
    // The newer snapshot differs by the session count of 9, which shows that the two keys hold
    // different saves.
    EXPECT_NE(Store().GetString(GameSave::KEY), first);
}

TEST_F(GameSaveTest, EveryDamagedSnapshotIsKeptUnderItsOwnKeyTheNewestFew) {
    // Two more than the limit, so texts 0 and 1 have to make room and 2 up to the limit + 1
    // remain.
    for (size_t i = 0; i < GameSave::DAMAGED_KEPT + 2; ++i) {
        Store().SetString(GameSave::KEY, "damaged " + std::to_string(i));
        LogCapture quiet;
        GameSave::Load();
    }
    const std::vector<std::string> kept = Store().KeysWithPrefix(GameSave::KEY_DAMAGED);
    ASSERT_EQ(kept.size(), GameSave::DAMAGED_KEPT);
    std::vector<std::string> texts;
    for (const std::string& key : kept) {
        texts.push_back(Store().GetString(key));
    }
    // The keys come back oldest first, so the front is the oldest text that was kept.
    EXPECT_EQ(texts.front(), "damaged 2") << "the oldest two went";
    EXPECT_EQ(texts.back(), "damaged " + std::to_string(GameSave::DAMAGED_KEPT + 1));
    Restart();
    // No save was made in between, so both the kept texts and the removals got to the file without
    // one.
    EXPECT_EQ(Store().KeysWithPrefix(GameSave::KEY_DAMAGED), kept) << "kept in the file too";
}

TEST_F(GameSaveTest, ImpossibleValuesCostOnlyTheirMemberAndTheTextIsKept) {
    _game->GetParam(GameParamType::SessionN, false)->SetValue(6.0f);
    GameSave::Save();
    nlohmann::ordered_json snapshot = nlohmann::ordered_json::parse(Store().GetString(GameSave::KEY));
    // The game is stored as JSON text inside a JSON string, so it is parsed a second time here and
    // turned back into text before it is put back.
    nlohmann::ordered_json game = nlohmann::ordered_json::parse(snapshot["_gameStr"].get<std::string>());
    game["_datas"][0]["_region"] = -5;
    snapshot["_gameStr"] = game.dump();
    const std::string text = snapshot.dump();
    Store().SetString(GameSave::KEY, text);

    LogCapture log;
    const auto loaded = GameSave::Load();
    ASSERT_NE(loaded, nullptr);
    // Valid members next to the bad one are still taken over.
    EXPECT_EQ(loaded->Game->GetParam(GameParamType::SessionN, false)->IntValue(), 6);
    ASSERT_EQ(loaded->Game->Datas().size(), 1u);
    EXPECT_EQ(loaded->Game->Datas()[0]->Region(), 1) << "the region keeps its start value";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "_region"));
    const std::vector<std::string> kept = Store().KeysWithPrefix(GameSave::KEY_DAMAGED);
    ASSERT_EQ(kept.size(), 1u);
    // The load succeeded, yet the original text is kept, because the region in the loaded game no
    // longer matches it.
    EXPECT_EQ(Store().GetString(kept[0]), text);
}

TEST_F(GameSaveTest, AFailedSaveIsReportedKeptAndWrittenAtTheNextSavePoint) {
    // The trigger below fires on updates, not on inserts, so the row has to be in the file
    // already.
    GameSave::Save();
    std::vector<std::string> failures;
    GameSave::SaveFailedEvent.Subscribe(this, [&failures](const std::string& why) { failures.push_back(why); });
    std::string error;
    {
        // Another writer refuses every change to the file.
        SqliteDatabase other;
        ASSERT_TRUE(other.Open(Store().File(), error)) << error;
        // A trigger is part of the database file, so it goes on refusing after this connection's
        // block has ended.
        ASSERT_TRUE(
            other.Execute("CREATE TRIGGER refuse BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'refused'); "
                          "END",
                          error))
            << error;
    }
    _game->GetParam(GameParamType::SessionN, false)->SetValue(8.0f);
    {
        LogCapture log;
        EXPECT_FALSE(GameSave::Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Progress not saved"));
    }
    ASSERT_EQ(failures.size(), 1u);
    // The listener gets the database's own message, here the text given to RAISE.
    EXPECT_NE(failures[0].find("refused"), std::string::npos) << failures[0];
    EXPECT_TRUE(GameSave::Unsaved());
    EXPECT_TRUE(Store().HasPendingChanges()) << "the unsaved state is kept";

    {
        SqliteDatabase other;
        ASSERT_TRUE(other.Open(Store().File(), error)) << error;
        ASSERT_TRUE(other.Execute("DROP TRIGGER refuse", error)) << error;
    }
    // The same call is enough to try again: it writes the state, clears the unsaved mark and
    // raises no further event.
    EXPECT_TRUE(GameSave::Save());
    EXPECT_FALSE(GameSave::Unsaved());
    EXPECT_EQ(failures.size(), 1u);
    // The handler refers to the local list of failures, so it has to go before the list does.
    GameSave::SaveFailedEvent.Unsubscribe(this);

    Restart();
    const auto loaded = GameSave::Load();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Game->GetParam(GameParamType::SessionN, false)->IntValue(), 8);
}

TEST_F(GameSaveTest, BackupAndRestoreNeedTheirSource) {
    // Backup without a save and Restore without a backup both do nothing; neither creates an empty
    // entry.
    GameSave::Backup();
    EXPECT_FALSE(GameSave::BackupExists());
    GameSave::Restore();
    EXPECT_FALSE(GameSave::Exists());
    GameSave::Save();
    GameSave::Backup();
    EXPECT_TRUE(GameSave::BackupExists());
    // Deleting the save leaves the backup, from which Restore then brings it back.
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
    // In order: no text, month 13, February 30, hour 24, text after a valid date, and a different
    // layout.
    for (const char* bad : {"", "13/01/2024 00:00:00", "02/30/2024 00:00:00", "12/17/2024 24:00:00",
                            "12/17/2024 22:05:09 extra", "2024-12-17"}) {
        EXPECT_FALSE(ParseDateTime(bad).has_value()) << bad;
    }
    // From noon on February 28 to midnight on March 1 is 36 hours, as 2024 has a February 29; the
    // half day is dropped.
    EXPECT_EQ((LocalDateTime{2024, 3, 1, 0, 0, 0}.WholeDaysSince({2024, 2, 28, 12, 0, 0})), 1);
}

} // namespace
} // namespace maskfire
