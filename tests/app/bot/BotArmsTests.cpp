#include "app/bot/BotArms.h"
#include "app/bot/BotWorld.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

BotUnit Enemy(bool alerted, float alertRange) {
    BotUnit enemy;
    enemy.Alerted = alerted;
    enemy.AlertRange = alertRange;
    return enemy;
}

TEST(BotArmsTest, OnlyEnemiesComingOrAboutToNoticeKeepThePlayerFromReloading) {
    constexpr float CALM = 14.0f;
    struct Case {
        bool Alerted;
        float AlertRange;
        float Distance;
        bool Disturbs;
    };
    const Case cases[] = {
        {true, 7.0f, 13.9f, true},   // on its way, inside the calm distance
        {true, 7.0f, 14.1f, false},  // on its way, still far
        {false, 7.0f, 9.9f, true},   // asleep, but would notice a step or two closer
        {false, 7.0f, 10.1f, false}, // asleep and well outside its notice range
        {false, 10.0f, 12.5f, true}, // a longer notice range reaches further
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BotArms::Disturbs(Enemy(c.Alerted, c.AlertRange), c.Distance, CALM), c.Disturbs)
            << "alerted " << c.Alerted << " notice " << c.AlertRange << " at " << c.Distance;
    }
}

} // namespace
} // namespace maskfire
