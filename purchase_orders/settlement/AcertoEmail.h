#pragma once
// Queues the settlement statement by e-mail to the producer: one row of the notification queue
// (process 8, its sender and text template) and one attachment row per file, written in one
// transaction, so a failure leaves neither a row without its files nor files without their row.
// Another part of the ERP sends the queued rows. Needs no window.

#include "purchase_orders/settlement/RelatorioAcerto.h"

#include <functional>

class AcertoEmail
{
public:
    explicit AcertoEmail(RelatorioAcerto &relatorio);

    db::Query Q_ParametrosEmail;                            // sender, subject and message of process 8

    // Queues the statement of p; the notification's identifier, or 0 when a sender or a
    // recipient is missing (the message is shown). A failed insert shows its message and throws
    // SilentAbort; other failures throw. Either way nothing is queued.
    qint64 enviar(const RelatorioAcerto::Parametros &p);

    // Called after each row is written, before the commit (tests break the run there).
    std::function<void()> aposGravarLinha;

    static QString destinatarios(const QString &emailProprio, const QStringList &emailsPessoais);

private:
    struct Anexo { QString nome; QByteArray conteudo; };
    QStringList emailsPessoais(qint64 idEntidade);
    // The queue rows; a failure shows "Erro ao gerar Notificação" and ends the run silently.
    qint64 grava(const QStringList &campos, const QList<Anexo> &anexos);
    qint64 gravaEmTransacao(const QStringList &campos, const QList<Anexo> &anexos);
    void linhaGravada();
    RelatorioAcerto &m_relatorio;
};
