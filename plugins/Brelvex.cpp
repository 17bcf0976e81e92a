// The purchase-order library: DBSync and LibExit of the frame, and Ex_F_OrdemCompra.
#include "integration/JsonFieldMaps.h"
#include "integration/WS_CEP.h"
#include "plugins/PluginEntry.h"
#include "purchase_orders/calendar/TF_OrdemCompra.h"
#include "soap_clients/Registration.h"

namespace {
// plugin::call passes load to InicializaBiblioteca, which runs it once, before the look-up windows
// are made; atUnload calls unload after Finaliza. The lambdas capture nothing, so they convert to
// the plain function pointers that Library holds.
constexpr plugin::Library brelvex{
    LibraryStartup::Kind::Brelvex,
    [] {
        registraWS_CEP();
        registerSoapClients();
        buildBankSlipMaps();
        buildTraceabilityMaps();
    },
    [] {
        // Released in the reverse order of the load.
        freeTraceabilityMaps();
        freeBankSlipMaps();
    },
};
} // namespace

const plugin::Library &plugin::library()
{
    return brelvex;
}

BRELVEX_EXPORT const char *Ex_F_OrdemCompra(void *, int modal)
{
    return plugin::call([modal] { plugin::runMainWindow(F_OrdemCompra, modal != 0); });
}
