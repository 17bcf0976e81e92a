#pragma once
// The report data of one purchase order and the two reports printed from it: the order report
// (screen, the e-mail's PDF, the forward-market acceptance PDF) and the approval attachment of
// the workflow. Needs no window: the calendar's handlers and the tests drive it.

#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <QImage>
#include <functional>
#include <optional>

class OrdemCompraRelatorio
{
public:
    OrdemCompraRelatorio();
    OrdemCompraRelatorio(const OrdemCompraRelatorio &) = delete;
    OrdemCompraRelatorio &operator=(const OrdemCompraRelatorio &) = delete;

    db::Query Q_Relatorio;                                  // one row per item of the order
    db::Query Q_RelatorioAdiantamento;                      // the order's advances
    report::Report ppReportOrdem;                               // the order report
    report::Report ppReportAnexo;                           // the approval attachment

    // The picture of the order report, read once, when the report data is first opened.
    std::function<QImage()> logotipo;

    void abre(qint64 idOrdemCompra);
    void fecha();                                           // both queries
    // Prints the report to a PDF file without a dialog; the produced file's name, empty when no
    // file came out.
    QString imprimePdf(report::Report &relatorio, const QString &arquivo);

    // When the company's orders go through approval: the attachment's PDF is stored as the one
    // workflow attachment of the order and its file deleted. Answers whether a row was stored.
    bool gerarAnexoParaAprovacao(qint64 idOrdemCompra);
    // The order report as the forward-market acceptance PDF of the order; the file stays.
    bool gravaPDFOrdemCompra(qint64 idOrdemCompra);

    // The user's temporary folder: our files never take a folder from the data.
    static QString pastaTemporaria();
    static QString numero(qint64 idOrdemCompra) { return QString::number(idOrdemCompra); }

private:
    void carregaLogotipo();
    // The report printed to the PDF file arquivo and read back; none when no file came out.
    std::optional<QByteArray> conteudoPdf(report::Report &relatorio, const QString &arquivo);
    void montaRelatorio();
    void montaAnexo();
    void abreAdiantamentos();
    report::DataSetRowSource m_itens{&Q_Relatorio};
    report::DataSetRowSource m_adiantamentos{&Q_RelatorioAdiantamento};
    bool m_logotipoCarregado = false;
};
