/*
 * Sends one purchase order by e-mail, from the user's confirmation to storing the remember choice.
 * The order is read through the shared report object, whose query supplies the addresses, the
 * server settings and the rows of the PDF, so it has to stay open until the last field is read.
 * Each check comes before the file is created, and the choice is stored only after a successful
 * send.
 */
#include "purchase_orders/report/OrdemCompraEmail.h"

#include "platform/db/DatabaseError.h"
#include "platform/files/PrivateFolder.h"
#include "platform/mail/SendMail.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/report/OrdemCompraRelatorio.h"

#include <QScopeGuard>

namespace {

// The message is shown here and the exception only ends the operation; callers can rely on not
// getting control back.
[[noreturn]] void recusa(const QString &texto)
{
    ui::dialogs().showError(texto);
    throw db::SilentAbort();
}

} // namespace

bool OrdemCompraEmail::enviar(qint64 idOrdemCompra)
{
    const QString numero = OrdemCompraRelatorio::numero(idOrdemCompra);
    if (ui::dialogs().message(ui::MessageKind::Warning,
                              QStringLiteral("Deseja enviar a Ordem de Compra ") + numero + QStringLiteral(" por e-mail ao Fornecedor?"),
                              ui::Buttons::YesNo, QStringLiteral("Atenção"))
        == ui::mrNo)
        return false;

    // Set before the queries are opened, so they are closed again even when abre() itself throws.
    const auto fecha = qScopeGuard([this] { m_relatorio.fecha(); });
    m_relatorio.abre(idOrdemCompra);
    db::Query &q = m_relatorio.Q_Relatorio;
    // The query joins the items, so an order without items returns no row at all.
    if (q.isEmpty())
        recusa(QStringLiteral("A Ordem de Compra ") + numero + QStringLiteral(" não tem itens para enviar."));
    auto campo = [&q](const char *nome) { return q.fieldByName(QString::fromLatin1(nome)); };
    const QString assunto = QStringLiteral("Referente à Ordem de Compra ") + numero;
    const QString corpo = QStringLiteral("Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado referente a Ordem de Compra ")
        + numero;
    const QString comprador = campo("e_mail_comprador")->asString();
    if (comprador.trimmed().isEmpty())
        recusa(QStringLiteral("É necessário configurar o mail do comprador."));

    QString senha;
    try {
        senha = sendmail::Decrypt(campo("senha_autenticacao")->asString());
    } catch (const sendmail::MailError &) {
        // a password kept under another key is asked again rather than sent wrong
        senha.clear();
    }
    bool lembrar = campo("gravar_senha_autenticacao")->asInteger() == 1;
    const int autenticar = int(campo("utiliza_autenticacao_servidor")->asInteger());
    if (autenticar == 1) {
        // Without the remember flag the prompt starts empty, even if a stored password could be
        // decrypted.
        if (!lembrar)
            senha.clear();
        // The prompt changes senha and lembrar in place. A cancelled prompt, or none supplied,
        // ends the send without a message.
        if (!m_pedeSenha || !m_pedeSenha(comprador, senha, lembrar))
            throw db::SilentAbort();
    } else {
        // With no login asked, the later update stores the flag as 0 and an empty password.
        lembrar = false;
    }
    const QString destinatario = campo("e_mail_pecuarista")->asString();
    if (destinatario.trimmed().isEmpty())
        recusa(QStringLiteral("É necessário configurar o mail do fornecedor ") + campo("fornecedor")->asString() + QStringLiteral("."));

    // the attachment keeps the name the message's body gives
    files::PrivateFile arquivo = files::privateFolder().createNamed(QStringLiteral("ORDEM_COMPRA.PDF"));
    // Recorded before the export, so arquivoPdf() names this file even when the export or the send
    // fails.
    m_arquivoPdf = arquivo.path();
    const bool impresso = m_relatorio.imprimePdf(m_relatorio.ppReportOrdem, arquivo);
    // Kept in a variable because the call below gets a pointer into it.
    const std::wstring texto = corpo.toStdWString();
    int enviado = 0;
    if (impresso)
        enviado = sendmail::Enviar(campo("host_pop3")->asString(), int(campo("porta_pop3")->asInteger()), comprador, senha,
                                   campo("host_smtp")->asString(), int(campo("porta_smtp")->asInteger()), comprador, senha,
                                   comprador, QString(), destinatario, assunto, arquivo.path(), texto.c_str(), autenticar,
                                   int(campo("possui_conexao_segura_ssl")->asInteger()), QStringLiteral("text/plain"), 0, 1);
    // An empty PDF leaves enviado at 0 and takes the same way out as a failed send.
    if (enviado != 1) {
        ui::dialogs().showError(QStringLiteral("Problemas no envio do e-mail..."));
        recusa(QStringLiteral("Problemas no envio do e-mail do fornecedor ..."));
    }
    const QVariant produtor = campo("id_entidade_proprietario")->value();
    gravaLembrarSenha(produtor, lembrar, senha);
    return true;
}

void OrdemCompraEmail::gravaLembrarSenha(const QVariant &idEntidade, bool lembrar, const QString &senha)
{
    db::Query q;
    q.setSql(QStringList{QStringLiteral("UPDATE KELMO_VEN.ENTIDADE "),
                         QStringLiteral("   SET gravar_senha_autenticacao_mail = :gravar, "),
                         QStringLiteral("       senha_autenticacao_mail = :senha "),
                         QStringLiteral(" WHERE id_entidade = :id_entidade")});
    q.paramByName(QStringLiteral("gravar")).setValue(lembrar ? 1 : 0);
    // Not remembering also overwrites a password stored earlier with an empty one.
    q.paramByName(QStringLiteral("senha")).setValue(lembrar ? sendmail::Encrypt(senha) : QString());
    // The report query pads this code to eight characters; the conversion turns "00000123" back
    // into 123.
    q.paramByName(QStringLiteral("id_entidade")).setValue(idEntidade.toLongLong());
    q.execSQL();
}
