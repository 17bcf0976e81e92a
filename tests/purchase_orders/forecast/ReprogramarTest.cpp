// The reprogramming window on the stand-in: the order's new dates, its payment forms' new due
// dates (on working days with the daily purchase budget), the budget of the days they leave
// and reach, the refusals, and the calendar listed again once the window closes.

#include "CalendarWindow.h"

#include "forms/errors/TF_Erro.h"
#include "purchase_orders/forecast/TF_OrdemCompraReprogramar.h"

#include <QPlainTextEdit>

#include <QToolButton>

namespace {

constexpr qint64 kOrdem = orders_test::pendente;             // today + 5

// The demo's daily budget covers the next two weeks or so; the days here lie beyond it.
constexpr int kVelho1 = 20, kVelho2 = 21;

// The first Saturday more than three weeks away: a due date on it, or on the Sunday after,
// moves to the Monday when the budget is in use.
QDate proximoSabado()
{
    QDate d = QDate::currentDate().addDays(24);
    while (d.dayOfWeek() != Qt::Saturday)
        d = d.addDays(1);
    return d;
}

QString sql(const QDate &d) { return QStringLiteral("DATE '%1'").arg(d.toString(Qt::ISODate)); }

class Reprogramar : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        if (IsSkipped())
            return;
        keep("kelmo_pec.parametros", "ativa_alcada_compra");
        answer = ui::mrYes;
        // two instalments: cash on the slaughter day, the rest a day later
        session->exec("INSERT INTO kelmo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) "
                      "VALUES (9900001, 'ZZ A vista', NULL), (9900002, 'ZZ 1 dia', 1)");
        session->exec("INSERT INTO kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado, "
                      "codigo_forma_pagamento, data, valor_parcela) VALUES "
                      "(9900001, 9900010, 9900001, ADDDATE(CURDATE(), 20), 1000), "
                      "(9900002, 9900010, 9900002, ADDDATE(CURDATE(), 21), 500)");
    }
    void limpa() override
    {
        session->exec("DELETE FROM kelmo_mat.forma_pagamento WHERE codigo_forma_pagamento BETWEEN 9900000 AND 9999999");
        session->exec("DELETE FROM kelmo_pec.alcada_compra_diaria WHERE id_alcada_compra_diaria BETWEEN 9900000 AND 9999999");
    }
    void alcada(const QDate &data, double previsto, qint64 id)
    {
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa, data, "
                                     "caixa_previsto, caixa_disponivel) VALUES (%1, 1, %2, %3, %3)")
                          .arg(id).arg(sql(data)).arg(previsto));
    }
    double caixa(const QDate &data)
    {
        return session->value(QStringLiteral("SELECT caixa_disponivel FROM kelmo_pec.alcada_compra_diaria WHERE codigo_empresa = 1"
                                             " AND data = %1").arg(sql(data))).toDouble();
    }
    // What the company's other orders already take of a day.
    double outras(const QDate &data)
    {
        return session->value(QStringLiteral("SELECT NVL(SUM(f.valor_parcela), 0) FROM kelmo_pec.forma_pagamento_ordem_compra f "
                                             "JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = f.id_ordem_compra_gado "
                                             "WHERE o.codigo_empresa = 1 AND o.situacao <> 'CA' AND f.data = %1 "
                                             "AND o.id_ordem_compra_gado <> %2").arg(sql(data)).arg(kOrdem)).toDouble();
    }
    QDate data(const QString &query) { return session->value(query).toDate(); }
    QDate vencimento(qint64 forma)
    {
        return data(QStringLiteral("SELECT data FROM kelmo_pec.forma_pagamento_ordem_compra WHERE id_forma_pagamen_ordem_compra = %1").arg(forma));
    }
    QDate abate() { return data(QStringLiteral("SELECT data_abate FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %1").arg(kOrdem)); }

    // Runs the button with the two dates (an invalid date leaves its edit empty); whether it closed.
    bool executa(const QDate &novoAbate, const QDate &embarque, qint64 ordem = kOrdem)
    {
        auto janela = std::unique_ptr<TF_OrdemCompraReprogramar>(ui::Form::create<TF_OrdemCompraReprogramar>(nullptr, ordem));
        EXPECT_FALSE(janela->edtDataAbate->date().isValid());
        EXPECT_FALSE(janela->edtDataEmbarque->date().isValid());
        janela->show();                                     // as the user gets it: its show handler has run
        EXPECT_EQ(testsupport::deadControls(janela.get()), QStringList());
        if (novoAbate.isValid())
            janela->edtDataAbate->setDate(novoAbate);
        if (embarque.isValid())
            janela->edtDataEmbarque->setDate(embarque);
        janela->btnReprogramarClick();
        return janela->modalResult() == ui::mrOk;
    }
};

TEST_F(Reprogramar, MovesTheOrderAndItsDueDatesByThePaymentFormsDays)
{
    const QDate sabado = proximoSabado();
    const QDate hoje = QDate::currentDate();
    ASSERT_TRUE(executa(sabado, hoje));
    EXPECT_EQ(lastMessage(), QStringLiteral("Deseja mover a ordem de compra para nova data informada?"));
    EXPECT_EQ(abate(), sabado);
    EXPECT_EQ(data(QStringLiteral("SELECT data_embarque FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %1").arg(kOrdem)), hoje);
    // without the budget the due dates stay where the days put them, a weekend too
    EXPECT_EQ(vencimento(9900001), sabado);
    EXPECT_EQ(vencimento(9900002), sabado.addDays(1));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(Reprogramar, WithTheBudgetDueDatesFallOnWorkingDaysAndEveryDaysBudgetFollows)
{
    session->exec("UPDATE kelmo_pec.parametros SET ativa_alcada_compra = 1 WHERE codigo_empresa = 1");
    const QDate sabado = proximoSabado();
    const QDate segunda = sabado.addDays(2);
    const QDate velho1 = QDate::currentDate().addDays(kVelho1), velho2 = QDate::currentDate().addDays(kVelho2);
    alcada(segunda, 10000, 9900001);
    alcada(velho1, 5000, 9900002);
    alcada(velho2, 4000, 9900003);
    session->exec(QStringLiteral("UPDATE kelmo_pec.alcada_compra_diaria SET caixa_disponivel = 0 WHERE id_alcada_compra_diaria IN (9900002, 9900003)"));

    ASSERT_TRUE(executa(sabado, sabado));
    EXPECT_EQ(abate(), sabado);
    EXPECT_EQ(vencimento(9900001), segunda);
    EXPECT_EQ(vencimento(9900002), segunda);
    // the days left behind get their cash back, the day reached gives up both instalments
    EXPECT_DOUBLE_EQ(caixa(velho1), 5000 - outras(velho1));
    EXPECT_DOUBLE_EQ(caixa(velho2), 4000 - outras(velho2));
    EXPECT_DOUBLE_EQ(caixa(segunda), 10000 - 1500 - outras(segunda));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(Reprogramar, WithTheBudgetADueDayWithoutEnoughCashRefusesTheMoveAndExactlyEnoughAllowsIt)
{
    session->exec("UPDATE kelmo_pec.parametros SET ativa_alcada_compra = 1 WHERE codigo_empresa = 1");
    const QDate sabado = proximoSabado();
    const QDate segunda = sabado.addDays(2);
    const QString mensagem = QStringLiteral("Não foi possível realizar a repromagração porque não há \"Caixa Disponível\" em ")
        + segunda.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("!");

    EXPECT_FALSE(executa(sabado, sabado));                  // no budget row for the Monday
    EXPECT_EQ(lastMessage(), mensagem);
    alcada(segunda, 999.99, 9900001);                       // less than the first instalment
    ui::dialogs().clearShown();
    EXPECT_FALSE(executa(sabado, sabado));
    EXPECT_EQ(lastMessage(), mensagem);
    EXPECT_EQ(ui::dialogs().shown().last().kind, ui::MessageKind::Warning);
    EXPECT_EQ(abate(), QDate::currentDate().addDays(5));
    EXPECT_EQ(vencimento(9900001), QDate::currentDate().addDays(kVelho1));

    // exactly the larger instalment's cash is enough: each instalment is held against the day alone
    session->exec("UPDATE kelmo_pec.alcada_compra_diaria SET caixa_disponivel = 1000 WHERE id_alcada_compra_diaria = 9900001");
    ui::dialogs().clearShown();
    EXPECT_TRUE(executa(sabado, sabado)) << lastMessage().toStdString();
    EXPECT_EQ(abate(), sabado);
    EXPECT_EQ(vencimento(9900001), segunda);
}

// The order, its due dates and the budget move together: a budget that cannot be recalculated
// leaves the order where it was and the window open with the server's reason.
TEST_F(Reprogramar, AFailedBudgetRecalculationUndoesTheMove)
{
    session->exec("UPDATE kelmo_pec.parametros SET ativa_alcada_compra = 1 WHERE codigo_empresa = 1");
    const QDate sabado = proximoSabado();
    const QDate velho1 = QDate::currentDate().addDays(kVelho1);
    alcada(sabado.addDays(2), 10000, 9900001);
    // the day left behind would take more cash than its column holds
    alcada(velho1, 0, 9900002);
    session->exec("UPDATE kelmo_pec.alcada_compra_diaria SET caixa_previsto = 9999999999999.99, valor_faturado = -100"
                  " WHERE id_alcada_compra_diaria = 9900002");

    EXPECT_FALSE(executa(sabado, sabado));
    ASSERT_FALSE(ui::dialogs().shown().isEmpty());
    EXPECT_EQ(ui::dialogs().shown().last().kind, ui::MessageKind::Error);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Falha ao Reprogramar a Ordem de Compra!"))) << lastMessage().toStdString();
    EXPECT_GT(lastMessage().size(), QStringLiteral("Falha ao Reprogramar a Ordem de Compra!").size());
    EXPECT_FALSE(ui::dialogs().shown().last().details.isEmpty()) << lastMessage().toStdString();
    EXPECT_EQ(abate(), QDate::currentDate().addDays(5));
    EXPECT_EQ(vencimento(9900001), velho1);
    EXPECT_DOUBLE_EQ(caixa(sabado.addDays(2)), 10000);
    EXPECT_FALSE(session->database().inTransaction());
}

// The order's row held by another session: once the wait runs out the error window tells what
// happened in the system's words and keeps the server's text for support; nothing moved, the
// window stays open with the dates typed, and a second try after the other session ends moves it.
TEST_F(Reprogramar, AnOrderHeldByAnotherSessionIsToldPlainlyAndTheTypedDatesStay)
{
    testdb::Session outra(QStringLiteral("OtherAlias"));
    outra.database().startTransaction();
    outra.value(QStringLiteral("SELECT id_ordem_compra_gado FROM kelmo_pec.ordem_compra_gado"
                               " WHERE id_ordem_compra_gado = %1 FOR UPDATE").arg(kOrdem));
    session->exec("SET SESSION innodb_lock_wait_timeout = 1");

    std::unique_ptr<TF_Erro> erro(new TF_Erro);
    F_Erro = erro.get();
    struct Esquece { ~Esquece() { F_Erro = nullptr; } } esquece;
    QString exibida, tecnica;
    ui::dialogs().setModalHandler([&](QWidget *w) {
        if (auto *janela = qobject_cast<TF_Erro *>(w)) {
            exibida = janela->memMensagem->toPlainText();
            tecnica = janela->sMensagemTecnica;
            janela->btnOK->click();
        }
    });

    const QDate sabado = proximoSabado(), hoje = QDate::currentDate();
    auto janela = std::unique_ptr<TF_OrdemCompraReprogramar>(ui::Form::create<TF_OrdemCompraReprogramar>(nullptr, kOrdem));
    janela->edtDataAbate->setDate(sabado);
    janela->edtDataEmbarque->setDate(hoje);
    janela->btnReprogramarClick();

    EXPECT_EQ(exibida, QStringLiteral("Falha ao Reprogramar a Ordem de Compra!\nO registro está em uso por outro usuário e a espera "
                                      "por ele se esgotou. Nada foi gravado; tente novamente em instantes."));
    EXPECT_TRUE(tecnica.startsWith(QStringLiteral("Lock wait timeout exceeded"))) << tecnica.toStdString();
    EXPECT_TRUE(tecnica.endsWith(QStringLiteral("código 1205"))) << tecnica.toStdString();
    EXPECT_NE(janela->modalResult(), ui::mrOk);
    EXPECT_EQ(janela->edtDataAbate->date(), sabado);
    EXPECT_EQ(janela->edtDataEmbarque->date(), hoje);
    EXPECT_FALSE(session->database().inTransaction());
    EXPECT_EQ(abate(), hoje.addDays(5));

    outra.database().rollback();
    janela->btnReprogramarClick();
    EXPECT_EQ(janela->modalResult(), ui::mrOk);
    EXPECT_EQ(abate(), sabado);
}

TEST_F(Reprogramar, RefusalsLeaveTheOrderWhereItWas)
{
    const QDate hoje = QDate::currentDate();
    const QDate ontem = hoje.addDays(-1);
    session->exec("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado) VALUES (9900001, 9900006)");
    session->exec("INSERT INTO kelmo_pec.registro_abate (id_registro_abate, id_lote_abate) VALUES (9900001, 9900001)");
    struct Caso { const char *tag; QDate abate; QDate embarque; qint64 ordem; QString mensagem; };
    const Caso casos[] = {
        {"no-slaughter-date", {}, hoje, kOrdem, QStringLiteral("É obrigatório informar a Nova Data de Abate!")},
        {"slaughter-yesterday", ontem, hoje, kOrdem, QStringLiteral("A Nova Data de Abate não pode ser menor que HOJE!")},
        {"no-embarkation-date", hoje, {}, kOrdem, QStringLiteral("É obrigatório informar a Data Embarque!")},
        {"embarkation-yesterday", hoje, ontem, kOrdem, QStringLiteral("A Data Embarque não pode ser menor que HOJE!")},
        {"slaughter-started", hoje, hoje, 9900006, QStringLiteral("Operação não permitida! O Abate da Ordem de Compra já foi iniciado!")},
        {"forward-market-accepted", hoje, hoje, 9900009,
         QStringLiteral("Operação não permitida! A Negociação Mercado Futuro já foi aceita pelo produtor!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        ui::dialogs().clearShown();
        EXPECT_FALSE(executa(c.abate, c.embarque, c.ordem));
        ASSERT_EQ(ui::dialogs().shown().size(), 1);         // refused before the question
        EXPECT_EQ(ui::dialogs().shown().last().kind, ui::MessageKind::Error);
        EXPECT_EQ(lastMessage(), c.mensagem);
    }
    EXPECT_EQ(abate(), hoje.addDays(5));
    EXPECT_EQ(data("SELECT data_abate FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 9900006"), hoje);

    answer = ui::mrNo;                                     // and a No to the question
    EXPECT_FALSE(executa(hoje, hoje));
    EXPECT_EQ(abate(), hoje.addDays(5));
}

TEST_F(Reprogramar, TheCalendarOpensItOnItsOrderAndListsAgainAfterwards)
{
    TF_OrdemCompra *w = open();
    ASSERT_TRUE(locate(kOrdem));
    const QDate hoje = QDate::currentDate();
    ui::dialogs().setModalHandler([&](QWidget *widget) {
        auto *janela = qobject_cast<TF_OrdemCompraReprogramar *>(widget);
        ASSERT_NE(janela, nullptr);
        janela->edtDataAbate->setDate(hoje.addDays(1));
        janela->edtDataEmbarque->setDate(hoje);
        janela->btnReprogramar->click();
    });
    w->btnReprogramar->click();
    EXPECT_EQ(abate(), hoje.addDays(1));
    ASSERT_TRUE(locate(kOrdem));
    EXPECT_EQ(w->MainTable.fieldByName(QStringLiteral("Data Abate"))->asDateTime().date(), hoje.addDays(1));

    // refused and left with Sair: the calendar lists again all the same
    ui::dialogs().setModalHandler([&](QWidget *widget) {
        session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET cabeca = 79 WHERE id_ordem_compra_gado = %1").arg(kOrdem));
        qobject_cast<TF_OrdemCompraReprogramar *>(widget)->btnReprogramar->click();
    });
    ui::dialogs().clearShown();
    w->btnReprogramar->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("É obrigatório informar a Nova Data de Abate!"));
    ASSERT_TRUE(locate(kOrdem));
    EXPECT_EQ(w->MainTable.fieldByName(QStringLiteral("CABECA"))->asInteger(), 79);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

} // namespace
