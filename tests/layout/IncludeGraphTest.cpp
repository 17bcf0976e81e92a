// The include rules of the source tree, read from the files themselves.

#include "IncludeGraph.h"

#include <gtest/gtest.h>

namespace {

const layout::IncludeGraph &tree()
{
    static const layout::IncludeGraph graph = layout::readTree(BRELVEX_TEST_SOURCE_DIR, layout::sourceFolders());
    return graph;
}

TEST(IncludeGraph, ReadsTheTree)
{
    EXPECT_GT(tree().edges.size(), 150u);
    EXPECT_TRUE(tree().edges.count("purchase_orders/calendar/TF_OrdemCompra"));
}

TEST(IncludeGraph, FoldersIncludeOnlyTheLayersBelowThem)
{
    const auto found = layout::upwardIncludes(tree());
    EXPECT_TRUE(found.empty()) << "includes that run up a layer:" << layout::listed(found);
}

TEST(IncludeGraph, NoIncludeCircles)
{
    const auto found = layout::circles(tree());
    EXPECT_TRUE(found.empty()) << "include circles:" << layout::listed(found);
}

TEST(IncludeGraph, RulesNeverIncludeAWindow)
{
    const auto found = layout::rulesIncludingWindows(tree());
    EXPECT_TRUE(found.empty()) << "window-free code including a window:" << layout::listed(found);
}

// The checks themselves, on a small graph of their own.
TEST(IncludeGraph, FindsWhatItLooksFor)
{
    layout::IncludeGraph g;
    g.edges["frame/A"] = {"forms/B"};                        // up a layer
    g.edges["forms/B"] = {"frame/A"};
    g.edges["payables/x/C"] = {"payables/x/TF_D", "weighing/E"};   // rule -> window; same rank
    g.edges["payables/x/TF_D"] = {"payables/x/F"};
    g.edges["payables/x/F"] = {"payables/x/TF_D"};          // circle of two
    g.edges["weighing/E"] = {};
    g.edges["plugins/P"] = {"payables/x/TF_D"};              // wiring may include windows
    g.edges["forms/G"] = {"forms/TF_H"};                     // so may the window framework
    g.edges["forms/TF_H"] = {};

    EXPECT_EQ(layout::upwardIncludes(g), (std::vector<std::string>{"frame/A -> forms/B", "payables/x/C -> weighing/E"}));
    EXPECT_EQ(layout::rulesIncludingWindows(g),
              (std::vector<std::string>{"payables/x/C -> payables/x/TF_D", "payables/x/F -> payables/x/TF_D"}));
    const auto found = layout::circles(g);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], "forms/B -> frame/A -> forms/B");
    EXPECT_EQ(found[1], "payables/x/F -> payables/x/TF_D -> payables/x/F");
}

} // namespace
