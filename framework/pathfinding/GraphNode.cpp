#include "framework/pathfinding/GraphNode.h"

namespace maskfire {

std::string Edge::ToString() const {
    return "-> " + (ConnectedNode != nullptr ? ConnectedNode->ToString() : "");
}

const Edge* GraphNode::EdgeTo(const GraphNode& node) const {
    for (const Edge& edge : Connections) {
        if (edge.ConnectedNode == &node) {
            return &edge;
        }
    }
    return nullptr;
}

void GraphNode::AddConnection(GraphNode& node, int cost) {
    if (EdgeTo(node) == nullptr) {
        Connections.emplace_back(&node, cost, 0);
    }
    if (node.EdgeTo(*this) == nullptr) {
        node.Connections.emplace_back(this, cost, 0);
    }
}

void GraphNode::AddConnections(const std::vector<std::pair<GraphNode*, int>>& connections) {
    for (const auto& [node, cost] : connections) {
        AddConnection(*node, cost);
    }
}

void GraphNode::UpdateAllConnectionsState(bool skip) {
    for (Edge& edge : Connections) {
        edge.Skip = skip;
        for (Edge& back : edge.ConnectedNode->Connections) {
            if (back.ConnectedNode == this) {
                back.Skip = skip;
            }
        }
    }
}

void GraphNode::UpdateConnectionsState(bool skip, const GraphNode& toNode) {
    for (Edge& edge : Connections) {
        if (edge.ConnectedNode == &toNode) {
            edge.Skip = skip;
        }
    }
}

void GraphNode::ClearPrevSearchFlags() {
    // Depth first with an explicit stack, so large graphs cannot exhaust the call stack.
    std::vector<GraphNode*> stack{this};
    std::vector<GraphNode*> cleared;
    ClearingNow = true;
    while (!stack.empty()) {
        GraphNode* node = stack.back();
        stack.pop_back();
        node->NearestToStart = nullptr;
        node->MinCostToStart.reset();
        node->Visited = false;
        cleared.push_back(node);
        for (const Edge& edge : node->Connections) {
            if (!edge.ConnectedNode->ClearingNow) {
                edge.ConnectedNode->ClearingNow = true;
                stack.push_back(edge.ConnectedNode);
            }
        }
    }
    for (GraphNode* node : cleared) {
        node->ClearingNow = false;
    }
}

} // namespace maskfire
