#pragma once
// The include graph of the source tree and the rules it must keep: folders include only folders
// below them, no two files reach each other through their includes, and window-free code never
// includes a window.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace layout {

// A unit is a header with its source file: "purchase_orders/detail/TF_OrdemCompraDetalhe".
struct IncludeGraph
{
    std::map<std::string, std::set<std::string>> edges;     // unit -> units it includes
    std::map<std::string, std::vector<std::string>> files;  // unit -> its files, for messages
};

// The top-level folders of the product's sources, lowest layer first.
const std::vector<std::string> &sourceFolders();

// Every .h and .cpp below the given top-level folders of root, relative to root ("forms/x/A.h");
// a folder that does not exist adds nothing.
std::vector<std::string> sourceFiles(const std::string &root, const std::vector<std::string> &folders);

// Reads every .h and .cpp below the given top-level folders of root; includes are taken from
// #include "..." lines that name a file of the tree.
IncludeGraph readTree(const std::string &root, const std::vector<std::string> &folders);

// "\n  line" for each line, for a failure message.
template <typename Lines>
std::string listed(const Lines &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += "\n  " + line;
    return text;
}

// The rank of a top-level folder: a unit may include units of its own folder and of folders
// ranked lower; -1 for a folder outside the layering.
int rank(const std::string &unit);

// Whether a unit is a window or one of its pages: its name starts with TF_ or TCF_.
bool isWindow(const std::string &unit);

// "a -> b" for every include that runs to a higher layer or to a folder of the same rank.
std::vector<std::string> upwardIncludes(const IncludeGraph &graph);

// Each circle once, as "a -> b -> ... -> a".
std::vector<std::string> circles(const IncludeGraph &graph);

// "a -> b" for every window-free unit that includes a window, outside the wiring folders.
std::vector<std::string> rulesIncludingWindows(const IncludeGraph &graph);

} // namespace layout
