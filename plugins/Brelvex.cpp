// The purchase-order library: DBSync, Ex_F_OrdemCompra, LibExit.
#include "integration/JsonFieldMaps.h"
#include "integration/WS_CEP.h"
#include "plugins/PluginEntry.h"
#include "purchase_orders/TF_OrdemCompra.h"
#include "soap_clients/Registration.h"

namespace {

const char *call(const std::function<void()> &body)
{
    static const auto load = [] {
        registraWS_CEP();
        registerSoapClients();
        buildBankSlipMaps();
        buildTraceabilityMaps();
    };
    static const auto unload = [] {
        freeTraceabilityMaps();
        freeBankSlipMaps();
    };
    return plugin::call(LibraryStartup::Kind::Brelvex, load, unload, body);
}

} // namespace

BRELVEX_EXPORT const char *DBSync(void *, void *databaseHandle, void *)
{
    return call([databaseHandle] { LibraryStartup::DBSync(databaseHandle); });
}

BRELVEX_EXPORT const char *Ex_F_OrdemCompra(void *, int modal)
{
    return call([modal] { plugin::runMainWindow(F_OrdemCompra, modal != 0); });
}

BRELVEX_EXPORT const char *LibExit()
{
    if (!LibraryStartup::initialized())
        return nullptr;                                    // nothing was started, nothing to free
    return call([] { LibraryStartup::LibExit(); });
}
