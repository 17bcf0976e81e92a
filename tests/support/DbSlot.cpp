// Linked into every test that uses the stand-in database, ahead of main().
//
// ./run test starts several copies of the stand-in (`erpdb/erpdb.sh copies N`) and ctest hands each
// such test one of them: a resource group "erpdb" whose id is the server's number. The test then
// talks to that server, and so do the programs it starts, by rewriting the settings
// `erpdb.sh env` gave for server 0 in its own environment: server k listens on server 0's socket
// with "-k" before ".sock". Run by hand, or by a ctest that hands out nothing, a test uses server 0.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string env(const std::string &name)
{
    const char *v = std::getenv(name.c_str());
    return v ? v : "";
}

[[noreturn]] void refuse(const std::string &why)
{
    std::fprintf(stderr, "stand-in database server: %s\n", why.c_str());
    std::exit(2);
}

// The id ctest gave this test of the resource erpdb ("id:3,slots:1"), empty when none.
std::string assignedId()
{
    const std::string count = env("CTEST_RESOURCE_GROUP_COUNT");
    for (int i = 0; !count.empty() && i < std::atoi(count.c_str()); ++i) {
        const std::string group = "CTEST_RESOURCE_GROUP_" + std::to_string(i);
        if (env(group) != "erpdb")
            continue;
        const std::string given = env(group + "_ERPDB");
        if (given.rfind("id:", 0) != 0)
            refuse("ctest gave no server id in " + group + "_ERPDB=" + given);
        return given.substr(3, given.find(',') - 3);
    }
    return {};
}

void useAssignedServer()
{
    const std::string id = assignedId();
    if (id.empty() || id == "0")
        return;
    if (id.find_first_not_of("0123456789") != std::string::npos)
        refuse("server id '" + id + "' is not a number");
    const std::string socket = env("BRELVEX_DB_SOCKET");
    std::string base = env("BRELVEX_ODBC_BASE");
    const std::string setting = "SOCKET=" + socket + ";";
    const auto at = (base + ";").find(setting);
    if (socket.empty() || at == std::string::npos)
        refuse("BRELVEX_ODBC_BASE does not name BRELVEX_DB_SOCKET (set both with erpdb/erpdb.sh env)");
    std::string stem = socket;
    if (stem.size() > 5 && stem.compare(stem.size() - 5, 5, ".sock") == 0)
        stem.resize(stem.size() - 5);
    const std::string mine = stem + "-" + id + ".sock";
    base.replace(at + 7, socket.size(), mine);
    ::setenv("BRELVEX_DB_SOCKET", mine.c_str(), 1);
    ::setenv("BRELVEX_ODBC_BASE", base.c_str(), 1);
}

[[maybe_unused]] const bool g_assigned = (useAssignedServer(), true);

} // namespace
