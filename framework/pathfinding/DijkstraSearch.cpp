#include "framework/pathfinding/DijkstraSearch.h"

#include <algorithm>

namespace maskfire {

std::vector<GraphNode*> DijkstraSearch::GetPath(GraphNode& start, GraphNode& end) {
    int cost = 0;
    return GetPath(start, end, cost);
}

std::vector<GraphNode*> DijkstraSearch::GetPath(GraphNode& start, GraphNode& end, int& cost) {
    _start = &start;
    _end = &end;
    _shortestPathCost = 0;
    _shortestPathLength = 0;
    _nodeVisits = 0;
    // An end outside the start's part of the graph could keep the trail of an earlier search.
    if (!start.ClearPrevSearchFlags(&end)) {
        end.ClearPrevSearchFlags();
    }
    Search();

    size_t nodes = 1;
    for (const GraphNode* node = &end; node->NearestToStart != nullptr; node = node->NearestToStart) {
        ++nodes;
    }
    if (nodes == 1) { // no path, or start is end
        cost = 0;
        return {};
    }
    // Filled from the back, so it runs from start to end.
    std::vector<GraphNode*> path(nodes);
    path[nodes - 1] = &end;
    size_t at = nodes - 1;
    for (GraphNode* node = &end; node->NearestToStart != nullptr; node = node->NearestToStart) {
        GraphNode* previous = node->NearestToStart;
        path[--at] = previous;
        if (const Edge* edge = node->EdgeTo(*previous)) {
            _shortestPathLength += edge->Length;
            _shortestPathCost += edge->Cost;
        }
    }
    cost = _shortestPathCost;
    return path;
}

namespace {

// The queue is a 4-ary min-heap: shallower than a binary one, and a node's children share a
// cache line. Keys (cost, place) never tie, so the heap's shape cannot change the order.
constexpr size_t QUEUE_ARITY = 4;

template <typename Entry>
bool ComesFirst(const Entry& a, const Entry& b) {
    return a.Cost != b.Cost ? a.Cost < b.Cost : a.Order < b.Order;
}

} // namespace

void DijkstraSearch::Push(GraphNode& node) {
    node.QueueOrder = _nextOrder++;
    const QueueEntry entry{*node.MinCostToStart, node.QueueOrder, &node};
    size_t hole = _queue.size();
    _queue.push_back(entry);
    while (hole > 0) {
        const size_t parent = (hole - 1) / QUEUE_ARITY;
        if (!ComesFirst(entry, _queue[parent])) {
            break;
        }
        _queue[hole] = _queue[parent];
        hole = parent;
    }
    _queue[hole] = entry;
}

GraphNode* DijkstraSearch::PopUnvisited() {
    // A node's newest entry has its lowest cost and so comes out first; older ones find it visited.
    while (!_queue.empty()) {
        GraphNode* node = _queue.front().Node;
        const QueueEntry last = _queue.back();
        _queue.pop_back();
        const size_t size = _queue.size();
        if (size > 0) {
            size_t hole = 0;
            for (;;) {
                const size_t first = hole * QUEUE_ARITY + 1;
                if (first >= size) {
                    break;
                }
                const size_t end = std::min(first + QUEUE_ARITY, size);
                size_t best = first;
                for (size_t child = first + 1; child < end; ++child) {
                    if (ComesFirst(_queue[child], _queue[best])) {
                        best = child;
                    }
                }
                if (!ComesFirst(_queue[best], last)) {
                    break;
                }
                _queue[hole] = _queue[best];
                hole = best;
            }
            _queue[hole] = last;
        }
        if (!node->Visited) {
            return node;
        }
    }
    return nullptr;
}

// The queue hands out the cheapest node; among equal costs, the one longest at that cost. Within
// one step, nodes whose cost dropped queue up in their former order, then the nodes that joined,
// in the order of their edges by cost (equal costs in list order): the order a stably re-sorted
// list gives. Nodes joining at one cost came through edges of one cost, so list order is that
// order; only a second edge to the same child can move it, which is looked after below.
void DijkstraSearch::Search() {
    _queue.clear();
    _nextOrder = 0;
    _start->MinCostToStart = 0;
    Push(*_start);
    while (GraphNode* node = PopUnvisited()) {
        ++_nodeVisits;
        _lowered.clear();
        _joined.clear();
        bool rejoined = false;
        const int nodeCost = *node->MinCostToStart;
        const std::vector<Edge>& edges = node->Connections;
        for (size_t index = 0; index < edges.size(); ++index) {
            const Edge& edge = edges[index];
            GraphNode* child = edge.ConnectedNode;
            const int costHere = nodeCost + edge.Cost;
            const bool hasCost = child->MinCostToStart.has_value();
            // No shorter way: most edges end here, visited children among them.
            if (hasCost && costHere >= *child->MinCostToStart) {
                continue;
            }
            // A loop back to the node never shortens its path and would make the path walk circle.
            if (edge.Skip || child->Visited || child == node) {
                continue;
            }
            if (child->NearestToStart == node) {
                // A further, cheaper edge to a child reached in this step: the cheapest edge
                // counts, and a joining child takes that edge's place (the first of equal ones).
                child->MinCostToStart = costHere;
                for (Joined& joined : _joined) {
                    if (joined.Node == child) {
                        joined.EdgeIndex = static_cast<std::uint32_t>(index);
                        rejoined = true;
                    }
                }
                continue;
            }
            if (hasCost) {
                _lowered.push_back({*child->MinCostToStart, child->QueueOrder, child});
            } else {
                _joined.push_back({child, static_cast<std::uint32_t>(index)});
            }
            child->MinCostToStart = costHere;
            child->NearestToStart = node;
        }
        if (_lowered.size() > 1) {
            std::sort(_lowered.begin(), _lowered.end(), [](const Lowered& a, const Lowered& b) {
                return a.OldCost != b.OldCost ? a.OldCost < b.OldCost : a.OldOrder < b.OldOrder;
            });
        }
        if (rejoined) { // edge indices are distinct, so this order is total
            std::sort(_joined.begin(), _joined.end(),
                      [](const Joined& a, const Joined& b) { return a.EdgeIndex < b.EdgeIndex; });
        }
        for (const Lowered& lowered : _lowered) {
            Push(*lowered.Node);
        }
        for (const Joined& joined : _joined) {
            Push(*joined.Node);
        }
        node->Visited = true;
        if (node == _end) {
            return;
        }
    }
}

std::string NavigationLogic::ToStr(const std::vector<GraphNode*>& path) {
    std::string text;
    for (size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            text += PATH_CHAR;
        }
        text += path[i]->Name;
    }
    return text;
}

} // namespace maskfire
