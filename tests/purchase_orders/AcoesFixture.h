#pragma once
// The order's state actions on the stand-in: the calendar opened with every message answered,
// the confirmation login answered with a user and password, and the approval webhook posted to a
// loopback server. The history, the integration log and the order's situation are read back.

#include "CalendarWindow.h"

#include "../platform/http/FakeServer.h"
#include "frame/SharedRoutines.h"
#include "purchase_orders/justification/TF_JustificativaOrdemCompraGado.h"
#include "purchase_orders/logins/TF_LoginOrdemCompra.h"

#include <QToolButton>

#include <functional>
#include <optional>

namespace orders_test {

constexpr qint64 kFechada = 9900003;
constexpr qint64 kAprovada = 9900005;
constexpr qint64 kCancelada = 9900009;

class Acoes : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        if (IsSkipped())
            return;
        // the webhook's own connection logs in as the host's user
        session->database().setParams({
            QStringLiteral("SERVER NAME=") + qEnvironmentVariable("BRELVEX_ODBC_BASE"),
            QStringLiteral("USER NAME=") + qEnvironmentVariable("BRELVEX_DB_USER"),
            QStringLiteral("PASSWORD=") + qEnvironmentVariable("BRELVEX_DB_PASSWORD"),
            QStringLiteral("DEFAULT COMPANY=1"),
        });
        m_savedDefaults = http::Client::defaults();
        http::Client::defaults().caCertificates = {testhttp::TestPki::instance().authority};
        http::Client::defaults().deadlineMs = 5000;
        server.useTls(testhttp::TestPki::instance().server, testhttp::TestPki::instance().serverKey);
        server.setHandler([this](const testhttp::Recorded &) { return webhookAnswer; });
        server.start();
        m_primeiroLog = session->value("SELECT NVL(MAX(id_integracao_log), 0) FROM kelmo_mat.integracao_log").toLongLong();
        for (const char *c : {"ultima_mensagem", "ponteiro_integracao"})
            keep("kelmo_mat.integracao_recurso", c, "id_integracao_recurso = 1");
        keep("kelmo_mat.integracao_api", "url", "id_integracao_api = 1");
        session->exec(QStringLiteral("UPDATE kelmo_mat.integracao_api SET url = '%1/api' WHERE id_integracao_api = 1")
                          .arg(server.baseUrl().toString()));
        answer = ui::mrYes;
    }
    void TearDown() override
    {
        if (session)
            http::Client::defaults() = m_savedDefaults;
        CalendarWindow::TearDown();
    }
    void limpa() override
    {
        if (m_primeiroLog)                                  // the log rows written since SetUp
            session->exec(QStringLiteral("DELETE FROM kelmo_mat.integracao_log WHERE id_integracao_log > %1").arg(*m_primeiroLog));
        // the demo's right of the second login user, taken away by the refusal test
        session->exec("INSERT INTO kelmo_pec.permissao_aprovacao (codigo_empresa, usuario) SELECT 1, 'GERENTE' FROM dual"
                      " WHERE NOT EXISTS (SELECT 1 FROM kelmo_pec.permissao_aprovacao WHERE codigo_empresa = 1 AND usuario = 'GERENTE')");
    }

    // The approval login answered with a user and password; an empty user cancels it. Any other
    // window goes to `outras`.
    void login(const QString &user, const QString &password, const std::function<void(QWidget *)> &outras = {})
    {
        ui::dialogs().setModalHandler([user, password, outras](QWidget *w) {
            auto *login = qobject_cast<TF_LoginOrdemCompra *>(w);
            if (!login) {
                if (outras)
                    outras(w);
                return;
            }
            EXPECT_EQ(testsupport::deadControls(login), QStringList());
            if (user.isEmpty()) {
                login->B_Cancel->click();
                return;
            }
            login->edtUsuario->setText(user);
            login->edtSenha->setText(password);
            login->B_Ok->click();
            if (login->isVisible())
                login->B_Cancel->click();              // a refused pair: the user gives up
        });
    }
    // The cancellation's justification answered with a text; an empty text leaves the dialog
    // without one. The text is typed only once: a refused "&Gravar" is then left by closing.
    void justifica(const QString &texto)
    {
        ui::dialogs().setModalHandler([texto](QWidget *w) { escreveJustificativa(w, texto); });
    }
    static void escreveJustificativa(QWidget *w, const QString &texto)
    {
        auto *j = qobject_cast<TF_JustificativaOrdemCompraGado *>(w);
        if (!j)
            return;
        EXPECT_EQ(testsupport::deadControls(j), QStringList());
        j->memJustificativa->setPlainText(texto);
        j->B_Sair->click();
        if (j->isVisible())
            j->closeForm();
    }
    QString justificativaNoBanco(qint64 id)
    {
        return session->value(QStringLiteral("SELECT justificativa_cancelamento FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %1")
                                  .arg(id))
            .toString();
    }
    void loginComprador(const std::function<void(QWidget *)> &outras = {})
    {
        login(QStringLiteral("COMPRAS"), qEnvironmentVariable("BRELVEX_DB_PASSWORD"), outras);
    }

    // A click: the handler's messages and aborts end where the button's event ends.
    void clica(void (TF_OrdemCompra::*handler)()) { ui::guarded([&] { (F_OrdemCompra->*handler)(); }); }

    QString situacaoNoBanco(qint64 id)
    {
        return session->value(QStringLiteral("SELECT situacao FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %1").arg(id))
            .toString();
    }
    QString campo(const char *name) { return F_OrdemCompra->MainTable.fieldByName(QString::fromUtf8(name))->asString(); }
    QStringList historico(qint64 id)
    {
        db::Query q;
        q.setSql(QStringLiteral("SELECT tipo FROM kelmo_pec.historico_aprovacao_compra WHERE id_ordem_compra_gado = :id"
                                " ORDER BY id_historico_aprovacao_compra"));
        q.paramByName(QStringLiteral("id")).setValue(id);
        q.open();
        QStringList tipos;
        for (q.first(); !q.eof(); q.next())
            tipos << q.field(0)->asString();
        return tipos;
    }
    // The documents the webhook client logged since SetUp, oldest first.
    QStringList documentosNoLog()
    {
        db::Query q;
        q.setSql(QStringLiteral("SELECT json_envio FROM kelmo_mat.integracao_log WHERE id_integracao_log > :desde"
                                " ORDER BY id_integracao_log"));
        q.paramByName(QStringLiteral("desde")).setValue(*m_primeiroLog);
        q.open();
        QStringList documentos;
        for (q.first(); !q.eof(); q.next())
            documentos << q.field(0)->asString();
        return documentos;
    }
    qint64 logRows()
    {
        return session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_mat.integracao_log WHERE id_integracao_log > %1").arg(*m_primeiroLog))
            .toLongLong();
    }
    void formasPagamento(qint64 id, std::initializer_list<const char *> percentuais)
    {
        int n = 0;
        for (const char *p : percentuais)
            session->exec(QStringLiteral("INSERT INTO kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra,"
                                         " id_ordem_compra_gado, data, porcentagem) VALUES (%1, %2, CURDATE(), %3)")
                              .arg(9900100 + ++n).arg(id).arg(QLatin1String(p)));
    }
    // The webhook operation of each document, in order.
    static QList<QByteArray> operacoes(const QList<QByteArray> &documentos)
    {
        QList<QByteArray> lista;
        for (const QByteArray &documento : documentos)
            for (const char *op : {"insert", "delete"})
                if (documento.contains(QByteArray(R"("operacao":")") + op + '"'))
                    lista << op;
        return lista;
    }
    QStringList perguntas() const
    {
        QStringList textos;
        for (const ui::ShownMessage &m : ui::dialogs().shown())
            textos << m.text;
        return textos;
    }

    testhttp::FakeServer server;
    testhttp::Answer webhookAnswer{200, "OK", {}, R"({"status":"OK","message":"recebido"})", 0, -1};

private:
    http::Client::Defaults m_savedDefaults;
    std::optional<qint64> m_primeiroLog;
};

} // namespace orders_test
