/*
 * Drives the purchase order calendar window against a database session and checks what a user
 * would meet there. Most tests call the fixture's open(), move to an order with locate() or press
 * a control, and then read back the planner's items, the state buttons, the dataset or the stored
 * row. Expected days are offsets from today, because the listed period is built around the current
 * date. itemOf() links an order id to its planner item, and stateButtons() is compared with
 * expectedButtons() to tie the buttons to the current row.
 */
#include "CalendarWindow.h"

#include "forms/browse/TF_FiltroGlobal2.h"
#include "platform/db/Statement.h"
#include "purchase_orders/planner/PlannerNotes.h"

#include <QDate>
#include <QTest>

using namespace orders_test;

namespace {

// Searches the items in turn for the one whose key, read as a number, is the order id, and gives
// -1 when the order is not listed. The index belongs to the present listing only, so look it up
// again after each relisting, and check it before passing it to item() if the order may be absent.
int itemOf(TF_OrdemCompra *w, qint64 id)
{
    const planner::PlannerModel &m = w->plnOrdens->model();
    for (int i = 0; i < m.itemCount(); ++i)
        if (m.item(i).key.toLongLong() == id)
            return i;
    return -1;
}

} // namespace

// The period runs fourteen days to either side of today, 14 + 1 + 14 = 29 days. Day index 0 is
// therefore today minus 14, index 14 is today and index 28 is today plus 14.
TEST_F(CalendarWindow, CalendarShowsTheOrdersOfTheTwentyNineDaysInTheirColours)
{
    TF_OrdemCompra *w = open();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const planner::PlannerModel &m = w->plnOrdens->model();
    EXPECT_EQ(m.periodStart(), QDate::currentDate().addDays(-14));
    EXPECT_EQ(m.dayCount(), 29);
    EXPECT_EQ(w->plnOrdens->firstVisibleDay(), 14);        // the chosen date comes first

    // The day is the offset from periodStart() and the position is the place within that day, both
    // counted from zero. Two orders of today thus share day 14 and take positions 0 and 1.
    struct Case { const char *tag; qint64 id; int day; int position; const char *cor; };
    const Case cases[] = {
        {"fourteen-days-before", 9900001, 0, 0, "clBlack"},
        {"fourteen-days-after", 9900003, 28, 0, "clRed"},
        {"first-of-today", 9900005, 14, 0, "clBlue"},
        {"second-of-today", 9900006, 14, 1, "clGreen"},
        {"cancelled", 9900009, 15, 0, "clFuchsia"},
        {"pending", pendente, 19, 0, "clBlack"},
    };
    for (const Case &c : cases) {
        const int i = itemOf(w, c.id);
        // Must be an ASSERT: with -1 the item() calls below would ask for an item that does not
        // exist.
        ASSERT_GE(i, 0) << c.tag;
        EXPECT_EQ(m.item(i).day, c.day) << c.tag;
        EXPECT_EQ(m.item(i).position, c.position) << c.tag;
        EXPECT_EQ(m.item(i).fontColor, planner::namedColor(c.cor)) << c.tag;
    }
    // These orders must stay off the calendar. Together with the count of six, which equals the
    // number of cases above, this shows that nothing else was listed.
    for (qint64 outside : {9900002, 9900004, 9900007, 9900008})
        EXPECT_EQ(itemOf(w, outside), -1) << outside;
    EXPECT_EQ(m.itemCount(), 6);

    // Freshly listed notes are markup, one paragraph per line. Only the first three paragraphs and
    // the last are pinned, so the ones between may vary without failing the test.
    const QString notes = m.item(itemOf(w, pendente)).notes;
    EXPECT_TRUE(notes.startsWith("<P align=\"center\" bgcolor=\"clSilver\"><B><FONT color=\"clGreen\">Liberado</FONT></B></P>\r\n"
                                 "<P align=\"left\" >O.C: Nº 9900010</P>\r\n<P align=\"left\" >Pec: Antônio Carlos Vasco</P>"))
        << notes.toStdString();
    EXPECT_TRUE(notes.endsWith("<P align=\"left\" >Cabeças: 30</P>")) << notes.toStdString();
    const QString futuro = m.item(itemOf(w, 9900009)).notes;
    EXPECT_TRUE(futuro.contains("Não Solicitado"));
    EXPECT_TRUE(futuro.endsWith("<P align=\"center\" bgcolor=\"#9EBD79\"><B><FONT color=\"clBlack\">Mercado Futuro</FONT></B></P>"))
        << futuro.toStdString();
}

// Walks through three order states and reads the buttons after each locate(), which makes the
// order the current row. A button that can undo a state stays enabled and changes its hint, so the
// hint has to be checked along with the enabled flag.
TEST_F(CalendarWindow, StateButtonsFollowTheSelectedOrder)
{
    TF_OrdemCompra *w = open();
    ASSERT_TRUE(locate(9900003));                           // closed: reopen, and approve with the right
    EXPECT_TRUE(w->btnFechar->isEnabled());
    EXPECT_EQ(w->btnFechar->toolTip(), "Desfazer fechamento");
    EXPECT_EQ(w->btnFechar->property("imagem").toInt(), int(OrdemCompraCalendario::Imagem::Retorna));
    EXPECT_FALSE(w->btnCancelar->isEnabled());
    EXPECT_TRUE(w->btnAprovar->isEnabled());              // COMPRAS may approve in company 1

    ASSERT_TRUE(locate(9900006));                           // received: nothing to do
    // The order of a received purchase is final here: all four buttons are off, the calculation
    // button included.
    for (auto *b : {w->btnFechar, w->btnCancelar, w->btnCalcular, w->btnAprovar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    ASSERT_TRUE(locate(9900009));                           // cancelled: undo the cancel
    EXPECT_TRUE(w->btnCancelar->isEnabled());
    EXPECT_EQ(w->btnCancelar->toolTip(), "Desfazer cancelamento");
    EXPECT_TRUE(w->B_Altera->isEnabled());
    EXPECT_TRUE(w->B_Novo->isEnabled());
}

// The four state buttons as a user reads them: on/off and hint of each, "|" between them.
QString stateButtons(TF_OrdemCompra *w)
{
    // The sequence of buttons must match the one in expectedButtons(), since the two strings are
    // compared whole. One comparison then covers all four buttons, and a failure prints every
    // state and hint at once.
    QStringList b;
    for (auto *button : {w->btnFechar, w->btnCancelar, w->btnCalcular, w->btnAprovar})
        b << (button->isEnabled() ? "on " : "off ") + button->toolTip();
    return b.join('|');
}

// What the buttons read for the current row of the calendar (COMPRAS may approve in company 1).
QString expectedButtons(TF_OrdemCompra *w)
{
    // An empty listing has no current row to read a state from, so this test comes before the
    // field access. All four buttons are then off and carry their plain hints, not the undo ones.
    if (w->MainTable.isEmpty())
        return "off Fecha Ordem Compra|off Cancela Aprovação|off Calcula Ordem Compra|off Aprova Ordem Compra";
    const QString situacao = w->MainTable.fieldByName("Situação")->asString();
    // One row per state code, in the button order of stateButtons(). For "FE" the first button
    // undoes the closing and the last one approves; for "AC" the calculation button is off but
    // still shows its undo hint.
    const struct { const char *situacao, *botoes; } table[] = {
        {"PE", "on Fecha Ordem Compra|on Cancela Aprovação|off Calcula Ordem Compra|off Aprova Ordem Compra"},
        {"FE", "on Desfazer fechamento|off Cancela Aprovação|off Calcula Ordem Compra|on Aprova Ordem Compra"},
        {"CA", "off Fecha Ordem Compra|on Desfazer cancelamento|off Calcula Ordem Compra|off Aprova Ordem Compra"},
        {"AP", "off Fecha Ordem Compra|off Cancela Aprovação|off Calcula Ordem Compra|on Desfazer aprovação"},
        {"RE", "off Fecha Ordem Compra|off Cancela Aprovação|off Calcula Ordem Compra|off Aprova Ordem Compra"},
        {"AC", "off Fecha Ordem Compra|off Cancela Aprovação|off Desfazer calculo de acerto|off Aprova Ordem Compra"},
    };
    for (const auto &row : table)
        if (situacao == QLatin1String(row.situacao))
            return QString::fromUtf8(row.botoes);
    // A state outside the table gives a text without any "|", which can never equal a
    // stateButtons() result, so the comparison fails and names the state.
    return "situation " + situacao;
}

// Every way the calendar gets a new current row without a click on an order leaves the buttons
// telling that row's state, and an empty listing leaves no state button to press.
TEST_F(CalendarWindow, StateButtonsFollowTheCurrentRowOfEveryNewListing)
{
    TF_OrdemCompra *w = open();
    // Both lambdas read the row that is current when they are called, so they can be reused after
    // each relisting.
    auto situacao = [w] { return w->MainTable.fieldByName("Situação")->asString().toStdString(); };
    auto id = [w] { return w->MainTable.fieldByName("ID_ORDEM_COMPRA_GADO")->asInteger(); };

    // Localiza on a period that no longer holds the selected order: its first row
    ASSERT_TRUE(locate(9900003));                           // closed, fourteen days ahead
    w->edtDataBase->setDate(QDate::currentDate().addDays(-14));
    // With the base date fourteen days back the period ends today, while order 9900003 lies
    // fourteen days ahead. It drops out and the listing has to settle on another row.
    w->B_Localiza->click();
    ASSERT_FALSE(w->MainTable.isEmpty());
    ASSERT_NE(id(), 9900003);
    EXPECT_EQ(stateButtons(w), expectedButtons(w)) << situacao();
    EXPECT_NE(situacao(), "FE");

    // Localiza on a period without orders: nothing to close, cancel or approve
    w->edtDataBase->setDate(QDate::currentDate().addDays(40));
    // Forty days on, the period starts at day 26, beyond the fixture's last listed order at day
    // 14.
    w->B_Localiza->click();
    ASSERT_TRUE(w->MainTable.isEmpty());
    EXPECT_EQ(stateButtons(w), expectedButtons(w));
    // A click on the disabled button must not reach its handler, which would show up as a dialog.
    QTest::mouseClick(w->btnFechar, Qt::LeftButton);
    EXPECT_TRUE(ui::dialogs().shown().isEmpty()) << lastMessage().toStdString();

    // another line: the first row of its listing, whatever the order selected on the line before
    w->edtDataBase->setDate(QDate::currentDate());
    const int demo = w->cboLinhaProducao->findText(QStringLiteral("Abate Bovinos - Linha 1"));
    const int fixture = w->cboLinhaProducao->findText(QStringLiteral("ZZ Linha de Teste"));
    ASSERT_GE(demo, 0);
    // The index is set first and the click handler is then called by hand, because the handler
    // works with the line that is chosen at that moment.
    auto chooseLine = [w](int index) {
        w->cboLinhaProducao->setCurrentIndex(index);
        w->cboLinhaProducao->onClick(w->cboLinhaProducao);
    };
    chooseLine(demo);
    ASSERT_FALSE(w->MainTable.isEmpty());
    // The other line's first row is not fixed by this test, so its state is remembered and used
    // below to pick a fixture order in a different state.
    const std::string primeiraDaLinha = situacao();
    chooseLine(fixture);
    // a fixture order whose state differs from the other line's first row
    ASSERT_TRUE(locate(primeiraDaLinha == "FE" ? 9900005 : 9900003));
    // If the remembered state is "FE", the approved order 9900005 was selected just now, otherwise
    // the closed 9900003. Buttons left over from that order would therefore differ from those
    // expected for the first row of this line.
    chooseLine(demo);
    EXPECT_EQ(situacao(), primeiraDaLinha);
    EXPECT_EQ(stateButtons(w), expectedButtons(w)) << situacao();

    // Exclui: the row after the deleted one
    chooseLine(fixture);
    ASSERT_TRUE(locate(9900009));                           // cancelled, the pending order after it
    // The answer has to be in place before the click, as the deletion runs to its end inside
    // click().
    answer = ui::mrYes;
    w->B_Exclui->click();
    ASSERT_FALSE(w->MainTable.locate("ID_ORDEM_COMPRA_GADO", 9900009)) << lastMessage().toStdString();
    // The dataset alone could merely have dropped the row, so the table is asked as well.
    ASSERT_EQ(session->value("SELECT COUNT(*) FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 9900009").toInt(), 0);
    // The cancelled order stood on day 15 and the pending one on day 19, so the pending order
    // moves up as the current row.
    EXPECT_EQ(id(), 9900010);
    EXPECT_EQ(stateButtons(w), expectedButtons(w)) << situacao();

    // a filter that keeps only the closed order, selected before on the approved one
    w->B_Localiza->click();
    ASSERT_TRUE(locate(9900005));
    // Installed before the click because the filter window runs modally inside it. The handler
    // fills in one criterion, id equal to 9900003, and posts it before pressing OK; windows of
    // another type are left alone.
    ui::dialogs().setModalHandler([](QWidget *window) {
        auto *d = qobject_cast<TF_FiltroGlobal2 *>(window);
        if (!d)
            return;
        d->B_Insere->click();
        d->Q_Criterio.fieldByName("CAMPO")->setValue("ID_ORDEM_COMPRA_GADO");
        d->Q_Criterio.fieldByName("VALOR1")->setValue("9900003");
        d->Q_Criterio.post();
        d->B_OK->click();
    });
    w->B_Filtro->click();
    ASSERT_EQ(w->MainTable.recordCount(), 1) << lastMessage().toStdString();
    EXPECT_EQ(id(), 9900003);
    EXPECT_EQ(stateButtons(w), expectedButtons(w));
    // Checks the first button against a literal too, so this result does not rest on the table in
    // expectedButtons() alone.
    EXPECT_EQ(stateButtons(w).section('|', 0, 0), "on Desfazer fechamento");
}

// The defaults are filled in by append(), so they can be read before anything is posted, and the
// cancel() at the end leaves the table as it was. CAMPO_RESOURCE equals the number of stored
// orders with today's slaughter date: with two of them, the new order gets 2.
TEST_F(CalendarWindow, ANewOrderGetsItsDefaults)
{
    TF_OrdemCompra *w = open();
    db::Query *t = &w->MainTable;
    t->append();
    auto value = [t](const char *name) { return t->fieldByName(QString::fromUtf8(name))->value(); };
    EXPECT_GE(value("Número Ordem Compra").toLongLong(), 300000);
    EXPECT_EQ(value("ID_ORDEM_COMPRA_GADO"), value("Número Ordem Compra"));
    EXPECT_EQ(value("Empresa").toInt(), 1);
    EXPECT_EQ(value("ID_LINHA_PRODUCAO").toInt(), linha);
    EXPECT_EQ(value("Situação").toString(), "PE");
    for (const char *date : {"Data", "DATA_EMISSAO", "Data Embarque", "Data Abate"})
        EXPECT_EQ(value(date).toDateTime().date(), QDate::currentDate()) << date;
    EXPECT_EQ(value("Comprador").toString(), "COMPRAS");
    for (const char *one : {"Peso Morto", "Pesar Balança", "Código Moeda"})
        EXPECT_EQ(value(one).toInt(), 1) << one;
    for (const char *zero : {"Funrural", "VALOR_ICMS", "Valor Total", "CABECA", "RASTREADO", "NEGOCIACAO_MERCADO_FUTURO"})
        EXPECT_EQ(value(zero).toDouble(), 0.0) << zero;
    EXPECT_EQ(value("Tipo Frete").toString(), "C");
    EXPECT_EQ(value("TIPO_ABATE").toString(), "P");
    // orders of today, of any line and company: the new one comes after them
    EXPECT_EQ(value("CAMPO_RESOURCE").toInt(),
              session->value("SELECT COUNT(*) FROM kelmo_pec.ordem_compra_gado WHERE data_abate = CURDATE()").toInt());
    t->cancel();
}

// Follows an edit and then a new order through post(), applyUpdates() and commitUpdates(), in that
// order: the change enters the dataset, is written to the table, and is then no longer pending.
TEST_F(CalendarWindow, SavedOrdersReachTheTableAndTheCalendarShowsThePlainText)
{
    TF_OrdemCompra *w = open();
    db::Query *t = &w->MainTable;
    ASSERT_TRUE(locate(pendente));
    t->edit();
    t->fieldByName("CABECA")->setValue(44);
    t->post();
    t->applyUpdates();
    t->commitUpdates();
    EXPECT_EQ(session->value(QStringLiteral("SELECT cabeca FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %1")
                                 .arg(pendente)).toInt(), 44);
    const int i = itemOf(w, pendente);
    ASSERT_GE(i, 0);
    // Without a relisting the item already shows the edited head count, 44 instead of 30. After an
    // edit its notes are plain lines, whereas a listing produces the marked-up paragraphs checked
    // in the first test.
    EXPECT_EQ(w->plnOrdens->model().item(i).notes,
              "O.C: Nº 9900010\r\nPec: Antônio Carlos Vasco\r\nAss: Marcos Vinícius Teix\r\nCabeças: 44");

    // a new order is written with the listing's defaults and shows at the next listing
    t->append();
    // The number is assigned by append(), so it can be read before the post and used to find the
    // stored row.
    const qint64 id = t->fieldByName("Número Ordem Compra")->asInteger();
    for (auto [name, v] : {std::pair{"Código Pecuarista", 6001}, {"ID_ENTIDADE_PROPRIETARIO", 3001}, {"ID_PECUARISTA", 3001},
                           {"ID_PROPRIEDADE_RURAL", 4002}})
        t->fieldByName(QString::fromUtf8(name))->setValue(v);
    t->post();
    t->applyUpdates();
    t->commitUpdates();
    // The two columns are joined into one value: record type "C" followed by the pending state
    // "PE".
    EXPECT_EQ(session->value(QStringLiteral("SELECT tipo_registro || situacao FROM kelmo_pec.ordem_compra_gado "
                                            "WHERE id_ordem_compra_gado = %1").arg(id)).toString(), "CPE");
    w->B_LocalizaClick();
    EXPECT_GE(itemOf(w, id), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// An order another user deleted while it was open is not reported as saved, and the edit stays.
TEST_F(CalendarWindow, AnOrderDeletedMeanwhileIsNotSaved)
{
    TF_OrdemCompra *w = open();
    db::Query *t = &w->MainTable;
    ASSERT_TRUE(locate(pendente));
    t->edit();
    t->fieldByName("CABECA")->setValue(44);
    t->post();
    // Deletes the row through the session, behind the dataset's back. The update then finds no row
    // to change, which applyUpdates() must raise as an error instead of passing over it.
    session->exec(QStringLiteral("DELETE FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %1").arg(pendente));
    EXPECT_THROW(t->applyUpdates(), db::Error);
    // After the failure the edit is still pending with its value of 44; only cancelUpdates() gives
    // it up.
    EXPECT_TRUE(t->updatesPending());
    EXPECT_EQ(t->fieldByName("CABECA")->asInteger(), 44);
    t->cancelUpdates();
}

TEST_F(CalendarWindow, DoubleClickOpensTheOrderThroughChange)
{
    TF_OrdemCompra *w = open();
    QStringList opened;
    // The handler runs while the detail window is open, the one time at which the calendar's
    // dataset is seen in Edit state. Back in the test it is in Browse again.
    ui::dialogs().setModalHandler([&](QWidget *window) {
        opened << window->metaObject()->className();
        EXPECT_EQ(F_OrdemCompra->MainTable.state(), db::DataSetState::Edit);
        EXPECT_EQ(F_OrdemCompra->MainTable.fieldByName("Número Ordem Compra")->asInteger(), 9900006);
    });
    QWidget *viewport = w->plnOrdens->viewport();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, w->plnOrdens->itemRect(itemOf(w, 9900006)).center());
    EXPECT_EQ(opened, QStringList{"TF_OrdemCompraDetalhe"});
    EXPECT_EQ(F_OrdemCompraDetalhe, nullptr);               // released after the run
    EXPECT_EQ(w->MainTable.state(), db::DataSetState::Browse);

    // without the change button nothing opens
    w->B_Altera->setEnabled(false);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, w->plnOrdens->itemRect(itemOf(w, 9900006)).center());
    // The same handler is still installed, so a second window would have raised the count to 2.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(CalendarWindow, ClosedForecastsGreyTheirItemsOnlyWhereTheCompanyClosesForecasts)
{
    keep("kelmo_pec.parametro_ordem_compra_gado", "utiliza_fechamento_previsao");
    // Today plus 5 is day 19 of the period, the day of the pending order. Its forecast is closed,
    // while order 9900003 on day 28 has no such row and serves as the contrast.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.escala_ordem_compra (id_linha_producao, data_abate, situacao) "
                                 "VALUES (%1, ADDDATE(CURDATE(), 5), 'F')").arg(linha));
    struct Case { const char *tag; int utiliza; bool grey; };
    const Case cases[] = {{"company-closes-forecasts", 1, true}, {"company-does-not", 0, false}};
    TF_OrdemCompra *w = open();
    for (const Case &c : cases) {
        session->exec(QStringLiteral("UPDATE kelmo_pec.parametro_ordem_compra_gado SET utiliza_fechamento_previsao = %1 "
                                     "WHERE codigo_empresa = 1").arg(c.utiliza));
        // The window stays open for both cases, so it is the relisting that must pick up the
        // changed parameter.
        w->B_LocalizaClick();
        EXPECT_EQ(w->btnFecharPrevisao->isVisible(), c.grey) << c.tag;
        const planner::Item &closed = w->plnOrdens->model().item(itemOf(w, pendente));
        const planner::Item &open = w->plnOrdens->model().item(itemOf(w, 9900003));
        // Compares two truth values: the item must be grey when the company closes forecasts and
        // must not be grey otherwise. The other order has no colour of its own in either case.
        EXPECT_EQ(closed.color == planner::namedColor("clBtnFace"), c.grey) << c.tag;
        EXPECT_FALSE(open.color.isValid()) << c.tag;
        ASSERT_TRUE(locate(pendente));
        // The caption follows the forecast of the selected order's day, even in the case where the
        // button itself is hidden.
        EXPECT_EQ(w->btnFecharPrevisao->text(), "&Reabrir Previsão Abate") << c.tag;
        ASSERT_TRUE(locate(9900003));
        EXPECT_EQ(w->btnFecharPrevisao->text(), "&Fechar Previsão Abate") << c.tag;
    }
}

// Choosing a line of company 2 moves the parameters and the listing to that company, but the
// approval right keeps the company it was read for when the window was shown.
TEST_F(CalendarWindow, AnotherCompanysLineKeepsTheApprovalRightReadAtShow)
{
    TF_OrdemCompra *w = open();
    const int araguaina = w->cboLinhaProducao->findText(QStringLiteral("Abate Araguaína"));
    ASSERT_GE(araguaina, 0);
    w->cboLinhaProducao->setCurrentIndex(araguaina);
    // Qt does not emit activated when the index is set from code, so the signal is sent here.
    emit w->cboLinhaProducao->activated(araguaina);          // the user closes the drop-down on it
    EXPECT_EQ(w->Q_Parametros->paramByName("CODIGO_EMPRESA").value.toInt(), 2);
    EXPECT_EQ(w->MainTable.paramByName("EMPRESA").value.toInt(), 2);
    EXPECT_EQ(w->Q_Permissao->paramByName("EMPRESA").value.toInt(), 1);
    EXPECT_TRUE(w->direitoAprovar());                       // COMPRAS has no row for company 2
    EXPECT_GT(w->plnOrdens->model().itemCount(), 0);

    // an empty list leaves the state buttons as they were
    const bool fechar = w->btnFechar->isEnabled();
    // No orders are listed for company 999. AtivaBotoes() called on such an empty dataset changes
    // nothing, unlike an empty listing reached through Localiza, which turns the buttons off.
    w->MainTable.close();
    w->MainTable.paramByName("EMPRESA").setValue(999);
    w->MainTable.open();
    w->AtivaBotoes(w->MainTable);
    EXPECT_EQ(w->btnFechar->isEnabled(), fechar);
}

TEST_F(CalendarWindow, OpeningSendsEachStatementOnceAndRowChangesAskNothing)
{
    QStringList sent;
    // Hooked in before the window is created, and open() is not used, so the statements sent while
    // creating and showing it are caught as well.
    db::Statement::onSend = [&](const QString &sql) { sent << sql; };
    // The hook refers to the local list, so it must be gone before the list is. The destructor
    // clears it on every way out, including the early return of a failed ASSERT.
    struct Forget { ~Forget() { db::Statement::onSend = nullptr; } } forget;
    auto *w = ui::Form::create(F_OrdemCompra, nullptr);
    w->show();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    auto times = [&](const char *part) { return int(sent.filter(QLatin1String(part)).size()); };
    struct Case { const char *tag; const char *part; };
    // Each part must occur in exactly one sent statement. The line break after PARAMETROS keeps
    // longer table names that start the same way from being counted.
    const Case cases[] = {
        {"listing", "/*PRG# 3356*/"},
        {"month-of-the-date", "/*PRG# 7173*/"},
        {"order-parameters", "FROM KELMO_PEC.PARAMETRO_ORDEM_COMPRA_GADO"},
        {"company-parameters", "FROM KELMO_PEC.PARAMETROS\n"},
        {"approval-right", "FROM KELMO_PEC.PERMISSAO_APROVACAO"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(times(c.part), 1) << c.tag;
    QStringList repeated;
    for (const QString &sql : sent)
        if (sent.count(sql) > 1 && !repeated.contains(sql))
            repeated << sql;
    EXPECT_TRUE(repeated.isEmpty()) << repeated.join("\n---\n").toStdString();

    w->cboLinhaProducao->setCurrentIndex(w->cboLinhaProducao->findText(QStringLiteral("ZZ Linha de Teste")));
    // Record numbers start at 1 and combo box indexes at 0, so index 3 belongs to record 4.
    w->Q_Empresa->setRecNo(w->cboLinhaProducao->currentIndex() + 1);
    w->B_LocalizaClick();
    // Forgets the statements of the relisting, so that only those caused by moving between rows
    // would remain.
    sent.clear();
    for (qint64 id : {9900001, 9900005, 9900009})
        ASSERT_TRUE(locate(id)) << id;
    EXPECT_TRUE(sent.isEmpty()) << sent.join("\n---\n").toStdString();
}

// Localiza lists again and keeps the order the user had selected when it is still listed.
TEST_F(CalendarWindow, LocalizaKeepsTheSelectedOrder)
{
    TF_OrdemCompra *w = open();
    ASSERT_TRUE(locate(9900003));
    // The order must not be in the first row, or a relisting that simply went back to the top
    // would pass too.
    ASSERT_NE(w->MainTable.recNo(), 1);
    w->B_LocalizaClick();
    EXPECT_EQ(w->MainTable.fieldByName(QStringLiteral("Número Ordem Compra"))->asInteger(), 9900003);
    EXPECT_EQ(w->plnOrdens->selectedItem(), itemOf(w, 9900003));
}
