#pragma once
// The report data of one purchase order and the two reports printed from it: the order report
// (screen, the e-mail's PDF, the forward-market acceptance PDF) and the approval attachment of
// the workflow. Needs no window: the calendar's handlers and the tests drive it.

#include "platform/db/Query.h"
#include "platform/files/PrivateFolder.h"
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
    // Prints the report as PDF, without a dialog, into a file just made in the private folder;
    // false when nothing came out.
    bool imprimePdf(report::Report &relatorio, files::PrivateFile &arquivo);

    // When the company's orders go through approval: the attachment's PDF is stored as the one
    // workflow attachment of the order and its file deleted. Answers whether a row was stored.
    // The row holds the bytes read back from the handle the PDF was written through.
    bool gerarAnexoParaAprovacao(qint64 idOrdemCompra);
    // The order report as the forward-market acceptance PDF of the order; the file stays in the
    // private folder until the library shuts down (arquivoAceite() names it).
    bool gravaPDFOrdemCompra(qint64 idOrdemCompra);
    QString arquivoAceite() const { return m_arquivoAceite; }

    static QString numero(qint64 idOrdemCompra) { return QString::number(idOrdemCompra); }

private:
    void carregaLogotipo();
    // The report printed into arquivo and read back from its handle; none when nothing came out.
    std::optional<QByteArray> conteudoPdf(report::Report &relatorio, files::PrivateFile &arquivo);
    void montaRelatorio();
    void montaAnexo();
    void abreAdiantamentos();
    report::DataSetRowSource m_itens{&Q_Relatorio};
    report::DataSetRowSource m_adiantamentos{&Q_RelatorioAdiantamento};
    bool m_logotipoCarregado = false;
    QString m_arquivoAceite;
};
