// The main road of an advance through the windows, on the fixture's pending order (owner 3001):
// the advance editor saves a new advance, the title button opens the payables windows on a new
// title carrying the advance, saving it links it to the advance, the button then alters it, and
// a paid title keeps its advance from being deleted.
#include "CalendarWindow.h"

#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"
#include "platform/report/ReportOutput.h"
#include "purchase_orders/advances/TF_OrdemCompraAdiantamento.h"
#include "purchase_orders/advances/TF_RAdiantamentoOrdemCompra.h"
#include "purchase_orders/advances/TF_RAdiantamentoRecibo.h"
#include "support/PdfText.h"

#include <QTemporaryDir>
#include <QTest>

using namespace orders_test;

namespace {

// Kept apart from the 9901 keys of the page's own tests, so the rows of the two fixtures can be
// told apart when one is left behind.
constexpr int banco = 9902;
constexpr qint64 especie = 9902;
// A supplier row for the fixture's owner, which the page's own tests do without; it is what gives
// the title a CODIGO_FORNECEDOR.
constexpr qint64 fornecedor = 9902;
constexpr qint64 especieFechada = 9903;                    // a species not released to the user

// Drives the real windows. Opening the order's detail, the editor or the title window ends up in
// one modal handler, which recognises the window by its type and passes it to naPagina, noEditor
// or noTitulo. A click that opens a window returns when that window has been dealt with, so a test
// can read the database on the very next line.
class EditorAdiantamento : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        if (IsSkipped())
            return;
        // The name is asked of the database itself, so the rights written for it match the user
        // the windows will check.
        usuario = session->value(QStringLiteral("SELECT kelmo.usuario_sessao() FROM DUAL")).toString();
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.banco (codigo_banco, nome) VALUES (%1, 'ZZ Banco Dois')").arg(banco));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) "
                                     "VALUES (%1, 'ZZAE', 'ZZ adiantamento editor')").arg(especie));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.especie_titulo_usuario (sequencial_especie_titulo, usuario) VALUES (%1, '%2')")
                          .arg(especie).arg(usuario));
        // Tied to entity 3001, the order's owner, since the title looks for the supplier through
        // the owner.
        session->exec(QStringLiteral("INSERT INTO kelmo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, tipo_pessoa) "
                                     "VALUES (%1, 3001, 'ZZ FORNECEDOR DO DONO', 'J')").arg(fornecedor));
        // Set after the rows above exist and in force for the whole test. Windows nest: the call
        // for the detail window is still running while the editor or the title window it opened
        // comes through here.
        ui::dialogs().setModalHandler([this](QWidget *w) {
            // Checked on each window as it comes up, so a control reported as dead fails whichever
            // test opened the window.
            EXPECT_EQ(testsupport::deadControls(w), QStringList()) << w->objectName().toStdString();
            if (auto *d = qobject_cast<TF_OrdemCompraDetalhe *>(w)) {
                // The advances page must be in front before the test's function clicks its
                // buttons.
                d->pgcPaginas->setCurrentWidget(d->tabAdiantamentos);
                naPagina(d);
                // Set after naPagina has run, because the tests leave answer as they need it. No
                // makes any question asked on closing drop the changes.
                answer = ui::mrNo;
                d->closeForm();
            } else if (auto *e = qobject_cast<TF_OrdemCompraAdiantamento *>(w)) {
                noEditor(e);
            } else if (auto *t = qobject_cast<TF_Titulo_Pagar_Detalhe *>(w)) {
                noTitulo(t);
            } else if (w->objectName().contains(QStringLiteral("Preview"))) {
                // The preview is counted and closed at once; tests that want the printed text
                // build the report themselves.
                ++previas;
                w->close();
            } else {
                // A window nobody planned for is reported and closed, so the test ends with a
                // failure that names it.
                ADD_FAILURE() << "unexpected window " << w->objectName().toStdString();
                w->close();
            }
        });
    }
    // Titles go by kind and not by key, because the number of a title saved through the window is
    // not known beforehand. Advances and titles are removed before the bank and the kinds they
    // refer to.
    void limpa() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar WHERE sequencial_especie_titulo IN (%1, %2)")
                          .arg(especie).arg(especieFechada));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.especie_titulo WHERE sequencial_especie_titulo = %1").arg(especieFechada));
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = %1").arg(pendente));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.conta_corrente_entidade WHERE codigo_banco = %1").arg(banco));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.banco WHERE codigo_banco = %1").arg(banco));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.especie_titulo_usuario WHERE sequencial_especie_titulo = %1").arg(especie));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.especie_titulo WHERE sequencial_especie_titulo = %1").arg(especie));
        session->exec(QStringLiteral("DELETE FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = %1").arg(fornecedor));
        // A no_insert row left for the session user would make the title button refuse in the
        // other tests too. The delete takes all the rights rows of that user, whichever test wrote
        // them.
        session->exec(QStringLiteral("DELETE FROM kelmo.direito_usuario WHERE usuario = kelmo.usuario_sessao()"));
        // The commitment of the ICMS test, written there as a literal.
        session->exec(QStringLiteral("DELETE FROM kelmo_ger.empenho WHERE codigo_empenho = 9902"));
    }
    // Reads one column of the pending order's advance. The query filters by order alone, so it
    // says something definite only while the order has a single advance. The column name is pasted
    // into the SQL.
    QVariant doAdiantamento(const char *coluna)
    {
        return session->value(QStringLiteral("SELECT %1 FROM kelmo_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = %2")
                                  .arg(QLatin1String(coluna)).arg(pendente));
    }
    // Follows the advance's link to its title. Without a link the null key becomes 0, so the query
    // looks for a title numbered 0.
    QVariant doTitulo(const char *coluna)
    {
        return session->value(QStringLiteral("SELECT %1 FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = %2")
                                  .arg(QLatin1String(coluna)).arg(doAdiantamento("sequencial_titulo_pagar").toLongLong()));
    }
    // The texts of the messages shown so far, for finding one that others may have followed and
    // for explaining a failure.
    QStringList mensagens() const
    {
        QStringList textos;
        for (const ui::ShownMessage &m : ui::dialogs().shown())
            textos << m.text;
        return textos;
    }

    // The pending order's detail window, opened from the calendar; `naPagina` runs on its advances page.
    void abrePendente()
    {
        TF_OrdemCompra *w = open();
        ASSERT_TRUE(locate(pendente));
        w->B_Altera->click();
    }
    // The three functions start empty, and calling an empty std::function throws, so a test has to
    // set the one for each window it causes to open.
    std::function<void(TF_OrdemCompraDetalhe *)> naPagina;
    std::function<void(TF_OrdemCompraAdiantamento *)> noEditor;
    std::function<void(TF_Titulo_Pagar_Detalhe *)> noTitulo;
    // An advance of the pending order written straight to the stand-in.
    void adiantamentoGravado(double valor)
    {
        // The arguments fill the markers in the order of their numbers, so valor comes last
        // although %4 stands early in the text. The number is written with a decimal point, which
        // SQL needs. The id is fixed: a second call needs the first row deleted. Payee type and
        // document are left out, and tests that need them add them by UPDATE.
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado,\n"
                                     "    data_pagamento, valor, tipo, favorecido, codigo_banco, agencia, conta_corrente, deduz_acerto_final,\n"
                                     "    sequencial_especie_titulo, codigo_empresa_local)\n"
                                     "VALUES (9900901, %1, SYSDATE, %4, 'FRETE', 'ZZ', %2, '1', '2', 1, %3, 1)")
                          .arg(pendente).arg(banco).arg(especie).arg(valor));
    }
    QString usuario;
    int previas = 0;
};

TEST_F(EditorAdiantamento, AdvanceGetsItsTitleWhichIsAlteredFromItAndAPaidTitleKeepsTheAdvance)
{
    // Runs when the include button opens the editor, and must end by closing it, here through the
    // save.
    noEditor = [this](TF_OrdemCompraAdiantamento *e) {
        // The editor's dataset is reached through a bound control, so the test works on the record
        // the user would be filling in.
        db::DataSet &a = *e->edtValor->dataSource()->dataSet();
        ASSERT_EQ(a.state(), db::DataSetState::Insert);
        EXPECT_TRUE(e->chkDeduzir->isChecked());
        EXPECT_EQ(e->lblEmpenho->text(), QStringLiteral("Empenho"));
        EXPECT_TRUE(e->edtLocal->isEnabled());               // the paying company is chosen on a new advance
        a.fieldByName(QStringLiteral("Tipo"))->setValue(QStringLiteral("COMPRA"));
        a.fieldByName(QStringLiteral("Valor"))->setValue(1750.5);
        a.fieldByName(QStringLiteral("Banco"))->setValue(banco);
        // Setting the field moves no focus, so the look-up that runs on leaving the bank is called
        // by hand.
        e->bancoExit();
        EXPECT_EQ(e->edtNomeBanco->text(), QStringLiteral("ZZ Banco Dois"));
        a.fieldByName(QStringLiteral("Agência"))->setValue(QStringLiteral("321"));
        a.fieldByName(QStringLiteral("Conta Corrente"))->setValue(QStringLiteral("5555"));
        e->cbxEspecie->setCurrentIndex(e->cbxEspecie->findData(especie));
        // findData gives -1 when the kind is not in the list, which would leave nothing selected
        // and make the later checks meaningless.
        ASSERT_GE(e->cbxEspecie->currentIndex(), 0);
        // The box starts checked, so one click clears it; the column is expected to hold 0
        // afterwards.
        e->chkDeduzir->click();                             // not deducted
        answer = ui::mrNo;                                   // no payee account registered
        e->B_Grava->click();
        // A save that is refused would leave the editor open.
        EXPECT_FALSE(e->isVisible());
    };
    // Tells the two openings apart: the first must be a new title, the second the one saved by the
    // first.
    int titulos = 0;
    noTitulo = [&](TF_Titulo_Pagar_Detalhe *t) {
        ++titulos;
        db::DataSet &q = *t->edtValor->dataSource()->dataSet();
        // Holds for both openings: a title reached from an advance offers no way to start another
        // one or to change its origin.
        EXPECT_FALSE(t->B_Novo->isVisible());
        EXPECT_FALSE(t->RG_Origem->isEnabled());
        if (titulos == 1) {
            ASSERT_EQ(q.state(), db::DataSetState::Insert);
            EXPECT_EQ(q.fieldByName(QStringLiteral("VALOR"))->asFloat(), 1750.5);
            EXPECT_TRUE(t->edtValor->isReadOnly());
            EXPECT_FALSE(t->edtFornecedor->isEnabled());
            EXPECT_FALSE(t->b_Fornecedor->isEnabled()) << "the supplier is the owner's, not another";
            EXPECT_EQ(q.fieldByName(QStringLiteral("ORIGEM"))->asString(), QStringLiteral("A"));
            EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->asInteger(), fornecedor);
            // Compared in upper case on both sides, so a difference in letter case between the
            // stored name and the session's does not matter.
            EXPECT_EQ(q.fieldByName(QStringLiteral("USUARIO_CRIACAO"))->asString().toUpper(), usuario.toUpper());
            t->B_Grava->click();
        } else {
            EXPECT_EQ(q.state(), db::DataSetState::Edit);    // an existing title is altered
            EXPECT_EQ(t->edtNumero->text(), QString::number(pendente));
            // Closing an altered title may ask about saving; No leaves it as the first opening
            // stored it.
            answer = ui::mrNo;
            t->closeForm();
        }
    };
    naPagina = [&](TF_OrdemCompraDetalhe *d) {
        ASSERT_TRUE(d->btnIncluiAdiantamento->isEnabled());
        // The editor has opened, saved and closed by the time this returns, so the advance can be
        // read right away.
        d->btnIncluiAdiantamento->click();
        EXPECT_EQ(doAdiantamento("valor").toDouble(), 1750.5);
        EXPECT_EQ(doAdiantamento("sequencial_especie_titulo").toLongLong(), especie);
        EXPECT_EQ(doAdiantamento("deduz_acerto_final").toInt(), 0);
        EXPECT_EQ(d->btnGeraTitulo->toolTip(), QStringLiteral("Gera Título"));

        d->btnGeraTitulo->click();
        // Stops here if the title window did not open, since the checks below all rest on a saved
        // title; the messages shown tell why.
        ASSERT_EQ(titulos, 1) << mensagens().join('\n').toStdString();
        EXPECT_FALSE(doAdiantamento("sequencial_titulo_pagar").isNull()) << mensagens().join('\n').toStdString();
        EXPECT_EQ(doTitulo("valor").toDouble(), 1750.5);
        EXPECT_EQ(doTitulo("origem").toString(), QStringLiteral("A"));
        EXPECT_EQ(doTitulo("numero_titulo").toString(), QString::number(pendente));
        EXPECT_EQ(doTitulo("codigo_fornecedor").toLongLong(), fornecedor);
        EXPECT_EQ(d->btnGeraTitulo->toolTip(), QStringLiteral("Modifica Título"));

        d->btnGeraTitulo->click();
        EXPECT_EQ(titulos, 2);

        // Paid straight in the table, as the payables side would leave it, while the detail window
        // stays open on the advance.
        session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET data_baixa = SYSDATE WHERE sequencial_titulo_pagar = %1")
                          .arg(doAdiantamento("sequencial_titulo_pagar").toLongLong()));
        // Yes to any confirmation, so that what keeps the advance is the paid title and not a No
        // from the test.
        answer = ui::mrYes;
        d->btnExcluiAdiantamento->click();
        // Only the beginning is compared, because the message goes on with the title's key on a
        // second line.
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Este adiantamento não pode ser excluído, pois está vinculado a um Título a Pagar Baixado(Liquidado)."))) << lastMessage().toStdString();
        EXPECT_FALSE(doAdiantamento("id_adiantamento_compra_gado").isNull());
    };
    abrePendente();
}

// The title button opens no title the buyer may not have: without the payables insert right, of
// a species not released to him, or a linked title he may not see.
TEST_F(EditorAdiantamento, TitleButtonOpensNoTitleTheBuyerMayNotHave)
{
    // The kind exists but gets no especie_titulo_usuario row, and that absence is what makes it
    // not released.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) "
                                 "VALUES (%1, 'ZZFE', 'ZZ fechada')").arg(especieFechada));
    struct Caso
    {
        const char *tag;
        // One statement, run after the advance is stored and before the windows open, that puts
        // the single obstacle in place.
        QString ajuste;                                     // applied to the stored advance
        QString mensagem;
    };
    // Each case closes a different door. The first takes the insert right from a user whose kind
    // is released, the second moves the advance to the unreleased kind, and the third links it to
    // a title that exists but that the user may not reach.
    const Caso casos[] = {
        {"no-insert-right", QStringLiteral("INSERT INTO kelmo.direito_usuario (usuario, no_insert, no_update, no_delete) "
                                           "VALUES (kelmo.usuario_sessao(), 1, 0, 0)"),
         QStringLiteral("Usuário sem permissão para esta operação!")},
        {"species-not-released", QStringLiteral("UPDATE kelmo_pec.adiantamento_compra_gado SET sequencial_especie_titulo = %1"
                                                " WHERE id_adiantamento_compra_gado = 9900901").arg(especieFechada),
         QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!")},
        {"linked-title-not-listed", QStringLiteral("UPDATE kelmo_pec.adiantamento_compra_gado SET sequencial_titulo_pagar = 9900902"
                                                   " WHERE id_adiantamento_compra_gado = 9900901"),
         QStringLiteral("Usuário não possui direitos para alterar este vencimento !")},
    };
    // The title of the third case: created by another user and of the unreleased kind. It is
    // inserted once, and its kind keeps it out of the count of titles made for the released one.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local,"
                                 " numero_titulo, codigo_indice, sequencial_especie_titulo, data_emissao, data_vencimento,"
                                 " data_vencimento_original, valor, usuario_criacao, situacao_aprovacao, origem, numero_titulo_banco)"
                                 " VALUES (9900902, 1, 1, 'ZZ', 1, %1, SYSDATE, SYSDATE, SYSDATE, 300, 'OUTRO', 'N', 'A', '.')")
                      .arg(especieFechada));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        adiantamentoGravado(300);
        session->exec(c.ajuste);
        // Read after the adjustment, because the third case sets the link itself; the other two
        // start from null.
        const QVariant tituloAntes = doAdiantamento("sequencial_titulo_pagar");
        bool abriu = false;
        noTitulo = [&](TF_Titulo_Pagar_Detalhe *t) {
            abriu = true;
            // If the window opens against expectation it is still closed, so the failure is
            // reported and the remaining cases run.
            t->closeForm();
        };
        naPagina = [&](TF_OrdemCompraDetalhe *d) { d->btnGeraTitulo->click(); };
        abrePendente();
        EXPECT_FALSE(abriu);
        // The messages of earlier cases may still be in the list, but the three texts differ, so
        // finding one still points to its own case.
        EXPECT_TRUE(mensagens().contains(c.mensagem)) << mensagens().join('\n').toStdString();
        EXPECT_EQ(doAdiantamento("sequencial_titulo_pagar"), tituloAntes) << "the advance keeps its link";
        EXPECT_EQ(session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.titulo_pagar WHERE sequencial_especie_titulo = %1")
                                     .arg(especie)).toInt(), 0);
        // The next case inserts the advance under the same id again, and the rights row of the
        // first case would refuse the later ones before their own obstacle was met.
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = %1").arg(pendente));
        session->exec(QStringLiteral("DELETE FROM kelmo.direito_usuario WHERE usuario = kelmo.usuario_sessao()"));
    }
}

// Opened by an order, the title window keeps the supplier it was given, edit and search alike,
// whatever origin the title carries: the look-up buttons follow their edits before the order's
// lock, which must take the search too.
TEST_F(EditorAdiantamento, TitleWindowOpenedByTheOrderLocksTheSupplierSearch)
{
    // The checks sit inside the window's function, so without this flag the test would pass if the
    // window never opened.
    bool abriu = false;
    noTitulo = [&](TF_Titulo_Pagar_Detalhe *t) {
        abriu = true;
        EXPECT_FALSE(t->edtFornecedor->isEnabled());
        EXPECT_FALSE(t->b_Fornecedor->isEnabled());
        answer = ui::mrNo;
        t->closeForm();
    };
    naPagina = [&](TF_OrdemCompraDetalhe *d) {
        // Called directly, with no advance stored, to hand over an origin other than the "A" an
        // advance gives. The lock has to come from the order opening the window and not from the
        // origin. It runs inside naPagina because it needs the open detail window.
        TF_OrdemCompraAdiantamento::geraTituloPagar(
            d, {{QStringLiteral("CODIGO_EMPRESA"), 1}, {QStringLiteral("CODIGO_FORNECEDOR"), fornecedor},
                {QStringLiteral("VALOR"), 10}, {QStringLiteral("ORIGEM"), QStringLiteral("P")},
                {QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), especie}});
    };
    abrePendente();
    EXPECT_TRUE(abriu) << mensagens().join('\n').toStdString();
}

// The title button tells what it will do for the advance the grid is on.
TEST_F(EditorAdiantamento, TitleButtonsHintFollowsTheCurrentAdvance)
{
    adiantamentoGravado(300);
    // Dated a day after the first advance, which puts it on the second row of the grid. Its link,
    // 9900904, has no title behind it: the hint looks at the link alone.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado,\n"
                                 "    data_pagamento, valor, tipo, favorecido, codigo_banco, agencia, conta_corrente, deduz_acerto_final,\n"
                                 "    sequencial_especie_titulo, codigo_empresa_local, sequencial_titulo_pagar)\n"
                                 "VALUES (9900903, %1, SYSDATE + 1, 500, 'FRETE', 'ZZ', %2, '1', '2', 1, %3, 1, 9900904)")
                      .arg(pendente).arg(banco).arg(especie));
    naPagina = [&](TF_OrdemCompraDetalhe *d) {
        db::Query *q = d->Adiantamento->Q_Adiantamento;
        ASSERT_EQ(q->recordCount(), 2);
        // Goes to the linked advance, to the free one and back, so the hint has to change in both
        // directions and not just be right on opening.
        for (const auto &[id, dica] : {std::pair{9900903, "Modifica Título"}, std::pair{9900901, "Gera Título"},
                                       std::pair{9900903, "Modifica Título"}}) {
            d->grdAdiantamentos->setCurrentIndex(d->grdAdiantamentos->model()->index(id == 9900901 ? 0 : 1, 0));
            // Makes sure the dataset moved along with the grid; otherwise the hint would be judged
            // against the wrong advance.
            ASSERT_EQ(q->fieldByName(QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO"))->asInteger(), id);
            EXPECT_EQ(d->btnGeraTitulo->toolTip(), QString::fromUtf8(dica)) << id;
        }
    };
    abrePendente();
}

TEST_F(EditorAdiantamento, ReceiptPrintsTwoCopiesWithTheAmountInWords)
{
    // An amount with cents, so the words have to name both parts: one thousand two hundred and
    // thirty-four reais and fifty centavos.
    adiantamentoGravado(1234.5);
    QString texto;
    naPagina = [&](TF_OrdemCompraDetalhe *d) {
        ASSERT_TRUE(d->btnImprimeRecibo->isEnabled());
        d->btnImprimeRecibo->click();
        EXPECT_EQ(previas, 1);
        // The preview opened by the button was closed by the handler, so the same receipt is built
        // again from the page's data and exported for reading.
        TF_RAdiantamentoRecibo recibo(*d->Adiantamento->Q_Adiantamento, *d->contexto().ordem);
        // The company parameter has to be set before the query opens, as the receipt prints from
        // what it returns.
        recibo.Q_Empresa.paramByName(QStringLiteral("empresa")).setValue(1);
        recibo.Q_Empresa.open();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("recibo.pdf"));
        report::exportPdf(recibo.relatorio, pdf);
        // Read while the temporary folder exists; it is deleted with its file when this function
        // ends.
        texto = reporttest::pdfTextFolded(pdf);
    };
    abrePendente();
    // The two copies share one file. Each has its own heading once, the amount in words once and
    // the figure twice, which gives the counts 1, 1, 2 and 4.
    EXPECT_EQ(texto.count(QStringLiteral("1ª Via")), 1) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("2ª Via")), 1);
    EXPECT_EQ(texto.count(QStringLiteral("(MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS)")), 2) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("1.234,50")), 4) << "header and text of each copy";
    EXPECT_EQ(texto.count(QStringLiteral("adiantamento para compras futuras")), 2);
}

TEST_F(EditorAdiantamento, IcmsTypeProposesTheOrdersIcmsAndThePayeeComesFromTheSuppliersBankData)
{
    // The parameter belongs to company 1 and not to the fixture's own rows, so it is handed to
    // keep before being overwritten.
    keep("kelmo_pec.parametros", "empenho_adiantamento_icms");
    session->exec(QStringLiteral("INSERT INTO kelmo_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) "
                                 "VALUES (9902, 'ZZ ICMS a recolher', 1, 1)"));
    session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET empenho_adiantamento_icms = 9902 WHERE codigo_empresa = 1"));
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET valor_icms = 321.5 WHERE id_ordem_compra_gado = %1").arg(pendente));
    // Account type 2 differs from the 1 proposed on a new advance, so finding 2 later shows that
    // it came from the supplier.
    session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET codigo_banco = %1, codigo_agencia = '77', digito_agencia = '1', "
                                 "conta_corrente_fornecedor = '888', digito_conta_corrente = '2', tipo_conta = 2, cgc = '12345678000199' "
                                 "WHERE codigo_fornecedor = %2").arg(banco).arg(fornecedor));
    bool viu = false;
    noEditor = [&](TF_OrdemCompraAdiantamento *e) {
        viu = true;
        db::DataSet &a = *e->edtValor->dataSource()->dataSet();
        // The payee is filled in before the type, to show that leaving the type proposes value and
        // commitment without replacing a name already there.
        a.fieldByName(QStringLiteral("Favorecido"))->setValue(QStringLiteral("JA ESCOLHIDO"));
        a.fieldByName(QStringLiteral("Tipo"))->setValue(QStringLiteral("ICMS COMPRA"));
        // Called by hand because setting the type moves no focus. It brings the order's 321.5 and
        // the commitment 9902 from the company's parameters.
        e->onTipoExit();
        EXPECT_EQ(a.fieldByName(QStringLiteral("Valor"))->asFloat(), 321.5);
        EXPECT_EQ(a.fieldByName(QStringLiteral("CODIGO_EMPENHO"))->asInteger(), 9902);
        EXPECT_EQ(e->edtDescricaoEmpenho->text(), QStringLiteral("ZZ ICMS a recolher"));
        EXPECT_EQ(a.fieldByName(QStringLiteral("Favorecido"))->asString(), QStringLiteral("JA ESCOLHIDO")) << "a payee typed stays";

        e->aplicaConta(1);                                   // the owner has no account: the supplier's data is the first row
        // Picking an account does replace the typed payee, unlike the proposal made by the type.
        EXPECT_EQ(a.fieldByName(QStringLiteral("Favorecido"))->asString(), QStringLiteral("ZZ FORNECEDOR DO DONO"));
        EXPECT_EQ(a.fieldByName(QStringLiteral("Banco"))->asInteger(), banco);
        EXPECT_EQ(e->edtNomeBanco->text(), QStringLiteral("ZZ Banco Dois"));
        EXPECT_EQ(a.fieldByName(QStringLiteral("Agência"))->asString(), QStringLiteral("77"));
        EXPECT_EQ(a.fieldByName(QStringLiteral("Conta Corrente"))->asString(), QStringLiteral("888"));
        EXPECT_EQ(a.fieldByName(QStringLiteral("TIPO_CONTA"))->asInteger(), 2);
        EXPECT_EQ(a.fieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"))->asString(), QStringLiteral("J"));
        EXPECT_EQ(e->lblDocumento->text(), QStringLiteral("CNPJ"));
        answer = ui::mrNo;
        e->closeForm();
    };
    naPagina = [&](TF_OrdemCompraDetalhe *d) { d->btnIncluiAdiantamento->click(); };
    abrePendente();
    EXPECT_TRUE(viu);
    // The editor had a filled-in advance when it was closed; answering No must leave no row.
    EXPECT_EQ(linhasDoPendente("kelmo_pec.adiantamento_compra_gado"), 0) << "closing without saving keeps nothing";
}

// A payee picked from the owner's accounts shows the owner's document under the mask of the
// owner entity's own type, whatever payee type the account carries.
TEST_F(EditorAdiantamento, PickedAccountShowsTheOwnersDocumentUnderTheMaskOfTheOwnersType)
{
    // The account's payee type is set against the owner's own type on purpose, so a mask taken
    // from the account would show the wrong punctuation in both cases.
    struct Caso
    {
        const char *tag;
        qint64 dono;
        const char *tipoConta;                              // the account's payee type
        QString mostrado;
    };
    const Caso casos[] = {
        {"individual-owner-cpf-under-cpf-mask", 3001, "J", QStringLiteral("529.982.247-25")},
        {"company-owner-cnpj-under-cnpj-mask", 3002, "F", QStringLiteral("11.444.777/0001-61")},
    };
    // The account ids follow the owner: 9900900 + 3001 - 3000 gives 9900901, and owner 3002 gives
    // 9900902. Being on the test's bank, the rows are removed by limpa.
    for (const Caso &c : casos)
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.conta_corrente_entidade (id_conta_corrente_entidade, codigo_banco, id_entidade,"
                                     " conta, agencia, nome, ativa, tipo, tipo_pessoa_favorecido, tipo_conta)"
                                     " VALUES (%1, %2, %3, '4444', '55', 'ZZ CONTA', 1, 'COMPRA', '%4', 1)")
                          .arg(9900900 + c.dono - 3000).arg(banco).arg(c.dono).arg(QLatin1String(c.tipoConta)));
    int vistos = 0;
    noEditor = [&](TF_OrdemCompraAdiantamento *e) {
        db::DataSet &a = *e->edtValor->dataSource()->dataSet();
        for (const Caso &c : casos) {
            // The owner is changed in the calendar's order table, unposted, so one open editor can
            // try both owners: the next pick lists the accounts of whoever stands there.
            F_OrdemCompra->MainTable.fieldByName(QStringLiteral("ID_ENTIDADE_PROPRIETARIO"))->setValue(c.dono);
            e->aplicaConta(1);
            // The advance keeps the account's payee type even though the document on screen
            // follows the owner's.
            EXPECT_EQ(a.fieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"))->asString(), QLatin1String(c.tipoConta)) << c.tag;
            EXPECT_EQ(e->edtCnpjCpf->text(), c.mostrado) << c.tag;
            ++vistos;
        }
        answer = ui::mrNo;
        e->closeForm();
    };
    naPagina = [&](TF_OrdemCompraDetalhe *d) { d->btnIncluiAdiantamento->click(); };
    abrePendente();
    // Both owners must have been tried; an editor that never opened would leave this at 0.
    EXPECT_EQ(vistos, 2);
}

// The payee's document is typed over the mask of the payee type and stored as its digits only
// (the column holds fourteen characters: a punctuated CNPJ would not fit).
TEST_F(EditorAdiantamento, PayeeDocumentShowsItsMaskAndIsStoredAsDigits)
{
    // The stored advance has no payee type or document, so the update below gives it a CNPJ for
    // the editor to show on opening.
    adiantamentoGravado(100);
    session->exec(QStringLiteral("UPDATE kelmo_pec.adiantamento_compra_gado SET tipo_pessoa_favorecido = 'J',"
                                 " cnpj_cpf_favorecido = '33444555000166' WHERE id_adiantamento_compra_gado = 9900901"));
    struct Caso
    {
        const char *tag;
        const char *tipo;
        QString digitado, mostrado, guardado;                // "NULL" for none
    };
    // The order matters. Each case types over what the one before left, and the last must be the
    // CPF, since the label and the value saved at the end are checked against it.
    const Caso casos[] = {
        {"cleared-is-null", "J", QString(), QString(), QStringLiteral("NULL")},  // the mask's separators stay on screen
        {"cnpj-typed-with-its-punctuation", "J", QStringLiteral("33.444.555/0001-66"), QStringLiteral("33.444.555/0001-66"),
         QStringLiteral("33444555000166")},
        {"cpf-typed-bare", "F", QStringLiteral("12345678901"), QStringLiteral("123.456.789-01"), QStringLiteral("12345678901")},
    };
    bool viu = false;
    noEditor = [&](TF_OrdemCompraAdiantamento *e) {
        viu = true;
        db::DataSet &a = *e->edtValor->dataSource()->dataSet();
        db::Field *documento = a.fieldByName(QStringLiteral("CNPJ_CPF_FAVORECIDO"));
        EXPECT_EQ(e->edtCnpjCpf->text(), QStringLiteral("33.444.555/0001-66"));
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.tag);
            a.fieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"))->setValue(QLatin1String(c.tipo));
            // Setting the type field alone is not relied on to change the mask, so the adjustment
            // is called before typing; otherwise a CPF would go into the CNPJ's places.
            e->AjustaMascaraDocumento();
            e->edtCnpjCpf->setFocus();
            // Select all and Delete empty the edit whatever it held. With nothing to type, as in
            // the first case, this is the whole change.
            e->edtCnpjCpf->selectAll();
            QTest::keyClick(e->edtCnpjCpf, Qt::Key_Delete);
            QTest::keyClicks(e->edtCnpjCpf, c.digitado);
            // Sends the typed text to the field without the edit losing focus, so the field can be
            // read two lines down.
            e->edtCnpjCpf->commitEdit();
            if (!c.mostrado.isEmpty())
                EXPECT_EQ(e->edtCnpjCpf->text(), c.mostrado);
            // The field gets the digits alone: "33.444.555/0001-66" on screen becomes
            // 33444555000166, and an edit left empty becomes null rather than an empty text.
            EXPECT_EQ(documento->isNull() ? QStringLiteral("NULL") : documento->asString(), c.guardado);
        }
        EXPECT_EQ(e->lblDocumento->text(), QStringLiteral("CPF"));
        answer = ui::mrNo;
        e->B_Grava->click();
        // A save refused by a check would leave the editor open; the messages tell which one it
        // was.
        EXPECT_FALSE(e->isVisible()) << mensagens().join('\n').toStdString();
    };
    naPagina = [&](TF_OrdemCompraDetalhe *d) { d->btnAlteraAdiantamento->click(); };
    abrePendente();
    EXPECT_TRUE(viu);
    // Read from the table after the windows have closed, so the digits are shown to survive the
    // save and not just to sit in the field.
    EXPECT_EQ(doAdiantamento("cnpj_cpf_favorecido").toString(), QStringLiteral("12345678901"));
}

} // namespace

// A plain test with no fixture, as the function works on two texts and needs neither the database
// nor a window.
TEST(FichaAdiantamento, DocumentTakesTheDigitsIntoItsMask)
{
    struct Caso
    {
        const char *tag;
        QString texto, mascara, esperado;
    };
    // Digits fall into the mask's places in order, so 12345678901 gives 123.456.789-01.
    // Punctuation already in the text is not doubled, what follows the first semicolon of the mask
    // is not printed, and with an empty mask the text comes back unchanged.
    const Caso casos[] = {
        {"cnpj", QStringLiteral("33444555000166"), QStringLiteral("99.999.999/9999-99"), QStringLiteral("33.444.555/0001-66")},
        {"cpf-already-punctuated", QStringLiteral("123.456.789-01"), QStringLiteral("999.999.999-99"), QStringLiteral("123.456.789-01")},
        {"mask-with-its-save-and-blank-parts", QStringLiteral("12345678901"), QStringLiteral("999.999.999-99;0;_"),
         QStringLiteral("123.456.789-01")},
        {"no-mask-as-it-stands", QStringLiteral("ABC-1"), QString(), QStringLiteral("ABC-1")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TF_RAdiantamentoOrdemCompra::mascara(c.texto, c.mascara), c.esperado) << c.tag;
}

// The slip of a stored advance: the order, its payment and the payee's account, the document masked.
TEST_F(EditorAdiantamento, SlipOfAStoredAdvancePrintsItsPaymentAndPayee)
{
    adiantamentoGravado(987.65);
    // Account type 1 is what the slip prints as "Conta Corrente", and the fourteen digits must
    // come out with their punctuation.
    session->exec(QStringLiteral("UPDATE kelmo_pec.adiantamento_compra_gado SET tipo_conta = 1, tipo_pessoa_favorecido = 'J',"
                                 " cnpj_cpf_favorecido = '33444555000166' WHERE id_adiantamento_compra_gado = 9900901"));
    QString texto;
    // Starts false, so it turns true only if an editor on a new advance did open and had its print
    // button disabled.
    bool novoSemFicha = false;
    noEditor = [&](TF_OrdemCompraAdiantamento *e) {
        db::DataSet &a = *e->edtValor->dataSource()->dataSet();
        // The same function serves both openings: the stored advance comes in Edit and goes on
        // below, the new one comes in Insert and ends here.
        if (a.state() == db::DataSetState::Insert) {
            novoSemFicha = !e->B_Imprimir->isEnabled();
            answer = ui::mrNo;
            e->closeForm();
            return;
        }
        ASSERT_TRUE(e->B_Imprimir->isEnabled());
        e->B_Imprimir->click();
        EXPECT_EQ(previas, 1);
        // Printing must not leave the user with a record that can no longer be changed.
        EXPECT_EQ(a.state(), db::DataSetState::Edit) << "the advance is back in edit mode";
        // Built from the editor's own data for the slip, after the preview from the button was
        // closed by the handler.
        TF_RAdiantamentoOrdemCompra ficha(e->ficha());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("ficha.pdf"));
        report::exportPdf(ficha.relatorio, pdf);
        texto = reporttest::pdfTextFolded(pdf);
        answer = ui::mrNo;
        e->closeForm();
    };
    naPagina = [&](TF_OrdemCompraDetalhe *d) {
        // The stored advance is opened first and closed unsaved, then a new one; each click
        // returns when its editor has closed.
        d->btnAlteraAdiantamento->click();
        d->btnIncluiAdiantamento->click();
    };
    abrePendente();
    EXPECT_TRUE(novoSemFicha) << "a new advance has no slip yet";
    // "Tipo:" appears on the slip for two things, the advance's type (FRETE) and the account's
    // type, so both are looked for with their values.
    for (const QString &esperado : {QStringLiteral("Adiantamento Ordem Compra Matéria-Prima"),
                                    QStringLiteral("Adiantamento da Ordem de Compra: ") + QString::number(pendente),
                                    QStringLiteral("Tipo: FRETE"), QStringLiteral("Tipo: Conta Corrente"),
                                    QStringLiteral("CNPJ/CPF: 33.444.555/0001-66"), QStringLiteral("KELMO - Sistemas Corporativos")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
}
