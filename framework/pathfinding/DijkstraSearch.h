#pragma once

#include "framework/pathfinding/GraphNode.h"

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
    static void Search();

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
