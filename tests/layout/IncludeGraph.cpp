/*
 * Turns the #include lines of a source tree into a graph of units and checks that graph against
 * the layering rules. readTree lists the files through sourceFiles, folds each header and its
 * source into one unit and records which units it includes. upwardIncludes, circles and
 * rulesIncludingWindows then work on that graph alone, so a test can also hand them one built by
 * hand. Each returns lines of text ready for a failure message, and an empty list means the rule
 * holds.
 */
#include "IncludeGraph.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

namespace fs = std::filesystem;

namespace layout {

namespace {

// Cuts at the last dot, so "forms/x/A.h" and "forms/x/A.cpp" both become "forms/x/A" and share one
// node.
std::string unitOf(const std::string &path)
{
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string topFolder(const std::string &unit) { return unit.substr(0, unit.find('/')); }

std::string baseName(const std::string &unit)
{
    const auto slash = unit.rfind('/');
    return slash == std::string::npos ? unit : unit.substr(slash + 1);
}

} // namespace

const std::vector<std::string> &sourceFolders()
{
    static const std::vector<std::string> folders = {"platform",       "frame",    "forms",    "integration",
                                                     "soap_clients",   "balance_report", "payables", "weighing",
                                                     "purchase_orders", "plugins",  "host"};
    return folders;
}

std::vector<std::string> sourceFiles(const std::string &root, const std::vector<std::string> &folders)
{
    std::vector<std::string> files;
    for (const std::string &folder : folders) {
        // Iterating a folder that does not exist would throw.
        if (!fs::exists(fs::path(root) / folder))
            continue;
        for (const auto &entry : fs::recursive_directory_iterator(fs::path(root) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    return files;
}

IncludeGraph readTree(const std::string &root, const std::vector<std::string> &folders)
{
    IncludeGraph graph;
    const std::vector<std::string> sources = sourceFiles(root, folders);
    const std::set<std::string> known(sources.begin(), sources.end());
    // Only quoted includes count; one in angle brackets does not match. The pattern itself
    // contains )" and so needs the re delimiter.
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const std::string &rel : sources) {
        const std::string unit = unitOf(rel);
        graph.files[unit].push_back(rel);
        // Creates the entry even when the unit includes nothing, so that each unit read is a key
        // of edges.
        graph.edges[unit];
        std::ifstream in(fs::path(root) / rel);
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, m, include))
                continue;
            std::string target = m[1].str();
            // The path is tried first as written from the root, then from the including file's
            // folder: "../y/D.h" in payables/x/C.cpp becomes "payables/y/D.h".
            if (!known.count(target)) {                     // relative to the including file
                const std::string near = (fs::path(rel).parent_path() / target).lexically_normal().generic_string();
                if (!known.count(near))
                    continue;                               // generated, or outside the checked folders
                target = near;
            }
            // A source including its own header would otherwise be an edge from the unit to
            // itself.
            if (unitOf(target) != unit)
                graph.edges[unit].insert(unitOf(target));
        }
    }
    return graph;
}

int rank(const std::string &unit)
{
    // Folders that share a number may not include each other. A new folder belongs here as well as
    // in sourceFolders: at -1, every include it makes into another folder is reported as upward.
    static const std::map<std::string, int> ranks = {
        {"platform", 0},       {"frame", 1},    {"forms", 2},   {"integration", 3}, {"soap_clients", 3},
        {"balance_report", 4}, {"payables", 4}, {"weighing", 4}, {"purchase_orders", 5}, {"plugins", 6},
        {"host", 7},
    };
    const auto it = ranks.find(topFolder(unit));
    return it == ranks.end() ? -1 : it->second;
}

bool isWindow(const std::string &unit)
{
    const std::string name = baseName(unit);
    // Tests the start of the file name only, so a folder called TF_ something does not make its
    // files windows.
    return name.rfind("TF_", 0) == 0 || name.rfind("TCF_", 0) == 0;
}

std::vector<std::string> upwardIncludes(const IncludeGraph &graph)
{
    std::vector<std::string> found;
    for (const auto &[from, targets] : graph.edges)
        for (const std::string &to : targets) {
            // Must come before the rank test, which would report includes within one folder
            // because their ranks are equal.
            if (topFolder(from) == topFolder(to))
                continue;
            if (rank(to) >= rank(from))
                found.push_back(from + " -> " + to);
        }
    return found;
}

std::vector<std::string> circles(const IncludeGraph &graph)
{
    // Tarjan's strongly connected components; each component of more than one unit is a circle,
    // reported along one path through it.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> components;
    int next = 0;
    std::function<void(const std::string &)> visit = [&](const std::string &v) {
        // index is the order of first visit; low becomes the smallest index found to be reachable
        // through units still on the stack.
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const std::string &w : graph.edges.at(v)) {
            // A graph built by hand may name a target that has no entry of its own, and edges.at
            // would throw on it.
            if (!graph.edges.count(w))
                continue;
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        // Nothing reachable from v goes further back than v, so v and all that lies above it on
        // the stack form one component.
        if (low[v] == index[v]) {
            std::vector<std::string> component;
            std::string w;
            do {
                w = stack.back();
                stack.pop_back();
                onStack.erase(w);
                component.push_back(w);
            } while (w != v);
            if (component.size() > 1)
                components.push_back(component);
        }
    };
    for (const auto &entry : graph.edges)
        if (!index.count(entry.first))
            visit(entry.first);

    std::vector<std::string> found;
    for (auto &component : components) {
        // Sorting fixes the unit the report starts from, whatever order the search popped them in.
        std::sort(component.begin(), component.end());
        const std::set<std::string> members(component.begin(), component.end());
        // the shortest way back to the first unit, breadth first inside the component
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> queue{component.front()};
        std::string closing;
        // The queue grows while it is walked. closing is the unit whose include returns to the
        // start; it is found for each component, since its units all reach each other.
        for (std::size_t i = 0; i < queue.size() && closing.empty(); ++i)
            for (const std::string &w : graph.edges.at(queue[i])) {
                if (!members.count(w))
                    continue;
                if (w == component.front()) {
                    closing = queue[i];
                    break;
                }
                if (!cameFrom.count(w)) {
                    cameFrom[w] = queue[i];
                    queue.push_back(w);
                }
            }
        std::vector<std::string> path{component.front()};
        // Walks back from closing, inserting right behind the start. For a -> b -> c -> a, closing
        // is c: the path goes from a to a c to a b c, and the start is appended again below.
        for (std::string at = closing; at != component.front(); at = cameFrom[at])
            path.insert(path.begin() + 1, at);
        std::string text;
        for (const std::string &unit : path)
            text += unit + " -> ";
        found.push_back(text + component.front());
    }
    return found;
}

std::vector<std::string> rulesIncludingWindows(const IncludeGraph &graph)
{
    // forms/ is the window framework itself (its bases are windows by another name); plugins/
    // and host/ wire windows together, which is their job
    std::vector<std::string> found;
    for (const auto &[from, targets] : graph.edges) {
        // rank looks only at the top folder, so "plugins/x" stands for the whole plugins layer;
        // that rank and those above it are left out.
        if (isWindow(from) || rank(from) < 0 || topFolder(from) == "forms" || rank(from) >= rank("plugins/x"))
            continue;
        for (const std::string &to : targets)
            if (isWindow(to))
                found.push_back(from + " -> " + to);
    }
    return found;
}

} // namespace layout
