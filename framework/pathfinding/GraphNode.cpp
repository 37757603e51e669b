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

bool GraphNode::ClearPrevSearchFlags(const GraphNode* lookFor) {
    // One list of the nodes found so far, walked from the front: no recursion, so large graphs
    // cannot exhaust the call stack, and the same list then ends their clearing. It is kept
    // between calls so that repeated searches do not allocate.
    thread_local std::vector<GraphNode*> found;
    found.assign(1, this);
    ClearingNow = true;
    for (size_t next = 0; next < found.size(); ++next) {
        GraphNode* node = found[next];
        node->NearestToStart = nullptr;
        node->MinCostToStart.reset();
        node->Visited = false;
        for (const Edge& edge : node->Connections) {
            if (!edge.ConnectedNode->ClearingNow) {
                edge.ConnectedNode->ClearingNow = true;
                found.push_back(edge.ConnectedNode);
            }
        }
    }
    bool reached = false;
    for (GraphNode* node : found) {
        node->ClearingNow = false;
        reached = reached || node == lookFor;
    }
    return reached;
}

} // namespace maskfire
