#pragma once

#include "app/bot/BotWorld.h"

#include <gtest/gtest.h>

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
