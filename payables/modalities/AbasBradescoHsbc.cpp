/*
 * Builds the Bradesco and HSBC tabs of a payment entry and keeps their controls in step with the
 * launch form stored in MODALIDADE_PAGAMENTO. Two static tables tie a form code to its combo item,
 * sub-tab, caption and value lock, and a combo's index is used directly as the table's index.
 * Choosing an item writes the record first (escolheForma...) and then arranges the sub-tab
 * (apresenta...), while AjustaFormaLancamento arranges it for a code already stored. The free
 * functions touch only the dataset and write only while it is being edited. Sub-tabs bind the same
 * fields in different controls, so a value left by one form is seen by the next, which is why
 * several defaults test the old value before replacing it.
 */
#include "payables/modalities/AbasBradescoHsbc.h"

#include "payables/modalities/CodigoPagamentoInss.h"
#include "payables/modalities/Tributos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/FieldRow.h"
#include "platform/widgets/LookupRow.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace modalidade {

namespace {

// Row order is the combo's item order, because formaBradescoChange reads kBradesco[currentIndex].
// Several codes may share a sub-tab: 03, 07 and 08 all open "TabSheet_doc" and differ by caption.
// A null caption leaves the tab's text alone, and the number is the value edit's state handed to
// valorSomenteLeitura, so 07 locks the value and 08 frees it.
const FormaAba kBradesco[] = {
    {"01", "Crédito Conta Corrente", "TabSheet_cc", "Crédito em Conta Corrente", 0},
    {"02", "Cheque OP - Ordem Pagamento", "TabSheet_ChequeOp", nullptr, 1},
    {"03", "DOC - Documento Ordem de Crédito", "TabSheet_doc", "DOC - Documento de Ordem de Crédito", 0},
    {"05", "Crédito Conta Corrente Real Time", "TabSheet_cc", "Crédito em Conta Corrente Real Time", 0},
    {"07", "TED CIP", "TabSheet_doc", "TED CIP", 1},
    {"08", "TED STR", "TabSheet_doc", "TED STR", 0},
    {"31", "Título de Terceiro (Boleto Bancário)", "TabSheet_terceiro", nullptr, 1},
    {"30", "Rastreamento de Titulo (DDA)", "TabDDA", "Rastreamento de Titulos (DDA)", 0},
};

// The last row is the blank combo item: it has no code and no sub-tab, and callers test for that
// before using it. Only code 31 has a second caption, used when a stored record is shown instead
// of a form being chosen.
const FormaAba kHsbc[] = {
    {"01", "Crédito Conta Corrente", "TabSheet1", "Crédito em Conta Corrente", 0},
    {"02", "Crédito Administrativo", "TabSheet1", "Crédito Administrativo", 0},
    {"03", "DOC - Documento de Crédito", "TabSheet1", "DOC - Documento de Ordem de Crédito", 0},
    {"05", "Crédito em Conta Poupança", "TabSheet1", "Crédito em Conta Poupança", 0},
    {"07", "Emissão de Cheque Salário", "TabSheet1", "Emissão de Cheque Salário", 0},
    {"34", "Arrecadação de Tributos Federais", "TabSheet1", "Arrecadação de Tributos Federeais", 0},
    {"30", "Liquidação de Títulos em Carteira de Cobrança no HSBC", "TabSheet2",
     "Liquidação de Títulos em Carteira de Cobrança no HSBC", 0},
    {"31", "Liquidação de Títulos em Carteira em outros Bancos", "TabSheet2",
     "Liquidação de Títulos em Carteira de Cobrança em outros Bancos", 0, "Liquidação de Títulos em Carteira em outros Bancos"},
    {"", " ", nullptr, nullptr, -1},
};

// What an HSBC credit form makes of its controls: the agency and account edits read-only, the
// service type read-only, and whether the payee bank defaults to HSBC.
struct ContasHsbc
{
    // Matched against FormaAba::codigo; a code without a row here leaves these controls as they
    // are.
    const char *codigo;
    bool agencia, conta, tipoServico, padrao399;
};
// Codes 30 and 31 have no row because they use "TabSheet2", which lacks these controls. Reading
// one row: 05 locks the agency, leaves the account and service type open, and defaults the payee
// bank.
const ContasHsbc kContasHsbc[] = {
    {"01", false, false, false, true}, {"02", false, true, false, true}, {"03", false, false, false, false},
    {"05", true, false, false, true},  {"07", true, true, false, true},   {"34", true, true, true, true},
};

const FormaAba *procura(std::span<const FormaAba> formas, const QString &codigo)
{
    // Without this test an empty code would match the blank last row of kHsbc and a record with no
    // form would seem to have one.
    if (codigo.isEmpty())
        return nullptr;
    // The result points into a static table, so callers may keep it without owning it; null means
    // the code is unknown to this bank.
    for (const FormaAba &f : formas)
        if (codigo == QLatin1String(f.codigo))
            return &f;
    return nullptr;
}

db::Field *campo(db::DataSet &registro, const char *nome) { return registro.fieldByName(QString::fromLatin1(nome)); }

// A field holding only spaces counts as empty too, so it can still receive a default.
bool vazio(const db::Field *f) { return f->isNull() || f->asString().trimmed().isEmpty(); }

// Sets the field when the test holds; true when it did.
bool padrao(db::DataSet &registro, const char *nome, const QVariant &valor, const std::function<bool(const QString &)> &troca)
{
    // Outside an edit nothing is written and the result is false, so exit handlers do not move the
    // focus while a record is only being viewed.
    if (!registro.isEditing())
        return false;
    db::Field *f = campo(registro, nome);
    // The test receives trimmed text, with null turned into an empty string, so callers need only
    // isEmpty() to cover null, empty and blank.
    if (!troca(f->isNull() ? QString() : f->asString().trimmed()))
        return false;
    f->setValue(valor);
    // True means the value was written by this call, not merely that the field holds it; callers
    // use it to move the focus once.
    return true;
}

widgets::DBRadioGroup *radio(QWidget *pai, const QString &titulo, db::DataSource *registros, const char *campoDb,
                             const char *nome, const QList<std::pair<const char *, const char *>> &itens)
{
    // Button i stores values[i] and shows caption i, both filled from the same list, so the two
    // cannot drift apart. The order still matters to code that tests itemIndex(), such as
    // tipoDocTedClick. The caller adds the group to a layout.
    auto *g = new widgets::DBRadioGroup(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    QStringList legendas;
    for (const auto &[valor, legenda] : itens) {
        g->values << QString::fromLatin1(valor);
        legendas << QString::fromUtf8(legenda);
    }
    g->setItems(legendas);
    g->setDataSource(registros);
    g->setDataField(QString::fromLatin1(campoDb));
    return g;
}

QLabel *rotulo(QFormLayout *form, QWidget *campoDaLinha)
{
    // Gives null when the row has no label of that type.
    return qobject_cast<QLabel *>(form->labelForField(campoDaLinha));
}

// The payee account rows of a credit sub-tab: the bank with its search and name, agency and digit,
// account and digit. The search and the bank's exit are the window's (saidaBancoFornecedor).
widgets::DBEdit *contaFavorecido(QFormLayout *form, db::DataSource *registros, const char *nomeBanco, const char *nomePesquisa,
                                 widgets::SpeedButton **pesquisa, widgets::DBEdit **agencia = nullptr,
                                 widgets::DBEdit **digitoAgencia = nullptr, widgets::DBEdit **conta = nullptr,
                                 widgets::DBEdit **digitoConta = nullptr, const char *nomes[4] = nullptr)
{
    // Each sub-tab that calls this gets its own edits over the same five record fields, so the
    // bank typed on one sub-tab belongs to the record and not to the sub-tab.
    const widgets::LookupRow banco = widgets::addLookupRow(form, QStringLiteral("Banco"), registros,
                                                           QStringLiteral("CODIGO_BANCO_FORNECEDOR"), nomeBanco, nomePesquisa,
                                                           QStringLiteral("BANCO_CREDITO"), "");
    *pesquisa = banco.button;
    // These three arrays and the caller's nomes run in parallel: agency, agency digit, account,
    // account digit. Reordering one alone would bind or name the wrong edit.
    const char *campos[4] = {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                             "DIGITO_CONTA_FORNECEDOR"};
    const QString legendas[4] = {QStringLiteral("Agência"), QStringLiteral("Dígito Agência"), QStringLiteral("Conta Corrente"),
                                 QStringLiteral("Dígito Conta")};
    widgets::DBEdit **saida[4] = {agencia, digitoAgencia, conta, digitoConta};
    for (int i = 0; i < 4; ++i) {
        auto *e = widgets::addFieldRow<widgets::DBEdit>(form, legendas[i], registros, QString::fromLatin1(campos[i]),
                                                        nomes ? nomes[i] : "");
        // The rows are created even when the caller wants no pointer back; only sub-tabs whose
        // edits are locked later ask for them.
        if (saida[i])
            *saida[i] = e;
    }
    return banco.edit;
}

// The top of a bank tab (its launch-form combo over the tab's forms and the payee's name) and the
// tab's page control below it. The page may already hold the bank's slip entry, which moves to
// the slip sub-tab later.
QFormLayout *topoDaAba(QWidget *aba, std::span<const FormaAba> formas, const char *nomeCombo, const char *nomeFavorecido,
                       const char *nomeAbas, db::DataSource *registros, widgets::DBComboBox *&combo,
                       widgets::DBEdit *&favorecido, QTabWidget *&abas)
{
    // An existing layout is kept because the slip entry's rows may already be in it;
    // levaBoletoParaSubAba later needs it to be a QFormLayout to take them out.
    QLayout *layout = aba->layout() ? aba->layout() : new QVBoxLayout(aba);
    auto *topo = new QWidget(aba);
    // levaBoletoParaSubAba finds this widget by its object name to leave it in place, so the name
    // must match there.
    topo->setObjectName(QStringLiteral("pnlTopo"));
    auto *form = new QFormLayout(topo);
    layout->addWidget(topo);
    combo = widgets::addFieldRow<widgets::DBComboBox>(form, QStringLiteral("Forma de Lançamento"), registros,
                                                       QStringLiteral("DESCRICAO_MODALIDADE"), nomeCombo);
    // Items go in table order, including the blank one, so that the combo's index can serve as the
    // table's index.
    for (const FormaAba &f : formas)
        combo->addItem(QString::fromUtf8(f.item));
    favorecido = widgets::addFieldRow<widgets::DBEdit>(form, QStringLiteral("Favorecido"), registros,
                                                       QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), nomeFavorecido);
    abas = new QTabWidget(aba);
    abas->setObjectName(QString::fromLatin1(nomeAbas));
    layout->addWidget(abas);
    // The top form is returned so that a bank can add further rows above its sub-tabs, as
    // constroiHsbc does.
    return form;
}

QWidget *novaSubAba(QTabWidget *abas, const char *nome, const QString &legenda, QFormLayout **form)
{
    // Created without a parent; addTab hands it to the tab widget. The object name is the key
    // somenteAba searches by, so it must equal the subAba text of the form tables.
    auto *pagina = new QWidget;
    pagina->setObjectName(QString::fromLatin1(nome));
    abas->addTab(pagina, legenda);
    *form = new QFormLayout(pagina);
    return pagina;
}

// The stored values have two digits; the defaults "05" and "01" written elsewhere must stay among
// them or no button would be selected.
const QList<std::pair<const char *, const char *>> kTipoDocumento = {
    {"01", "01- Nota Fiscal / Fatura"}, {"02", "02 - Fatura"}, {"03", "03 - Nota Fiscal"},
    {"04", "04 - Duplicata"}, {"05", "05 - Outros"}};
// One-digit values, unlike the two-digit list of the DOC sub-tab over the same TIPO_CONTA field;
// tipoContaDocPadrao bridges the two.
const QList<std::pair<const char *, const char *>> kTipoContaSimples = {{"1", "1 - Conta Corrente"}, {"2", "2 - Poupança"}};

} // namespace

std::span<const FormaAba> formasBradesco() { return kBradesco; }
std::span<const FormaAba> formasHsbc() { return kHsbc; }
const FormaAba *formaBradesco(const QString &codigo) { return procura(kBradesco, codigo); }
const FormaAba *formaHsbc(const QString &codigo) { return procura(kHsbc, codigo); }

void escolheFormaBradesco(db::DataSet &registro, const FormaAba &forma)
{
    // A combo change on a record that is not being edited must not write to it.
    if (!registro.isEditing())
        return;
    const QString codigo = QString::fromLatin1(forma.codigo);
    campo(registro, "MODALIDADE_PAGAMENTO")->setValue(codigo);
    // Changing the form of an existing record stores only the code. The defaults below belong to
    // new records, where they overwrite whatever an earlier choice left behind.
    if (registro.state() != db::DataSetState::Insert)
        return;
    if (codigo == QLatin1String("01"))
        campo(registro, "TIPO_DOCUMENTO")->setValue(QStringLiteral("05"));
    else if (codigo == QLatin1String("07"))
        campo(registro, "CAMPO_LIVRE")->setValue(QStringLiteral("C"));
}

void completaFormaBradesco(db::DataSet &registro)
{
    // Used when a form is already in the record instead of being picked in the combo. It gives the
    // same defaults as escolheFormaBradesco but fills only empty fields, so values already entered
    // survive repeated calls.
    if (registro.state() != db::DataSetState::Insert)
        return;
    const QString codigo = campo(registro, "MODALIDADE_PAGAMENTO")->asString();
    const auto seVazio = [](const QString &atual) { return atual.isEmpty(); };
    if (codigo == QLatin1String("01"))
        padrao(registro, "TIPO_DOCUMENTO", QStringLiteral("05"), seVazio);
    else if (codigo == QLatin1String("07"))
        padrao(registro, "CAMPO_LIVRE", QStringLiteral("C"), seVazio);
}

bool escolheFormaHsbc(db::DataSet &registro, const FormaAba &forma)
{
    // The result tells the caller that the payee bank was just defaulted and that the bank edit's
    // exit has to run for it. It is false when nothing was written and also when the form was
    // stored but the bank was left alone.
    const QString codigo = QString::fromLatin1(forma.codigo);
    if (!registro.isEditing() || codigo.isEmpty())
        return false;
    const bool novo = registro.state() == db::DataSetState::Insert;
    // The code is stored before FormaLancamentoTrocada runs and before the defaults below, so they
    // are written last and prevail for the fields set here.
    campo(registro, "MODALIDADE_PAGAMENTO")->setValue(codigo);
    FormaLancamentoTrocada(registro, 399, QString(), codigo);
    db::Field *banco = campo(registro, "CODIGO_BANCO_FORNECEDOR");
    // Form 30 has no row in kContasHsbc, so its default is decided here; 31 has none either and
    // keeps false.
    bool padrao399 = codigo == QLatin1String("30");
    // 01 sets the account type on new records only, while 05 sets it on edits too, since its
    // caption is a savings credit and "2" is the savings value of the group.
    if (codigo == QLatin1String("01") && novo)
        campo(registro, "TIPO_CONTA")->setValue(QStringLiteral("1"));
    else if (codigo == QLatin1String("05"))
        campo(registro, "TIPO_CONTA")->setValue(QStringLiteral("2"));
    else if (codigo == QLatin1String("34"))
        campo(registro, "FINALIDADE_DOC")->setValue(QStringLiteral("95"));
    // Slip forms overwrite both fields, even on an existing record, whatever a credit form had put
    // there.
    if (codigo == QLatin1String("30") || codigo == QLatin1String("31")) {
        campo(registro, "TIPO_CONTA")->setValue(QStringLiteral("1"));
        campo(registro, "FINALIDADE_DOC")->setValue(QStringLiteral("1"));
        // Form 31 settles slips of other banks, so a 399 left by an earlier form is cleared; any
        // other bank stays.
        if (codigo == QLatin1String("31") && banco->asInteger() == 399)
            banco->clear();
    }
    for (const ContasHsbc &c : kContasHsbc)
        if (codigo == QLatin1String(c.codigo))
            padrao399 = c.padrao399;
    // A bank already given is never replaced. For example, 01 with an empty bank writes 399 and
    // returns true, 01 with bank 341 keeps 341 and returns false, and 03 does not default it at
    // all.
    if (!padrao399 || !vazio(banco))
        return false;
    banco->setValue(399);
    return true;
}

bool finalidadeDocPadrao(db::DataSet &registro, const QString &valor)
{
    // Bradesco's exit passes "1" and HSBC's passes "20", because each bank's radio group has its
    // own list of values over this one field.
    return padrao(registro, "FINALIDADE_DOC", valor, [](const QString &atual) { return atual.isEmpty(); });
}

bool tipoContaDocPadrao(db::DataSet &registro)
{
    // "1" and "2" come from the one-digit groups and match no button of the DOC group, so both are
    // replaced by "01" just like an empty field; "02" or "11" is a choice made there and stays.
    return padrao(registro, "TIPO_CONTA", QStringLiteral("01"), [](const QString &atual) {
        return atual.isEmpty() || atual == QLatin1String("1") || atual == QLatin1String("2");
    });
}

bool tipoDocTedPadrao(db::DataSet &registro)
{
    // Other sub-tabs edit CAMPO_LIVRE as free text, so anything except the group's two values is
    // replaced, not only an empty field.
    return padrao(registro, "CAMPO_LIVRE", QStringLiteral("C"),
                  [](const QString &atual) { return atual != QLatin1String("C") && atual != QLatin1String("D"); });
}

bool tipoDocumentoPadrao(db::DataSet &registro)
{
    return padrao(registro, "TIPO_DOCUMENTO", QStringLiteral("01"), [](const QString &atual) { return atual.isEmpty(); });
}

// A payee named by hand is taken for a person until a type is chosen; a type already given
// (a company from the supplier's register) stays.
bool pessoaDoFavorecidoPadrao(db::DataSet &registro)
{
    // Without a payee name no type is assumed, so merely passing through an empty edit leaves the
    // record unchanged.
    if (vazio(campo(registro, "RAZAO_SOCIAL_FAVORECIDO")))
        return false;
    return padrao(registro, "TIPO_PESSOA_FAVORECIDO", QStringLiteral("F"), [](const QString &atual) { return atual.isEmpty(); });
}

AbasBradescoHsbc::AbasBradescoHsbc(QWidget *abaBradesco, QWidget *abaHsbc, db::DataSource *registros, widgets::DBEdit *valor)
    : QObject(abaBradesco), m_registros(registros), m_valor(valor), m_abaBradesco(abaBradesco), m_abaHsbc(abaHsbc)
{
    // Both tabs must be built before the wiring below, which dereferences the controls they
    // create.
    constroiBradesco(abaBradesco);
    constroiHsbc(abaHsbc);
    // the controls hand an exception of a handler to the application's handler
    const auto acao = [](auto membro, AbasBradescoHsbc *abas) { return [abas, membro](QObject *) { (abas->*membro)(); }; };
    cmbFormaBradesco->onChange = acao(&AbasBradescoHsbc::formaBradescoChange, this);
    cmbFormaHsbc->onChange = acao(&AbasBradescoHsbc::formaHsbcChange, this);
    for (widgets::DBComboBox *combo : {cmbFormaBradesco, cmbFormaHsbc}) {
        // chosen with the mouse only
        combo->onKeyDown = [](QObject *, int &tecla, Qt::KeyboardModifiers) { tecla = 0; };
        // Both key events are blanked: the key code here above and the typed character here, as
        // text would otherwise still reach the combo.
        combo->onKeyPress = [](QObject *, QChar &tecla) { tecla = QChar(); };
    }
    // The click swaps the list of purposes at once; the exit then supplies a default for the list
    // that is showing.
    rgTipoDocTed->onClick = acao(&AbasBradescoHsbc::tipoDocTedClick, this);
    rgTipoDocTed->onExit = acao(&AbasBradescoHsbc::tipoDocTedExit, this);
    rgFinalidadeDoc->onExit = acao(&AbasBradescoHsbc::finalidadeDocExit, this);
    edtHoraSaldoDoc->onExit = acao(&AbasBradescoHsbc::horaSaldoDocExit, this);
    rgTipoContaDda->onExit = acao(&AbasBradescoHsbc::tipoContaDdaExit, this);
    edtFavorecidoBradesco->onExit = acao(&AbasBradescoHsbc::favorecidoExit, this);
    edtFavorecidoHsbc->onExit = acao(&AbasBradescoHsbc::favorecidoExit, this);
    // Leaving either the payee's CNPJ/CPF or the account type supplies the service type, so the
    // default arrives whichever of the two the user passes.
    edtCnpjCpfHsbc->onExit = acao(&AbasBradescoHsbc::finalidadeHsbcExit, this);
    rgTipoContaHsbc->onExit = acao(&AbasBradescoHsbc::finalidadeHsbcExit, this);
    // The DDA bank has its own handler, apart from the loop below, because leaving it must also
    // refresh the panel for other banks.
    edtBancoDda->onExit = acao(&AbasBradescoHsbc::bancoDdaExit, this);
    edtCodigoInssHsbc->onExit = acao(&AbasBradescoHsbc::codigoInssHsbcExit, this);
    btnPesquisaInssHsbc->onClick = acao(&AbasBradescoHsbc::pesquisaInssHsbcClick, this);
    edtCodigoInssHsbc->onKeyDown = [this](QObject *, int &tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3)
            btnPesquisaInssHsbc->click();
    };
    // Each lambda captures its edit by value, so sairBanco knows which one was left.
    for (widgets::DBEdit *banco : {edtBancoCredito, edtBancoDoc, edtBancoHsbc})
        banco->onExit = [this, banco](QObject *) { sairBanco(banco); };
}

void AbasBradescoHsbc::constroiBradesco(QWidget *aba)
{
    topoDaAba(aba, kBradesco, "DBComboBox1", "DBEdit32", "PageControl2", m_registros, cmbFormaBradesco, edtFavorecidoBradesco, pgcBradesco);

    // Every novaSubAba call points f at the new page's form, so rows go to the sub-tab opened
    // last. The order of these calls also fixes the page indexes: levaBoletoParaSubAba expects
    // "TabSheet_terceiro" at 2.
    QFormLayout *f = nullptr;
    novaSubAba(pgcBradesco, "TabSheet_cc", QStringLiteral("Crédito em Conta Corrente"), &f);
    edtBancoCredito = contaFavorecido(f, m_registros, "DBEdit19", "SpeedButton2", &btnPesquisaBancoCredito);
    widgets::addFieldRow<widgets::DBEdit>(f, QStringLiteral("Tipo Conta"), m_registros, QStringLiteral("TIPO_CONTA"), "");
    rgTipoDocumentoCredito = radio(f->parentWidget(), QStringLiteral("Tipo de Documento"), m_registros, "TIPO_DOCUMENTO",
                              "AdrockRadioGroup5", kTipoDocumento);
    f->addRow(rgTipoDocumentoCredito);
    lblTipoDocumentoCredito = rgTipoDocumentoCredito;        // the group carries its own caption
    edtHoraSaldoCredito = widgets::addFieldRow<widgets::DBEdit>(f, QStringLiteral("Hora Consulta Saldo"), m_registros,
                                                                  QStringLiteral("HORA_CONSULTA_SALDO"), "AdrockDBDateTimeEdit1");
    edtHoraSaldoCredito->setInputMask(QStringLiteral("99:99:99;_"));
    // The label is kept because it must be hidden and shown together with its edit.
    lblHoraSaldoCredito = rotulo(f, edtHoraSaldoCredito);

    novaSubAba(pgcBradesco, "TabSheet_doc", QStringLiteral("DOC - Documento de Ordem de Crédito"), &f);
    edtBancoDoc = contaFavorecido(f, m_registros, "DBEdit26", "SpeedButton3", &btnPesquisaBancoDoc);
    // "D" has to stay second: tipoDocTedClick recognises the same holder by index 1.
    rgTipoDocTed = radio(f->parentWidget(), QStringLiteral("Tipo DOC/TED"), m_registros, "CAMPO_LIVRE", "AdrockRadioGroup2",
                              {{"C", "C (Outra Titularidade)"}, {"D", "D (Mesma Titularidade)"}});
    f->addRow(rgTipoDocTed);
    rgFinalidadeDoc = radio(f->parentWidget(), QStringLiteral("Finalidade"), m_registros, "FINALIDADE_DOC", "AdrockRadioGroup3",
                              {{"1", "Crédito em Conta Corrente"}, {"2", "Pagamento de Aluguel/Condomínios"},
                               {"3", "Pagamento de Duplicatas/Títulos"}, {"4", "Pagamento de Dividendos"},
                               {"5", "Pagamento de Mensalidades Escolares"}, {"6", "Pagamento de Salários"},
                               {"7", "Pagamento de Fornec/Honor."}, {"8", "Operações de Câmbio/Fundos/Bolsa Valores"},
                               {"9", "Repasse Arrec./Pagto Tributos"}, {"10", "Transferência Internac. em Reais"},
                               {"11", "DOC/TED para Poupança"}, {"12", "DOC/TED para Depósito Judicial"},
                               {"13", "Pensão Alimentícia"}, {"14", "Restituição de Imposto de Renda"}, {"99", "Outros"}});
    f->addRow(rgFinalidadeDoc);
    // Bound to the same FINALIDADE_DOC as the long list above; tipoDocTedClick shows one of the
    // two at a time. Its values must exist in the long list, so switching the type keeps a valid
    // purpose.
    rgFinalidadeDocMesmaTitularidade = radio(f->parentWidget(), QStringLiteral("Finalidade"), m_registros, "FINALIDADE_DOC", "AdrockRadioGroup4",
                              {{"1", "Crédito em Conta Corrente"}, {"12", "DOC para Depósito Judicial"}});
    f->addRow(rgFinalidadeDocMesmaTitularidade);
    rgTipoContaDoc = radio(f->parentWidget(), QStringLiteral("Tipo Conta"), m_registros, "TIPO_CONTA", "AdrockDBRadioGroup1",
                                {{"01", "Conta Corrente Individual"}, {"02", "Conta Poupança Individual"},
                                 {"03", "Cota Depósito judicial/Dep. consignação Individual"}, {"11", "Conta Corrente Conjunta"},
                                 {"12", "Conta Poupança Conjunta"}, {"13", "Conta depósito judicial/Dep. consignação conjunta"}});
    f->addRow(rgTipoContaDoc);
    edtHoraSaldoDoc = widgets::addFieldRow<widgets::DBEdit>(f, QStringLiteral("Hora Consulta Saldo"), m_registros,
                                                                  QStringLiteral("HORA_CONSULTA_SALDO"), "AdrockDBDateTimeEdit4");
    edtHoraSaldoDoc->setInputMask(QStringLiteral("99:99:99;_"));
    lblHoraSaldoDoc = rotulo(f, edtHoraSaldoDoc);

    // the slip's bank, type, code and field grid come with the tab's slip entry (levaBoletoParaSubAba)
    novaSubAba(pgcBradesco, "TabSheet_terceiro", QStringLiteral("Título de Terceiro"), &f);

    novaSubAba(pgcBradesco, "TabSheet_ChequeOp", QStringLiteral("Cheque OP"), &f);
    // Form 01 clears this field when it is presented during an edit, so an instruction does not
    // outlive a change to that form.
    edtInstrucao = widgets::addFieldRow<widgets::DBEdit>(f, QStringLiteral("Instrução"), m_registros, QStringLiteral("INSTRUCAO"), "Edit1");
    widgets::addFieldRow<widgets::DBEdit>(f, QStringLiteral("Agência"), m_registros, QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), "");

    novaSubAba(pgcBradesco, "TabDDA", QStringLiteral("Rastreamento de Titulos (DDA)"), &f);
    edtBancoDda = contaFavorecido(f, m_registros, "DBEdit115", "SpeedButton4", &btnPesquisaBancoDda);
    rgTipoContaDda = radio(f->parentWidget(), QStringLiteral("Tipo Conta"), m_registros, "TIPO_CONTA", "cxDBRadioGroup10",
                             kTipoContaSimples);
    f->addRow(rgTipoContaDda);
    rgTipoDocumentoDda = radio(f->parentWidget(), QStringLiteral("Tipo de Documento"), m_registros, "TIPO_DOCUMENTO",
                             "cxDBRadioGroup18", kTipoDocumento);
    f->addRow(rgTipoDocumentoDda);
    widgets::addFieldRow<widgets::DBEdit>(f, QStringLiteral("Código Rastreamento"), m_registros,
                                          QStringLiteral("CODIGO_RASTREAMENTO"), "");
    // These fields are shown only when the payee bank is filled and differs from 237, a state
    // refreshed on presenting form 30 and on leaving the DDA bank.
    pnlOutroBancoDda = new QGroupBox(f->parentWidget());
    pnlOutroBancoDda->setObjectName(QStringLiteral("Panel14"));
    f->addRow(pnlOutroBancoDda);
    auto *outroBanco = new QFormLayout(pnlOutroBancoDda);
    const std::pair<const char *, const char *> camposOutroBanco[] = {
        {"Moeda", "MOEDA"}, {"Campo Livre", "CAMPO_LIVRE"}, {"Dígito Código Barra", "DIGITO_CODIGO_BARRA"},
        {"Reconhecimento Dívida", "RECONHECIMENTO_DIVIDA"}, {"Código Motivo Alegação", "CODIGO_MOTIVO_ALEGACAO"}};
    for (const auto &[legenda, nome] : camposOutroBanco)
        widgets::addFieldRow<widgets::DBEdit>(outroBanco, QString::fromUtf8(legenda), m_registros, QString::fromLatin1(nome), "");
}

void AbasBradescoHsbc::constroiHsbc(QWidget *aba)
{
    // The returned top form takes the payee's document and person type, which thus stay visible
    // above whichever sub-tab is current.
    QFormLayout *formTopo = topoDaAba(aba, kHsbc, "DBComboBox2", "DBEdit4", "PageControl3", m_registros, cmbFormaHsbc, edtFavorecidoHsbc,
                                      pgcHsbc);
    edtCnpjCpfHsbc = widgets::addFieldRow<widgets::DBEdit>(formTopo, QStringLiteral("CNPJ/CPF"), m_registros,
                                                    QStringLiteral("CNPJ_CPF_FAVORECIDO"), "DBEdit5");
    auto *pessoa = radio(formTopo->parentWidget(), QStringLiteral("Tipo Pessoa"), m_registros, "TIPO_PESSOA_FAVORECIDO", "AdrockDBRadioGroup11",
                         {{"F", "Física"}, {"J", "Jurídica"}});
    formTopo->addRow(pessoa);

    QFormLayout *f = nullptr;
    novaSubAba(pgcHsbc, "TabSheet1", QStringLiteral("Crédito em Conta Corrente"), &f);
    // The names follow contaFavorecido's order of agency, agency digit, account, account digit,
    // which is why 9 stands before 8.
    const char *nomesConta[4] = {"DBEdit7", "DBEdit9", "DBEdit8", "DBEdit10"};
    edtBancoHsbc = contaFavorecido(f, m_registros, "DBEdit6", "SpeedButton8", &btnPesquisaBancoHsbc, &edtAgenciaHsbc, &edtDigitoAgenciaHsbc, &edtContaHsbc, &edtDigitoContaHsbc, nomesConta);
    rgTipoContaHsbc = radio(f->parentWidget(), QStringLiteral("Tipo Conta"), m_registros, "TIPO_CONTA", "AdrockDBRadioGroup6",
                                kTipoContaSimples);
    f->addRow(rgTipoContaHsbc);
    auto *camara = radio(f->parentWidget(), QStringLiteral("Câmara de Compensação"), m_registros, "CODIGO_COMPENSACAO",
                         "AdrockDBRadioGroup16", {{"700", "DOC"}, {"018", "TED"}});
    f->addRow(camara);
    // The value "95" that form 34 stores and the "20" that finalidadeHsbcExit defaults to must
    // both remain in this list.
    rgTipoServicoHsbc = radio(
        f->parentWidget(), QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), m_registros, "FINALIDADE_DOC",
        "AdrockDBRadioGroup12",
        {{"10", "Pagamento de Dividendos"}, {"20", "Pagamento de Fornecedores"}, {"22", "Paramento de Tributos de Impostos"},
         {"34", "Pagamento de Empréstimos"}, {"36", "Pagamento de Comissões"}, {"40", "Pagamento de Lojistas "},
         {"60", "Pagamento Despesas Viajante em Trânsito"}, {"61", "Pag. Adiantamento/Acerto despesa de Viagens"},
         {"62", "Reembolso de Despesas"}, {"70", "Reembolso Autorizado"},
         {"90", "Pagamento de Benefícios (Complementação Aposentaria/Pensão)"}, {"91", "Pagamento Assistência Médica/Odontológica"},
         {"92", "Pagamento PIS/PASEP"}, {"95", "Pagamento da Guia da Previdência Social"}, {"30", "Pagamento Salário"},
         {"31", "Pagamento Adiantamento Salário"}, {"32", "Pagamento Décimo Terceiro"}, {"33", "Pagamento de Férias"},
         {"39", "Pagamento Aposentadoria/Outras"}});
    f->addRow(rgTipoServicoHsbc);
    const widgets::LookupRow inss =
        widgets::addLookupRow(f, QStringLiteral("Código Pagamento INSS"), m_registros, QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"),
                              "DBEdit11", "SpeedButton9", QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"), "DBText4");
    edtCodigoInssHsbc = inss.edit;
    btnPesquisaInssHsbc = inss.button;
    btnPesquisaInssHsbc->setToolTip(QStringLiteral("Pesquisa Código Pagamento INSS"));
    // The button does not take the focus on a click; its handler puts it on the code edit instead.
    btnPesquisaInssHsbc->setFocusPolicy(Qt::NoFocus);
    edtDescricaoInssHsbc = inss.description;
    pnlInssHsbc = inss.row;                      // the row's caption follows its row
    if (QLabel *legenda = rotulo(f, inss.row))
        legenda->setObjectName(QStringLiteral("Label17"));

    // This must remain the second page, since levaBoletoParaSubAba takes the HSBC slip page by
    // index 1. It stays empty until that call.
    novaSubAba(pgcHsbc, "TabSheet2", QStringLiteral("Liquidação de Títulos"), &f);
}

// Every row the bank page held before its tabs were built (the slip's bank and type, the layout
// group, the code, its clear button and field grid) belongs to the slip sub-tab.
void AbasBradescoHsbc::levaBoletoParaSubAba(bool hsbc)
{
    QWidget *aba = hsbc ? m_abaHsbc : m_abaBradesco;
    auto *antigo = qobject_cast<QFormLayout *>(aba->layout());
    QTabWidget *abas = hsbc ? pgcHsbc : pgcBradesco;
    QWidget *pagina = abas->widget(hsbc ? 1 : 2);
    auto *form = qobject_cast<QFormLayout *>(pagina->layout());
    // A tab that had no layout beforehand got a QVBoxLayout in topoDaAba, so the cast gives null
    // and there are no slip rows to move.
    if (!antigo || !form)
        return;
    // The index advances only past rows that stay, because takeRow shifts the following ones up.
    // With bank, type, top panel and tabs as rows 0 to 3, row 0 is taken twice, then the panel and
    // tabs are kept and the loop ends at 2.
    for (int linha = 0; linha < antigo->rowCount();) {
        // A row's content sits either in the field column or across both columns, so both roles
        // are tried.
        QLayoutItem *campo = antigo->itemAt(linha, QFormLayout::FieldRole);
        if (!campo)
            campo = antigo->itemAt(linha, QFormLayout::SpanningRole);
        // Only direct children are searched, so a widget of the same name deeper in the page
        // cannot be mistaken for the tab's own top panel.
        const QWidget *topo = aba->findChild<QWidget *>(QStringLiteral("pnlTopo"), Qt::FindDirectChildrenOnly);
        if (campo && (campo->widget() == abas || campo->widget() == topo)) {
            ++linha;
            continue;
        }
        // takeRow removes the row without deleting its widgets or layout and leaves the returned
        // items for this code to dispose of.
        const QFormLayout::TakeRowResult tirada = antigo->takeRow(linha);
        QWidget *rotulo = tirada.labelItem ? tirada.labelItem->widget() : nullptr;
        QWidget *w = tirada.fieldItem ? tirada.fieldItem->widget() : nullptr;
        QLayout *l = tirada.fieldItem ? tirada.fieldItem->layout() : nullptr;
        if (rotulo)
            rotulo->setParent(pagina);
        if (w)
            w->setParent(pagina);
        if (w && rotulo)
            form->addRow(rotulo, w);
        else if (w)
            form->addRow(w);
        else if (l)
            rotulo ? form->addRow(rotulo, l) : form->addRow(l);
        // In Qt, setParent hides a widget, so moved rows would stay invisible without an explicit
        // show().
        for (QWidget *mostrado : {rotulo, w})
            if (mostrado)
                mostrado->show();
        // The layout item is just a wrapper, and deleting it leaves the label alive in its new
        // row.
        if (tirada.labelItem && tirada.labelItem->widget())
            delete tirada.labelItem;
        // A nested layout is its own layout item and now lives in the new form, so deleting it
        // here would destroy the moved row; only widget wrappers are freed.
        if (tirada.fieldItem && !l)
            delete tirada.fieldItem;
    }
}

widgets::DBEdit *AbasBradescoHsbc::bancoBoleto(bool hsbc) const
{
    // Looked up by name on each call, not stored, because the edit belongs to the slip entry. The
    // search is recursive, so it works before and after the move to the sub-tab; null means the
    // tab has no such edit.
    return (hsbc ? m_abaHsbc : m_abaBradesco)->findChild<widgets::DBEdit *>(hsbc ? QStringLiteral("DBEdit13") : QStringLiteral("edBanco"));
}

db::DataSet *AbasBradescoHsbc::registro() const
{
    db::DataSet *r = m_registros ? m_registros->dataSet() : nullptr;
    // A missing source, a missing dataset and a closed one all give null, so callers have a single
    // test before touching fields.
    return r && r->isActive() ? r : nullptr;
}

QString AbasBradescoHsbc::codigo() const
{
    db::DataSet *r = registro();
    // No record gives an empty code, which procura treats as no form.
    return r ? r->fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->asString() : QString();
}

bool AbasBradescoHsbc::bancoFornecedorDiferenteDe(int banco) const
{
    db::DataSet *r = registro();
    if (!r)
        return false;
    const db::Field *f = r->fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    // An empty bank does not count as different: with 237 as argument, 341 gives true, while 237
    // and an empty field give false.
    return !vazio(f) && f->asInteger() != banco;
}

// The payee-bank edits of the credit sub-tabs share the window's look-up; the slip's bank edits
// come with their own exit.
void AbasBradescoHsbc::sairBanco(widgets::DBEdit *edit)
{
    // bancoBoleto may find nothing, and callers pass its result straight in.
    if (!edit)
        return;
    if (edit == bancoBoleto(false) || edit == bancoBoleto(true)) {
        // The slip's bank keeps the exit it came with; sending it to the window's look-up would
        // skip that handling.
        if (edit->onExit)
            edit->onExit(edit);
    } else if (saidaBancoFornecedor) {
        saidaBancoFornecedor(edit);
    }
}

// The named sub-tab is the current one and the only one whose tab shows.
void AbasBradescoHsbc::somenteAba(QTabWidget *abas, const char *nome, const char *legenda)
{
    abas->setVisible(true);
    for (int i = 0; i < abas->count(); ++i) {
        const bool esta = abas->widget(i)->objectName() == QLatin1String(nome);
        abas->setTabVisible(i, esta);
        if (!esta)
            continue;
        abas->setCurrentIndex(i);
        // The caption is rewritten each time because several forms share a page: "TabSheet_doc"
        // reads "TED CIP" for 07 and "TED STR" for 08.
        if (legenda)
            abas->setTabText(i, QString::fromUtf8(legenda));
    }
}

void AbasBradescoHsbc::valorSomenteLeitura(int estado)
{
    // A negative state means the form has no say and leaves the edit as it is; 1 locks and 0 frees
    // it.
    if (estado < 0 || !m_valor)
        return;
    m_valor->setControlReadOnly(estado == 1);
    // Remembered so that AjustaFormaLancamento frees only a lock made here, not a read-only state
    // set by someone else.
    m_valorTravado = estado == 1;
}

void AbasBradescoHsbc::AjustaFormaLancamento()
{
    // the bank pages sit in the window's page control (its stacked widget is their parent)
    auto *bancos = qobject_cast<QTabWidget *>(m_abaBradesco->parentWidget() ? m_abaBradesco->parentWidget()->parentWidget() : nullptr);
    // Asks whether the bank's tab is shown in the window, not whether it is the current page.
    const auto mostrada = [bancos](QWidget *aba) {
        return bancos && bancos->isTabVisible(bancos->indexOf(aba));
    };
    db::DataSet *r = registro();
    if (r && mostrada(m_abaBradesco)) {
        if (const FormaAba *forma = formaBradesco(codigo())) {
            // Missing defaults are filled before the controls are arranged, so the presentation
            // works on the completed record.
            completaFormaBradesco(*r);
            apresentaBradesco(*forma);
            return;
        }
    } else if (r && mostrada(m_abaHsbc)) {
        // There is no return here, yet nothing is lost: the HSBC forms with a sub-tab carry state
        // 0, so the lock flag is already off when the test below runs.
        if (const FormaAba *forma = formaHsbc(codigo()))
            apresentaHsbc(*forma, true);
    }
    // a record without a form of these tabs types its value, whatever the last form locked
    if (m_valorTravado)
        valorSomenteLeitura(0);
}

void AbasBradescoHsbc::apresentaBradesco(const FormaAba &forma)
{
    const QString c = QString::fromLatin1(forma.codigo);
    somenteAba(pgcBradesco, forma.subAba, forma.legenda);
    valorSomenteLeitura(forma.valorSomenteLeitura);
    db::DataSet *r = registro();
    if (c == QLatin1String("01") || c == QLatin1String("05")) {
        const bool realTime = c == QLatin1String("05");
        // Forms 01 and 05 share this page: 01 shows the document type, 05 the balance query time
        // instead.
        rgTipoDocumentoCredito->setVisible(!realTime);
        lblHoraSaldoCredito->setVisible(realTime);
        edtHoraSaldoCredito->setVisible(realTime);
        // a credit carries no cheque instruction
        if (!realTime && r && r->isEditing() && !r->fieldByName(QStringLiteral("INSTRUCAO"))->isNull())
            r->fieldByName(QStringLiteral("INSTRUCAO"))->clear();
    } else if (c == QLatin1String("03") || c == QLatin1String("07") || c == QLatin1String("08")) {
        for (widgets::DBRadioGroup *g : {rgTipoDocTed, rgFinalidadeDoc, rgFinalidadeDocMesmaTitularidade})
            g->setEnabled(true);
        // Called directly because presenting a record brings no click, and the list of purposes
        // must still match the stored type.
        tipoDocTedClick();
        // The balance query time applies to the TED forms 07 and 08; DOC, form 03, hides it.
        const bool saldo = c != QLatin1String("03");
        lblHoraSaldoDoc->setVisible(saldo);
        edtHoraSaldoDoc->setVisible(saldo);
    } else if (c == QLatin1String("31")) {
        // Runs the slip bank's own exit for a bank already in the record, as if the user had just
        // left that edit; empty or zero is skipped.
        if (r && r->fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->asInteger() > 0)
            sairBanco(bancoBoleto(false));
    } else if (c == QLatin1String("30")) {
        pnlOutroBancoDda->setVisible(bancoFornecedorDiferenteDe(237));
    }
}

// `mostrando`: a stored form is presented (not chosen just now).
void AbasBradescoHsbc::apresentaHsbc(const FormaAba &forma, bool mostrando)
{
    if (!forma.subAba)
        return;
    const QString c = QString::fromLatin1(forma.codigo);
    // Form 31 thus shows its shorter caption for a stored record and the longer one right after
    // being chosen; forms without a second caption use the same in both cases.
    somenteAba(pgcHsbc, forma.subAba, mostrando && forma.legendaAoMostrar ? forma.legendaAoMostrar : forma.legenda);
    valorSomenteLeitura(forma.valorSomenteLeitura);
    for (const ContasHsbc &contas : kContasHsbc) {
        if (c != QLatin1String(contas.codigo))
            continue;
        for (widgets::DBEdit *e : {edtAgenciaHsbc, edtDigitoAgenciaHsbc})
            e->setControlReadOnly(contas.agencia);
        for (widgets::DBEdit *e : {edtContaHsbc, edtDigitoContaHsbc})
            e->setControlReadOnly(contas.conta);
        // The colour is taken from each edit's state after both loops have set it, so lock and
        // colour cannot disagree.
        for (widgets::DBEdit *e : {edtAgenciaHsbc, edtDigitoAgenciaHsbc, edtContaHsbc, edtDigitoContaHsbc})
            widgets::setBaseColor(e, e->controlReadOnly() ? widgets::lockedColor() : widgets::editableColor());
        rgTipoServicoHsbc->setControlReadOnly(contas.tipoServico);
        // The INSS code row serves only form 34; every other form of this sub-tab hides it.
        pnlInssHsbc->setVisible(c == QLatin1String("34"));
    }
    // a stored slip names its slip's bank again
    db::DataSet *r = registro();
    // The table's text is compared by content, since comparing the raw pointers would not be
    // reliable. A form chosen just now is skipped, because formaHsbcChange runs the bank's exit
    // itself when it set a default.
    if (mostrando && QLatin1String(forma.subAba) == QLatin1String("TabSheet2") && r
        && r->fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->asInteger() > 0)
        sairBanco(bancoBoleto(true));
}

void AbasBradescoHsbc::formaBradescoChange()
{
    db::DataSet *r = registro();
    const int item = cmbFormaBradesco->currentIndex();
    // An index of -1 means no item is selected; the upper bound guards the table access.
    if (!r || item < 0 || item >= int(std::size(kBradesco)))
        return;
    // The record is written first, because the presentation reads it, for instance to decide
    // whether the DDA panel shows.
    escolheFormaBradesco(*r, kBradesco[item]);
    apresentaBradesco(kBradesco[item]);
}

void AbasBradescoHsbc::formaHsbcChange()
{
    db::DataSet *r = registro();
    const int item = cmbFormaHsbc->currentIndex();
    if (!r || item < 0 || item >= int(std::size(kHsbc)))
        return;
    const FormaAba &forma = kHsbc[item];
    if (!forma.subAba) {
        // the blank item is no form: the stored description stays as it was
        cmbFormaHsbc->setEditText(r->fieldByName(QStringLiteral("DESCRICAO_MODALIDADE"))->asString());
        return;
    }
    // The result is held until the sub-tab is arranged, so the bank's exit runs with its edit's
    // page already current. Form 30 then uses the slip's bank edit, 01 the credit page's.
    const bool padrao399 = escolheFormaHsbc(*r, forma);
    apresentaHsbc(forma, false);
    if (padrao399)
        sairBanco(QLatin1String(forma.subAba) == QLatin1String("TabSheet2") ? bancoBoleto(true) : edtBancoHsbc);
}

// "D" (same holder) has its own short list of purposes.
void AbasBradescoHsbc::tipoDocTedClick()
{
    // With no button selected the index is not 1, so the long list shows.
    const bool mesmaTitularidade = rgTipoDocTed->itemIndex() == 1;
    rgFinalidadeDoc->setVisible(!mesmaTitularidade);
    rgFinalidadeDocMesmaTitularidade->setVisible(mesmaTitularidade);
}

void AbasBradescoHsbc::tipoDocTedExit()
{
    db::DataSet *r = registro();
    // The focus moves only when the default was written just now. Once a purpose is stored, the
    // user can leave the group without being pulled back.
    if (!r || !finalidadeDocPadrao(*r, QStringLiteral("1")))
        return;
    (rgFinalidadeDocMesmaTitularidade->isVisible() ? rgFinalidadeDocMesmaTitularidade : rgFinalidadeDoc)->setFocus(Qt::OtherFocusReason);
}

void AbasBradescoHsbc::finalidadeDocExit()
{
    db::DataSet *r = registro();
    // Sends the user to the account type only when it was just defaulted or converted, so that the
    // assumed value gets seen.
    if (r && tipoContaDocPadrao(*r))
        rgTipoContaDoc->setFocus(Qt::OtherFocusReason);
}

void AbasBradescoHsbc::horaSaldoDocExit()
{
    db::DataSet *r = registro();
    if (!r)
        return;
    // The result is ignored on purpose of the flow here: leaving this last edit returns to the
    // DOC/TED type whether or not a default was needed.
    tipoDocTedPadrao(*r);
    rgTipoDocTed->setFocus(Qt::OtherFocusReason);
}

void AbasBradescoHsbc::tipoContaDdaExit()
{
    db::DataSet *r = registro();
    // The visibility test comes first, so a hidden group neither gets a default nor receives the
    // focus.
    if (r && rgTipoDocumentoDda->isVisible() && tipoDocumentoPadrao(*r))
        rgTipoDocumentoDda->setFocus(Qt::OtherFocusReason);
}

void AbasBradescoHsbc::favorecidoExit()
{
    if (db::DataSet *r = registro())
        pessoaDoFavorecidoPadrao(*r);
}

void AbasBradescoHsbc::finalidadeHsbcExit()
{
    if (db::DataSet *r = registro())
        finalidadeDocPadrao(*r, QStringLiteral("20"));
}

void AbasBradescoHsbc::bancoDdaExit()
{
    // The bank's look-up runs before the comparison, so the panel reflects the field as it stands
    // after the exit.
    sairBanco(edtBancoDda);
    if (codigo() == QLatin1String("30"))
        pnlOutroBancoDda->setVisible(bancoFornecedorDiferenteDe(237));
}

// HSBC looks the code up quietly: an unknown code leaves the key and the description empty.
void AbasBradescoHsbc::codigoInssHsbcExit()
{
    // Outside an edit the code is not looked up, since the result is written into the record.
    if (db::DataSet *r = registro(); r && r->isEditing())
        AplicaCodigoPagamento(*r);
}

void AbasBradescoHsbc::pesquisaInssHsbcClick()
{
    // The button never holds the focus, so it is placed on the code edit before the search opens.
    edtCodigoInssHsbc->setFocus(Qt::OtherFocusReason);
    db::DataSet *r = registro();
    // After a successful search the code goes through the same look-up as one typed by hand; a
    // search that returns false triggers no look-up.
    if (r && PesquisaCodigoPagamento(*r, pesquisaCodigo, m_abaHsbc))
        codigoInssHsbcExit();
}

} // namespace modalidade
