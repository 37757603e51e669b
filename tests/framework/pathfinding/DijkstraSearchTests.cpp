/*
 * Tests the shortest-path search over named nodes joined by weighted edges. Small hand-made graphs
 * pin down costs, missing paths, skipped edges and, above all, which of several equally cheap
 * routes is chosen. A plain reference search then runs against the real one on random graphs and
 * must give the same path and the same number of visited nodes. The choice among equal routes is
 * thus part of the contract, and a faster queue may not change it.
 */
#include "framework/pathfinding/DijkstraSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <unordered_map>

namespace maskfire {
namespace {

struct Graph {
    std::map<std::string, std::unique_ptr<GraphNode>> Nodes;
    // Creates the node on first use, so naming it is enough. Edges point at nodes directly, and
    // holding each node by pointer keeps its address fixed while the graph grows.
    GraphNode& operator[](const std::string& name) {
        auto& node = Nodes[name];
        if (!node) {
            node = std::make_unique<GraphNode>(name);
        }
        return *node;
    }
    void Link(const std::string& a, const std::string& b, int cost) { (*this)[a].AddConnection((*this)[b], cost); }
};

TEST(DijkstraSearchTest, ShortestPathWithCostAndText) {
    Graph g;
    g.Link("A", "B", 2);
    g.Link("B", "C", 3);
    g.Link("A", "C", 9);
    int cost = -1;
    const auto path = NavigationLogic::GetPath(g["A"], g["C"], cost);
    EXPECT_EQ(NavigationLogic::ToStr(path), "A>B>C");
    // The detour costs 2 + 3 = 5 and beats the direct edge of 9.
    EXPECT_EQ(cost, 5);
    EXPECT_EQ(NavigationLogic::ToStr({}), "");
    EXPECT_EQ(g["A"].Connections[0].ToString(), "-> B");
}

TEST(DijkstraSearchTest, NoPathCases) {
    Graph g;
    g.Link("A", "B", 1);
    // Naming the node creates it, here without any edges.
    g["Z"];
    int cost = -1;
    EXPECT_TRUE(DijkstraSearch::GetPath(g["A"], g["A"], cost).empty());
    EXPECT_EQ(cost, 0);
    EXPECT_TRUE(DijkstraSearch::GetPath(g["A"], g["Z"], cost).empty());
    // An unreachable end reports cost 0, just like a start that is its own end, so a caller has to
    // look at the path to know whether one was found.
    EXPECT_EQ(cost, 0);
}

TEST(DijkstraSearchTest, EqualCostKeepsTheFirstRouteFound) {
    Graph g;
    g.Link("S", "X", 1);
    g.Link("S", "Y", 1);
    g.Link("X", "E", 1);
    g.Link("Y", "E", 1);
    // X and Y both cost 1 and X was linked first. It reaches E at 2, and the equal offer through Y
    // does not replace it, because only a lower cost does.
    EXPECT_EQ(NavigationLogic::ToStr(DijkstraSearch::GetPath(g["S"], g["E"])), "S>X>E");
}

TEST(DijkstraSearchTest, SkippedEdgesAndCutNodes) {
    Graph g;
    g.Link("A", "B", 1);
    g.Link("B", "C", 1);
    g.Link("A", "D", 5);
    g.Link("D", "C", 5);
    // Skips A's edge to B, so the search leaves the route of cost 2 for the one of cost 10.
    g["A"].UpdateConnectionsState(true, g["B"]);
    EXPECT_EQ(NavigationLogic::ToStr(DijkstraSearch::GetPath(g["A"], g["C"])), "A>D>C");
    // Only that direction is skipped.
    EXPECT_EQ(NavigationLogic::ToStr(DijkstraSearch::GetPath(g["B"], g["A"])), "B>A");
    g["A"].UpdateConnectionsState(false, g["B"]);
    g["B"].UpdateAllConnectionsState(true);
    EXPECT_EQ(NavigationLogic::ToStr(DijkstraSearch::GetPath(g["A"], g["C"])), "A>D>C");
    // Unlike the single-edge call, this one cut the edges leading into B as well, so B cannot be
    // reached from either neighbour.
    EXPECT_TRUE(DijkstraSearch::GetPath(g["C"], g["B"]).empty());
    g["B"].UpdateAllConnectionsState(false);
    EXPECT_EQ(NavigationLogic::ToStr(DijkstraSearch::GetPath(g["A"], g["C"])), "A>B>C");
}

// The first search reaches Y and leaves a trail there. The second never gets to Y, so it must not
// build a path from what the first one stored.
TEST(DijkstraSearchTest, EndInAnotherPartDoesNotReuseAnOldTrail) {
    Graph g;
    g.Link("A", "B", 1);
    g.Link("X", "Y", 1);
    EXPECT_EQ(NavigationLogic::ToStr(DijkstraSearch::GetPath(g["X"], g["Y"])), "X>Y");
    EXPECT_TRUE(DijkstraSearch::GetPath(g["A"], g["Y"]).empty());
}

TEST(DijkstraSearchTest, AddConnectionKeepsExistingEdges) {
    Graph g;
    g.Link("A", "B", 4);
    g.Link("B", "A", 7);
    ASSERT_EQ(g["A"].Connections.size(), 1u);
    // The first link made both directions at cost 4. The second finds them present and changes
    // nothing, so its 7 is lost.
    EXPECT_EQ(g["B"].EdgeTo(g["A"])->Cost, 4);
}

// A node whose cost drops to that of a node already waiting goes behind it, although it joined
// the queue first: E is reached through B, which waited at 5 before A came down to 5.
TEST(DijkstraSearchTest, ALoweredCostQueuesBehindNodesAlreadyAtThatCost) {
    Graph g;
    g.Link("S", "X", 1);
    g.Link("S", "Z", 2);
    g.Link("S", "A", 10);
    g.Link("X", "B", 4);
    g.Link("Z", "A", 3);
    g.Link("A", "E", 1);
    g.Link("B", "E", 1);
    int cost = -1;
    // X is taken at 1 and puts B at 5; Z is taken at 2 and lowers A from 10 to 5. B goes first and
    // sets E to 6, and A's equal offer of 6 comes too late.
    EXPECT_EQ(NavigationLogic::ToStr(DijkstraSearch::GetPath(g["S"], g["E"], cost)), "S>X>B>E");
    EXPECT_EQ(cost, 6);
}

TEST(DijkstraSearchTest, SelfLoopsAreNeverPartOfAPath) {
    Graph g;
    g.Link("A", "B", 2);
    // Added to the list by hand. If a loop with a negative cost were followed, it would lower the
    // node's own cost and spoil the total of 2.
    g["A"].Connections.emplace_back(&g["A"], -5, 0);
    g["B"].Connections.emplace_back(&g["B"], -1, 0);
    int cost = -1;
    EXPECT_EQ(NavigationLogic::ToStr(DijkstraSearch::GetPath(g["A"], g["B"], cost)), "A>B");
    EXPECT_EQ(cost, 2);
}

// The search as first written (less its self-loops): the whole queue re-sorted (stably) every step and membership by
// linear search. The queue-based search must find the very same paths and visit as many nodes.
struct SortedQueueSearch {
    // A missing entry means the node has not been reached yet, which is why the code below asks
    // for presence before it compares.
    std::unordered_map<const GraphNode*, int> Cost;
    std::unordered_map<const GraphNode*, const GraphNode*> Previous;
    std::unordered_map<const GraphNode*, bool> Visited;
    int Visits = 0;

    std::string Path(const GraphNode& start, const GraphNode& end) {
        Cost[&start] = 0;
        std::vector<const GraphNode*> queue{&start};
        while (!queue.empty()) {
            ++Visits;
            // The queue keeps its order from the previous step, so a node whose cost drops to a
            // tie stays behind those that were already there.
            std::stable_sort(queue.begin(), queue.end(),
                             [&](const GraphNode* a, const GraphNode* b) { return Cost[a] < Cost[b]; });
            const GraphNode* node = queue.front();
            queue.erase(queue.begin());
            std::vector<const Edge*> edges;
            for (const Edge& edge : node->Connections) {
                edges.push_back(&edge);
            }
            // Cheapest edges first, ties in list order. Pointers are sorted so that the node's own
            // list stays as it is.
            std::stable_sort(edges.begin(), edges.end(),
                             [](const Edge* a, const Edge* b) { return a->Cost < b->Cost; });
            for (const Edge* edge : edges) {
                const GraphNode* child = edge->ConnectedNode;
                // The node being expanded is marked visited only after this loop, so a self-loop
                // needs its own check.
                if (edge->Skip || Visited[child] || child == node) {
                    continue;
                }
                const int here = Cost[node] + edge->Cost;
                // An equal cost is refused too, which keeps the first route found.
                if (Cost.contains(child) && here >= Cost[child]) {
                    continue;
                }
                Cost[child] = here;
                Previous[child] = node;
                if (std::find(queue.begin(), queue.end(), child) == queue.end()) {
                    queue.push_back(child);
                }
            }
            Visited[node] = true;
            // The search ends when the end node is taken from the queue, not when it is first
            // reached, since its cost may still drop while it waits.
            if (node == &end) {
                break;
            }
        }
        if (!Previous.contains(&end)) {
            return "";
        }
        std::vector<std::string> names{end.Name};
        // Walks back until a node without a predecessor. That is the start: it is visited first,
        // so no later node can become its predecessor.
        for (const GraphNode* node = &end; Previous.contains(node); node = Previous[node]) {
            names.push_back(Previous[node]->Name);
        }
        std::string text;
        for (auto it = names.rbegin(); it != names.rend(); ++it) {
            text += (text.empty() ? "" : ">") + *it;
        }
        return text;
    }
};

// Random graphs with costs from a narrow range, so equal costs and routes abound; some nodes
// hold a second edge to the same neighbour, as a list filled by hand may.
TEST(DijkstraSearchTest, TiesComeOutAsTheSortedQueueGaveThem) {
    // The fixed seed repeats the same graphs on every run. The generator's raw numbers are set by
    // the standard, unlike those of the library's distributions, so the remainders below match
    // across platforms.
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        Graph g;
        const int nodes = 2 + static_cast<int>(random() % 40);
        // With 2 to 41 nodes and fewer than four links per node, the graphs range from scattered
        // pieces to dense ones. Costs run from 1 to at most 3.
        const int links = static_cast<int>(random() % (nodes * 4));
        const int maxCost = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < nodes; ++i) {
            // Creates every node up front, so that those which get no link are in the graph too.
            g[std::to_string(i)];
        }
        for (int i = 0; i < links; ++i) {
            const auto a = std::to_string(random() % nodes);
            const auto b = std::to_string(random() % nodes);
            if (a != b) {
                g.Link(a, b, 1 + static_cast<int>(random() % maxCost));
            }
        }
        for (int i = 0; i < nodes / 4; ++i) { // a few second edges to a neighbour, cheaper or dearer
            GraphNode& node = g[std::to_string(random() % nodes)];
            if (!node.Connections.empty()) {
                GraphNode* neighbour = node.Connections[random() % node.Connections.size()].ConnectedNode;
                // Goes around AddConnection, which would keep the existing edge and add nothing.
                // The new edge runs one way and costs from 1 to maxCost + 1.
                node.Connections.emplace_back(neighbour, 1 + static_cast<int>(random() % (maxCost + 1)), 0);
            }
        }
        for (int i = 0; i < nodes / 8; ++i) { // a few one-way cuts
            GraphNode& node = g[std::to_string(random() % nodes)];
            if (!node.Connections.empty()) {
                node.Connections[random() % node.Connections.size()].Skip = true;
            }
        }
        const auto start = std::to_string(random() % nodes);
        const auto end = std::to_string(random() % nodes);
        SortedQueueSearch reference;
        const std::string expected = start == end ? "" : reference.Path(g[start], g[end]);
        EXPECT_EQ(NavigationLogic::ToStr(DijkstraSearch::GetPath(g[start], g[end])), expected)
            << "round " << round << ", " << start << " to " << end;
        // The reference does not run when start and end are the same, so there is no count to
        // compare.
        if (start != end) {
            EXPECT_EQ(DijkstraSearch::NodeVisits(), reference.Visits) << "round " << round;
        }
    }
}

} // namespace
} // namespace maskfire
