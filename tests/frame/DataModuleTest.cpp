// The data module's own connection (never used once DBSync attached the host's) and its calls.
#include "frame/TDataModule_Library.h"
#include "platform/db/HostConnection.h"
#include "platform/db/Query.h"
#include "support/QtApp.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

// Returns the first column of the row the query stands on after opening. No connection is named,
// so the answer describes the session in use at that moment, which is what these tests want to
// see.
QVariant selectOne(const QString &sql)
{
    db::Query query;
    query.setSql(sql);
    query.open();
    return query.field(0)->value();
}

TEST(DataModule, OwnConnectionEnablesTheRoleAndSetsTheCompany)
{
    BRELVEX_REQUIRE_DB();
    ensureQtApp();
    struct Case { const char *tag; const char *company; int expected; };
    const Case cases[] = {
        {"company-from-parameter", "DEFAULT COMPANY=7", 7},
        {"not-a-number-is-1", "DEFAULT COMPANY=sete", 1},
        {"missing-is-1", "", 1},
    };
    for (const Case &c : cases) {
        // A new module for each case, so every company value goes through a connection set-up of
        // its own.
        TDataModule_Library module;
        QStringList params;
        // Any company already in the design parameters is removed first; otherwise it would decide
        // the case in which the parameter is missing.
        for (const QString &line : TDataModule_Library::designParams())
            if (!line.startsWith("DEFAULT COMPANY="))
                params.append(line);
        if (*c.company)
            params.append(c.company);
        // The parameters have to be in place before connecting, since the company is set from them
        // at that point.
        module.dbPrincipal.setParams(params);
        module.connectOwn();
        EXPECT_FALSE(module.dbPrincipal.isAttached()) << c.tag;
        EXPECT_EQ(selectOne("select kelmo.pkg_kelmo.get_empresa() from dual").toInt(), c.expected) << c.tag;
        EXPECT_EQ(selectOne("select upper(current_role()) from dual").toString(), "KELMO_USER") << c.tag;
    }
}

TEST(DataModule, AttachedToTheHostsConnectionRunsNoConnectSetUp)
{
    BRELVEX_REQUIRE_DB();
    ensureQtApp();
    // Declared before the module that borrows its handle, so it is destroyed after it.
    db::HostConnection host(testdb::connectionString());
    TDataModule_Library module;
    module.dbPrincipal.attach(host.handle());
    // No active role means that attaching did not run the set-up that enables one on the module's
    // own connection.
    EXPECT_TRUE(db::isNull(selectOne("select current_role() from dual")));
    module.SetEmpresa(3);
    EXPECT_EQ(selectOne("select kelmo.pkg_kelmo.get_empresa() from dual").toInt(), 3);
    EXPECT_FALSE(module.cxLocalizer.isActive());          // no translation file beside the program
}

} // namespace
