// The payables list's statement on the stand-in: sales orders reached through entry notes and
// their search fields, the payment, exchange and payee-account columns, the grid with its PagFor
// boxes and keys, the printed list and the cheque request.
#include "TituloPagarFixture.h"

#include "forms/reports/TF_Preview.h"
#include "payables/list/ColunaPagFor.h"
#include "payables/list/ListagemTitulosPagar.h"
#include "platform/report/ReportOutput.h"
#include "support/PdfText.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

// Fixture for the statement tests. SetUp gives each test three titles, one per status, and a test
// then adds the notes, payments, accounts or contracts it is about before it calls showList().
// From there the usual path is to tick the status boxes, run B_PesquisaClick and compare either
// the listed keys, through chaves(), or single fields, through coluna(). The list reads the
// database when it searches, so rows inserted after a search show up only after the next one.
class ListaTitulosConsultaTest : public TituloPagarTest
{
protected:
    // A skip raised in the base SetUp ends just that function, so IsSkipped() has to be asked
    // here; without it the inserts below would run in a test that is already skipped.
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        if (IsSkipped())
            return;
        // The fourth argument is the due date in days from today, the fifth the value. The offsets
        // -5, -3 and 5 also fix the due date order the list starts with: 990002, 990003, 990001.
        addTitulo(990001, "C-1", 99501, 5, 100);                                   // open, not yet due
        addTitulo(990002, "C-2", 99502, -5, 200);                                  // open, overdue
        addTitulo(990003, "C-3", 99501, -3, 300, 99901, 1, QString(), "-1");       // settled
    }
    // Deletes by key range and not by a record of what was inserted, so a test may fill just the
    // tables it needs. Rows added by a new test need keys from 99800 up, at most 99999 for
    // contracts and bank movements, and 997 or 998 for banks; rows with other keys would stay
    // behind. Movements go before accounts, accounts before agencies and agencies before banks, so
    // that along this chain no row is left naming a deleted one.
    void cleanUp() override
    {
        TituloPagarTest::cleanUp();
        session->exec(QStringLiteral("DELETE FROM kelmo_ven.ordem_venda WHERE id_ordem_venda >= 99800"));
        session->exec(QStringLiteral("DELETE FROM kelmo_ven.invoice WHERE id_invoice >= 99800"));
        session->exec(QStringLiteral("DELETE FROM kelmo_mat.nota_entrada_invoice WHERE sequencial_nota_entrada >= 99800"));
        session->exec(QStringLiteral("DELETE FROM kelmo_mat.vencimentos_nota WHERE id_vencimentos_nota >= 99800"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.contrato_cambio WHERE id_contrato_cambio BETWEEN 99800 AND 99999"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.movimento_bancario WHERE id_movimento_bancario BETWEEN 99800 AND 99999"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.conta_corrente WHERE sequencial_conta_corrente >= 99800"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.agencia WHERE codigo_agencia >= 99800"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.banco WHERE codigo_banco IN (997, 998)"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.conta_corrente_entidade WHERE id_conta_corrente_entidade >= 99800"));
    }
    // Moves the list's own query to the title and reads one field of that row, so the current
    // record changes with each call. A title that is not listed gives a text naming the key: it
    // shows up in the failure message, and as it is not null it also fails a check that the field
    // is null.
    QVariant coluna(int chave, const char *campo)
    {
        db::Query &q = list->Q_TituloPagar;
        if (!q.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave))
            return QStringLiteral("<no row %1>").arg(chave);
        return q.fieldByName(QString::fromLatin1(campo))->value();
    }
    // Searches as a user would: field, operator, text, button. The field must come first, because
    // the operators on offer depend on it (nine for a text field, six for Valor), and
    // onCampoChange has to run before one of them can be picked.
    void pesquisa(int campo, const QString &operador, const QString &texto)
    {
        list->cbxCampo->setCurrentIndex(campo);
        list->onCampoChange();
        list->cbxOperador->setCurrentText(operador);
        list->Word_Search->setText(texto);
        ui::guarded([&] { list->B_PesquisaClick(); });
    }
    // Reads the marked titles from the table and not from the list, so it shows what was really
    // stored. The lower bound keeps rows that are not the tests' own out of the answer.
    QList<int> pedidos()
    {
        const QString lista = session->value(QStringLiteral(
            "SELECT GROUP_CONCAT(sequencial_titulo_pagar ORDER BY 1) FROM kelmo_fin.titulo_pagar"
            " WHERE pedido_cheque = 1 AND sequencial_titulo_pagar >= 990000")).toString();
        // With no marked title GROUP_CONCAT gives null, which becomes an empty string.
        // SkipEmptyParts turns that into an empty list; without it the single empty part would be
        // read as key 0.
        QList<int> out;
        for (const QString &k : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
            out << k.toInt();
        return out;
    }
};

TEST_F(ListaTitulosConsultaTest, SalesOrdersComeFromTheEntryNoteOrItsDueDatesAndAreSearchable)
{
    // The chain runs from note to invoice to order. Note 99801 has both invoices and so both
    // orders, note 99802 just the second. Both open titles get note 99801 as their own.
    session->exec(QStringLiteral("INSERT INTO kelmo_ven.ordem_venda (id_ordem_venda, numero_referencia_frigorifico, numero_referencia_cliente)"
                                 " VALUES (99801, 'FRG-1', 'CLI-A'), (99802, 'FRG-2', 'CLI-B')"));
    session->exec(QStringLiteral("INSERT INTO kelmo_ven.invoice (id_invoice, id_ordem_venda) VALUES (99801, 99801), (99802, 99802)"));
    session->exec(QStringLiteral("INSERT INTO kelmo_mat.nota_entrada_invoice (sequencial_nota_entrada, id_invoice)"
                                 " VALUES (99801, 99801), (99801, 99802), (99802, 99802)"));
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET sequencial_nota_entrada = 99801"
                                 " WHERE sequencial_titulo_pagar IN (990001, 990002)"));
    // the title's due dates name another note: its own note no longer counts
    session->exec(QStringLiteral("INSERT INTO kelmo_mat.vencimentos_nota (id_vencimentos_nota, sequencial_nota_entrada, sequencial_titulo_pagar)"
                                 " VALUES (99801, 99802, 990002)"));
    showList();
    status(true, true, true);
    ui::guarded([&] { list->B_PesquisaClick(); });
    // Title 990001 has no due date row, so its own note counts and both orders are joined by a
    // comma. Title 990002 goes through note 99802 and shows one order. Title 990003 has no note at
    // all, and its column is null, not empty text.
    EXPECT_EQ(coluna(990001, "NUMERO_ORDEM_VENDA").toString(), QStringLiteral("99801,99802"));
    EXPECT_EQ(coluna(990001, "NUMERO_REFERENCIA_CLIENTE").toString(), QStringLiteral("CLI-A,CLI-B"));
    EXPECT_EQ(coluna(990002, "NUMERO_ORDEM_VENDA").toString(), QStringLiteral("99802"));
    EXPECT_EQ(coluna(990002, "NUMERO_REFERENCIA_FRIGORIFICO").toString(), QStringLiteral("FRG-2"));
    EXPECT_TRUE(coluna(990003, "NUMERO_ORDEM_VENDA").isNull());

    struct Caso { const char *tag; int campo; const char *operador; const char *texto; QList<int> esperado; };
    // The conditions work on the joined text, not on each order. "=" with 99802 misses 990001,
    // whose text is "99801,99802", while "Finalizado" with CLI-B finds both titles, as
    // "CLI-A,CLI-B" ends that way too. "<>" leaves out 990003: its text is null, and in SQL a
    // comparison with null is not true.
    const Caso casos[] = {
        {"order-equal-whole-list", 11, "=", "99802", {990002}},
        {"plant-ref-contains-upper-cased", 12, "Contendo", "frg-2", {990001, 990002}},
        {"customer-ref-starts", 13, "Iniciado", "CLI-A", {990001}},
        {"customer-ref-ends", 13, "Finalizado", "CLI-B", {990001, 990002}},
        {"order-differs", 11, "<>", "99802", {990001}},
    };
    // The cases pick fields by position in the box. The count and one caption are checked first,
    // so that a moved or added item fails here and not as a puzzling wrong result below.
    ASSERT_EQ(list->cbxCampo->count(), 14);
    EXPECT_EQ(list->cbxCampo->itemText(12), QStringLiteral("No. Referência Frigorifico"));
    for (const Caso &c : casos) {
        pesquisa(c.campo, QString::fromUtf8(c.operador), QString::fromUtf8(c.texto));
        EXPECT_EQ(ordenadas(chaves()), c.esperado) << c.tag;
    }
    // The six comparisons plus Iniciado, Finalizado and Contendo. The box still holds what the
    // last case filled in, field 11, so the order number is treated as text.
    EXPECT_EQ(list->cbxOperador->count(), 9) << "text fields offer the pattern operators";
}

// The other search items on the stand-in, each with an operator of its kind: texts upper-cased
// with their patterns, dates typed as the user types them.
TEST_F(ListaTitulosConsultaTest, EverySearchItemFindsItsTitlesWithItsOperator)
{
    // Only the settled title gets a bank number, so the search for 77 can bring just that one.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET numero_titulo_banco = 'BCO-77' WHERE sequencial_titulo_pagar = 990003"));
    const QDate dia = QDate::fromString(hoje, Qt::ISODate);
    // Gives a day relative to today in the form typed into the search box, so that the cases hold
    // on whatever day the test runs.
    const auto data = [&](int dias) { return dia.addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); };
    showList();
    status(true, true, true);
    struct Caso { const char *tag; int campo; const char *operador; QString texto; QList<int> esperado; };
    // Each expected list follows from the fixture's titles. For example, due before today takes
    // the offsets -5 and -3 and leaves out 5, and "tdp" finds all three because it is upper-cased
    // to the species code TDP before the comparison.
    const Caso casos[] = {
        {"number-ends", 0, "Finalizado", QStringLiteral("-2"), {990002}},
        {"species-equal-upper-cased", 2, "=", QStringLiteral("tdp"), {990001, 990002, 990003}},
        {"bank-number-contains", 3, "Contendo", QStringLiteral("77"), {990003}},
        {"trade-name-contains", 5, "Contendo", QStringLiteral("ouro"), {990002}},
        {"issue-date-equal", 6, "=", data(-10), {990001, 990002, 990003}},
        {"due-date-before", 7, "<", data(0), {990002, 990003}},
        {"settlement-date-equal", 8, "=", data(-1), {990003}},
        {"supplier-code-differs", 10, "<>", QStringLiteral("99502"), {990001, 990003}},
    };
    for (const Caso &c : casos) {
        pesquisa(c.campo, QString::fromUtf8(c.operador), c.texto);
        // A search text that is refused leaves the former list on show, which could happen to
        // match the keys expected next. The errors are therefore looked at ahead of the keys.
        EXPECT_TRUE(errors.isEmpty()) << c.tag << ": " << errors.join('\n').toStdString();
        EXPECT_EQ(ordenadas(chaves()), c.esperado) << c.tag;
    }
}

TEST_F(ListaTitulosConsultaTest, PaymentExchangeAndPayeeAccountColumns)
{
    // Two complete chains of bank, agency and account: 997, 99801, 1111-1 and 998, 99802, 2222-2.
    // Movements 99801 and 99803 are on the first account, 99802 on the second.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.banco (codigo_banco, nome) VALUES (997, 'BANCO TESTE A'), (998, 'BANCO TESTE B')"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.agencia (codigo_agencia, codigo_banco, nome) VALUES (99801, 997, 'AG A'), (99802, 998, 'AG B')"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.conta_corrente (sequencial_conta_corrente, codigo_agencia, numero_conta)"
                                 " VALUES (99801, 99801, '1111-1'), (99802, 99802, '2222-2')"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.movimento_bancario (id_movimento_bancario, sequencial_conta_corrente, especie, documento)"
                                 " VALUES (99801, 99801, 'CH', '500'), (99802, 99802, 'TED', '77'), (99803, 99801, 'CH', '501')"));
    // Title 990001 is paid from both accounts and 990002 from one, which gives the "several" and
    // the "one" cases below. Title 990003 gets no payment row although it is settled.
    addPagamento(99801, 990001, 40);
    addPagamento(99802, 990001, 30);
    addPagamento(99803, 990002, 50);
    // Payments and movements were given the same keys, so one statement joins each payment to its
    // movement.
    session->exec(QStringLiteral("UPDATE kelmo_fin.pagamento_titulo SET id_movimento_bancario = id_pagamento_titulo WHERE id_pagamento_titulo >= 99800"));
    // a dollar title of an exchange contract, paid to a registered account of another supplier
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET codigo_indice = 2, origem = 'T', id_conta_corrente_entidade = 99801"
                                 " WHERE sequencial_titulo_pagar = 990003"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.contrato_cambio (id_contrato_cambio, sequencial_titulo_pagar, valor_cambio) VALUES (99801, 990003, 5.25)"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.conta_corrente_entidade (id_conta_corrente_entidade, codigo_banco, agencia, digito_agencia,"
                                 " conta, digito_conta, id_entidade_favorecido) VALUES (99801, 998, '0123', '4', '5566', '7', 99801)"));
    // The account's holder is entity 99801. Linking that entity to supplier 99502, while the title
    // belongs to 99501, shows that the payee columns follow the account and not the title's
    // supplier.
    session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET id_entidade = 99801 WHERE codigo_fornecedor = 99502"));
    showList();
    status(true, true, true);
    ui::guarded([&] { list->B_PesquisaClick(); });

    struct Caso { const char *tag; int chave; const char *campo; QVariant esperado; };
    // Where a title's payments differ, the column shows a word in place of a value: DIVERSOS for
    // bank and document, DIVERSAS for agency and account. Title 990002 shows its document with the
    // species in front, "(CH) 501". The dollar title of 300 is listed at its contract's rate, 300
    // * 5.25 = 1575, while a national title keeps its 100.
    const Caso casos[] = {
        {"several-banks", 990001, "CODIGO_BANCO_PAGAMENTO", QStringLiteral("DIVERSOS")},
        {"several-agencies", 990001, "CODIGO_AGENCIA_PAGAMENTO", QStringLiteral("DIVERSAS")},
        {"several-accounts", 990001, "NUMERO_CONTA_PAGAMENTO", QStringLiteral("DIVERSAS")},
        {"several-documents", 990001, "DOCUMENTO_PAGAMENTO", QStringLiteral("DIVERSOS")},
        {"one-bank", 990002, "CODIGO_BANCO_PAGAMENTO", QStringLiteral("997")},
        {"one-agency", 990002, "CODIGO_AGENCIA_PAGAMENTO", QStringLiteral("99801")},
        {"one-account", 990002, "NUMERO_CONTA_PAGAMENTO", QStringLiteral("1111-1")},
        {"one-document-with-species", 990002, "DOCUMENTO_PAGAMENTO", QStringLiteral("(CH) 501")},
        {"no-payment-is-zero", 990003, "CODIGO_BANCO_PAGAMENTO", QStringLiteral("0")},
        {"contracts-counted", 990003, "CONTRATO_CAMBIO", 1},
        {"no-contract", 990001, "CONTRATO_CAMBIO", 0},
        {"contract-rate", 990003, "VALOR_CAMBIO", 5.25},
        {"foreign-value-at-contract-rate", 990003, "VALOR_TITULO", 300 * 5.25},
        {"national-value-as-is", 990001, "VALOR_TITULO", 100.0},
        {"payee-tax-number-from-supplier", 990003, "CGC_FAVORECIDO", QStringLiteral("55666777000188")},
        {"payee-bank-code-and-name", 990003, "BANCO_FAV", QStringLiteral("998-BANCO TESTE B")},
        {"payee-agency-with-digit", 990003, "CODIGO_AGENCIA_FAV", QStringLiteral("0123-4")},
        {"payee-account-with-digit", 990003, "CONTA_CORRENTE_FAV", QStringLiteral("5566-7")},
        {"payee-person-type-from-supplier", 990003, "TIPO_PESSOA_FAVORECIDO_CCE", QStringLiteral("J")},
        {"status-echoed", 990001, "P_ABERTO", QStringLiteral("S")},
        {"company-echoed", 990001, "P_EMPRESA", 0},
    };
    for (const Caso &c : casos) {
        const QVariant v = coluna(c.chave, c.campo);
        // The type of the expected value chooses the comparison: texts are compared as text, and
        // integers and decimals both as double, so the type a count or an amount arrives in does
        // not matter.
        if (c.esperado.typeId() == QMetaType::QString)
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.tag;
        else
            EXPECT_DOUBLE_EQ(v.toDouble(), c.esperado.toDouble()) << c.tag;
    }
    const QString cotacao = coluna(990003, "COTACAO_DIA").toString();
    const QString dia = QDate::fromString(hoje, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
    // The day's rate is not known to the test, so the expected text is built from the row's own
    // COTACAO_HOJE, with three decimals. QString::number writes a point, which has to become the
    // comma the column shows.
    const QString valor = QString::number(coluna(990003, "COTACAO_HOJE").toDouble(), 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(cotacao, dia + QStringLiteral(" - ") + valor);
}

TEST_F(ListaTitulosConsultaTest, GridColumnsPagForBoxesAndKeys)
{
    // An item whose retorno is null is one the bank has not answered yet; this is what ticks the
    // PagFor box of 990001.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, sequencial_titulo_pagar, retorno)"
                                 " VALUES (99901, 990001, NULL)"));
    showList();
    // Field and caption of each column in grid order. Position matters beyond looks, as the code
    // below reaches PagFor as column 10.
    const char *const esperadas[][2] = {
        {"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_PAGAR", "Chave"}, {"CODIGO_ESPECIE", "Espécie"},
        {"NUMERO_TITULO", "Número"}, {"CODIGO_FORNECEDOR", "Fornecedor"}, {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido"},
        {"DATA_VENCIMENTO", "Vencimento"}, {"CIFRA", "Moeda"}, {"VALOR", "Valor"}, {"SITUACAO", "Situação"},
        {"RETORNO", "PagFor"}, {"VALOR_ATUALIZADO", "Valor Atualizado"}, {"VALOR_PAGO", "Valor Pago"},
        {"NUMERO_TITULO_BANCO", "Nº Título Banco"}, {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original"},
        {"DATA_BAIXA", "Liquidação"}, {"CODIGO_TIPO_BAIXA", "Tipo Baixa"},
        {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento"}, {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento"},
        {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento"}, {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento"},
        {"DOCUMENTO_PAGAMENTO", "Documento Pagamento"}, {"NUMERO_ORDEM_VENDA", "No. Ordem Venda"},
        {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico"}, {"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente"},
    };
    const QList<widgets::GridColumn> &cols = list->grdTitulos->columns();
    // Stops the test on a different count, because the loop indexes both lists with the same
    // number.
    ASSERT_EQ(cols.size(), int(std::size(esperadas)));
    for (int i = 0; i < cols.size(); ++i) {
        EXPECT_EQ(cols.at(i).fieldName, QString::fromLatin1(esperadas[i][0])) << i;
        EXPECT_EQ(cols.at(i).caption, QString::fromUtf8(esperadas[i][1])) << i;
        // A column whose field the query does not deliver would be found by this check even though
        // its name and caption are right.
        EXPECT_NE(list->Q_TituloPagar.findField(cols.at(i).fieldName), nullptr) << esperadas[i][0];
    }

    // the ticked box for a title waiting for the bank's return, the empty one otherwise
    auto *delegate = qobject_cast<ColunaPagFor *>(list->grdTitulos->itemDelegateForColumn(10));
    ASSERT_NE(delegate, nullptr);
    // Paints one PagFor cell into a white 40 by 18 image without showing the grid, so single
    // pixels can be read. The record number counts from 1 and the model's rows from 0, hence the
    // subtraction. The title must be listed at that moment, as its row is taken from the query.
    auto celula = [&](int chave) {
        EXPECT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave));
        QImage img(40, 18, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 40, 18);
        delegate->paint(&p, option, list->grdTitulos->model()->index(list->Q_TituloPagar.recNo() - 1, 10));
        return img;
    };
    const QPoint frame(14, 2);                              // the box's corner: 14 right and 2 down from the cell's
    const QPoint tick = frame + QPoint(5, 9);
    // The point (19, 11) lies on the tick and must be dark, and the corner (14, 2) is the mid-grey
    // frame. In the empty box of 990002 the first point stays pure white, 255.
    EXPECT_LT(qGray(celula(990001).pixel(tick)), 80);
    EXPECT_EQ(qGray(celula(990001).pixel(frame)), 128);
    // Title 990002 is overdue, so it is not in the list that showList() starts with, open titles
    // not yet due; it has to be searched for before its cell can be painted.
    status(true, true, true);
    ui::guarded([&] { list->B_PesquisaClick(); });
    EXPECT_EQ(qGray(celula(990002).pixel(tick)), 255);

    // F9 searches again; releasing the mouse over the grid gives PagFor its width back
    addTitulo(990005, "C-5", 99501, 7, 500);
    // The title was inserted after the last search, so it can appear only if the key really ran
    // the search again.
    QTest::keyClick(list.get(), Qt::Key_F9);
    EXPECT_TRUE(chaves().contains(990005));
    // Starts from a width other than 40, so the check afterwards proves that the release changed
    // it.
    list->grdTitulos->setColumnWidth(10, 120);
    QTest::mouseRelease(list->grdTitulos->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(list->grdTitulos->columnWidth(10), 40);
}

TEST_F(ListaTitulosConsultaTest, PrintedListShowsTheSearchAndTheTotals)
{
    // A part payment of 50 on the title of 200 makes the original and the open value differ in the
    // totals.
    addPagamento(99801, 990002, 50);
    showList();
    status(true, false, true);
    ui::guarded([&] { list->B_PesquisaClick(); });
    ASSERT_EQ(ordenadas(chaves()), (QList<int>{990001, 990002}));
    bool preview = false;
    // The handler may be called for more than one window, so a preview once seen is kept.
    onModal = [&](QWidget *w) { preview = preview || qobject_cast<TF_Preview *>(w) != nullptr; };
    list->B_Print->click();
    EXPECT_TRUE(preview);
    EXPECT_FALSE(list->Q_TituloPagar.controlsDisabled()) << "the grid is thawed after the preview";

    // only the test's titles, so the totals are known
    pesquisa(0, QStringLiteral("Iniciado"), QStringLiteral("C-"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listagem.pdf"));
    // Exports the same report straight to a file. The search made before it decides the rows, and
    // the status boxes decide the marks in the heading.
    report::exportPdf(list->listagem().ppRelatorio, pdf);
    const QString texto = reporttest::pdfTextFolded(pdf);
    // Liquidados is unticked, so it prints as "[ ]" and title 990003 is missing. The totals are
    // 100 + 200 = 300 original and 100 + (200 - 50) = 250 open.
    for (const char *esperado : {"Listagem de Títulos a Pagar", "Empresa: <Todas>", "[X] Abertos", "[ ] Liquidados", "[X] Vencidos",
                                 "[ ] PagFor", "Emp. Chave Esp. Número Favorecido Emissão Vencimento Vr. Original Vr. Aberto",
                                 "990001 TDP C-1 FAZENDA SANTA RITA LTDA", "990002 TDP C-2 PECUARIA OURO FINO",
                                 "Total 300,00 250,00", "KELMO - Sistemas Corporativos", "Usuário: ", "Página 1 de 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The time of printing cannot be known beforehand, so just its form is checked; the hour may
    // have one digit or two.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Emissão: \\d\\d/\\d\\d/\\d{4} \\d{1,2}:\\d\\d:\\d\\d"))))
        << texto.toStdString();
}

TEST_F(ListaTitulosConsultaTest, ChequeRequestPrintsAndMarksExactlyTheSelectedTitles)
{
    addTitulo(990005, "C-5", 99501, 7, 500);
    // Daily interest of 10 on a title five days overdue gives 50,00. For 990001, due in five days,
    // 2 a day gives -10,00, and its discount of type P, 10 percent of 100, gives 10,00. Title
    // 990003 also gets a discount but is not selected.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET mora_diaria = 10 WHERE sequencial_titulo_pagar = 990002"));
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET tipo_desconto = 'P', desconto = 10, mora_diaria = 2 WHERE sequencial_titulo_pagar = 990001"));
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET tipo_desconto = 'V', desconto = 7 WHERE sequencial_titulo_pagar = 990003"));
    showList();
    status(true, true, true);
    ui::guarded([&] { list->B_PesquisaClick(); });

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cheque.pdf"));
    bool aceita = false;
    int dialogos = 0;
    // Answers the print dialog in the way aceita says and counts it; other windows are left alone.
    // The PDF format and file name are set after accept(), so that nothing accept() writes to the
    // printer can replace them.
    onModal = [&](QWidget *w) {
        auto *dialogo = qobject_cast<QPrintDialog *>(w);
        if (!dialogo)
            return;
        ++dialogos;
        if (!aceita) {
            dialogo->reject();
            return;
        }
        dialogo->accept();
        dialogo->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialogo->printer()->setOutputFileName(pdf);
    };
    seleciona({990005, 990001, 990002});
    ui::guarded([&] { list->b_solicitacaoClick(); });
    EXPECT_EQ(dialogos, 1);
    // Titles are marked only when the request is printed, so refusing the dialog must leave
    // pedido_cheque as it was.
    EXPECT_TRUE(pedidos().isEmpty()) << "cancelled print dialog";

    aceita = true;
    seleciona({990005, 990001, 990002});
    // The rows stand in due date order, offsets -5, 5 and 7, and the keys come back in that order,
    // whatever order they were selected in. Title 990003, at -3, lies between the first two rows
    // and must not be taken along.
    EXPECT_EQ(list->chavesSelecionadas(), (QList<qint64>{990002, 990001, 990005})) << "in row order";
    ui::guarded([&] { list->b_solicitacaoClick(); });
    EXPECT_EQ(pedidos(), (QList<int>{990001, 990002, 990005}));
    const QString texto = reporttest::pdfTextFolded(pdf);
    // The columns after the name are value, interest and discount. The total adds the plain
    // values, 100 + 200 + 500 = 800, without interest or discount.
    for (const char *esperado : {"Solicitação de Cheque", "990001 C-1 FAZENDA SANTA RITA LTDA", "100,00 -10,00 10,00", // before the due date the interest is negative
                                 "990002 C-2 PECUARIA OURO FINO", "200,00 50,00", "990005 C-5", "Total 800,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("C-3")));

    // nothing selected: the dialog, and nothing printed or marked
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET pedido_cheque = NULL WHERE sequencial_titulo_pagar >= 990000"));
    list->selecionaLinhas({});
    ui::guarded([&] { list->b_solicitacaoClick(); });
    EXPECT_TRUE(pedidos().isEmpty());
}
