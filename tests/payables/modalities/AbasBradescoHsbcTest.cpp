// The Bradesco own-layout and HSBC tabs of the modality window on the stand-in: the forms each
// combo offers, the sub-tab each form shows (chosen or stored), the values a choice writes, the
// field rules of the two tabs and HSBC's INSS payment code.
#include "PayablesFixture.h"

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "payables/modalities/AbasBradescoHsbc.h"
#include "payables/modalities/RegistroModalidade.h"
#include "payables/modalities/SubAbaTributo.h"
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTest>

using namespace modalidade;

namespace {

// Collects page object names in tab order, skipping pages whose tab is hidden. Names are compared
// instead of captions because one sub-tab serves several forms: TabSheet_cc is captioned
// differently for form 01 and form 05.
QStringList abasVisiveis(const QTabWidget *abas)
{
    QStringList out;
    for (int i = 0; i < abas->count(); ++i)
        if (abas->isTabVisible(i))
            out << abas->widget(i)->objectName();
    return out;
}

} // namespace

// Each test fills `passos` and then calls mostra() or novo(), which open the window. The modal
// handler set in SetUp() runs `passos` while the window is up and then closes it, so values are
// captured into locals inside `passos` and mostly compared after the call returns. An ASSERT
// inside `passos` leaves only that lambda; the test goes on with whatever was captured so far.
class AbasBradescoHsbcTest : public PayablesTest
{
protected:
    // Removes the fixed keys these tests insert. Modality rows go first because they refer to the
    // title, the bar-code type and the INSS parameters, and the title goes before its supplier. A
    // test that inserts under another key must add it here, or its rows outlive the run.
    void cleanUp() override
    {
        for (const char *sql : {"DELETE FROM kelmo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 955201",
                                "DELETE FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 955201",
                                "DELETE FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = 955201",
                                "DELETE FROM kelmo_fin.tipo_codbar WHERE id_tipo_codbar = 955299",
                                "DELETE FROM kelmo_rh.parametro_pagamento_inss WHERE id_parametro_pagamento_inss IN (955201, 955202)"})
            session->exec(QString::fromLatin1(sql));
    }
    void SetUp() override
    {
        PayablesTest::SetUp();
        // A skip raised in the base SetUp() returns only from that function, so it has to be
        // checked here before the session is used.
        if (IsSkipped())
            return;
        // The bank's layout is shared data, not a row of this test, so the old value is kept for
        // TearDown() to put back. The tests of bank 237 need 'CNAB 400', under which TabBradesco
        // is the one bank tab shown.
        m_leiaute = session->value(QStringLiteral("SELECT leiaute_pagfor FROM kelmo_fin.banco WHERE codigo_banco = 237"));
        session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = 'CNAB 400' WHERE codigo_banco = 237"));
        session->exec(QStringLiteral("INSERT INTO kelmo_mat.fornecedor (codigo_fornecedor, razao_social, id_entidade, tipo_pessoa)"
                                     " VALUES (955201, 'FORNECEDOR ABAS', 955201, 'J')"));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, numero_titulo,"
                                     " codigo_fornecedor, valor) VALUES (955201, 1, '9552/1', 955201, 500)"));
        session->exec(QStringLiteral("INSERT INTO kelmo_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao)"
                                     " VALUES (955201, 955201, 'GPS TESTE ABAS'), (955202, 955202, 'OUTRO TESTE ABAS')"));
        // Messages with only an OK button get OK and every other question gets No. No test has to
        // answer the question about unsaved changes that closing the window raises.
        ui::dialogs().setResponder([](const ui::ShownMessage &m) {
            return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrNo);
        });
        preparaGravacao(m_gravacao);
        registros.setSql(sqlTituloModalidade());
        registros.cachedUpdates = true;
        registros.updateObject = &m_gravacao;
        fonte.setDataSet(&registros);
        // The window has no parent, so the fixture owns it and TearDown() deletes it. The last
        // argument tells the window which title its records belong to, here the one inserted
        // above.
        janela = ui::Form::create(F_Titulo_Pagar_Detalhe_Modalidade, nullptr, &fonte,
                                  [] { return TituloDaModalidade{955201, 0}; });
        abas = janela->abasBradescoHsbc;
        // Serves both windows a test can open. The search window is opened from within `passos`,
        // so this handler is entered a second time while the first call is still running. A search
        // window that comes up with no `pesquisa` set gets no steps at all.
        ui::dialogs().setModalHandler([this](QWidget *w) {
            if (w == janela) {
                activate(w);
                if (passos)
                    passos();
                janela->B_Sair->click();               // unsaved changes: answered No
            } else if (auto *p = qobject_cast<TF_PesquisaGlobal *>(w); p && pesquisa) {
                pesquisa(p);
            }
        });
    }
    void TearDown() override
    {
        // The window goes before the query is cancelled and closed, since its controls are bound
        // to it through `fonte`. After a skipped SetUp() the pointer is still null and the delete
        // does nothing.
        delete janela;
        // FieldRulesFillOnlyWhatIsMissing puts the record in edit state without opening the
        // window, so an edit can still be pending here.
        if (registros.isActive() && registros.isEditing())
            registros.cancel();
        registros.close();
        // A layout that was null has to go back as the bare word NULL; in quotes it would be
        // stored as text. The session is checked because TearDown() also runs when SetUp() stopped
        // early.
        if (session)
            session->exec(QStringLiteral("UPDATE kelmo_fin.banco SET leiaute_pagfor = %1 WHERE codigo_banco = 237")
                              .arg(m_leiaute.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(m_leiaute.toString())));
        PayablesTest::TearDown();
    }
    // A stored record of the test title, shown for editing with `passos` run while it is open.
    void mostra(int id, int banco, const char *modalidade, const QString &colunas = {}, const QString &valores = {})
    {
        // `colunas` and `valores` are pasted in as SQL, so the caller quotes its own strings and
        // keeps both lists the same length. With "finalidade_doc" and "'3'" the columns end in
        // "valor, finalidade_doc" and the values in "100, '3'". Rows stay until the clean-up, so
        // every call within one test needs an id of its own.
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade,"
                                     " sequencial_titulo_pagar, codigo_banco_modalidade, modalidade_pagamento, valor%1)"
                                     " VALUES (%2, 955201, %3, '%4', 100%5)")
                          .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                          .arg(id)
                          .arg(banco)
                          .arg(QLatin1String(modalidade))
                          .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
        // The query is reopened so that it reads the row just inserted; it may still be open on
        // the rows of an earlier call.
        registros.close();
        registros.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(955201);
        registros.open();
        // A failure here returns from mostra() only. The window is then not opened, `passos` does
        // not run and the caller compares empty captures.
        ASSERT_TRUE(registros.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id));
        janela->AlteraRegistro(&registros);
    }
    // A new record of the paying bank, with `passos` run once the bank was given.
    void novo(int banco)
    {
        registros.close();
        registros.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(955201);
        registros.open();
        // `passos` is wrapped for this one call: the wrapper gives the bank, runs the bank's exit
        // as if the user had left the edit, and then runs the test's own steps. The copy is
        // captured by value because `passos` itself is being replaced, and it may be empty, hence
        // the check before calling it.
        const auto depois = passos;
        passos = [this, banco, depois] {
            campo("CODIGO_BANCO_MODALIDADE")->setValue(banco);
            janela->bancoModalidadeExit();
            if (depois)
                depois();
        };
        janela->NovoRegistro(&registros);
        // Puts the test's own steps back, so that a later mostra() does not set the bank on a
        // stored record.
        passos = depois;
    }
    // The user picks an item of a launch-form combo.
    static void escolhe(widgets::DBComboBox *combo, int item)
    {
        // QComboBox emits activated() only for a choice made by the user, not for
        // setCurrentIndex(), so the signal is sent by hand after the index is in place.
        combo->setCurrentIndex(item);
        emit combo->activated(item);
    }
    // A sub-tab the bank's forms of launch make, or a page of that name (with a layout, as theirs
    // have) where the bank tab has none yet.
    QWidget *subAba(const char *aba, const char *nome)
    {
        // Searches the whole window, so a page that already exists is returned wherever it sits
        // and `aba` goes unused. A page made here belongs to the bank tab and is destroyed with
        // the window.
        if (auto *pagina = janela->findChild<QWidget *>(QString::fromLatin1(nome)))
            return pagina;
        auto *pagina = new QWidget(janela->aba(aba));
        pagina->setObjectName(QString::fromLatin1(nome));
        new QVBoxLayout(pagina);
        return pagina;
    }
    db::Field *campo(const char *nome) { return registros.fieldByName(QString::fromLatin1(nome)); }
    QString texto(const char *nome) { return campo(nome)->asString(); }
    // The parameter hides the member `abas`. With no current page the index is -1 and tabText()
    // gives an empty string, so a missing sub-tab shows up as a failed comparison.
    QString abaAtual(const QTabWidget *abas) { return abas->tabText(abas->currentIndex()); }

    // Declared before `fonte`, which points to it, so that it is destroyed after it.
    db::Query registros;
    db::UpdateSQL m_gravacao;
    db::DataSource fonte;
    TF_Titulo_Pagar_Detalhe_Modalidade *janela = nullptr;
    AbasBradescoHsbc *abas = nullptr;
    // The lambdas put here capture a test's locals by reference, often those of one loop turn.
    // They must be replaced before the next window is opened.
    std::function<void()> passos;
    std::function<void(TF_PesquisaGlobal *)> pesquisa;
    // Null when bank 237 had no layout, a case TearDown() tells apart.
    QVariant m_leiaute;
};

// Each Bradesco own-layout form chosen in a new record: its code, its sub-tab as the only one,
// the value edit's state and the new record's defaults; the same form stored and shown again
// presents the same sub-tab.
TEST_F(AbasBradescoHsbcTest, BradescoOwnLayoutFormsShowTheirSubTabChosenOrStored)
{
    struct Caso
    {
        const char *tag;
        const char *codigo;
        const char *aba;
        const char *legenda;
        bool valorSomenteLeitura;
        const char *tipoDocumento, *campoLivre;   // a new record's values afterwards
    };
    // Form 01 is the one that brings a document type (05) and 07 the one that brings CAMPO_LIVRE
    // C. Forms 02, 07 and 31 lock the value edit. An empty string in the last two columns means
    // the field must stay empty, not that it goes unchecked.
    const Caso casos[] = {
        {"credit-takes-other-document", "01", "TabSheet_cc", "Crédito em Conta Corrente", false, "05", ""},
        {"payment-order-fixes-value", "02", "TabSheet_ChequeOp", "Cheque OP", true, "", ""},
        {"doc", "03", "TabSheet_doc", "DOC - Documento de Ordem de Crédito", false, "", ""},
        {"credit-real-time", "05", "TabSheet_cc", "Crédito em Conta Corrente Real Time", false, "", ""},
        {"ted-cip-other-holder", "07", "TabSheet_doc", "TED CIP", true, "", "C"},
        {"ted-str", "08", "TabSheet_doc", "TED STR", false, "", ""},
        {"third-party-slip", "31", "TabSheet_terceiro", "Título de Terceiro", true, "", ""},
        {"dda", "30", "TabDDA", "Rastreamento de Titulos (DDA)", false, "", ""},
    };
    // Ties the table to the forms the program offers: a form added there fails here until it has a
    // row above.
    ASSERT_EQ(std::size(casos), formasBradesco().size());
    int id = 955201;
    for (const Caso &c : casos) {
        // The pointer returned lies inside formasBradesco(), so the distance from its start is the
        // index, 0 for the first form. It is used as the combo item too, which requires the combo
        // to list the forms in that same order.
        const int item = int(formaBradesco(QString::fromLatin1(c.codigo)) - formasBradesco().data());
        QStringList escolhida, mostrada;
        passos = [&] {
            ASSERT_EQ(abasVisiveis(janela->pgcBancos), QStringList{QStringLiteral("TabBradesco")});
            escolhe(abas->cmbFormaBradesco, item);
            // The order is relied on below, where positions 2 to 4 (sub-tab, caption, read-only
            // flag) are compared with the stored record. abasVisiveis() adds one entry per visible
            // page, so a second visible sub-tab shifts the list and fails the comparison.
            escolhida << texto("MODALIDADE_PAGAMENTO") << texto("DESCRICAO_MODALIDADE") << abasVisiveis(abas->pgcBradesco)
                      << abaAtual(abas->pgcBradesco) << QString::number(janela->edtValor->controlReadOnly())
                      << texto("TIPO_DOCUMENTO") << texto("CAMPO_LIVRE");
        };
        novo(237);
        EXPECT_EQ(escolhida, (QStringList{QString::fromLatin1(c.codigo), QString::fromUtf8(formasBradesco()[item].item),
                                          QString::fromLatin1(c.aba), QString::fromUtf8(c.legenda),
                                          QString::number(c.valorSomenteLeitura), QString::fromLatin1(c.tipoDocumento),
                                          QString::fromLatin1(c.campoLivre)}))
            << c.tag;
        passos = [&] {
            mostrada << abasVisiveis(abas->pgcBradesco) << abaAtual(abas->pgcBradesco)
                     << QString::number(janela->edtValor->controlReadOnly());
        };
        mostra(++id, 237, c.codigo);
        // mid(2, 3) drops the code and description in front and the two defaults behind, which
        // belong to choosing a form and not to showing one.
        EXPECT_EQ(mostrada, escolhida.mid(2, 3)) << c.tag << ": a stored form shows as a chosen one";
    }
    passos = [&] { EXPECT_FALSE(janela->edtValor->controlReadOnly()) << "another bank's tab gets the value edit back"; };
    mostra(++id, 341, "01");
    // Form 02 is shown without steps just to leave the value edit read-only, so the record without
    // a form that follows has a lock to undo. The steps of the check before would fail on it, as
    // they expect an editable value.
    passos = nullptr;
    mostra(++id, 237, "02");
    passos = [&] { EXPECT_FALSE(janela->edtValor->controlReadOnly()) << "a record without a form types its value"; };
    mostra(++id, 237, "");
    // Here `subAba` is a page name and hides the fixture's method. The entries are looked up after
    // the window has closed, which works because the same window object is kept for the whole
    // test.
    for (const auto &[codigo, subAba] : {std::pair{"ed_Codigo_Barra", "TabSheet_terceiro"}, {"edtCodBarHSBC", "TabSheet2"}}) {
        const auto *edit = janela->findChild<QWidget *>(QString::fromLatin1(codigo));
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->parentWidget()->objectName(), QString::fromLatin1(subAba)) << "the slip entry sits on the slip sub-tab";
    }
}

// The document and balance-time controls of the credit and DOC/TED forms, and the other-bank
// panel of the DDA form by the payee bank.
TEST_F(AbasBradescoHsbcTest, BradescoFormsArrangeTheirControls)
{
    struct Caso
    {
        const char *tag;
        const char *codigo;
        const char *bancoFornecedor;
        // Object names joined by commas in the order of the list in `passos`, not in screen order.
        // Empty means that none of the controls looked at may show.
        const char *visiveis;                  // the controls shown of those looked at
    };
    const Caso casos[] = {
        {"credit-document-without-balance", "01", "NULL", "AdrockRadioGroup5"},
        {"real-time-balance-without-document", "05", "NULL", "AdrockDBDateTimeEdit1"},
        {"doc-without-balance", "03", "NULL", "AdrockRadioGroup3"},
        {"ted-str-balance", "08", "NULL", "AdrockRadioGroup3,AdrockDBDateTimeEdit4"},
        {"dda-own-bank", "30", "237", ""},
        {"dda-no-payee-bank", "30", "NULL", ""},
        {"dda-other-bank", "30", "341", "Panel14"},
    };
    int id = 955201;
    for (const Caso &c : casos) {
        QStringList vistos;
        passos = [&] {
            // isHidden() reports only a control's own state, so a control on a sub-tab that is not
            // in front can still count as not hidden. The ancestor test limits the result to the
            // current page.
            for (QWidget *w : std::initializer_list<QWidget *>{abas->rgTipoDocumentoCredito, abas->edtHoraSaldoCredito,
                                                                abas->rgFinalidadeDoc, abas->rgFinalidadeDocMesmaTitularidade,
                                                                abas->edtHoraSaldoDoc, abas->pnlOutroBancoDda})
                if (!w->isHidden() && abas->pgcBradesco->currentWidget()->isAncestorOf(w))
                    vistos << w->objectName();
        };
        // The payee bank goes in as SQL text, which lets the same column carry the number 237 or
        // the word NULL.
        mostra(++id, 237, c.codigo, QStringLiteral("codigo_banco_fornecedor"), QString::fromLatin1(c.bancoFornecedor));
        EXPECT_EQ(vistos.join(','), QString::fromLatin1(c.visiveis)) << c.tag;
    }
}

// Each HSBC form chosen on a record whose INSS code is set: the sub-tab, the locked account
// edits and service type, the INSS controls, and the values written; the blank item is no form.
TEST_F(AbasBradescoHsbcTest, HsbcFormsShowTheirSubTabAndWriteTheirValues)
{
    struct Caso
    {
        const char *tag;
        int item;
        const char *bancoAntes;
        const char *aba;                       // "" when the blank item changes nothing
        const char *travados;                  // read-only of edtAgenciaHsbc, edtDigitoAgenciaHsbc, edtContaHsbc, edtDigitoContaHsbc, service type
        bool inss;
        const char *depois;                    // MODALIDADE, TIPO_CONTA, FINALIDADE_DOC, payee bank, INSS code
    };
    // Every row starts from the same stored record: form 02, account type 9, purpose 20, INSS code
    // 955201. Savings thus turns "02,9,20,341,955201" into "05,2,20,341,". The INSS code survives
    // form 34 and the blank item only. Bank 399 is filled in where the bank was empty, except for
    // DOC and for slips of other banks, and the latter also drop a stored 399 but keep 341.
    const Caso casos[] = {
        {"credit-defaults-to-hsbc", 0, "NULL", "TabSheet1", "00000", false, "01,9,20,399,"},
        {"administrative-locks-account", 1, "NULL", "TabSheet1", "00110", false, "02,9,20,399,"},
        {"doc-keeps-empty-bank", 2, "NULL", "TabSheet1", "00000", false, "03,9,20,,"},
        {"savings", 3, "341", "TabSheet1", "11000", false, "05,2,20,341,"},
        {"salary-cheque-locks-all", 4, "NULL", "TabSheet1", "11110", false, "07,9,20,399,"},
        {"federal-taxes-keep-inss-code", 5, "NULL", "TabSheet1", "11111", true, "34,9,95,399,955201"},
        {"own-slips", 6, "NULL", "TabSheet2", "", false, "30,1,1,399,"},
        {"other-banks-slips-drop-hsbc", 7, "399", "TabSheet2", "", false, "31,1,1,,"},
        {"other-banks-slips-keep-other", 7, "341", "TabSheet2", "", false, "31,1,1,341,"},
        {"blank-item", 8, "341", "", "", false, "02,9,20,341,955201"},
    };
    const QString hsbc = session->value(QStringLiteral("SELECT nome FROM kelmo_fin.banco WHERE codigo_banco = 399")).toString();
    int id = 955201;
    for (const Caso &c : casos) {
        QString aba, travados, depois, descricao, nomeBanco;
        bool inss = false;
        passos = [&] {
            escolhe(abas->cmbFormaHsbc, c.item);
            nomeBanco = texto("BANCO_CREDITO");
            aba = abasVisiveis(abas->pgcHsbc).join(',');
            // The account edits are looked at on TabSheet1 only. For the slip forms and the blank
            // item the string stays empty, as the table expects.
            if (QLatin1String(c.aba) == QLatin1String("TabSheet1")) {
                for (widgets::Control *e : std::initializer_list<widgets::Control *>{abas->edtAgenciaHsbc, abas->edtDigitoAgenciaHsbc, abas->edtContaHsbc,
                                                                                    abas->edtDigitoContaHsbc, abas->rgTipoServicoHsbc})
                    travados += e->controlReadOnly() ? '1' : '0';
            }
            inss = !abas->pnlInssHsbc->isHidden();
            depois = QStringList{texto("MODALIDADE_PAGAMENTO"), texto("TIPO_CONTA"), texto("FINALIDADE_DOC"),
                                 texto("CODIGO_BANCO_FORNECEDOR"), texto("CODIGO_PARAMETRO_PAG_INSS")}
                         .join(',');
            descricao = texto("DESCRICAO_MODALIDADE");
        };
        mostra(++id, 399, "02",
               QStringLiteral("descricao_modalidade, tipo_conta, finalidade_doc, codigo_banco_fornecedor, id_parametro_pagamento_inss"),
               QStringLiteral("'Crédito Administrativo', '9', '20', %1, 955201").arg(QLatin1String(c.bancoAntes)));
        // The blank item has no sub-tab of its own to compare. What matters there is that the
        // stored description is still in place.
        if (*c.aba) {
            EXPECT_EQ(aba, QString::fromLatin1(c.aba)) << c.tag << ": the form's sub-tab is the only one";
            EXPECT_EQ(descricao, abas->cmbFormaHsbc->itemText(c.item)) << c.tag;
        } else {
            EXPECT_EQ(descricao, QStringLiteral("Crédito Administrativo")) << c.tag << ": the blank item writes nothing";
        }
        EXPECT_EQ(travados, QString::fromLatin1(c.travados)) << c.tag;
        EXPECT_EQ(inss, c.inss) << c.tag;
        EXPECT_EQ(depois, QString::fromLatin1(c.depois)) << c.tag;
        // Looks at the cases where the bank was empty and 399 was filled in. The commas around 399
        // make it match a whole value, and DOC drops out because its bank stays empty.
        if (QLatin1String(c.aba) == QLatin1String("TabSheet1") && QLatin1String(c.bancoAntes) == QLatin1String("NULL")
            && depois.contains(QLatin1String(",399,")))
            EXPECT_EQ(nomeBanco, hsbc) << c.tag << ": the account's bank defaulted to is named";
    }
}

// The small rules of the two tabs, each on a stored record in edit state.
TEST_F(AbasBradescoHsbcTest, FieldRulesFillOnlyWhatIsMissing)
{
    struct Caso
    {
        const char *tag;
        // A plain function pointer, so the table takes free functions and lambdas without captures
        // alike.
        bool (*regra)(db::DataSet &);
        const char *campo;
        const char *antes, *depois;
    };
    // The rule takes the default purpose as a second argument, which the table's signature has no
    // room for. Each wrapper fixes one value, 1 or 20, and captures nothing, so it still converts
    // to a function pointer.
    const auto finalidade1 = [](db::DataSet &r) { return finalidadeDocPadrao(r, QStringLiteral("1")); };
    const auto finalidade20 = [](db::DataSet &r) { return finalidadeDocPadrao(r, QStringLiteral("20")); };
    const Caso casos[] = {
        {"doc-ted-type-empty-becomes-other-holder", tipoDocTedPadrao, "CAMPO_LIVRE", "", "C"},
        {"doc-ted-type-same-holder-kept", tipoDocTedPadrao, "CAMPO_LIVRE", "D", "D"},
        {"doc-ted-type-other-value-replaced", tipoDocTedPadrao, "CAMPO_LIVRE", "X", "C"},
        {"purpose-empty-becomes-credit", finalidade1, "FINALIDADE_DOC", "", "1"},
        {"purpose-kept", finalidade1, "FINALIDADE_DOC", "12", "12"},
        {"hsbc-purpose-empty-becomes-suppliers", finalidade20, "FINALIDADE_DOC", "", "20"},
        {"account-type-short-code-widened", tipoContaDocPadrao, "TIPO_CONTA", "2", "01"},
        {"account-type-joint-kept", tipoContaDocPadrao, "TIPO_CONTA", "11", "11"},
        {"dda-document-empty-becomes-invoice", tipoDocumentoPadrao, "TIPO_DOCUMENTO", "", "01"},
        {"dda-document-kept", tipoDocumentoPadrao, "TIPO_DOCUMENTO", "04", "04"},
        {"named-payee-without-type-is-person", pessoaDoFavorecidoPadrao, "TIPO_PESSOA_FAVORECIDO", "", "F"},
        {"named-company-stays-company", pessoaDoFavorecidoPadrao, "TIPO_PESSOA_FAVORECIDO", "J", "J"},
    };
    // The payee name is set from the start because the rule for the person type depends on it:
    // with a name an empty type becomes F.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
                                 " codigo_banco_modalidade, modalidade_pagamento, razao_social_favorecido)"
                                 " VALUES (955201, 955201, 237, '03', 'FAVORECIDO')"));
    registros.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(955201);
    registros.open();
    // All cases run on this one record in a single edit, without opening the window. Each case
    // sets its own field first, so what the case before left there does not matter.
    registros.edit();
    for (const Caso &c : casos) {
        campo(c.campo)->setValue(QString::fromLatin1(c.antes));
        c.regra(registros);
        EXPECT_EQ(texto(c.campo), QString::fromLatin1(c.depois)) << c.tag;
    }
    // Done after the loop, as the cases above need the name. The type is cleared too because the
    // last case left J in it, and a type already present would not show whether the missing name
    // is what stops the rule.
    campo("RAZAO_SOCIAL_FAVORECIDO")->clear();
    campo("TIPO_PESSOA_FAVORECIDO")->clear();
    EXPECT_FALSE(pessoaDoFavorecidoPadrao(registros)) << "no name, no type";
}

// Leaving the Bradesco DOC sub-tab's controls as the user does: the DOC/TED type, its purpose
// lists and the balance time.
TEST_F(AbasBradescoHsbcTest, BradescoDocTedTypeChoosesItsPurposeList)
{
    QStringList vistos;
    passos = [&] {
        // Gaining and losing focus makes the edit run its exit as it would for a user. With
        // CAMPO_LIVRE still empty, that exit is expected to write C and keep the general purpose
        // list on show.
        abas->edtHoraSaldoDoc->setFocus();
        abas->edtHoraSaldoDoc->clearFocus();           // empty type: other holder
        vistos << texto("CAMPO_LIVRE") << QString::number(!abas->rgFinalidadeDoc->isHidden());
        // The second button stands for the same holder and writes D, whereupon the two purpose
        // lists change places.
        abas->rgTipoDocTed->findChildren<QAbstractButton *>().at(1)->click();
        vistos << texto("CAMPO_LIVRE") << QString::number(!abas->rgFinalidadeDoc->isHidden())
               << QString::number(!abas->rgFinalidadeDocMesmaTitularidade->isHidden());
        // The exit is called directly, without moving the focus. It fills the empty purpose with
        // 1.
        abas->rgTipoDocTed->onExit(abas->rgTipoDocTed);
        vistos << texto("FINALIDADE_DOC");
    };
    mostra(955201, 237, "08");
    EXPECT_EQ(vistos, (QStringList{"C", "1", "D", "0", "1", "1"}));
}

// HSBC's INSS payment code: typed and left, or found with the search button or F3, against the
// stand-in's parameters; an unknown code is cleared without a message.
TEST_F(AbasBradescoHsbcTest, HsbcInssCodeIsLookedUpTypedOrSearched)
{
    struct Caso
    {
        const char *tag;
        const char *codigo;
        const char *chave, *descricao;
    };
    // Each case starts from the stored key 955201. Typing 955202 moves to that parameter, 955299
    // is not among the rows inserted and empties key and description, and 0 leaves the stored
    // parameter as it was.
    const Caso casos[] = {
        {"found", "955202", "955202", "OUTRO TESTE ABAS"},
        {"unknown-clears-key", "955299", "", ""},
        {"zero-not-looked-up", "0", "955201", "GPS TESTE ABAS"},
    };
    int id = 955201;
    for (const Caso &c : casos) {
        QStringList depois;
        passos = [&] {
            // Counted before typing and compared afterwards, so messages shown earlier in the test
            // do not matter.
            const qsizetype mensagens = ui::dialogs().shown().size();
            // Selecting all first makes the typed digits replace the stored code instead of being
            // added to it.
            QTest::keyClick(abas->edtCodigoInssHsbc, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(abas->edtCodigoInssHsbc, QString::fromLatin1(c.codigo));
            // The typed text has to reach the field before the exit handler looks the code up.
            abas->edtCodigoInssHsbc->commitEdit();
            abas->edtCodigoInssHsbc->onExit(abas->edtCodigoInssHsbc);             // the user leaves the edit
            depois << texto("ID_PARAMETRO_PAGAMENTO_INSS") << texto("DESCRICAO_PARAMETRO_PAG_INSS");
            EXPECT_EQ(ui::dialogs().shown().size(), mensagens) << c.tag << ": HSBC looks the code up quietly";
        };
        mostra(++id, 399, "34", QStringLiteral("id_parametro_pagamento_inss"), QStringLiteral("955201"));
        EXPECT_EQ(depois, (QStringList{QString::fromLatin1(c.chave), QString::fromLatin1(c.descricao)})) << c.tag;
    }

    QStringList achados;
    // Runs twice, once for the button and once for F3, and each run adds its row count to
    // `achados`. "OUTRO TESTE" matches 955202 but not 'GPS TESTE ABAS', so each count is 1.
    pesquisa = [&](TF_PesquisaGlobal *p) {
        p->Word_Search->setText(QStringLiteral("OUTRO TESTE"));
        p->B_Pesquisa->click();
        achados << QString::number(p->Query.recordCount());
        p->B_OKClick();
    };
    passos = [&] {
        abas->btnPesquisaInssHsbc->click();
        achados << texto("CODIGO_PARAMETRO_PAG_INSS") << texto("DESCRICAO_PARAMETRO_PAG_INSS");
        // Emptied so that the F3 search starts without the code the button has just brought.
        campo("CODIGO_PARAMETRO_PAG_INSS")->clear();
        abas->edtCodigoInssHsbc->setFocus();
        QTest::keyClick(abas->edtCodigoInssHsbc, Qt::Key_F3);
        achados << texto("ID_PARAMETRO_PAGAMENTO_INSS");
    };
    mostra(++id, 399, "34");
    EXPECT_EQ(achados, (QStringList{"1", "955202", "OUTRO TESTE ABAS", "1", "955202"}));
}

// The tax fields come to a bank's tax sub-tab once the bank's forms have made it, and follow the
// record's form of launch as it changes.
TEST_F(AbasBradescoHsbcTest, TaxSubTabFollowsTheFormOfLaunch)
{
    // The page has to be there before mostra() shows the record, because the tax fields are placed
    // on it as the window presents the form.
    QWidget *pagina = subAba("TabItau", "TabTributoItau");
    QStringList vistos;
    const auto paineis = [&] {
        QStringList out;
        for (const char *nome : {"pnlCodigoPagamento", "pnlNumReferenciaItau", "pnlHonorarioItau"})
            out << QString::number(!pagina->findChild<QWidget *>(QString::fromLatin1(nome))->isHidden());
        return out.join(',');
    };
    passos = [&] {
        // Tells this page's tax fields from those of other banks by their parent, which is the
        // page they were put on.
        const auto tributo = std::find_if(janela->subAbasTributo.cbegin(), janela->subAbasTributo.cend(),
                                          [&](const QObject *aba) { return aba->parent() == pagina; });
        ASSERT_NE(tributo, janela->subAbasTributo.cend());
        vistos << paineis();
        // Only the field is changed and no combo is touched, so the panels must follow the record
        // itself. Going from 16 to 22 turns "1,1,0" into "0,0,1".
        campo("MODALIDADE_PAGAMENTO")->setValue(QStringLiteral("22"));
        vistos << paineis();
        vistos << (*tributo)->lblExercicio->text();
    };
    mostra(955201, 341, "16", QStringLiteral("id_parametro_pagamento_inss"), QStringLiteral("955201"));
    EXPECT_EQ(vistos, (QStringList{"1,1,0", "0,0,1", "Exercício (MMAAAA)"}));
}

// The look-up-list banks choose a tax payment's service type on its tax sub-tab from their own
// list: the stored type is shown by its description, and a type picked there is the record's.
TEST_F(AbasBradescoHsbcTest, ListBanksTaxSubTabChoosesTheServiceTypeFromTheBanksList)
{
    struct Caso
    {
        const char *tag;
        int banco;
        const char *pagina, *combo;
    };
    const Caso casos[] = {
        {"banrisul", 41, "tabBanrisulTributo", "cmbFinalidadeDocTributoBanrisul"},
        {"sofisa", 637, "tabSofisaTributo", "cmbFinalidadeDocTributoSofisa"},
        {"sicoob", 756, "TbSTributoSicoob", "cmbFinalidadeDocTributoSicoob"},
    };
    int id = 955211;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        QStringList vistos;
        passos = [&] {
            auto *pagina = janela->findChild<QWidget *>(QString::fromLatin1(c.pagina));
            ASSERT_NE(pagina, nullptr);
            auto *combo = pagina->findChild<QComboBox *>(QString::fromLatin1(c.combo));
            ASSERT_NE(combo, nullptr);
            // isVisibleTo() also takes in the parents up to the window, unlike isHidden(). It is
            // true only if the tax sub-tab holding the combo is the one in front.
            vistos << QString::number(combo->isVisibleTo(janela)) << combo->currentText();
            // findText() matches the whole text by default and gives -1 when the bank's list lacks
            // the item, which the next check catches.
            const int item = combo->findText(QStringLiteral("Pagamentos Diversos"));
            ASSERT_GE(item, 0);
            combo->setCurrentIndex(item);
            emit combo->activated(item);
            vistos << texto("FINALIDADE_DOC");
        };
        // The stored 3 must appear as "Pagamento de Títulos", and picking "Pagamentos Diversos"
        // must write 98. Both pairs are the same for the three banks.
        mostra(id++, c.banco, "16", QStringLiteral("finalidade_doc"), QStringLiteral("'3'"));
        EXPECT_EQ(vistos, (QStringList{"1", QStringLiteral("Pagamento de Títulos"), "98"}));
    }
}

// The vehicle-tax fields on Real's IPVA sub-tab: the installment list, hidden for DPVAT.
TEST_F(AbasBradescoHsbcTest, VehicleTaxSubTabHidesRealsInstallmentForDpvat)
{
    QWidget *pagina = subAba("TabReal", "TabIpvaReal");
    QStringList vistos;
    passos = [&] {
        auto *parcela = pagina->findChild<QWidget *>(QStringLiteral("pnlParcelaIpvaReal"));
        ASSERT_TRUE(parcela);
        vistos << QString::number(!parcela->isHidden());
        // The first button writes installment 1. It is clicked while form 25 still shows the
        // panel, before the change to 27 hides it.
        parcela->findChildren<QAbstractButton *>().at(0)->click();
        vistos << texto("NUMERO_PARCELA_NOTIFICACAO");
        campo("MODALIDADE_PAGAMENTO")->setValue(QStringLiteral("27"));
        vistos << QString::number(!parcela->isHidden());
    };
    mostra(955201, 356, "25");
    EXPECT_EQ(vistos, (QStringList{"1", "1", "0"}));
}

// The payee-name rule as the user leaves the name edit of the look-up-list banks that share it.
TEST_F(AbasBradescoHsbcTest, PayeeNameLeftOnSofisaBanrisulAndSafraIsAPersonUntilTyped)
{
    struct Caso { const char *tag; int banco; const char *edit; };
    const Caso casos[] = {
        {"sofisa", 637, "edtRAZAO_SOCIAL_FAVORECIDOtabSofisa"},
        {"banrisul", 41, "edtRAZAO_SOCIAL_FAVORECIDOtabBanrisul"},
        {"safra", 422, "edtRAZAO_SOCIAL_FAVORECIDOtabSafra"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        QString tipo;
        passos = [&] {
            auto *nome = janela->findChild<widgets::DBEdit *>(QString::fromLatin1(c.edit));
            ASSERT_NE(nome, nullptr);
            // An edit without an exit rule would make the call below throw, so it is reported here
            // as a failed check.
            ASSERT_TRUE(nome->onExit);
            // The name is given and the type emptied right before the exit, so an F found
            // afterwards can only come from the exit rule.
            campo("RAZAO_SOCIAL_FAVORECIDO")->setValue(QStringLiteral("FULANO DE TAL"));
            campo("TIPO_PESSOA_FAVORECIDO")->clear();
            nome->onExit(nome);
            tipo = texto("TIPO_PESSOA_FAVORECIDO");
        };
        novo(c.banco);
        EXPECT_EQ(tipo, QStringLiteral("F"));
    }
}

// The first Bradesco tab's layout group as the user clicks it: the caption beside it names the
// layout; with the slip's bank given the bank's exit runs (its name shown), without it only the
// field grid is rebuilt and nothing is asked.
TEST_F(AbasBradescoHsbcTest, BradescoLayoutClickNamesTheLayoutAndRunsTheSlipBanksExit)
{
    struct Caso { const char *tag; int id; const char *colunas, *valores; bool nomeDoBanco; };
    const Caso casos[] = {
        {"no-slip-bank", 955212, "", "", false},
        {"slip-bank-given", 955211, "codigo_banco_fornecedor", "1", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        QString legenda, nomeBanco;
        // Starts at -1 so that a failed ASSERT in `passos`, which leaves before the count is
        // taken, cannot pass as "no messages".
        qsizetype mensagens = -1;
        passos = [&] {
            auto *grupo = janela->findChild<widgets::RadioGroup *>(QStringLiteral("rg_Linha_Barra"));
            auto *rotulo = janela->findChild<QLabel *>(QStringLiteral("lb_Linha_Barra"));
            ASSERT_NE(grupo, nullptr);
            ASSERT_NE(rotulo, nullptr);
            // Taken with the window already open, so only messages caused by the click are
            // counted.
            const qsizetype antes = ui::dialogs().shown().size();
            grupo->findChildren<QAbstractButton *>().at(1)->click();
            legenda = rotulo->text();
            nomeBanco = janela->findChild<QLabel *>(QStringLiteral("lbbanco"))->text();
            mensagens = ui::dialogs().shown().size() - antes;
        };
        mostra(c.id, 237, "31", QString::fromLatin1(c.colunas), QString::fromLatin1(c.valores));
        EXPECT_EQ(legenda, QStringLiteral("Linha Digitável"));
        // Checks only whether the label holds a name, not which one: filled when bank 1 is stored
        // as the slip's bank, empty when there is none.
        EXPECT_EQ(!nomeBanco.isEmpty(), c.nomeDoBanco) << nomeBanco.toStdString();
        EXPECT_EQ(mensagens, 0);
    }
}

// A stored slip form shown again names its slip's bank through the bank's exit on every tab that
// has one, and keeps the bar-code type the record holds, though the window was last shown on a
// record of another payee bank; HSBC captions a stored other-banks slip by its item.
TEST_F(AbasBradescoHsbcTest, StoredSlipFormsNameTheirSlipBankAndKeepTheirBarCodeType)
{
    struct Caso
    {
        const char *tag;
        int banco;
        const char *codigo;
        const char *nomeBanco;                 // the slip bank's label
        const char *legenda;                   // the slip sub-tab's caption, "" any
    };
    // All rows store slip bank 237, whatever the paying bank. Only the label that must name it
    // differs from tab to tab.
    const Caso casos[] = {
        {"bradesco-own-third-party-slip", 237, "31", "lbbanco", ""},
        {"hsbc-own-slips", 399, "30", "Label21", "Liquidação de Títulos em Carteira de Cobrança no HSBC"},
        {"hsbc-other-banks-captioned-by-the-item", 399, "31", "Label21", "Liquidação de Títulos em Carteira em outros Bancos"},
        {"banrisul", 41, "30", "LblBancoFornBanrisul", ""},
        {"safra", 422, "COB", "LblBancoFornSafra", ""},
        {"sofisa", 637, "31", "LblBancoFornSofisa", ""},
        {"sicoob", 756, "30", "LblBancoFornSicoob", ""},
    };
    // a type of the slip's bank other than its default, which a bank change would bring
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.tipo_codbar (id_tipo_codbar, descricao, codigo_banco, codigo_barra_padrao)"
                                 " VALUES (955299, 'OUTRO TIPO ABAS', 237, 0)"));
    const QString nome237 = session->value(QStringLiteral("SELECT nome FROM kelmo_fin.banco WHERE codigo_banco = 237")).toString();
    // With an empty name the comparison below would also pass for a label that was never filled.
    ASSERT_FALSE(nome237.isEmpty());
    int id = 955201;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        QString nome, tipo, legenda;
        passos = [&] {
            auto *rotulo = janela->findChild<QLabel *>(QString::fromLatin1(c.nomeBanco));
            ASSERT_NE(rotulo, nullptr);
            nome = rotulo->text();
            tipo = texto("ID_TIPO_CODBAR");
            // Read for every bank but compared only in the two HSBC rows that give a caption.
            legenda = abaAtual(abas->pgcHsbc);
        };
        // Makes the stored 237 look like a bank just changed, the situation in which the default
        // bar-code type would replace the stored 955299. It is reset on every turn because the
        // case before has shown a record of bank 237.
        janela->NovoCodBanco = 0;                      // the last record had no payee bank
        mostra(++id, c.banco, c.codigo, QStringLiteral("codigo_banco_fornecedor, id_tipo_codbar"), QStringLiteral("237, 955299"));
        EXPECT_EQ(nome, nome237);
        EXPECT_EQ(tipo, QStringLiteral("955299"));
        if (*c.legenda)
            EXPECT_EQ(legenda, QString::fromUtf8(c.legenda));
    }
}
