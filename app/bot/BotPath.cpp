/*
 * Finds walks over the plan's grid and tests straight lines against its cells. Find, FindNearest
 * and Spread all run Search, which leaves a cost and a previous cell for each cell reached; Trace
 * turns that chain into points. After Spread the same tables answer CostTo, CameFrom and WalkTo,
 * so they must be read before the next search on the same object overwrites them. The line tests
 * are static, keep no state and differ only in which cells they let pass.
 */
#include "app/bot/BotPath.h"

#include "app/bot/BotWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace maskfire {
namespace {

constexpr float DIAGONAL = 1.41421356f;
constexpr float SAMPLE_STEP = 0.2f;

// The standard heap keeps its greatest entry in front, so the order is turned round. Equal
// priorities go by lower index, which keeps the result repeatable.
bool Later(const auto& a, const auto& b) {
    return a.Priority > b.Priority || (a.Priority == b.Priority && a.Index > b.Index);
}

// Cost over open ground: 5 across and 2 down is 5 + 0.414 * 2 = 5.83. It must not exceed the real
// cost, or Search could settle for a longer walk.
float Octile(MapCell a, MapCell b) {
    const float dx = static_cast<float>(std::abs(a.x - b.x));
    const float dy = static_cast<float>(std::abs(a.y - b.y));
    return std::max(dx, dy) + (DIAGONAL - 1.0f) * std::min(dx, dy);
}

} // namespace

// Square rings are tried from the inside out. With a reach up to 3 the first hit ring holds the
// true nearest, as a ring's corner is closer than the next ring's side (2.83 against 3). `found`
// is untouched on failure.
bool BotPath::NearestWalkable(const BotWorld& world, MapCell cell, int reach, MapCell& found) {
    if (world.Walkable(cell)) {
        found = cell;
        return true;
    }
    for (int ring = 1; ring <= reach; ++ring) {
        float best = std::numeric_limits<float>::max();
        bool any = false;
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) {
                    continue;
                }
                const MapCell candidate = cell + MapCell(dx, dy);
                const float distance = static_cast<float>(dx * dx + dy * dy);
                if (world.Walkable(candidate) && distance < best) {
                    best = distance;
                    found = candidate;
                    any = true;
                }
            }
        }
        if (any) {
            return true;
        }
    }
    return false;
}

template <typename Passable>
bool BotPath::Sweep(const BotWorld& world, glm::vec2 from, glm::vec2 to, float clearance, Passable passable) {
    const float length = glm::distance(from, to);
    // A line of 0.5 gets 3 steps and so 4 points. At least one step is made, or equal ends would
    // divide by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / SAMPLE_STEP)));
    for (int i = 0; i <= steps; ++i) {
        const glm::vec2 point = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        // Plan rows count against world y, so the corner with the greater y gives the lowest row.
        // With the signs swapped the loops could come out empty and let a wall through.
        const MapCell low = world.CellAt(point + glm::vec2(-clearance, clearance));
        const MapCell high = world.CellAt(point + glm::vec2(clearance, -clearance));
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                if (!passable(MapCell{x, y})) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool BotPath::Clear(const BotWorld& world, glm::vec2 from, glm::vec2 to, float clearance) {
    return Sweep(world, from, to, clearance, [&world](MapCell cell) { return world.Walkable(cell); });
}

bool BotPath::InSight(const BotWorld& world, glm::vec2 from, glm::vec2 to, float clearance) {
    return Sweep(world, from, to, clearance, [&world](MapCell cell) { return world.SeeThrough(cell); });
}

bool BotPath::Find(const BotWorld& world, glm::vec2 from, glm::vec2 to, std::vector<glm::vec2>& points,
                   const std::vector<float>* penalty) {
    points.clear();
    _length = 0.0f;
    if (!world.HasLevel()) {
        return false;
    }
    MapCell start{};
    MapCell goal{};
    if (!NearestWalkable(world, world.CellAt(from), 2, start) || !NearestWalkable(world, world.CellAt(to), 3, goal)) {
        return false;
    }
    const int32_t reached = Search(world, start, goal, nullptr, std::numeric_limits<float>::max(), penalty);
    if (reached < 0) {
        return false;
    }
    Trace(world, reached, points);
    // The last traced point is the centre of the cell holding `to`, so it gives way to the exact
    // place. With start and goal in one cell the trace is empty and `to` is the whole walk.
    if (world.Walkable(world.CellAt(to))) {
        if (points.empty()) {
            points.push_back(to);
        } else {
            points.back() = to;
        }
    } else if (points.empty()) {
        points.push_back(world.CellCenter(goal));
    }
    return true;
}

bool BotPath::FindNearest(const BotWorld& world, glm::vec2 from, const std::vector<uint8_t>& goals, float maxCost,
                          std::vector<glm::vec2>& points, const std::vector<float>* penalty) {
    points.clear();
    _length = 0.0f;
    MapCell start{};
    if (!world.HasLevel() || !NearestWalkable(world, world.CellAt(from), 2, start)) {
        return false;
    }
    const int32_t reached = Search(world, start, start, &goals, maxCost, penalty);
    if (reached < 0) {
        return false;
    }
    Trace(world, reached, points);
    if (points.empty()) {
        points.push_back(world.CellCenter(start));
    }
    return true;
}

bool BotPath::Spread(const BotWorld& world, glm::vec2 from, float maxCost, const std::vector<float>* penalty,
                     const std::vector<uint8_t>* stops) {
    MapCell start{};
    if (!world.HasLevel() || !NearestWalkable(world, world.CellAt(from), 2, start)) {
        // Empties the costs so that CostTo reports every cell as unreached rather than answering
        // from an earlier search.
        _cost.clear();
        return false;
    }
    _noGoals.clear(); // no goal ends the search: it runs out of cells or of `maxCost`
    Search(world, start, start, &_noGoals, maxCost, penalty, stops);
    return true;
}

float BotPath::CostTo(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < _cost.size() ? _cost[static_cast<size_t>(index)]
                                                                   : std::numeric_limits<float>::max();
}

// The cost is checked too, because a failed Spread clears `_cost` but leaves the old `_from` in
// place.
int32_t BotPath::CameFrom(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < _from.size() && CostTo(index) != std::numeric_limits<float>::max()
               ? _from[static_cast<size_t>(index)]
               : -1;
}

// An unreached cell gives no points and leaves the length alone; the start cell gives no points
// and a length of 0.
void BotPath::WalkTo(const BotWorld& world, int32_t index, std::vector<glm::vec2>& points) {
    points.clear();
    if (CostTo(index) == std::numeric_limits<float>::max()) {
        return;
    }
    _length = _cost[static_cast<size_t>(index)];
    Trace(world, index, points);
}

// Takes out the cheapest open cell, closes it and offers its neighbours a cheaper way. A closed
// cell is not expanded again, so penalties must not be negative.
int32_t BotPath::Search(const BotWorld& world, MapCell start, MapCell goal, const std::vector<uint8_t>* goals,
                        float maxCost, const std::vector<float>* penalty, const std::vector<uint8_t>* stops) {
    const MapData& plan = world.Plan();
    const size_t cells = static_cast<size_t>(plan.Width * plan.Height);
    _cost.assign(cells, std::numeric_limits<float>::max());
    _from.assign(cells, -1);
    _closed.assign(cells, 0);
    _open.clear();
    const auto index = [&plan](MapCell cell) { return cell.y * plan.Width + cell.x; };
    // Towards one cell the walk is guided by the distance left; towards any of many it spreads evenly.
    const auto guess = [&](MapCell cell) { return goals ? 0.0f : Octile(cell, goal); };
    const int32_t startIndex = index(start);
    const int32_t goalIndex = index(goal);
    _cost[static_cast<size_t>(startIndex)] = 0.0f;
    _open.push_back({guess(start), startIndex});
    while (!_open.empty()) {
        std::pop_heap(_open.begin(), _open.end(), [](const Open& a, const Open& b) { return Later(a, b); });
        const int32_t current = _open.back().Index;
        _open.pop_back();
        // A cell is pushed anew whenever a cheaper way to it turns up, so older entries for it
        // come out later and are dropped.
        if (_closed[static_cast<size_t>(current)]) {
            continue;
        }
        _closed[static_cast<size_t>(current)] = 1;
        // Tested on taking the cell out, not on first sight, because only then is its cost final.
        if (goals ? (static_cast<size_t>(current) < goals->size() && (*goals)[static_cast<size_t>(current)] != 0)
                  : current == goalIndex) {
            _length = _cost[static_cast<size_t>(current)];
            return current;
        }
        // The start is exempt, or a walk begun on a stop cell would reach nothing else.
        if (stops && current != startIndex && static_cast<size_t>(current) < stops->size() &&
            (*stops)[static_cast<size_t>(current)] != 0) {
            continue;
        }
        const MapCell cell(current % plan.Width, current / plan.Width);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) {
                    continue;
                }
                const MapCell next = cell + MapCell(dx, dy);
                // Cells past the plan's edge are asked for as well, so Walkable has to refuse them
                // before `index` turns them into a wrong place in the tables.
                if (!world.Walkable(next)) {
                    continue;
                }
                // A diagonal step needs both side cells open, or the body scrapes the corner.
                if (dx != 0 && dy != 0 &&
                    (!world.Walkable(cell + MapCell(dx, 0)) || !world.Walkable(cell + MapCell(0, dy)))) {
                    continue;
                }
                const int32_t nextIndex = index(next);
                float cost = _cost[static_cast<size_t>(current)] + (dx != 0 && dy != 0 ? DIAGONAL : 1.0f);
                // The penalty is paid on entering: from cost 3, a diagonal step into a cell with
                // penalty 3 comes to 3 + 1.41 + 3 = 7.41, and that sum is held against `maxCost`.
                if (penalty && static_cast<size_t>(nextIndex) < penalty->size()) {
                    cost += (*penalty)[static_cast<size_t>(nextIndex)];
                }
                if (cost <= maxCost && cost < _cost[static_cast<size_t>(nextIndex)]) {
                    _cost[static_cast<size_t>(nextIndex)] = cost;
                    _from[static_cast<size_t>(nextIndex)] = current;
                    _open.push_back({cost + guess(next), nextIndex});
                    std::push_heap(_open.begin(), _open.end(),
                                   [](const Open& a, const Open& b) { return Later(a, b); });
                }
            }
        }
    }
    return -1;
}

// Follows `_from` back to the start, whose entry is -1, then turns the list round. Points are
// appended, so callers clear the list first.
void BotPath::Trace(const BotWorld& world, int32_t reached, std::vector<glm::vec2>& points) {
    const int width = world.Plan().Width;
    _cells.clear();
    for (int32_t at = reached; at != -1; at = _from[static_cast<size_t>(at)]) {
        _cells.push_back({at % width, at / width});
    }
    std::reverse(_cells.begin(), _cells.end());
    // The start cell is where the player stands already.
    for (size_t i = 1; i < _cells.size(); ++i) {
        points.push_back(world.CellCenter(_cells[i]));
    }
}

} // namespace maskfire
