// The balance-by-due-date report library: DBSync, Ex_F_RSaldoDisponivelVencimento, LibExit.
#include "balance_report/TF_RSaldoDisponivelVencimento.h"
#include "integration/JsonFieldMaps.h"
#include "integration/WS_CEP.h"
#include "plugins/PluginEntry.h"
#include "soap_clients/Registration.h"

namespace {

const char *call(const std::function<void()> &body)
{
    static const auto load = [] {
        registraWS_CEP();
        registerSoapClients();
        buildBankSlipMaps();
    };
    static const auto unload = [] { freeBankSlipMaps(); };
    return plugin::call(LibraryStartup::Kind::Brelvex_2, load, unload, body);
}

} // namespace

BRELVEX_EXPORT const char *DBSync(void *, void *databaseHandle, void *)
{
    return call([databaseHandle] { LibraryStartup::DBSync(databaseHandle); });
}

BRELVEX_EXPORT const char *Ex_F_RSaldoDisponivelVencimento(void *, int modal)
{
    return call([modal] { plugin::runMainWindow(F_RSaldoDisponivelVencimento, modal != 0); });
}

BRELVEX_EXPORT const char *LibExit()
{
    if (!LibraryStartup::initialized())
        return nullptr;                                    // nothing was started, nothing to free
    return call([] { LibraryStartup::LibExit(); });
}
