// The title window's origin side on the stand-in: an advance's compensation tab, unlinking a
// title's entry notes when its origin changes (declined and confirmed), an entry note's titles
// window and its documents window, and the conversion a title belongs to.
#include "AbaTituloFixture.h"
#include "OrigemFixture.h"

#include "payables/attachments/AnexoTituloPagar.h"
#include "payables/origin/TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/origin/TF_Titulo_Pagar_Detalhe_Origem.h"
#include "platform/files/PrivateFolder.h"
#include "payables/origin/TF_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/widgets/DisplayFormat.h"
#include "platform/widgets/GridTable.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

using origem::TF_Titulo_Pagar_Detalhe_Origem;

// Joins the row helpers to the fixture that opens the title window. Janela is the second window a
// test may open from it; its steps are queued in passosJanela, while those of the title window go
// in passosTitulo.
template <class Janela>
class OrigemAbaTest : public OrigemFixture<AbaTituloTest<Janela>>
{
protected:
    // Reads the global window pointer, so it may be called just while a title window is open,
    // which in these tests means inside passosTitulo. The function shares its name with the
    // namespace; origem:: still finds the namespace, because lookup before :: ignores functions.
    static TF_Titulo_Pagar_Detalhe_Origem &origem() { return *F_Titulo_Pagar_Detalhe->paginaOrigem; }
    static bool abaVisivel(TF_Titulo_Pagar_Detalhe &j, QWidget *aba) { return j.pgcTitulo->isTabVisible(j.pgcTitulo->indexOf(aba)); }
    // The letters of the origin items offered, "-" for one greyed out.
    static std::string itensHabilitados(TF_Titulo_Pagar_Detalhe &j)
    {
        std::string s;
        for (int i = 0; i < origem().itens.size(); ++i)
            s += j.RG_Origem->itemEnabled(i) ? origem().itens.at(i).letra.toStdString() : "-";
        return s;
    }
    // Reads from the database and not from the window's dataset, so a check made with it sees what
    // was really written.
    QVariant armazenado(const QString &sql) { return this->session->value(sql); }
};
using OrigemJanelaTest = OrigemAbaTest<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>;

TEST_F(OrigemJanelaTest, AnAdvanceShowsItsCompensationAndTheTitlesItPaid)
{
    adiantamento(990001, 1000);
    nota(99901, 700);
    vencimento(990001, 99901, 990001, 300);
    vencimento(990002, 99901, 990001, 200);
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.pagamento_tit_com_adiantamento (id_pagamento_tit_com_adiantamento,"
                                 " sequencial_titulo_pagar, sequencial_titulo_adiantamento, valor_pago) VALUES (99901, 990002, 990001, 150)"));
    // The expectations below run inside a callback. If the window did not open they would be
    // skipped silently, so the flag is checked after the click.
    bool visto = false;
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &j) {
        visto = true;
        TF_Titulo_Pagar_Detalhe_Origem &o = origem();
        EXPECT_EQ(j.pgcTitulo->tabText(j.pgcTitulo->indexOf(j.tabNotaEntrada)), QStringLiteral("Compensação"));
        EXPECT_TRUE(abaVisivel(j, j.tabNotaEntrada));
        // isVisibleTo asks whether the widget would show if the tab page did, so the answer does
        // not depend on the page being on screen.
        EXPECT_TRUE(o.p_Total->isVisibleTo(j.tabNotaEntrada));
        EXPECT_TRUE(o.grpTipoBaixa->isVisibleTo(j.tabNotaEntrada));
        const QString mascara = QStringLiteral("##,###,##0.00");
        EXPECT_EQ(o.lblValorTitulo->text(), widgets::formatNumber(1000, mascara));
        // 300 and 200 from the due dates and 150 from the title paid make 650, which leaves 350 of
        // the 1000.
        EXPECT_EQ(o.lblCompensado->text(), widgets::formatNumber(650, mascara));
        EXPECT_EQ(o.lblSaldo->text(), widgets::formatNumber(350, mascara));
        // Two rows for the two due dates, though both belong to the same note.
        EXPECT_EQ(o.Q_NotaEntrada.recordCount(), 2);
        EXPECT_EQ(o.Q_TipoBaixa.recordCount(), 1);
        EXPECT_FALSE(abaVisivel(j, j.tabTitulosAdiantamento)) << "nothing paid this advance";
        EXPECT_FALSE(abaVisivel(j, j.tbs_Conversao));
        // Even for a title that is itself an advance, the advance item stays off while it is
        // edited.
        EXPECT_FALSE(j.RG_Origem->itemEnabled(origem::posicao(o.itens, QStringLiteral("A"))));
    };
    abreTitulo(990001, &TF_Titulo_Pagar_Detalhe::tabNotaEntrada);
    list->B_AlteraClick();
    ASSERT_TRUE(visto);

    // the title it paid lists the advance with what it paid
    visto = false;
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &j) {
        visto = true;
        TF_Titulo_Pagar_Detalhe_Origem &o = origem();
        // The same page had the caption "Compensação" for the advance, so the caption must be set
        // again for each title shown.
        EXPECT_EQ(j.pgcTitulo->tabText(j.pgcTitulo->indexOf(j.tabNotaEntrada)), QStringLiteral("Nota Entrada"));
        EXPECT_FALSE(o.p_Total->isVisibleTo(j.tabNotaEntrada));
        EXPECT_TRUE(abaVisivel(j, j.tabTitulosAdiantamento));
        EXPECT_EQ(o.lblTotalPago->text(), widgets::formatNumber(150, QStringLiteral(",0.00;-,0.00")));
        EXPECT_EQ(itensHabilitados(j), "---D---") << "a loose title from the list becomes other expenses only";
    };
    // Moves the list to the other title; without it the second click would open the advance again.
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990002));
    list->B_AlteraClick();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(OrigemJanelaTest, LeavingEntryNotesAsksBeforeUnlinkingThem)
{
    nota(99901, 900);
    nota(99902, 400);
    // The title is tied to notes in two ways, to 99901 by its own column and to 99902 by a due
    // date, so unlinking has to undo both.
    titulo(990001, "M-1", 900, "M", QStringLiteral("99901"));
    vencimento(990001, 99902, 990001, 400);
    // another title of the same notes keeps its link and its due date
    titulo(990009, "M-9", 100, "M", QStringLiteral("99901"));
    vencimento(990009, 99902, 990009, 100);
    // Puts the other title's note and its count of due dates in one value, "99901/1" as long as
    // neither is touched.
    const QString doOutro = QStringLiteral("SELECT CONCAT(t.sequencial_nota_entrada, '/', (SELECT COUNT(*) FROM kelmo_mat.vencimentos_nota v "
                                           "WHERE v.sequencial_titulo_pagar = t.sequencial_titulo_pagar)) "
                                           "FROM kelmo_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = 990009");
    const QString notaDoTitulo = QStringLiteral("SELECT sequencial_nota_entrada FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 990001");
    const QString vencimentos = QStringLiteral("SELECT COUNT(*) FROM kelmo_mat.vencimentos_nota WHERE sequencial_titulo_pagar = 990001");
    bool visto = false;
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &j) {
        visto = true;
        TF_Titulo_Pagar_Detalhe_Origem &o = origem();
        ASSERT_EQ(o.Q_NotaEntrada.recordCount(), 2) << "its own note and the due date it pays";
        // the group is locked for a title edited from the list; opened here as another path would
        j.RG_Origem->setEnabled(true);
        // The size check comes before the buttons are used by index, since position 3 stands for
        // other expenses just when there is one button for each item.
        const QList<QRadioButton *> itens = j.RG_Origem->findChildren<QRadioButton *>();
        ASSERT_EQ(itens.size(), o.itens.size());
        // A click made from code does not move the focus into the group, so its entry handler is
        // called by hand before the first choice.
        j.RG_Origem->onEnter(j.RG_Origem);
        // The answer has to be in place before the click, because the question is asked and
        // answered inside it.
        resposta = ui::mrNo;
        itens.at(3)->click();
        EXPECT_EQ(list->Q_TituloPagar.fieldByName(QStringLiteral("ORIGEM"))->value().toString(), QStringLiteral("M")) << "declined: back on entry notes";
        EXPECT_EQ(j.RG_Origem->itemIndex(), 0);
        // Declining must leave the stored links alone as well as the screen: the note column and
        // the due date are both still there.
        EXPECT_EQ(armazenado(notaDoTitulo).toInt(), 99901);
        EXPECT_EQ(armazenado(vencimentos).toInt(), 1);
        EXPECT_TRUE(abaVisivel(j, j.tabNotaEntrada));

        resposta = ui::mrYes;
        itens.at(3)->click();
        EXPECT_EQ(list->Q_TituloPagar.fieldByName(QStringLiteral("ORIGEM"))->value().toString(), QStringLiteral("D"));
        // After the confirmation the note column is null and no due date names the title any more.
        EXPECT_TRUE(db::isNull(armazenado(notaDoTitulo)));
        EXPECT_EQ(armazenado(vencimentos).toInt(), 0);
        EXPECT_EQ(armazenado(doOutro).toString(), QStringLiteral("99901/1"));
        EXPECT_TRUE(o.Q_NotaEntrada.isEmpty());
        EXPECT_FALSE(abaVisivel(j, j.tabNotaEntrada));
    };
    abreTitulo(990001, &TF_Titulo_Pagar_Detalhe::tabNotaEntrada);
    list->B_AlteraClick();
    ASSERT_TRUE(visto);
    const QStringList m = mensagens();
    // One question for each of the two clicks. A third would mean that going back to entry notes
    // after the refusal asked again.
    EXPECT_EQ(m.count(QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?")), 2)
        << m.join('|').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(OrigemJanelaTest, AnEntryNotesTitlesOpenFromItsDueDatesButton)
{
    nota(99901, 900);
    titulo(990001, "M-1", 500, "M");
    titulo(990002, "M-2", 400, "M");
    vencimento(990001, 99901, 990001, 500);
    vencimento(990002, 99901, 990002, 400);
    // The step is queued before the title window opens, because the click on B_Vencimentos runs
    // it. It ends by closing the window, and an empty queue afterwards proves that the step was
    // reached.
    passosJanela.push_back([&](TF_Titulo_Pagar_Vencimentos_Notas_Entrada &j) {
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Vencimentos da Nota de Entrada"));
        // The key is the note's, taken from the title's current row; both titles of that note are
        // then listed, not just the one being edited.
        EXPECT_EQ(j.pb_Sequencial_Nota_Entrada, 99901);
        EXPECT_EQ(j.Q_VencimentosNotaEntrada.recordCount(), 2);
        EXPECT_EQ(j.Q_VencimentosNotaEntrada.fieldByName(QStringLiteral("VALOR_ABERTO"))->displayFormat, QStringLiteral(",0.00"));
        j.B_Sair->click();
    });
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &) { origem().B_Vencimentos->click(); };
    abreTitulo(990001, &TF_Titulo_Pagar_Detalhe::tabNotaEntrada);
    list->B_AlteraClick();
    EXPECT_TRUE(passosJanela.empty());
    EXPECT_EQ(F_Titulo_Pagar_Vencimentos_Notas_Entrada, nullptr) << "released after showing";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(OrigemJanelaTest, AConversionTitleShowsItsOriginsAndKeepsItsOrigin)
{
    titulo(990001, "O-1", 200, "D");
    titulo(990002, "O-2", 100, "D");
    titulo(990003, "CONV-3", 300, "O");
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.conversao_titulo_pagar (sequencial_conversao, codigo_empresa, data, valor)"
                                 " VALUES (99901, 1, DATE '2026-03-02', 300)"));
    // Titles 990001 and 990002 give 200 and 100, which add up to the 300 of the converted title
    // 990003.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.item_conversao_pagar (id_item_conversao_pagar, sequencial_conversao,"
                                 " sequencial_titulo_origem, sequencial_titulo_destino, valor_convertido)"
                                 " VALUES (99901, 99901, 990001, 990003, 200), (99902, 99901, 990002, 990003, 100)"));
    bool visto = false;
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &j) {
        visto = true;
        TF_Titulo_Pagar_Detalhe_Origem &o = origem();
        EXPECT_FALSE(j.RG_Origem->isEnabled());
        EXPECT_TRUE(abaVisivel(j, j.tbs_Conversao));
        EXPECT_FALSE(abaVisivel(j, j.tabNotaEntrada));
        EXPECT_EQ(o.Q_ConversaoOrigem.recordCount(), 2);
        EXPECT_EQ(o.Q_ConversaoDestino.recordCount(), 1);
        EXPECT_EQ(o.lblConversao->text(), QStringLiteral("99901"));
        EXPECT_EQ(o.lblData->text(), QStringLiteral("02/03/2026"));
        widgets::CellStyle atual, outro;
        // The row style handlers are called directly for row 0 of each grid. The destination row
        // is the open title, 990003, and must be bold; the origin row is one of the other two
        // titles and must not.
        o.dbg_Destino->onRowStyle()(0, atual);
        o.dbg_Origem->onRowStyle()(0, outro);
        EXPECT_TRUE(atual.bold) << "the title's own row stands out";
        EXPECT_FALSE(outro.bold);
    };
    abreTitulo(990003, &TF_Titulo_Pagar_Detalhe::tbs_Conversao);
    list->B_AlteraClick();
    EXPECT_TRUE(visto);
    // an origin title finds the same conversion
    visto = false;
    // Opened from 990001, which is on the origin side, the conversion must be found through the
    // other column of its items.
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &j) {
        visto = true;
        EXPECT_TRUE(abaVisivel(j, j.tbs_Conversao));
        EXPECT_EQ(origem().Q_ConversaoDestino.recordCount(), 1);
    };
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    list->B_AlteraClick();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(OrigemJanelaTest, ANewTitleInTheForeignCurrencyTakesTheDaysQuote)
{
    // The quote is read from the database instead of being fixed here, so the test holds whatever
    // the day's value is. It must be above zero, or the converted amounts checked below would
    // prove nothing.
    const double cotacao = session->value(QStringLiteral("SELECT kelmo_fin.valor_indice(2, CURDATE()) FROM DUAL")).toDouble();
    ASSERT_GT(cotacao, 0);
    // Gives the list a row to open on; the title under test is the new one started by B_NovoClick.
    titulo(990001, "D-1", 100, "D");
    bool visto = false;
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &j) {
        visto = true;
        db::Query &t = list->Q_TituloPagar;
        auto campo = [&t](const char *nome) { return t.fieldByName(QString::fromLatin1(nome)); };
        ASSERT_EQ(t.state(), db::DataSetState::Insert);
        EXPECT_FALSE(origem().edtCotacaoDiaDocumento->isVisibleTo(j.tabDocumento)) << "national currency";
        campo("CODIGO_INDICE")->setValue(2);
        // Setting the field from code does not leave the edit box, so its exit handler is called
        // to make the window react to the new currency.
        j.edtMoeda->onExit(j.edtMoeda);
        EXPECT_TRUE(origem().edtCotacaoDiaDocumento->isVisibleTo(j.tabDocumento)) << "the first foreign currency";
        // The text ends with the quote at three decimals and a decimal comma, so a quote of 5.25
        // would end in "5,250". What comes before it is not checked.
        EXPECT_TRUE(campo("COTACAO_DIA")->asString().endsWith(QString::number(cotacao, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','))))
            << campo("COTACAO_DIA")->asString().toStdString();
        campo("VALOR")->setValue(100);
        j.edtValor->onExit(j.edtValor);
        // With index 2 the title value and the updated value are converted, while the total and
        // the open value stay at the 100 typed. The tolerance of 0.01 allows for rounding to
        // cents.
        EXPECT_NEAR(campo("VALOR_TITULO")->value().toDouble(), 100 * cotacao, 0.01);
        EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL")->value().toDouble(), 100);
        EXPECT_NEAR(campo("VALOR_ATUALIZADO")->value().toDouble(), 100 * cotacao, 0.01);
        EXPECT_DOUBLE_EQ(campo("VALOR_ABERTO")->value().toDouble(), 100);
        EXPECT_NEAR(campo("COTACAO_HOJE")->value().toDouble(), cotacao, 0.0001);
        // Drops the inserted record, so that the new title is not posted when the window closes.
        t.cancel();
    };
    abreTitulo(990001, &TF_Titulo_Pagar_Detalhe::tabDocumento);
    list->B_NovoClick();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(OrigemJanelaTest, APendingOrSeenForecastIsOpenedAgainForChange)
{
    struct Caso
    {
        const char *tag, *situacao;
        bool reaberta;
    };
    const Caso casos[] = {{"pending", "N", true}, {"seen", "V", true}, {"approved-stays-locked", "A", false}};
    int chave = 990000;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        // Each case takes the next key, from 990001 to 990003, because the earlier titles are
        // still stored when the next one is added.
        titulo(++chave, "P-1", 100, "P", QStringLiteral("NULL"), c.situacao);
        bool visto = false;
        passosTitulo = [&](TF_Titulo_Pagar_Detalhe &j) {
            visto = true;
            EXPECT_EQ(j.RG_Origem->isEnabled(), c.reaberta);
            EXPECT_EQ(j.edtValor->isEnabled(), c.reaberta);
            EXPECT_EQ(j.edtVencimento->isEnabled(), c.reaberta);
            // The restriction of the items does not depend on the status: the approved forecast
            // shows the same letters although its group is locked.
            EXPECT_EQ(itensHabilitados(j), "---D---") << "a forecast becomes other expenses only";
        };
        abreTitulo(chave, &TF_Titulo_Pagar_Detalhe::tabDocumento);
        list->B_AlteraClick();
        EXPECT_TRUE(visto);
        // The next round opens a list of its own, so this one is released and the global pointer
        // to it cleared before that.
        list.reset();
        F_Titulo_Pagar = nullptr;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

using AnexosNotaTest = OrigemAbaTest<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>;

TEST_F(AnexosNotaTest, AnEntryNotesDocumentsOpenFromTheirOwnTables)
{
    nota(99901, 900);
    nota(99902, 300);
    titulo(990001, "M-1", 900, "M");
    vencimento(990001, 99901, 990001, 900);
    // created for the note, which has due dates: its documents are not the note's
    titulo(990002, "M-2", 900, "M", QStringLiteral("99901"));
    titulo(990003, "M-3", 300, "M", QStringLiteral("99902"));
    // The stored name climbs out of its folder on purpose; the checks on the opened paths below
    // show that the file still lands inside the private folder.
    session->exec(QStringLiteral("INSERT INTO kelmo_mat.nota_entrada_anexos (id_nota_entrada_anexos, sequencial_nota_entrada, descricao,"
                                 " nome_arquivo, arquivo) VALUES (99901, 99901, 'DANFE', '../../danfe.pdf', 'NOTA')"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar, descricao,"
                                 " nome_arquivo, arquivo) VALUES (99901, 990001, 'BOLETO', 'boleto.pdf', 'TITULO'),"
                                 " (99902, 990002, 'ANTIGO', 'antigo.pdf', 'OUTRO')"));
    QStringList abertos;
    // The viewer is a global function, so the guard puts the previous one back however the test
    // ends, a failed ASSERT included.
    const auto visualizador = qScopeGuard([antes = anexos::abreDocumento] { anexos::abreDocumento = antes; });
    // Records the path and reports success instead of starting a program, which lets the test read
    // the files that would have been shown.
    anexos::abreDocumento = [&](const QString &caminho) {
        abertos << caminho;
        return true;
    };
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada &j) {
        db::Query &q = j.Q_NotaEntradaAnexos;
        // One document stored for the note and one for the title that pays its due date.
        ASSERT_EQ(q.recordCount(), 2);
        // The button opens the document of the current row, so moving the query along and clicking
        // covers both.
        for (q.first(); !q.eof(); q.next())
            j.B_AbreArquivo->click();
        j.B_Sair->click();
    });
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &) { origem().B_AnexosNotaEntrada->click(); };
    abreTitulo(990001, &TF_Titulo_Pagar_Detalhe::tabNotaEntrada);
    list->B_AlteraClick();
    EXPECT_TRUE(passosJanela.empty());
    ASSERT_EQ(abertos.size(), 2);
    const QString privada = QDir(files::privateFolder().path()).canonicalPath();
    QStringList lidos;
    for (const QString &caminho : abertos) {
        // Canonical paths resolve links and ".." on both sides, and the added slash keeps a
        // sibling folder whose name merely begins the same from matching.
        EXPECT_TRUE(QFileInfo(caminho).canonicalFilePath().startsWith(privada + QLatin1Char('/'))) << caminho.toStdString();
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // under a generated name of the stored name's type
        EXPECT_TRUE(QFileInfo(caminho).fileName().startsWith(QStringLiteral("ANEXO_"))) << caminho.toStdString();
        // Pairs the file type with the content, which tells the two documents apart although their
        // names are generated.
        lidos << QFileInfo(caminho).suffix() + QLatin1Char(':') + QString::fromLatin1(f.readAll());
    }
    // Sorted because the order in which the window lists the documents is not what this test is
    // about.
    lidos.sort();
    EXPECT_EQ(lidos.join(QLatin1Char(' ')).toStdString(), "pdf:NOTA pdf:TITULO");

    // a note without documents says so and opens nothing
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &) { origem().B_AnexosNotaEntrada->click(); };
    // Title 990003 belongs to note 99902, for which no document was inserted. No step is queued
    // for the second window, as it is not expected to open.
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990003));
    list->B_AlteraClick();
    EXPECT_TRUE(mensagens().contains(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.")));
    EXPECT_EQ(F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada, nullptr);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

} // namespace
