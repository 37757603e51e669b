#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace maskfire {

class GraphNode;

// A connection to another node. Cost steers the search; Length is only summed along the path.
struct Edge {
    Edge(GraphNode* connectedNode, int cost, int length) : ConnectedNode(connectedNode), Cost(cost), Length(length) {}

    GraphNode* ConnectedNode = nullptr;
    int Cost = 0;
    int Length = 0;
    bool Skip = false; // ignored by the search

    std::string ToString() const;
};

// A node of a graph for shortest-path search. Nodes refer to each other by address, so their
// owner keeps them in place (for instance behind unique_ptr) for as long as the graph is used.
class GraphNode {
public:
    explicit GraphNode(std::string name) : Name(std::move(name)) {}
    // A node standing for an object; the name is the object's text.
    GraphNode(const void* target, std::string name) : Target(target), Name(std::move(name)) {}
    GraphNode(const GraphNode&) = delete;
    GraphNode& operator=(const GraphNode&) = delete;

    const void* Target = nullptr;
    std::string Name;
    std::vector<Edge> Connections;

    // Search state.
    std::optional<int> MinCostToStart;
    GraphNode* NearestToStart = nullptr;
    bool Visited = false;
    bool ClearingNow = false;
    // Place among the queued nodes of equal cost; renewed whenever the cost drops.
    std::uint32_t QueueOrder = 0;

    // Both directions, each with `cost` and length 0; an existing edge either way stays as it is.
    void AddConnection(GraphNode& node, int cost);
    void AddConnections(const std::vector<std::pair<GraphNode*, int>>& connections);
    // This node's edges and its neighbours' edges back to it: cuts the node off or restores it.
    void UpdateAllConnectionsState(bool skip);
    // This node's edges that lead to `toNode`.
    void UpdateConnectionsState(bool skip, const GraphNode& toNode);
    // Resets the search state here and on every node reachable from here; true when `lookFor`
    // was among them.
    bool ClearPrevSearchFlags(const GraphNode* lookFor = nullptr);

    const Edge* EdgeTo(const GraphNode& node) const;
    std::string ToString() const { return Name; }
};

// An object that owns a graph node.
template <typename TOwner>
class INavigationNode {
public:
    virtual ~INavigationNode() = default;
    virtual GraphNode* GetGraphNode() const = 0;
    virtual void CreateGraphNode(bool onlyIfNeeded) = 0;
};

} // namespace maskfire
