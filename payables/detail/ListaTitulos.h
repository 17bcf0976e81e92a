#pragma once
// What the title detail window uses of the title list that creates it: the list's query (whose
// current row the window edits) and the data source the edits are bound to, the company's
// title-change lock the list reads, whether the list is on screen, the list's return to its
// starting search after instalments were generated and its reload on the last instalment, its
// company box, its v_origem and its audit text. The list fills it when it creates the window.
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <functional>

namespace titulos {

struct ListaTitulos
{
    db::Query &titulos;                                     // the list's Q_TituloPagar
    db::DataSource &fonte;                                  // the list's DS_TituloPagar
    db::Query &bloqueiaAlteracao;                           // the list's Q_BloqueiaAlteracaoTitulo
    std::function<bool()> visivel;
    std::function<void()> pesquisaInicial;
    std::function<void(const QVariant &chave)> abreTitulo;  // the list on one title, whatever its situation
    std::function<QVariant()> empresaEscolhida;             // the company box (0: all companies)
    std::function<QString()> origem;                        // the list's v_origem
    QString *logKelmo = nullptr;                            // the list's Log_Kelmo (audit text)
};

} // namespace titulos
