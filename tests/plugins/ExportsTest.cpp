// Each plug-in library shows the host its three entry points and nothing else of ours.
#include "PluginHost.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Symbols every shared library defines for the dynamic loader.
bool isLinkerSymbol(const QString &name)
{
    return name.startsWith('_') && (name == "_edata" || name == "_end" || name == "__bss_start" || name == "_init"
                                    || name == "_fini");
}

TEST(PluginExports, EachLibraryExportsItsThreeEntryPointsOnly)
{
    struct Case { const char *library; QStringList exports; };
    const Case cases[] = {
        {"Brelvex", {"DBSync", "Ex_F_OrdemCompra", "LibExit"}},
        {"Brelvex_2", {"DBSync", "Ex_F_RSaldoDisponivelVencimento", "LibExit"}},
    };
    for (const Case &c : cases) {
        const QString file = PluginHost::libraryFile(c.library);
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        QStringList ours;
        for (const QString &name : PluginHost::definedSymbols(file))
            if (!isLinkerSymbol(name))
                ours.append(name);
        ours.sort();
        EXPECT_EQ(ours, c.exports) << c.library;
    }
}

} // namespace
