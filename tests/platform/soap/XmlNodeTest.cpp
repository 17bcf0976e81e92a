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

} // namespace
