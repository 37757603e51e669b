/*
 * Loads the shipped balance tables and battle settings, then puts hand-written input through the
 * configuration types to pin down their text forms. The loading tests go either straight to a
 * directory or through the resource registry and the singletons, which are process-wide and
 * therefore reset on both sides of the test. Battle settings and item configurations are written
 * to JSON and read back, and faulty battle settings must be reported with the path or line where
 * the fault stands.
 */
#include "game/model/balance/BalanceAssets.h"

#include "framework/tools/SingletonAsset.h"
#include "platform/core/Resources.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace maskfire {
namespace {

TEST(BalanceAssetsTest, ShippedWorkbookFillsEveryList) {
    ImportReport report;
    std::string error;
    const auto balance = BalanceAssets::LoadGameBalance(test::SourceDir() / "content" / "balance", report, error);
    ASSERT_TRUE(balance) << error;
    for (const ImportIssue& issue : report.Issues) {
        ADD_FAILURE() << issue.ToString();
    }
    // These numbers are the shipped tables' own, so a change of balance there has to be matched
    // here.
    EXPECT_EQ(balance->MaxLevelID, 15);
    EXPECT_EQ(balance->TutorialLevelID, 1);
    EXPECT_EQ(balance->ShowMaskLevel, 3);
    EXPECT_GT(balance->PlayerConfig.Hp, 0);
    EXPECT_EQ(balance->PlayerConfig.StartPlayerLevel, 1);
    EXPECT_EQ(balance->Masks.size(), 6u);
    const ItemConfig* shotgun = balance->FindItemConfig(ItemClass::Weapon, ItemType::Shotgun);
    ASSERT_NE(shotgun, nullptr);
    EXPECT_GT(shotgun->BulletPerShoot, 1);
    EXPECT_LT(shotgun->MinScatter, shotgun->MaxScatter);
    ASSERT_NE(shotgun->FindParam(GameParamType::Dmg), nullptr);
    EXPECT_EQ(shotgun->FindParam(GameParamType::MaxAmmunition)->Value, 6.0f);
    EXPECT_EQ(balance->FindStage(7)->Id, 2);
    const auto* boss = balance->FindEnemyConfig(EnemyType::BossPimp);
    ASSERT_NE(boss, nullptr);
    // A relation rather than a number: the boss keeps more than five times an inmate's health
    // however both are tuned.
    EXPECT_GT(boss->Hp, 5 * balance->FindEnemyConfig(EnemyType::Inmate)->Hp);
}

TEST(BalanceAssetsTest, LoadersReadTheContentDirectory) {
    // Cleared first, or an asset cached by an earlier test could answer instead of the content
    // directory set below.
    Resources::Reset();
    SingletonAsset<GameBalance>::Reset();
    SingletonAsset<BattleSettings>::Reset();
    Resources::SetContentDirectory(test::SourceDir() / "content");
    RegisterBalanceAssets();
    const GameBalance* balance = SingletonAsset<GameBalance>::Instance();
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->StartSoft, 100);
    const BattleSettings* battle = SingletonAsset<BattleSettings>::Instance();
    ASSERT_NE(battle, nullptr);
    EXPECT_NE(battle->FindProjectile(ItemType::Shotgun), nullptr);
    EXPECT_NE(battle->FindWeapon(ItemType::Katana), nullptr);
    SingletonAsset<GameBalance>::Reset();
    SingletonAsset<BattleSettings>::Reset();
    Resources::Reset();
}

TEST(BattleSettingsTest, RoundTripAndProblemsWithTheirPath) {
    BattleSettings settings;
    settings.HitOffset = 0.35f;
    settings.Weapons.push_back({ItemType::Uzi, "uzi", glm::vec3(1.0f), glm::vec3(0.1f, 0.0f, 0.2f)});
    settings.Projectiles.push_back({ItemType::Uzi, glm::vec3(0.1f), glm::vec3(0.0f), 1.0f, 30.0f, 0.1f});
    std::vector<std::string> problems;
    const auto back = BattleSettings::FromJson(Json::parse(JsonText(settings.ToJson())), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(JsonText(back->ToJson()), JsonText(settings.ToJson()));
    // 0.2f has no exact binary form, yet the trip through text must give the same float back.
    EXPECT_EQ(back->Weapons[0].Position.z, 0.2f);

    const auto broken = BattleSettings::FromJson(
        Json::parse(R"({"HitOffset":"x","Weapons":[{"Type":"Gnu","Scale":[1,2]}],"Projectiles":{}})"), problems);
    // One pass reports all four faults, so reading goes on after a bad field. The list was still
    // empty after the round trip, so the count belongs to this input alone.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0], "BattleSettings.HitOffset: expected a number");
    EXPECT_EQ(problems[1], "BattleSettings.Weapons[0].Type: unknown ItemType \"Gnu\"");
    EXPECT_EQ(problems[2], "BattleSettings.Weapons[0].Scale: expected three numbers [x, y, z]");
    EXPECT_EQ(problems[3], "BattleSettings.Projectiles: expected an array");

    test::TempDir dir;
    // The value is missing on the second line, which is the line the message must name.
    std::ofstream(dir.Path() / "b.json") << "{\n  \"HitOffset\": ,\n}";
    problems.clear();
    EXPECT_FALSE(BattleSettings::LoadFile(dir.Path() / "b.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("line 2"), std::string::npos) << problems[0];
}

} // namespace
} // namespace maskfire

namespace maskfire {
namespace {

TEST(ItemConfigTest, ParamCellsAndSavedCopy) {
    ItemParamConfig param;
    std::string error;
    // Blanks around the parts and the case of the name do not matter.
    EXPECT_TRUE(ItemParamConfig::FromText(" dmg = 2.5", param, error));
    EXPECT_EQ(param.ParamType, GameParamType::Dmg);
    EXPECT_EQ(param.Value, 2.5f);
    // In turn: no equals sign, an unknown name, a value that is no number, and no name at all.
    for (const char* bad : {"Dmg", "Damage=3", "Dmg=x", "=3"}) {
        EXPECT_FALSE(ItemParamConfig::FromText(bad, param, error)) << bad;
    }

    ItemConfig config;
    config.Class = ItemClass::Weapon;
    config.Type = ItemType::Shotgun;
    config.SoundType = GameSoundType::ShootShotgun;
    config.BulletPerShoot = 6;
    config.MinScatter = -0.08f;
    config.MaxScatter = 0.08f;
    config.Params = {{GameParamType::Dmg, 12.0f}, {GameParamType::AttackSpeed, 0.85f}};
    const std::string text = ToJsonText(config);
    // Enumerations are written as their numbers, and 0.85f appears as 0.85, not as its widened
    // double. A changed enumerator value would therefore change what saved text means.
    EXPECT_EQ(text, R"({"Class":2,"ReloadAnimationDuration":0,"Type":3,"SoundType":6,"BulletPerShoot":6,)"
                    R"("MinScatter":-0.08,"MaxScatter":0.08,"Params":[{"ParamType":5,"Value":12},)"
                    R"({"ParamType":6,"Value":0.85}]})");
    ItemConfig back;
    const JsonStatus status = FromJsonText(text, back);
    ASSERT_TRUE(status) << status.Error();
    EXPECT_EQ(ToJsonText(back), text);
    EXPECT_EQ(back.FindParam(GameParamType::AttackSpeed)->Value, 0.85f);
    EXPECT_EQ(back.FindParam(GameParamType::Health), nullptr);
}

} // namespace
} // namespace maskfire
