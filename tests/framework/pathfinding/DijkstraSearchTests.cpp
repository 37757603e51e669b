#include "framework/pathfinding/DijkstraSearch.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace maskfire {
namespace {

struct Graph {
    std::map<std::string, std::unique_ptr<GraphNode>> Nodes;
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
    EXPECT_EQ(cost, 5);
    EXPECT_EQ(NavigationLogic::ToStr({}), "");
    EXPECT_EQ(g["A"].Connections[0].ToString(), "-> B");
}

TEST(DijkstraSearchTest, NoPathCases) {
    Graph g;
    g.Link("A", "B", 1);
    g["Z"];
    int cost = -1;
    EXPECT_TRUE(DijkstraSearch::GetPath(g["A"], g["A"], cost).empty());
    EXPECT_EQ(cost, 0);
    EXPECT_TRUE(DijkstraSearch::GetPath(g["A"], g["Z"], cost).empty());
    EXPECT_EQ(cost, 0);
}

TEST(DijkstraSearchTest, EqualCostKeepsTheFirstRouteFound) {
    Graph g;
    g.Link("S", "X", 1);
    g.Link("S", "Y", 1);
    g.Link("X", "E", 1);
    g.Link("Y", "E", 1);
    EXPECT_EQ(NavigationLogic::ToStr(DijkstraSearch::GetPath(g["S"], g["E"])), "S>X>E");
}

TEST(DijkstraSearchTest, SkippedEdgesAndCutNodes) {
    Graph g;
    g.Link("A", "B", 1);
    g.Link("B", "C", 1);
    g.Link("A", "D", 5);
    g.Link("D", "C", 5);
    g["A"].UpdateConnectionsState(true, g["B"]);
    EXPECT_EQ(NavigationLogic::ToStr(DijkstraSearch::GetPath(g["A"], g["C"])), "A>D>C");
    // Only that direction is skipped.
    EXPECT_EQ(NavigationLogic::ToStr(DijkstraSearch::GetPath(g["B"], g["A"])), "B>A");
    g["A"].UpdateConnectionsState(false, g["B"]);
    g["B"].UpdateAllConnectionsState(true);
    EXPECT_EQ(NavigationLogic::ToStr(DijkstraSearch::GetPath(g["A"], g["C"])), "A>D>C");
    EXPECT_TRUE(DijkstraSearch::GetPath(g["C"], g["B"]).empty());
    g["B"].UpdateAllConnectionsState(false);
    EXPECT_EQ(NavigationLogic::ToStr(DijkstraSearch::GetPath(g["A"], g["C"])), "A>B>C");
}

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
    EXPECT_EQ(g["B"].EdgeTo(g["A"])->Cost, 4);
}

} // namespace
} // namespace maskfire
