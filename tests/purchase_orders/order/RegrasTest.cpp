/*
 * Runs an order row through edit or append, field changes and post on the order window's main
 * table, then checks what came of it: a refusal thrown as `db::SilentAbort` with a recorded
 * dialog, or a save without a dialog. Dialogs are recorded and the tax registry look-up is a
 * callback the tests replace, so no user or outside service takes part. Cases that run in one loop
 * share the window, session and planted rows, and therefore undo their changes before the next
 * begins. A posted row is read back from the tables only after `applyUpdates` and `commitUpdates`.
 */
#include "CalendarWindow.h"

#include "purchase_orders/order/ConferenciaAssinatura.h"

#include <functional>

using namespace orders_test;

namespace {

// Field names are UTF-8 because some carry accents, such as "Código Pecuarista"; they go through
// `QString::fromUtf8` before the look-up.
struct Setter { const char *field; QVariant value; };

// One refused save: what the row gets, what the database gets around it, the message and the
// control of the detail window that takes the focus.
struct CheckCase
{
    const char *tag;
    std::vector<Setter> row;
    // The text is cut at each semicolon and the pieces run one by one, so a statement here must
    // not hold a semicolon inside a literal nor end in one.
    const char *before;                                     // fixture SQL, or nullptr
    ui::MessageKind kind;
    // Matching by prefix lets a case leave out a variable tail, as in the signature case, which
    // stops at "possui".
    QString message;                                        // the start of the message
    // Compared with the object name of the focused widget; with nullptr the loop makes no focus
    // assertion.
    const char *focus;                                      // nullptr: the focus stays
    // True appends a new row instead of editing the pending one, and makes the registry callback
    // answer 1 instead of 0.
    bool insert = false;
};

} // namespace

TEST_F(CalendarWindow, HeaderChecksRefuseWithTheirMessageAndFocus)
{
    TF_OrdemCompra *w = open();
    auto *detalhe = detail();
    detalhe->show();
    EXPECT_EQ(testsupport::deadControls(detalhe), QStringList());
    int consultaResposta = 0;
    // The callback captures `consultaResposta` by reference, so the loop changes the answer by
    // assigning the variable, without installing a new callback.
    w->consultaCNPJ() = [&](const QString &, const QString &, qint64) { return consultaResposta; };

    // the rule counts its window from the server's date, which need not be the workstation's
    const QDate hoje = session->value(QStringLiteral("SELECT SYSDATE FROM DUAL")).toDateTime().date();
    // Offsets are in days from the server's date, at midnight. The window is 60 days either way,
    // so 61 and -61 are the nearest refused dates, and -60 and 60 are tried after the table.
    const auto diaAbate = [&](int dias) { return QVariant(QDateTime(hoje.addDays(dias), QTime(0, 0))); };
    const QString janelaAbate = "A Data do Abate deve estar entre: " + hoje.addDays(-60).toString("dd/MM/yyyy") + " A "
                                + hoje.addDays(60).toString("dd/MM/yyyy");
    const QString pendenteId = QString::number(pendente);
    // The SQL texts spell out order 9900010, which has to stay the id `pendente` holds. Cases that
    // move to another producer set the code, owner, producer and property together: property 4003
    // set alone draws the ownership message, while with producer 6002 it gets as far as the
    // registry check.
    const CheckCase cases[] = {
        {"producer-missing", {{"Código Pecuarista", QVariant()}}, nullptr, ui::MessageKind::Warning,
         "ATENÇÃO! É necessário informar o Pecuarista!", "DBEdit2"},
        {"property-missing", {{"ID_PROPRIEDADE_RURAL", QVariant()}}, nullptr, ui::MessageKind::Warning,
         "ATENÇÃO! É necessário informar a Propriedade Rural!", "DBEdit3"},
        {"situation-changed-elsewhere", {}, "UPDATE kelmo_pec.ordem_compra_gado SET situacao = 'FE' WHERE id_ordem_compra_gado = 9900010",
         ui::MessageKind::Warning, "ATENÇÃO! Operação Cancelada, a situação desta Ordem de Compra foi atualizada por Outro processo!", nullptr},
        {"property-of-another-producer", {{"ID_PROPRIEDADE_RURAL", 4003}}, nullptr, ui::MessageKind::Warning,
         "ATENÇÃO! A proriedade rural informada não pertence a este produtor.", nullptr},
        {"billed-order",
         {},
         "INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_liberacao_fat) VALUES (9900101, 9900010, CURDATE());"
         "INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado) VALUES (9900201, 9900010, 0);"
         "INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) VALUES (9900301, 9900201, 9900101)",
         ui::MessageKind::Warning, "Operação não Permitida!\r\nOrdem de Compra Faturada!", nullptr},
        {"blocked-property",
         {{"Código Pecuarista", 6012}, {"ID_ENTIDADE_PROPRIETARIO", 3012}, {"ID_PECUARISTA", 3012}, {"ID_PROPRIEDADE_RURAL", 4024}},
         nullptr, ui::MessageKind::Warning,
         "Atenção! Propriedade Rural Bloqueada!\rMotivo: Sobreposição com área embargada pelo órgão ambiental", nullptr},
        {"slaughter-date-a-day-after-the-window", {{"Data Abate", diaAbate(61)}}, nullptr, ui::MessageKind::Warning, janelaAbate,
         "AdrockDBDateTimeEdit2"},
        {"slaughter-date-a-day-before-the-window", {{"Data Abate", diaAbate(-61)}}, nullptr, ui::MessageKind::Warning, janelaAbate,
         "AdrockDBDateTimeEdit2"},
        {"inactive-adviser", {{"ID_ENTIDADE_ACESSOR", 103}}, nullptr, ui::MessageKind::Error,
         "Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema.", nullptr},
        {"signature-conference-missing", {{"ID_DESTINO_ABATE", 2}, {"SIGLA", "UE"}},
         "INSERT INTO kelmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural, "
         "id_entidade_proprietario, pecuarista_principal) VALUES (9900401, 9900010, 4001, 3001, 0)",
         ui::MessageKind::Warning, "Atenção! Não é permitido informar a Procedência UE pois a Ordem de Compra 9900010 possui", nullptr},
        {"receiving-property-is-the-negotiated-one", {{"ID_PROPRIEDADE_RURAL_RECEB", 4001}}, nullptr, ui::MessageKind::Error,
         "Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. Por favor verifique!", nullptr},
        {"company-producer-not-active",
         {{"Código Pecuarista", 6002}, {"ID_ENTIDADE_PROPRIETARIO", 3002}, {"ID_PECUARISTA", 3002}, {"ID_PROPRIEDADE_RURAL", 4003}},
         nullptr, ui::MessageKind::Warning, "ATENÇÃO! O CNPJ do Pecuarista não está ativo.", "DBEdit2", true},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.tag);
        // The list is not reloaded after this SQL, so the row being edited still has the values
        // read earlier. The case of the situation changed elsewhere depends on that difference
        // between row and table.
        if (c.before)
            for (const QString &sql : QString::fromUtf8(c.before).split(';'))
                session->exec(sql);
        // An answer of 1 brings the "não está ativo" refusal the insert case expects. The answer
        // -1, a failed look-up, has its own test further down.
        consultaResposta = c.insert ? 1 : 0;
        // Parks the focus on a neutral control. The two slaughter date cases expect the same edit,
        // so focus left over from the first could otherwise satisfy the second.
        detalhe->Panel_Client->setFocus();
        ASSERT_TRUE(locate(pendente));
        if (c.insert) {
            w->MainTable.append();
        } else {
            w->MainTable.edit();
        }
        for (const Setter &s : c.row)
            w->MainTable.fieldByName(QString::fromUtf8(s.field))->setValue(s.value);
        // Forgets earlier dialogs, so that the last one shown can only come from this post.
        ui::dialogs().clearShown();
        EXPECT_THROW(w->MainTable.post(), db::SilentAbort);
        // An assertion that stops the test, because `last()` on an empty list is not allowed.
        ASSERT_FALSE(ui::dialogs().shown().isEmpty());
        EXPECT_EQ(ui::dialogs().shown().last().kind, c.kind);
        EXPECT_TRUE(lastMessage().startsWith(c.message)) << lastMessage().toStdString();
        // With no focused widget the name compared is empty, which fails the expectation instead
        // of dereferencing null.
        if (c.focus)
            EXPECT_EQ(detalhe->focusWidget() ? detalhe->focusWidget()->objectName() : QString(), c.focus);
        EXPECT_NE(w->MainTable.state(), db::DataSetState::Browse);   // the edits stay for the user
        w->MainTable.cancel();
        // The old plant is destroyed before the new one is built. Assigning the new one directly
        // would construct it first and destroy the old one afterwards, over the freshly planted
        // rows.
        plant.reset();                                      // back to the fixture as installed
        plant = std::make_unique<Plant>(*session);
        // Reloads the list, so the next case starts from the replanted rows and not from those the
        // last case changed.
        w->B_LocalizaClick();
    }

    // the window's own ends are inside it
    for (int dias : {-60, 60}) {
        SCOPED_TRACE(dias);
        ASSERT_TRUE(locate(pendente));
        w->MainTable.edit();
        w->MainTable.fieldByName("Data Abate")->setValue(diaAbate(dias));
        ui::dialogs().clearShown();
        EXPECT_NO_THROW(w->MainTable.post());
        EXPECT_TRUE(ui::dialogs().shown().isEmpty()) << lastMessage().toStdString();
        // Posting alone is not enough for the SELECT below: the change has to be applied and
        // committed before the table is read.
        w->MainTable.applyUpdates();
        w->MainTable.commitUpdates();
        EXPECT_EQ(session->value(QStringLiteral("SELECT data_abate FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %1")
                                     .arg(pendente))
                      .toDate(),
                  hoje.addDays(dias));
        // Reached in edit state only if the post was refused; cancelling keeps that one failure
        // from spoiling the next date.
        if (w->MainTable.state() != db::DataSetState::Browse)
            w->MainTable.cancel();
        plant.reset();
        plant = std::make_unique<Plant>(*session);
        w->B_LocalizaClick();
    }
}

// With validity dates in use, an order being changed in its window may be slaughtered up to its
// validity date itself; an order without one is refused.
TEST_F(CalendarWindow, ValidityDatePassesOnTheSlaughterDateItself)
{
    keep("kelmo_pec.parametros", "utiliza_validade_oc");
    session->exec("UPDATE kelmo_pec.parametros SET utiliza_validade_oc = 1 WHERE codigo_empresa = 1");
    TF_OrdemCompra *w = open();
    auto *detalhe = detail();
    detalhe->show();
    // `validade` is an SQL expression pasted unquoted into the UPDATE. Being relative to the row's
    // own `data_abate`, it needs no fixed date: one day less is refused, the same day passes.
    const struct { const char *tag; const char *validade; bool aceita; } cases[] = {
        {"a-day-before-the-slaughter", "DATE_ADD(data_abate, INTERVAL -1 DAY)", false},
        {"on-the-slaughter-date", "data_abate", true},
        {"a-day-after-the-slaughter", "DATE_ADD(data_abate, INTERVAL 1 DAY)", true},
        {"no-validity-date", "NULL", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET data_validade = %1 WHERE id_ordem_compra_gado = %2")
                          .arg(QLatin1String(c.validade)).arg(pendente));
        // Reloads after the direct UPDATE, so the row put in edit has the new validity date.
        w->B_LocalizaClick();
        ASSERT_TRUE(locate(pendente));
        // No field is changed between edit and post; the validity rule has to act on an otherwise
        // untouched row.
        w->MainTable.edit();
        ui::dialogs().clearShown();
        if (c.aceita) {
            EXPECT_NO_THROW(w->MainTable.post());
            EXPECT_TRUE(ui::dialogs().shown().isEmpty()) << lastMessage().toStdString();
        } else {
            EXPECT_THROW(w->MainTable.post(), db::SilentAbort);
            ASSERT_FALSE(ui::dialogs().shown().isEmpty());
            EXPECT_EQ(ui::dialogs().shown().last().kind, ui::MessageKind::Warning);
            EXPECT_EQ(lastMessage(), QString::fromUtf8("Operação não Permitida!\r\nA Data do Abate não poderá ser maior que a "
                                                       "Data de Validade da Ordem de Compra!"));
        }
        if (w->MainTable.state() != db::DataSetState::Browse)
            w->MainTable.cancel();
        // Drops the accepted post, which is never applied here, so the next validity date meets no
        // pending change.
        w->MainTable.cancelUpdates();
    }
}

TEST_F(CalendarWindow, TheBoxCheckIsCaptionedAttention)
{
    TF_OrdemCompra *w = open();
    ASSERT_TRUE(locate(pendente));
    w->MainTable.edit();
    // The same producer and property as the blocked property case above, which checks the message
    // but not the caption. Only the first element names `std::pair`; it fixes the type the other
    // braces convert to.
    for (auto [f, v] : {std::pair{"Código Pecuarista", 6012}, {"ID_ENTIDADE_PROPRIETARIO", 3012}, {"ID_PECUARISTA", 3012},
                        {"ID_PROPRIEDADE_RURAL", 4024}})
        w->MainTable.fieldByName(QString::fromUtf8(f))->setValue(v);
    EXPECT_THROW(w->MainTable.post(), db::SilentAbort);
    EXPECT_EQ(ui::dialogs().shown().last().caption, "Atenção");
    w->MainTable.cancel();
}

TEST_F(CalendarWindow, RegistryIsConsultedOnlyForCompaniesAndARefusalNamesTheConnection)
{
    TF_OrdemCompra *w = open();
    QStringList consulted;
    // The answer -1 stands for a look-up that could not be made and leads to the message about the
    // status not being verified.
    int resposta = -1;
    w->consultaCNPJ() = [&](const QString &cnpj, const QString &uf, qint64) {
        consulted << cnpj + "/" + uf;
        return resposta;
    };
    w->MainTable.append();
    for (auto [f, v] : {std::pair{"Código Pecuarista", 6002}, {"ID_ENTIDADE_PROPRIETARIO", 3002}, {"ID_PECUARISTA", 3002},
                        {"ID_PROPRIEDADE_RURAL", 4003}})
        w->MainTable.fieldByName(QString::fromUtf8(f))->setValue(v);
    EXPECT_THROW(w->MainTable.post(), db::SilentAbort);
    // Comparing whole lists also proves there was just one consultation, made with the unformatted
    // number and the state of the property.
    EXPECT_EQ(consulted, QStringList{"11444777000161/TO"});
    EXPECT_TRUE(lastMessage().startsWith("ATENÇÃO! Não foi possível verificar o status do CNPJ."));
    w->MainTable.cancel();

    // a person is never consulted, and an edit that keeps the property is not either
    consulted.clear();
    ASSERT_TRUE(locate(pendente));
    w->MainTable.edit();
    // The callback would still answer -1 here, so a consultation could not go unnoticed. The post
    // is not wrapped because a refusal would escape as an exception and fail the test.
    w->MainTable.fieldByName("CABECA")->setValue(31);
    w->MainTable.post();
    EXPECT_TRUE(consulted.isEmpty());
    w->MainTable.cancelUpdates();
}

TEST_F(CalendarWindow, SituationWriteBackRunsNoCheck)
{
    TF_OrdemCompra *w = open();
    auto *detalhe = detail();
    ASSERT_TRUE(locate(pendente));
    w->MainTable.edit();
    w->MainTable.fieldByName("Código Pecuarista")->setValue(QVariant());
    // Without the flag this row would be refused: an empty producer is the first case of the
    // header checks. It must be set before the post.
    detalhe->v_atualizando_situacao = true;
    EXPECT_NO_THROW(w->MainTable.post());
    EXPECT_TRUE(ui::dialogs().shown().isEmpty());
    w->MainTable.cancelUpdates();
}

TEST_F(CalendarWindow, SignatureConferenceIsCheckedOnlyWhenTheDestinationChanges)
{
    TF_OrdemCompra *w = open();
    // The destination is stored before the reload, so the row is loaded with 2 and keeping it
    // counts as no change. Moving to 2 during an edit, with such a receipt present, is the refused
    // case in the table above.
    session->exec("UPDATE kelmo_pec.ordem_compra_gado SET id_destino_abate = 2 WHERE id_ordem_compra_gado = 9900010");
    session->exec("INSERT INTO kelmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, pecuarista_principal) "
                  "VALUES (9900402, 9900010, 0)");
    w->B_LocalizaClick();
    ASSERT_TRUE(locate(pendente));
    w->MainTable.edit();
    w->MainTable.fieldByName("CABECA")->setValue(35);     // same destination: passes
    // Calls the rule directly on the row in edit, without a post, so the other header checks play
    // no part.
    EXPECT_TRUE(ValidaConferenciaAssinatura(w->MainTable));
    w->MainTable.fieldByName("ID_DESTINO_ABATE")->setValue(1);   // no requirement: passes
    EXPECT_TRUE(ValidaConferenciaAssinatura(w->MainTable));
    w->MainTable.cancel();
}

TEST_F(CalendarWindow, DeleteRemovesTheOrdersPendingChanges)
{
    TF_OrdemCompra *w = open();
    // each table of pending changes holds a row of the order and one of another order, which stays
    const char *const tabelas[] = {"modifica_oc_item", "modifica_oc_prazo", "modifica_oc"};
    qint64 id = 9900501;
    // The table name also forms its key column, since `%1` is replaced wherever it occurs:
    // `modifica_oc` gives `id_modifica_oc`. The six rows take ids 9900501 to 9900506, odd ones for
    // the deleted order and even ones for the other.
    for (const char *t : tabelas)
        for (qint64 ordem : {qint64(9900010), qint64(9900009)})
            session->exec(QStringLiteral("INSERT INTO kelmo_pec.%1 (id_%1, id_ordem_compra_gado) VALUES (%2, %3)")
                              .arg(QLatin1String(t)).arg(id++).arg(ordem));
    ASSERT_TRUE(locate(pendente));
    w->MainTable.deleteRecord();
    // The delete is only pending until this call, so the counts have to come after it and the
    // commit.
    w->MainTable.applyUpdates();
    w->MainTable.commitUpdates();
    const auto linhas = [&](const char *tabela, qint64 ordem) {
        return session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.%1 WHERE id_ordem_compra_gado = %2")
                                  .arg(QLatin1String(tabela)).arg(ordem)).toInt();
    };
    for (const char *t : tabelas) {
        EXPECT_EQ(linhas(t, 9900010), 0) << t;
        EXPECT_EQ(linhas(t, 9900009), 1) << t;
    }
    EXPECT_EQ(linhas("ordem_compra_gado", 9900010), 0);
    // The rows of order 9900009 outlive the delete by design, so the test removes them itself.
    for (const char *t : tabelas)
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.%1 WHERE id_ordem_compra_gado = 9900009").arg(QLatin1String(t)));
}
