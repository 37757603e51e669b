// The framework's graph search against Boost.Graph's Dijkstra on the same graphs: a grid, a star,
// a long chain, a sparse random graph and a dense one, with random edge costs. Both stop when the
// end node comes out of the queue (Boost through a visitor), both start from a fresh search
// state, and both hand back the path's nodes from start to end; the run checks that both find
// paths of the same cost. Boost is used only here.

#include "framework/pathfinding/DijkstraSearch.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace maskfire {
namespace {

// One graph in both forms. Links are two-way, as GraphNode::AddConnection makes them.
struct TwinGraph {
    using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                             boost::property<boost::edge_weight_t, int>>;

    std::vector<std::unique_ptr<GraphNode>> Nodes;
    std::vector<std::pair<int, int>> Links;
    std::vector<int> Costs;
    BoostGraph Boost;
    int Start = 0;
    int End = 0;

    explicit TwinGraph(int nodes) : Boost(static_cast<size_t>(nodes)) {
        for (int i = 0; i < nodes; ++i) {
            Nodes.push_back(std::make_unique<GraphNode>(std::to_string(i)));
        }
    }
    void Link(int a, int b, int cost) {
        Links.emplace_back(a, b);
        Costs.push_back(cost);
    }
    TwinGraph(const TwinGraph&) = delete;
    TwinGraph& operator=(const TwinGraph&) = delete;

    void Build() {
        for (size_t i = 0; i < Links.size(); ++i) {
            const auto [a, b] = Links[i];
            const bool fresh = Nodes[a]->EdgeTo(*Nodes[b]) == nullptr;
            Nodes[a]->AddConnection(*Nodes[b], Costs[i]);
            if (fresh) { // an existing link stays as it is in both forms
                boost::add_edge(a, b, Costs[i], Boost);
                boost::add_edge(b, a, Costs[i], Boost);
            }
        }
    }
};

std::unique_ptr<TwinGraph> Grid(int side, std::mt19937& random) {
    auto graph = std::make_unique<TwinGraph>(side * side);
    std::uniform_int_distribution<int> cost(1, 9);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int here = y * side + x;
            if (x + 1 < side) {
                graph->Link(here, here + 1, cost(random));
            }
            if (y + 1 < side) {
                graph->Link(here, here + side, cost(random));
            }
        }
    }
    graph->End = side * side - 1;
    return graph;
}

std::unique_ptr<TwinGraph> Star(int leaves, std::mt19937& random) {
    auto graph = std::make_unique<TwinGraph>(leaves + 1);
    std::uniform_int_distribution<int> cost(1, 100);
    for (int leaf = 1; leaf <= leaves; ++leaf) {
        graph->Link(0, leaf, cost(random));
    }
    graph->Start = 1;
    graph->End = leaves;
    return graph;
}

std::unique_ptr<TwinGraph> Chain(int nodes, std::mt19937& random) {
    auto graph = std::make_unique<TwinGraph>(nodes);
    std::uniform_int_distribution<int> cost(1, 9);
    for (int i = 0; i + 1 < nodes; ++i) {
        graph->Link(i, i + 1, cost(random));
    }
    graph->End = nodes - 1;
    return graph;
}

// A ring, so every node is reachable, plus `extraPerNode` random links per node.
std::unique_ptr<TwinGraph> Random(int nodes, int extraPerNode, std::mt19937& random) {
    auto graph = std::make_unique<TwinGraph>(nodes);
    std::uniform_int_distribution<int> cost(1, 50);
    std::uniform_int_distribution<int> node(0, nodes - 1);
    for (int i = 0; i < nodes; ++i) {
        graph->Link(i, (i + 1) % nodes, cost(random));
        for (int k = 0; k < extraPerNode; ++k) {
            const int other = node(random);
            if (other != i) {
                graph->Link(i, other, cost(random));
            }
        }
    }
    graph->End = nodes / 2;
    return graph;
}

std::unique_ptr<TwinGraph> Shape(int shape) {
    std::mt19937 random(11);
    switch (shape) {
        case 0: return Grid(100, random);
        case 1: return Star(9999, random);
        case 2: return Chain(10000, random);
        case 3: return Random(10000, 3, random);
        default: return Random(300, 150, random);
    }
}

const char* ShapeName(int shape) {
    constexpr const char* NAMES[] = {"grid_100x100", "star_10000", "chain_10000", "sparse_10000", "dense_300"};
    return NAMES[shape];
}

struct FoundEnd {};

// Stops Boost's search when the end node is taken from the queue, as ours does.
struct StopAtEnd : boost::default_dijkstra_visitor {
    size_t End = 0;
    template <typename Vertex, typename Graph>
    void examine_vertex(Vertex vertex, const Graph&) const {
        if (vertex == End) {
            throw FoundEnd{};
        }
    }
};

// The same job as GetPath: the path's nodes from start to end, and its cost.
std::vector<size_t> BoostPath(TwinGraph& graph, std::vector<int>& distance, std::vector<size_t>& previous, int& cost) {
    StopAtEnd visitor;
    visitor.End = static_cast<size_t>(graph.End);
    try {
        boost::dijkstra_shortest_paths(
            graph.Boost, static_cast<size_t>(graph.Start),
            boost::predecessor_map(previous.data()).distance_map(distance.data()).visitor(visitor));
    } catch (const FoundEnd&) {
    }
    cost = distance[graph.End];
    std::vector<size_t> path;
    for (size_t node = static_cast<size_t>(graph.End); node != previous[node]; node = previous[node]) {
        path.push_back(node);
    }
    path.push_back(static_cast<size_t>(graph.Start));
    std::reverse(path.begin(), path.end());
    return path;
}

void BM_DijkstraSearch(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const std::unique_ptr<TwinGraph> built = Shape(shape);
    TwinGraph& graph = *built;
    graph.Build();
    std::vector<int> distance(graph.Nodes.size());
    std::vector<size_t> previous(graph.Nodes.size());
    int expected = 0;
    BoostPath(graph, distance, previous, expected);
    int cost = 0;
    size_t nodes = 0;
    for (auto _ : state) {
        auto path = DijkstraSearch::GetPath(*graph.Nodes[graph.Start], *graph.Nodes[graph.End], cost);
        nodes = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    if (cost != expected) { // equal costs may take other routes, so only the cost must agree
        state.SkipWithError("the search found another cost than Boost");
    }
    state.SetLabel(ShapeName(shape));
    state.counters["path_cost"] = cost;
    state.counters["path_nodes"] = static_cast<double>(nodes);
    state.counters["node_visits"] = DijkstraSearch::NodeVisits();
}

void BM_BoostDijkstra(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const std::unique_ptr<TwinGraph> built = Shape(shape);
    TwinGraph& graph = *built;
    graph.Build();
    std::vector<int> distance(graph.Nodes.size());
    std::vector<size_t> previous(graph.Nodes.size());
    int cost = 0;
    size_t nodes = 0;
    for (auto _ : state) {
        auto path = BoostPath(graph, distance, previous, cost);
        nodes = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.SetLabel(ShapeName(shape));
    state.counters["path_cost"] = cost;
    state.counters["path_nodes"] = static_cast<double>(nodes);
}

BENCHMARK(BM_DijkstraSearch)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoostDijkstra)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace maskfire

BENCHMARK_MAIN();
