#pragma once

#include "framework/pathfinding/GraphNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace maskfire {

// Shortest paths over GraphNodes by edge cost. Keeps the state of the last search; one search
// at a time, on one thread.
class DijkstraSearch {
public:
    // From `start` to `end`; empty when there is no path or start is end.
    static std::vector<GraphNode*> GetPath(GraphNode& start, GraphNode& end);
    static std::vector<GraphNode*> GetPath(GraphNode& start, GraphNode& end, int& cost);

    static int NodeVisits() { return _nodeVisits; }
    static int ShortestPathLength() { return _shortestPathLength; }
    static int ShortestPathCost() { return _shortestPathCost; }

private:
    // A queued node with its cost and order at the time it was queued; an entry whose node has
    // been visited since is stale and skipped.
    struct QueueEntry {
        int Cost;
        std::uint32_t Order;
        GraphNode* Node;
    };
    // A node whose cost dropped in this step, with its place in the queue before the drop.
    struct Lowered {
        int OldCost;
        std::uint32_t OldOrder;
        GraphNode* Node;
    };

    // A node that joined the queue in this step, with the edge that brought it.
    struct Joined {
        GraphNode* Node;
        std::uint32_t EdgeIndex;
    };

    static void Search();
    static void Push(GraphNode& node);
    static GraphNode* PopUnvisited();

    // Kept between searches so that repeated searches reuse their memory.
    static inline std::vector<QueueEntry> _queue;
    static inline std::vector<Lowered> _lowered;
    static inline std::vector<Joined> _joined;
    static inline std::uint32_t _nextOrder = 0;

    static inline GraphNode* _start = nullptr;
    static inline GraphNode* _end = nullptr;
    static inline int _nodeVisits = 0;
    static inline int _shortestPathLength = 0;
    static inline int _shortestPathCost = 0;
};

// The facade the framework offers for graph search.
class NavigationLogic {
public:
    static constexpr const char* PATH_CHAR = ">";

    static std::vector<GraphNode*> GetPath(GraphNode& start, GraphNode& end) {
        return DijkstraSearch::GetPath(start, end);
    }
    static std::vector<GraphNode*> GetPath(GraphNode& start, GraphNode& end, int& cost) {
        return DijkstraSearch::GetPath(start, end, cost);
    }
    // "A>B>C"; empty for an empty path.
    static std::string ToStr(const std::vector<GraphNode*>& path);
};

} // namespace maskfire
