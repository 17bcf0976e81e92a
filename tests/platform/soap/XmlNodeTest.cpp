#include "platform/soap/XmlNode.h"
#include "platform/soap/XsTypes.h"

#include <gtest/gtest.h>

namespace {

QByteArray nested(int depth)
{
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

TEST(XmlNodeTest, nestingDepthIsBounded)
{
    const auto ordinary = parseXml(nested(50));
    int depth = 0;
    for (const XmlNode *n = ordinary.get(); n; n = n->firstChild())
        ++depth;
    EXPECT_EQ(depth, 50);
    // a hostile reply nested without end is refused before the tree can exhaust the stack
    EXPECT_THROW(parseXml(nested(300000)), SoapError);
}

// Every reference copies its value: many references to a large value would grow a small reply
// into a huge tree.
TEST(XmlNodeTest, referencesCopyABoundedNumberOfElements)
{
    const auto document = [](int children, int references) {
        return "<r><v id=\"t\">" + QByteArray("<i>x</i>").repeated(children) + "</v>"
            + QByteArray("<p href=\"#t\"/>").repeated(references) + "</r>";
    };
    const auto ordinary = parseXml(document(6, 100));
    resolveReferences(*ordinary);
    ASSERT_EQ(ordinary->children.size(), 101u);
    EXPECT_EQ(ordinary->children.back()->children.size(), 6u);
    EXPECT_EQ(ordinary->children.back()->children.front()->text, QStringLiteral("x"));

    const auto amplified = parseXml(document(500, 600));
    EXPECT_THROW(resolveReferences(*amplified), SoapError);
}

} // namespace
