#pragma once
// Queues the settlement statement by e-mail to the producer: one row of the notification queue
// (process 8, its sender and text template) and one attachment row per file, written in one
// transaction, so a failure leaves neither a row without its files nor files without their row.
// Another part of the ERP sends the queued rows. Needs no window.

#include "purchase_orders/settlement/RelatorioAcerto.h"
#include "purchase_orders/settlement/RomaneioFaena.h"
#include "weighing/textprint/TRDprint.h"

#include <functional>

class AcertoEmail
{
public:
    explicit AcertoEmail(RelatorioAcerto &relatorio);

    db::Query Q_ParametrosEmail;                            // sender, subject and message of process 8

    // Queues the statement of p, and with romaneio the slaughter romaneio of the chosen lots;
    // the notification's identifier, or 0 when a sender or a recipient is missing (the message
    // is shown). A failed insert shows its message and throws SilentAbort; other failures
    // throw. Either way nothing is queued and no file of the e-mail is left behind.
    qint64 enviar(const RelatorioAcerto::Parametros &p, bool romaneio = false);

    TRDprint RDprint1;                                      // the text printers' document
    RomaneioFaena romaneioFaena;                            // the romaneio of "LAYOUT_H"
    QString nomeArquivoRomaneio;                            // the romaneio PDF of the last e-mail
    QString nomeArquivoRomaneioLotes;                       // the last per-lot romaneio text file

    // Called after each row is written, before the commit (tests break the run there).
    std::function<void()> aposGravarLinha;

    static QString destinatarios(const QString &emailProprio, const QStringList &emailsPessoais);

private:
    struct Anexo { QString nome; QByteArray conteudo; };
    // The romaneio files of the chosen lots in the configured layout, each read back from the
    // handle it was written with and removed.
    QList<Anexo> GeraArquivosRomaneio(const RelatorioAcerto::Parametros &p);
    static Anexo pdfPrivado(report::Report &relatorio, const QString &nome);
    QStringList emailsPessoais(qint64 idEntidade);
    // The queue rows; a failure shows "Erro ao gerar Notificação" and ends the run silently.
    qint64 grava(const QStringList &campos, const QList<Anexo> &anexos);
    qint64 gravaEmTransacao(const QStringList &campos, const QList<Anexo> &anexos);
    void linhaGravada();
    RelatorioAcerto &m_relatorio;
};
