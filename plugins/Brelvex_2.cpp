// The balance-by-due-date report library: DBSync and LibExit of the frame, and
// Ex_F_RSaldoDisponivelVencimento.
#include "balance_report/report/TF_RSaldoDisponivelVencimento.h"
#include "integration/JsonFieldMaps.h"
#include "integration/WS_CEP.h"
#include "plugins/PluginEntry.h"
#include "soap_clients/Registration.h"

namespace {
// No traceability maps are built here, so the unload frees the bank slip maps alone. The kind also
// matters at start-up: InicializaBiblioteca makes F_PesquisaGlobal5Report for Kind::Brelvex and
// not for this one.
constexpr plugin::Library brelvex2{
    LibraryStartup::Kind::Brelvex_2,
    [] {
        registraWS_CEP();
        registerSoapClients();
        buildBankSlipMaps();
    },
    [] { freeBankSlipMaps(); },
};
} // namespace

const plugin::Library &plugin::library()
{
    return brelvex2;
}

BRELVEX_EXPORT const char *Ex_F_RSaldoDisponivelVencimento(void *, int modal)
{
    // Any non-zero modal counts as true; plugin::call starts the library first if needed and turns
    // an exception into the returned message.
    return plugin::call([modal] { plugin::runMainWindow(F_RSaldoDisponivelVencimento, modal != 0); });
}
