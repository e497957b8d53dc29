/*
 * Finds circles of includes among headers and reports one finding for each. HeaderCircles builds a
 * graph from header paths to the headers they include, Circles splits it into strongly connected
 * sets, and a breadth-first search inside each set then finds the shortest way round from its
 * first path. Source files and includes that name no scanned header never enter the graph.
 */
#include "HeaderCircles.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace house {

namespace {

bool IsHeader(const std::string& path) {
    auto ends = [&](const std::string& ext) {
        return path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
    };
    return ends(".h") || ends(".hpp");
}

struct Edge {
    std::string to;
    int line;
};
using Graph = std::map<std::string, std::vector<Edge>>;

// Strongly connected sets of headers (Tarjan); only those that make a circle.
std::vector<std::set<std::string>> Circles(const Graph& graph) {
    // index is the order of the first visit; low is the smallest index known to be reachable
    // through headers still on the stack.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::set<std::string>> out;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        bool selfLoop = false;
        for (const Edge& e : graph.at(v)) {
            // A set of one header is a circle only if it includes itself, which the size of the
            // set can't show.
            if (e.to == v) selfLoop = true;
            if (!index.count(e.to)) {
                visit(e.to);
                low[v] = std::min(low[v], low[e.to]);
            } else if (onStack.count(e.to)) {
                low[v] = std::min(low[v], index[e.to]);
            }
        }
        // Equal values mean v was the first header visited of its set, so the stack from v upwards
        // is exactly that set.
        if (low[v] != index[v]) return;
        std::set<std::string> set;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            set.insert(w);
        } while (w != v);
        if (set.size() > 1 || selfLoop) out.push_back(std::move(set));
    };
    for (const auto& [v, edges] : graph)
        if (!index.count(v)) visit(v);
    return out;
}

}  // namespace

std::vector<Finding> HeaderCircles(const std::vector<SourceFile>& files) {
    Graph graph;
    // The headers are entered before any edge, so the second pass can tell a scanned header from
    // an outside one, and graph.at never misses a target.
    for (const auto& f : files)
        if (IsHeader(f.path)) graph[f.path];
    for (const auto& f : files) {
        if (!IsHeader(f.path)) continue;
        for (size_t i = 0; i < f.lines.size(); ++i) {
            const std::string inc = QuotedInclude(f.lines[i]);
            if (graph.count(inc)) graph[f.path].push_back({inc, static_cast<int>(i) + 1});
        }
    }
    std::vector<Finding> findings;
    for (const auto& circle : Circles(graph)) {
        const std::string& start = *circle.begin();
        // The shortest way from the first header back to itself, inside the circle.
        std::map<std::string, std::string> cameFrom;
        std::map<std::string, int> firstLine;
        std::deque<std::string> queue;
        std::string last;
        for (const Edge& e : graph.at(start)) {
            // A repeated include keeps its first line, and headers outside the circle can't lead
            // back.
            if (!circle.count(e.to) || firstLine.count(e.to)) continue;
            // A self-include is the shortest way there is, so it wins even after other includes;
            // the way becomes start, start.
            if (e.to == start) {
                last = start;
                firstLine[start] = e.line;
                break;
            }
            firstLine[e.to] = e.line;
            cameFrom[e.to] = start;
            queue.push_back(e.to);
        }
        while (last.empty() && !queue.empty()) {
            const std::string v = queue.front();
            queue.pop_front();
            for (const Edge& e : graph.at(v)) {
                if (e.to == start) {
                    last = v;
                    break;
                }
                if (!circle.count(e.to) || cameFrom.count(e.to)) continue;
                cameFrom[e.to] = v;
                // Each header inherits the line in start where its way began, which is the line
                // reported.
                firstLine[e.to] = firstLine[v];
                queue.push_back(e.to);
            }
        }
        std::vector<std::string> way = {start};
        // Walks back from the last header, inserting behind start: with last C, {A} becomes {A,
        // C}, then {A, B, C}.
        for (std::string v = last; v != start; v = cameFrom[v]) way.insert(way.begin() + 1, v);
        way.push_back(start);
        std::string path;
        for (const auto& h : way) path += (path.empty() ? "" : " -> ") + h;
        findings.push_back({start, firstLine[way[1]],
                            "includes \"" + way[1] + "\", which leads back to it: " + path});
    }
    // Circles come out deepest first, so they are sorted; no header is in two circles, so the
    // paths differ.
    std::sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) { return a.path < b.path; });
    return findings;
}

}  // namespace house
