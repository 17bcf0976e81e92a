#pragma once
// The printed list of payables titles ("Listagem de Títulos a Pagar"): one line per title of the
// list's query with its original, open, updated and paid values, their totals, the company chosen
// and the status boxes of the search in the header.

#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <functional>

namespace db {
class DataSet;
}

class ListagemTitulosPagar
{
public:
    explicit ListagemTitulosPagar(db::DataSet *titulos);

    struct Cabecalho
    {
        QString empresa;                                   // the company box's text
        bool abertos = false, liquidados = false, vencidos = false, pagFor = false;
        QString usuario;
    };
    // Texts of the header and footer for the next production; the logo is loaded on the first
    // call only, and a logo that fails to load leaves the picture empty.
    void prepara(const Cabecalho &cabecalho, const std::function<QImage()> &logotipo);

    report::Report ppRelatorio;
    report::DataSetRowSource ppDBTitulos;

private:
    bool m_logoCarregado = false;
};
