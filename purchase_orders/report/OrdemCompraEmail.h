#pragma once
// The e-mail of a purchase order to its producer: the order report as "ORDEM_COMPRA.PDF" through
// the mail library, with the buyer's password asked when the company's server wants a login, and
// the remember choice stored on the producer afterwards. Called by the calendar's send button.

#include <QString>

class OrdemCompraRelatorio;
class QWidget;

class OrdemCompraEmail
{
public:
    OrdemCompraEmail(OrdemCompraRelatorio &relatorio, QWidget *owner) : m_relatorio(relatorio), m_owner(owner) {}

    // Asks first; answers true when the message was sent. Refusals show their message and throw
    // db::SilentAbort; the queries are closed in every case.
    bool enviar(qint64 idOrdemCompra);

    // Where the PDF is written: the user's temporary folder, never a folder of the data.
    static QString arquivoPdf();

private:
    void gravaLembrarSenha(const QVariant &idEntidade, bool lembrar, const QString &senha);

    OrdemCompraRelatorio &m_relatorio;
    QWidget *m_owner;
};
