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
    start.ClearPrevSearchFlags();
    // An end outside the start's part of the graph could keep the trail of an earlier search.
    end.ClearPrevSearchFlags();
    Search();

    std::vector<GraphNode*> path{&end};
    for (GraphNode* node = &end; node->NearestToStart != nullptr; node = node->NearestToStart) {
        GraphNode* previous = node->NearestToStart;
        path.push_back(previous);
        if (const Edge* edge = node->EdgeTo(*previous)) {
            _shortestPathLength += edge->Length;
            _shortestPathCost += edge->Cost;
        }
    }
    if (path.size() == 1) {
        path.clear();
    } else {
        std::reverse(path.begin(), path.end());
    }
    cost = _shortestPathCost;
    return path;
}

void DijkstraSearch::Search() {
    _start->MinCostToStart = 0;
    std::vector<GraphNode*> queue{_start};
    std::vector<const Edge*> edges;
    while (!queue.empty()) {
        ++_nodeVisits;
        std::stable_sort(queue.begin(), queue.end(), [](const GraphNode* a, const GraphNode* b) {
            return *a->MinCostToStart < *b->MinCostToStart;
        });
        GraphNode* node = queue.front();
        queue.erase(queue.begin());

        edges.clear();
        for (const Edge& edge : node->Connections) {
            edges.push_back(&edge);
        }
        std::stable_sort(edges.begin(), edges.end(), [](const Edge* a, const Edge* b) { return a->Cost < b->Cost; });
        for (const Edge* edge : edges) {
            GraphNode* child = edge->ConnectedNode;
            if (edge->Skip || child->Visited) {
                continue;
            }
            const int costHere = *node->MinCostToStart + edge->Cost;
            if (child->MinCostToStart.has_value() && costHere >= *child->MinCostToStart) {
                continue;
            }
            child->MinCostToStart = costHere;
            child->NearestToStart = node;
            if (std::find(queue.begin(), queue.end(), child) == queue.end()) {
                queue.push_back(child);
            }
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
