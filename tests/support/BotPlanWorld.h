#pragma once

#include "app/bot/BotWorld.h"

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace maskfire {

// A bot world that sees only `plan` (a map plan with its player, store player and exit marks),
// for the bot's searches and rules without a scene. A plan that does not read fails the test.
inline BotWorld BotPlanWorld(const std::string& plan) {
    std::vector<MapIssue> issues;
    std::optional<MapData> map = MapData::Parse("name: Test\nplan:\n" + plan, "test.map", issues);
    BotWorld world("");
    if (map) {
        world.UsePlan(std::move(*map));
    } else {
        ADD_FAILURE() << (issues.empty() ? std::string("no map") : issues.front().ToString());
    }
    return world;
}

// The player at `at` with full health, the game's walking speed and a gun of `range`.
inline BotUnit BotTestPlayer(glm::vec2 at, float range) {
    BotUnit player;
    player.Position = at;
    player.Hp = player.MaxHp = 150.0f;
    player.Range = range;
    player.Speed = 5.5f;
    return player;
}

// A long corridor along the top, entered from a column at its right end: where a chaser comes
// round a corner into a long stretch of sight.
inline constexpr const char* CORNER_PLAN =
    "###############\n"
    "#.............#\n"
    "#############.#\n"
    "#############.#\n"
    "#############.#\n"
    "#############.#\n"
    "#PSX#########.#\n"
    "###############\n";

} // namespace maskfire
