#pragma once
// The e-mail of a purchase order to its producer: the order report as "ORDEM_COMPRA.PDF" through
// the mail library, with the buyer's password asked when the company's server wants a login, and
// the remember choice stored on the producer afterwards. Called by the calendar's send button,
// which hands over the password prompt (TF_AutenticaSenha::pede).

#include <QString>
#include <functional>
#include <utility>

class OrdemCompraRelatorio;

class OrdemCompraEmail
{
public:
    // Asks the buyer's password for the address, starting from the remembered one (empty when
    // none is remembered) and the remember choice; false when the user cancelled, else senha and
    // lembrar hold the answer.
    using PedeSenha = std::function<bool(const QString &email, QString &senha, bool &lembrar)>;

    OrdemCompraEmail(OrdemCompraRelatorio &relatorio, PedeSenha pedeSenha)
        : m_relatorio(relatorio), m_pedeSenha(std::move(pedeSenha))
    {
    }

    // Asks first; answers true when the message was sent. Refusals show their message and throw
    // db::SilentAbort; the queries are closed in every case.
    bool enviar(qint64 idOrdemCompra);

    // The PDF of the last send, empty before one was written: "ORDEM_COMPRA.PDF" in a new
    // subfolder of the private folder, where it stays until the library shuts down.
    QString arquivoPdf() const { return m_arquivoPdf; }

private:
    void gravaLembrarSenha(const QVariant &idEntidade, bool lembrar, const QString &senha);

    OrdemCompraRelatorio &m_relatorio;
    PedeSenha m_pedeSenha;
    QString m_arquivoPdf;
};
