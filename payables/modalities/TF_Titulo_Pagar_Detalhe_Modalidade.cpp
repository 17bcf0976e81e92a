/*
 * Runs the window that edits how a supplier title is paid: the paying bank, its slip code, its PIX
 * key and the payee's account. The constructor builds one tab per row of the bank table, puts the
 * slip entry and PIX panel on the tabs that have them, and wires their events to the methods
 * below. On each showing, FormShow takes the data set from the shared data source as MainTable,
 * and MostraTabBanco leaves visible just the tab that fits the record's bank and payment-file
 * layout. Slip codes and PIX keys are checked when the user leaves or confirms them. Grava checks
 * the PIX key again before the base class saves. A refusal shows its message and throws
 * db::SilentAbort, which stops whatever was under way.
 */
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "frame/SharedRoutines.h"
#include "payables/banks/TF_Banco.h"
#include "payables/modalities/AtualizaFornecedor.h"
#include "payables/modalities/BancosBoleto.h"
#include "payables/modalities/CamposCodigoBoleto.h"
#include "payables/modalities/ChavePix.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/FieldRow.h"
#include "platform/widgets/LookupRow.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

// The destructor sets this back to nullptr, but only while it points to the window being
// destroyed, so a second window's pointer survives the end of the first.
TF_Titulo_Pagar_Detalhe_Modalidade *F_Titulo_Pagar_Detalhe_Modalidade = nullptr;

namespace modalidade {

namespace {

// In the order of the window's pages.
const AbaBanco kAbas[] = {
    {237, false, "TabBradesco", "Bradesco"},
    {399, false, "TabHSBC", "HSBC"},
    {1, false, "TabBrasil", "Banco do Brasil"},
    {356, false, "TabReal", "Banco Real"},
    {409, false, "TabUnibanco", "Unibanco"},
    {745, false, "TabCitibank", "CitiBank"},
    {341, false, "TabItau", "Itaú"},
    {33, false, "TabSantander", "Santander"},
    {237, true, "TabBradescoCNAB240", "Bradesco"},
    {756, false, "TbSSicoob", "SICOOB"},
    {637, false, "tabSofisa", "Sofisa"},
    {41, false, "tabBanrisul", "Banrisul"},
    {422, false, "tabSafra", "Safra"},
};

// The title of every message shown through recusa.
const QString kSemOpcao = QStringLiteral(".:: Opção Não Disponível ::.");

// A field the data set does not have reads as an empty string, so the checks below treat it like a
// blank one instead of failing on it.
QString texto(const db::DataSet &registro, const char *campo)
{
    const db::Field *f = registro.findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

// Does not return: the throw ends the caller too, so the lines after a call in verificaBanrisul
// run only when the rule before them held.
void recusa(const QString &mensagem)
{
    ui::dialogs().showInformation(mensagem, kSemOpcao);
    throw db::SilentAbort();
}

} // namespace

// Bank 237 has two rows in kAbas and the layout decides between them: with kCnab240 the row
// "TabBradescoCNAB240" matches, with any other layout, an empty one included, "TabBradesco" does.
// The other banks ignore the layout. A null bank, one that is no number or one without a row gives
// nullptr, which callers must test for.
const AbaBanco *abaDoBanco(const QVariant &banco, const QString &leiautePagfor)
{
    bool ok = false;
    const int codigo = banco.toInt(&ok);
    if (banco.isNull() || !ok)
        return nullptr;
    // The layout comparison yields true or false and must equal the row's cnab240 mark, so exactly
    // one of the two rows of 237 passes. Another row for a bank other than 237 would not be
    // reached, as the first match wins.
    for (const AbaBanco &a : kAbas)
        if (a.banco == codigo && (codigo != 237 || a.cnab240 == (leiautePagfor == kCnab240)))
            return &a;
    return nullptr;
}

// Applies to paying bank 41 alone and returns at once for the others. Compensation code "009" is
// refused unless the form is "45"; form "45" then needs a key type, and a key as well for the
// types up to ChaveAleatoria. The codes are compared as text, so "009" must keep its zeros.
void verificaBanrisul(const db::DataSet &registro)
{
    if (texto(registro, "CODIGO_BANCO_MODALIDADE") != QLatin1String("41"))
        return;
    const bool pix = texto(registro, "MODALIDADE_PAGAMENTO") == QLatin1String("45");
    if (texto(registro, "CODIGO_COMPENSACAO") == QLatin1String("009") && !pix)
        recusa(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""));
    if (!pix)
        return;
    // A type that gives a negative item counts as not filled in. Items after ChaveAleatoria, such
    // as the bank data item that only this bank's panel offers, pass without a key.
    const int tipo = ItemTipoChave(texto(registro, "TIPO_CHAVE"));
    if (tipo < 0)
        recusa(QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo "
                              "\"Tipo PIX\" prenchido! Por favor verifique"));
    if (tipo <= ChaveAleatoria && texto(registro, "CHAVE_PIX").trimmed().isEmpty())
        recusa(QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo "
                              "\"CHAVE PIX\" prenchido! Por favor verifique"));
}

} // namespace modalidade

namespace {

// Gives the page its QFormLayout, which criaPainelPix later finds and adds its panel to, so on a
// tab with both the slip entry has to be created first. The object names come from the bank's row;
// entradaBoleto finds an entry again by the name of its edit.
TF_Titulo_Pagar_Detalhe_Modalidade::EntradaBoleto criaEntradaBoleto(QWidget *pagina, const modalidade::BancoBoleto *banco)
{
    auto *layout = new QFormLayout(pagina);
    auto *leiaute = new widgets::RadioGroup(QStringLiteral(" Tipo Lay-Out "), pagina);
    leiaute->setObjectName(QString::fromLatin1(banco->grupoLeiaute));
    leiaute->setItems({QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")});
    // Item 0 is the bar code and item 1 the typed line, the order tipoLeiaute relies on.
    leiaute->setItemIndex(0);
    auto *codigo = new widgets::Edit(pagina);
    codigo->setObjectName(QString::fromLatin1(banco->editCodigo));
    // No maximum length: it would cut a pasted or read code to fit, and the cut code could pass
    // its checks. Typing stops at kTamanhoDigitado instead (codigoBoletoTecla).
    layout->addRow(leiaute);
    layout->addRow(QStringLiteral("Código"), codigo);
    return {banco, codigo, leiaute};
}

// Where each PIX panel stands: the bank, its tab and the names of the panel and its controls.
struct LugarPix
{
    int banco;
    // `aba` is compared with the tab names of kAbas, so the two tables must spell them alike. A
    // null `qrcode` means the bank's panel has no QR code memo.
    const char *aba, *pagina, *tipo, *chave, *qrcode;
    // When true, choosing another key type also clears the key in the record.
    bool esvaziaAoMudarTipo;
    const char *titulo;                         // also the caption of the sub-tab the panel becomes
};

// Rows are joined to the tabs by tab name and not by bank number. That is how 237 gets a PIX panel
// on its CNAB 240 tab and none on the older one.
const LugarPix kPix[] = {
    {237, "TabBradescoCNAB240", "TabPix", "cxDBRG_tipo_chave_pix", "DBM_chave_pix", "DBM_pix_qrcode", false, "PIX"},
    {341, "TabItau", "tbPIX", "cxTipoChave", "memoChave", "memoQRCode", true, "Pix"},
    {637, "tabSofisa", "tabSofisaPIX", "ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", "edt_sofisa_pix_qrcode", false, "PIX"},
    {41, "tabBanrisul", "pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", nullptr, false, "PIX"},
};

// The memo is created without a parent; addRow places it in the form, whose widget then owns it.
widgets::DBMemo *criaMemo(QFormLayout *layout, const QString &rotulo, db::DataSource *registros, const char *campo, const char *nome)
{
    auto *memo = new widgets::DBMemo;
    memo->setObjectName(QString::fromLatin1(nome));
    memo->setDataSource(registros);
    memo->setDataField(QString::fromLatin1(campo));
    memo->setFixedHeight(60);
    layout->addRow(rotulo, memo);
    return memo;
}

// The key type and the key are bound to TIPO_CHAVE and CHAVE_PIX on every bank's panel, so all
// panels edit the same two fields of the record, whichever tab is showing.
TF_Titulo_Pagar_Detalhe_Modalidade::PainelPix criaPainelPix(QWidget *aba, const LugarPix &lugar, db::DataSource *registros)
{
    auto *pagina = new QGroupBox(QString::fromLatin1(lugar.titulo), aba);
    pagina->setObjectName(QString::fromLatin1(lugar.pagina));
    // A widget takes one layout only. The panel therefore becomes a row of the slip entry's form
    // when there is one, joins any other layout the tab has, and brings its own to a bare tab.
    if (auto *formulario = qobject_cast<QFormLayout *>(aba->layout()))
        formulario->addRow(pagina);
    else if (aba->layout())
        aba->layout()->addWidget(pagina);
    else
        (new QVBoxLayout(aba))->addWidget(pagina);
    auto *layout = new QFormLayout(pagina);
    auto *tipo = new widgets::DBRadioGroup(QStringLiteral(" Tipo Chave "), pagina);
    tipo->setObjectName(QString::fromLatin1(lugar.tipo));
    QStringList itens = {QStringLiteral("Telefone"), QStringLiteral("E-mail"), QStringLiteral("CPF/CNPJ"),
                         QStringLiteral("Chave Aleatória")};
    if (lugar.banco == 41)
        itens << QStringLiteral("Dados Bancários");
    tipo->setItems(itens);
    // `values` runs parallel to the items: choosing item 2, "CPF/CNPJ", stores CodigoTipoChave(2).
    // Inserting an item in the middle would shift the codes of those after it.
    for (int item = 0; item < itens.size(); ++item)
        tipo->values << modalidade::CodigoTipoChave(item);
    tipo->setDataSource(registros);
    tipo->setDataField(QStringLiteral("TIPO_CHAVE"));
    layout->addRow(tipo);
    auto *chave = criaMemo(layout, QStringLiteral("Chave PIX"), registros, "CHAVE_PIX", lugar.chave);
    // -1 stands for no key type chosen yet; mostraPix and tipoChavePixChange put the limit of the
    // actual type in its place.
    chave->setMaxLength(modalidade::TamanhoMaximoChave(-1));
    auto *qrcode = lugar.qrcode ? criaMemo(layout, QStringLiteral("PIX QR-CODE"), registros, "PIX_QRCODE", lugar.qrcode) : nullptr;
    return {lugar.banco, pagina, tipo, chave, qrcode, lugar.esvaziaAoMudarTipo};
}

} // namespace

// Whatever is not item 1 counts as a bar code, including a group with nothing chosen.
modalidade::Leiaute TF_Titulo_Pagar_Detalhe_Modalidade::EntradaBoleto::tipoLeiaute() const
{
    return leiaute->itemIndex() == 1 ? modalidade::Leiaute::LinhaDigitavel : modalidade::Leiaute::CodigoBarra;
}

// The steps depend on their order: the tabs come first, then the slip entries and PIX panels on
// them, and only then the loops that attach handlers to those lists. Nothing is read from the
// record here; that waits for FormShow.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(
    QWidget *owner, db::DataSource *registros, std::function<modalidade::TituloDaModalidade()> titulo)
    : TF_DetailGrid2(owner), m_registros(registros), m_titulo(std::move(titulo))
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    setWindowTitle(QStringLiteral("Modalidade de Pagamento"));
    auto *layout = new QVBoxLayout(Panel_Client);

    pnlBanco = new QWidget(Panel_Client);
    pnlBanco->setObjectName(QStringLiteral("Panel1"));
    auto *cabecalho = new QFormLayout(pnlBanco);
    layout->addWidget(pnlBanco);
    const widgets::LookupRow banco =
        widgets::addLookupRow(cabecalho, QStringLiteral("Banco"), registros, QStringLiteral("CODIGO_BANCO_MODALIDADE"), "DBEdit2",
                              "SpeedButton6", QStringLiteral("BANCO_MODALIDADE"), "DBText2");
    edtBancoModalidade = banco.edit;
    btnPesquisaBanco = banco.button;
    btnPesquisaBanco->setToolTip(QStringLiteral("Pesquisa Banco"));
    btnPesquisaBanco->setFocusPolicy(Qt::NoFocus);
    edtNomeBanco = banco.description;
    btnCadastrarBancos = botaoCadastrarBancos(banco, "SpeedButton7");
    edtValor = widgets::addFieldRow<widgets::DBEdit>(cabecalho, QStringLiteral("Valor"), registros, QStringLiteral("VALOR"), "DBEdit1");

    pgcBancos = new QTabWidget(Panel_Client);
    pgcBancos->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(pgcBancos, 1);
    // Tabs are added in the order of kAbas, and each page carries the row's name as its object
    // name, which aba() and MostraTabBanco use to find it.
    for (const modalidade::AbaBanco &a : modalidade::kAbas) {
        auto *pagina = new QWidget;
        pagina->setObjectName(QString::fromLatin1(a.aba));
        pgcBancos->addTab(pagina, QString::fromUtf8(a.titulo));
        abasBanco << pagina;
        // Passing kCnab240 for the marked row lets the two Bradesco tabs get different slip
        // entries. A tab whose bank has none gets no entry.
        if (const modalidade::BancoBoleto *boleto = modalidade::bancoBoleto(a.banco, a.cnab240 ? modalidade::kCnab240 : QString()))
            entradasBoleto << criaEntradaBoleto(pagina, boleto);
        for (const LugarPix &lugar : kPix)
            if (QLatin1String(lugar.aba) == QLatin1String(a.aba))
                paineisPix << criaPainelPix(pagina, lugar, registros);
    }
    criaAbasBradescoHsbc();
    // HSBC's forms open or lock the account's parts; a favored party's payee stays locked.
    if (auto *formaHsbc = findChild<widgets::DBComboBox *>(QStringLiteral("DBComboBox2"))) {
        // Wraps the handler already on the combo box instead of replacing it; a plain assignment
        // would lose what the form choice does.
        formaHsbc->onChange = [this, escolhe = formaHsbc->onChange](QObject *sender) {
            struct Retrava
            {
                TF_Titulo_Pagar_Detalhe_Modalidade *janela;
                // Runs when the handler's scope ends, so after `escolhe` has opened or locked the
                // account parts, and also when `escolhe` throws. Locking before the call could be
                // undone by it.
                ~Retrava()
                {
                    if (janela->m_favorecidoTravado)
                        janela->marcaFavorecido(true);
                }
            } retrava{this};
            if (escolhe)
                escolhe(sender);
        };
    }
    // The handlers keep the address of the list's element, so paineisPix must be complete here and
    // must not grow or be rebuilt afterwards. The slip entries further down are captured by value
    // and do not have this tie.
    for (PainelPix &painel : paineisPix) {
        PainelPix *p = &painel;
        painel.tipo->onChange = [this, p](QObject *) { runAction([&] { tipoChavePixChange(*p); }); };
        painel.chave->onKeyPress = [this, p](QObject *, QChar &tecla) { chavePixKeyPress(*p, tecla); };
        painel.chave->onExit = [this](QObject *) { runAction([this] { DBM_chave_pixExit(); }); };
    }
    B_AtualizaCadForn = new widgets::SpeedButton(QStringLiteral("&Atualizar Fornecedor"), tlbBotoes);
    B_AtualizaCadForn->setObjectName(QStringLiteral("B_AtualizaCadForn"));
    B_AtualizaCadForn->setToolTip(QStringLiteral("Atualizar dados de conta corrente no cadastro do fornecedor"));
    tlbBotoes->layout()->addWidget(B_AtualizaCadForn);
    B_AtualizaCadForn->onClick = [this](QObject *) { runAction([this] { B_AtualizaCadFornClick(); }); };
    for (const EntradaBoleto &entrada : std::as_const(entradasBoleto)) {
        // Only the two Enter keys are handled. `aceito` becomes true just when codigoBoletoEnter
        // returns normally; after a refusal the key is set to 0, which the window's key press
        // handler also reads as "refused".
        entrada.codigo->onKeyDown = [this, entrada](QObject *, int &tecla, Qt::KeyboardModifiers) {
            if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
                return;
            bool aceito = false;
            runAction([&] {
                codigoBoletoEnter(entrada);
                aceito = true;
            });
            if (!aceito)
                tecla = 0;                              // a refused code keeps the focus
        };
        entrada.codigo->onExit = [this, entrada](QObject *) { runAction([&] { codigoBoletoExit(entrada); }); };
        entrada.codigo->onKeyPress = [entrada](QObject *, QChar &tecla) { codigoBoletoTecla(entrada, tecla); };
        // Qt emits textEdited for changes made by the user and not for clear() or setText(), so
        // emptying the entries in FormShow does not bring up the length message.
        connect(entrada.codigo, &QLineEdit::textEdited, this, [this, entrada] { codigoBoletoColado(entrada); });
    }
    // The window sees Enter before its controls and moves the focus on: a slip code edit takes
    // its Enter first, as a control's key-down comes before the window's key press.
    onKeyPress = [this, daJanela = onKeyPress](QChar &tecla) {
        if (tecla == QLatin1Char('\r'))
            for (const EntradaBoleto &entrada : std::as_const(entradasBoleto)) {
                if (entrada.codigo != activeControl())
                    continue;
                // The entry's key-down handler is called directly with a Return key. If it comes
                // back as 0 the code was refused: the character is blanked and the window's own
                // handler is skipped, so the focus stays. An accepted code goes on to that
                // handler, which moves the focus.
                int chave = Qt::Key_Return;
                entrada.codigo->onKeyDown(entrada.codigo, chave, Qt::NoModifier);
                if (chave == 0) {
                    tecla = QChar();
                    return;
                }
            }
        if (daJanela)
            daJanela(tecla);
    };

    criaFormasLancamento();
    criaEntradasTributo();
    btnPesquisaBanco->onClick = [this](QObject *) { runAction([this] { pesquisaBancoModalidadeClick(); }); };
    // F3 in the bank edit does the same as its search button; the key is used up before the click
    // so that nothing else acts on it.
    edtBancoModalidade->onKeyDown = [this](QObject *, int &tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3) {
            tecla = 0;
            btnPesquisaBanco->click();
        }
    };
    edtBancoModalidade->onExit = [this](QObject *) { runAction([this] { bancoModalidadeExit(); }); };
    criaPaineisBoleto();
    criaPaineisFavorecido();
    ligaPessoaFavorecido();
    criaFilialCitibank();
    ligaFavorecidoFormas();
    criaLeitor();
    onShow = [this] { FormShow(); };
    // Focus is given only to a control that is enabled and visible; otherwise the request is
    // dropped and the focus stays where it is.
    m_janela.focaValor = [this] {
        if (edtValor->isEnabled() && edtValor->isVisible())
            edtValor->setFocus(Qt::OtherFocusReason);
    };
    // A slip value that matches none of the title's values sends the user back to the form of
    // launch (the old Bradesco layout's list, when it is there).
    m_janela.focaModalidade = [this] {
        QWidget *forma = findChild<QWidget *>(QStringLiteral("DBComboBox1"));
        if (forma && forma->isEnabled() && forma->isVisible())
            forma->setFocus(Qt::OtherFocusReason);
    };
}

// The data set is not owned by the window and may outlive it. Its updateObject is therefore
// unhooked before m_gravacao is deleted, and only if it is still this one, so that an object set
// by someone else is left in place.
TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade()
{
    if (m_gravacao) {
        if (m_registros && m_registros->dataSet() && m_registros->dataSet()->updateObject == m_gravacao)
            m_registros->dataSet()->updateObject = nullptr;
        delete m_gravacao;
    }
    if (F_Titulo_Pagar_Detalhe_Modalidade == this)
        F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
}

// The layout is copied in on each call, as it changes with the record and the bank. The pointer is
// to a member and is valid as long as the window.
const modalidade::JanelaModalidade *TF_Titulo_Pagar_Detalhe_Modalidade::janela()
{
    m_janela.leiautePagfor = leiaute_pagfor;
    return &m_janela;
}

// Takes the object name of the tab, such as "TabItau", and not its caption; an unknown name gives
// nullptr.
QWidget *TF_Titulo_Pagar_Detalhe_Modalidade::aba(const char *nome) const
{
    for (QWidget *pagina : abasBanco)
        if (pagina->objectName() == QLatin1String(nome))
            return pagina;
    return nullptr;
}

// Uses leiaute_pagfor to tell the two Bradesco tabs apart, so that must be set before the call.
// With no open record or no matching bank every tab is hidden, and the tab control with them.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco()
{
    const modalidade::AbaBanco *escolhida = nullptr;
    if (MainTable && MainTable->isActive())
        escolhida = modalidade::abaDoBanco(MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->value(),
                                           leiaute_pagfor);
    for (int i = 0; i < pgcBancos->count(); ++i) {
        const bool visivel = escolhida && pgcBancos->widget(i)->objectName() == QLatin1String(escolhida->aba);
        pgcBancos->setTabVisible(i, visivel);
        if (visivel)
            pgcBancos->setCurrentIndex(i);
    }
    ajustaAbasDoBanco();
    pgcBancos->setVisible(escolhida != nullptr);
    mostraFormasLancamento();
}

// The order matters: MainTable and the layout come first because the bank's set-up reads them, the
// entries are emptied before that set-up refills them from a stored slip, and the account and PIX
// steps follow once the right tab is showing.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow()
{
    FirstTabField = edtBancoModalidade;
    // Taken afresh on each showing. A data set that is no db::Query leaves MainTable null, as does
    // a missing data source, which is why the methods below test it before use.
    MainTable = m_registros ? dynamic_cast<db::Query *>(m_registros->dataSet()) : nullptr;
    B_Novo->setEnabled(true);
    // Only a record being edited brings its stored layout; in other states leiaute_pagfor keeps
    // the value it had.
    if (MainTable && MainTable->state() == db::DataSetState::Edit)
        leiaute_pagfor = MainTable->fieldByName(QStringLiteral("LEIAUTE_PAGFOR"))->asString();
    pnlPagadorItau->hide();
    liberaFavorecido();
    // Santander's, Bradesco's and SICOOB's utility entries start every showing on the bar code;
    // the bank's set-up below then takes its entry mode from there.
    for (const EntradaTributo &e : std::as_const(entradasTributo))
        for (const char *nome : {"rgTipoLayoutSantanderCtaTriComCodigoBarra", "rgTipoLayoutBradescoCtaTriComCodigoBarra",
                                 "RdGTipoLayoutTributosSicoob"})
            if (e.leiaute->objectName() == QLatin1String(nome))
                e.leiaute->setItemIndex(0);
    // The slip entries start empty on the bar code and the field grid closed, before the bank's
    // set-up rebuilds the grid of a stored slip from them.
    fechaGrade();
    for (const EntradaBoleto &entrada : std::as_const(entradasBoleto)) {
        entrada.codigo->clear();
        entrada.leiaute->setItemIndex(0);
    }
    // The bank tabs' set-up names a stored slip's bank through its exit, which keeps the stored
    // bar-code type only for the bank the window was shown with, not the last record's.
    if (MainTable && MainTable->isActive())
        NovoCodBanco = int(MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->asInteger());
    MostraTabBanco();
    TF_DetailGrid2::FormShow();
    // The old Bradesco layout's account bank names its bank again, but for a PIX payment.
    if (MainTable && MainTable->isEditing()) {
        const QString forma = MainTable->fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->asString();
        for (PainelFavorecido &painel : paineisFavorecido)
            if (painel.bancoConta->objectName() == QLatin1String("DBEdit19") && forma != QLatin1String("45")
                && forma != QLatin1String("47") && !painel.bancoConta->text().isEmpty())
                bancoContaExit(painel);
    }
    if (!MainTable)
        return;
    if (MainTable->state() == db::DataSetState::Insert)
        preencheContaDoFornecedor();
    // Must come after preencheContaDoFornecedor: on a new record of form "45" the account just
    // taken from the supplier is cleared again here. In the reverse order the account would stay
    // on a PIX payment.
    limpaContaParaPix();
    mostraPix();
    habilitaAtualizaFornecedor();
    ConfiguraLeitor();
    travaFavorecido();
    dadosBancariosBanrisul();
    // Read a second time because the steps since the first reading may have changed the field: a
    // new record can have it filled from the supplier, and a PIX payment has it cleared.
    NovoCodBanco = int(MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->asInteger());
}

// A new record takes each empty part of the payee's account from the title supplier's register;
// a part that cannot be read stays as it is.
void TF_Titulo_Pagar_Detalhe_Modalidade::preencheContaDoFornecedor()
{
    const QVariant fornecedor = m_titulo ? m_titulo().codigoFornecedor : QVariant();
    // Each pair is a field of the record and the supplier column it is filled from. The names
    // differ in places, such as DIGITO_CONTA_FORNECEDOR, which comes from DIGITO_CONTA_CORRENTE.
    const QPair<const char *, const char *> campos[] = {
        {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO"},
        {"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR"},
        {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_CORRENTE"},
        {"CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA"},
        {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA"},
    };
    for (const auto &[campo, coluna] : campos) {
        db::Field *f = MainTable->fieldByName(QString::fromLatin1(campo));
        // A part that already has a value is kept, so what the record came with wins over the
        // supplier's register.
        if (!f->isNull() && !f->asString().isEmpty())
            continue;
        // The try stands inside the loop so that a failed look-up of one part does not keep the
        // remaining ones from being filled.
        try {
            const QVariant valor = BuscaCampo(QStringLiteral("KELMO_MAT.FORNECEDOR"), QString::fromLatin1(coluna),
                                              QStringLiteral("CODIGO_FORNECEDOR"), fornecedor);
            if (!valor.isNull())
                f->setValue(valor.toString());
        } catch (const std::exception &) {
        }
    }
}

// A PIX key transfer (and a QR code being changed) pays no bank account: the account is cleared,
// with the other PIX form's data.
void TF_Titulo_Pagar_Detalhe_Modalidade::limpaContaParaPix()
{
    const QString codigo = MainTable->fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->asString();
    const bool chave = codigo == QLatin1String("45");
    // Form "47" counts only for a record in Edit; a new one of that form keeps its account, while
    // form "45" clears it in either state.
    const bool qrcode = codigo == QLatin1String("47") && MainTable->state() == db::DataSetState::Edit;
    if (!chave && !qrcode)
        return;
    QStringList campos = {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("BANCO_CREDITO"),
                          QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"),
                          QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("DIGITO_CONTA_FORNECEDOR")};
    // The two forms exclude each other's data: a key transfer drops the QR code, and a QR code
    // payment drops the key type and the key.
    if (chave)
        campos << QStringLiteral("PIX_QRCODE");
    else
        campos << QStringLiteral("TIPO_CHAVE") << QStringLiteral("CHAVE_PIX");
    for (const QString &campo : campos)
        if (db::Field *f = MainTable->findField(campo))
            f->clear();
}

// The paying bank given: its name and payment-file layout, then its tab.
void TF_Titulo_Pagar_Detalhe_Modalidade::bancoModalidadeExit()
{
    bancoPagadorInformado();
    mostraPix();
}

// Searches by bank number alone, so 237 gives the panel on its CNAB 240 tab. The pointer leads
// into paineisPix, and a bank without a PIX panel gives nullptr.
TF_Titulo_Pagar_Detalhe_Modalidade::PainelPix *TF_Titulo_Pagar_Detalhe_Modalidade::painelPix(int banco)
{
    for (PainelPix &painel : paineisPix)
        if (painel.banco == banco)
            return &painel;
    return nullptr;
}

// Each key takes the length limit of the record's key type. Whether a PIX panel shows is the
// form of launch's: the panels are sub-tabs of their bank (Banrisul's stands on its account page).
void TF_Titulo_Pagar_Detalhe_Modalidade::mostraPix()
{
    // Without an open record the type is -1, the same value the panels were built with. The limit
    // then goes to all panels, since they show the same record field.
    const int tipo = MainTable && MainTable->isActive()
                         ? modalidade::ItemTipoChave(MainTable->fieldByName(QStringLiteral("TIPO_CHAVE"))->asString())
                         : -1;
    for (PainelPix &painel : paineisPix)
        painel.chave->setMaxLength(modalidade::TamanhoMaximoChave(tipo));
}

// The clearing happens only on panels marked for it, which in kPix is Itaú's, and only while the
// record can be edited. The new limit is taken from the item just chosen and given to every panel.
void TF_Titulo_Pagar_Detalhe_Modalidade::tipoChavePixChange(PainelPix &painel)
{
    if (painel.esvaziaAoMudarTipo && MainTable && MainTable->isEditing())
        MainTable->fieldByName(QStringLiteral("CHAVE_PIX"))->clear();
    const int limite = modalidade::TamanhoMaximoChave(painel.tipo->itemIndex());
    for (PainelPix &p : paineisPix)
        p.chave->setMaxLength(limite);
}

// Setting the key to a null character discards it. The length test leaves out Backspace, which
// shortens the text, and a key typed over a selection, which replaces it; without these exceptions
// a full memo could not be corrected by typing.
void TF_Titulo_Pagar_Detalhe_Modalidade::chavePixKeyPress(PainelPix &painel, QChar &tecla)
{
    const bool apaga = tecla == QChar(8);
    QString texto = painel.chave->toPlainText();
    if (!modalidade::AceitaTeclaChave(painel.tipo->itemIndex(), texto, tecla)
        || (!apaga && !painel.chave->textCursor().hasSelection() && texto.size() >= painel.chave->maxLength())) {
        tecla = QChar();
        return;
    }
    // AceitaTeclaChave may alter the text it is given, and the memo is rewritten only when it did.
    // setPlainText puts the cursor at the start, so it is moved to the end for the next character.
    if (texto != painel.chave->toPlainText()) {
        painel.chave->setPlainText(texto);
        painel.chave->moveCursor(QTextCursor::End);
    }
}

// Checks the field of the record and not the memo's text, so callers that come while the memo
// still has the focus must call commitEdit first, as Grava does. With no record being edited it
// does nothing.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_chave_pixExit()
{
    if (!MainTable || !MainTable->isEditing())
        return;
    db::Field *chave = MainTable->fieldByName(QStringLiteral("CHAVE_PIX"));
    const int tipo = modalidade::ItemTipoChave(MainTable->fieldByName(QStringLiteral("TIPO_CHAVE"))->asString());
    try {
        // The check returns the key in the form to be stored; the field is written only if that
        // differs from what it holds.
        const QString aceita = modalidade::VerificaChavePix(tipo, chave->asString());
        if (aceita != chave->asString())
            chave->setValue(aceita);
    } catch (const modalidade::CodigoRecusado &e) {
        // The refusal is turned into SilentAbort once its message has been shown, so a caller such
        // as Grava stops without a second message.
        ui::dialogs().showError(e.mensagem());
        throw db::SilentAbort();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cadastrarBancosClick()
{
    const auto janela = ui::createScoped(F_Banco, this);
    janela->showModal();
}

widgets::SpeedButton *TF_Titulo_Pagar_Detalhe_Modalidade::botaoCadastrarBancos(const widgets::LookupRow &linha, const char *nome)
{
    auto *botao = new widgets::SpeedButton(QStringLiteral("+"), linha.row);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setToolTip(QStringLiteral("Cadastrar Bancos"));
    botao->setFocusPolicy(Qt::NoFocus);
    botao->onClick = [this](QObject *) { runAction([this] { cadastrarBancosClick(); }); };
    // Placed by the position of the row's search button, so that it stands directly to its right
    // whatever else the row holds.
    linha.layout->insertWidget(linha.layout->indexOf(linha.button) + 1, botao);
    return botao;
}

// Returns true only when a bank was chosen and written to `campo`. A cancelled search, or a record
// that is not being edited, gives false and changes nothing, so callers run their follow-up on
// true alone.
bool TF_Titulo_Pagar_Detalhe_Modalidade::escolheBanco(QWidget *edit, const char *campo, bool soRemessa)
{
    edit->setFocus(Qt::OtherFocusReason);
    const auto pesquisa = ui::createScoped(F_PesquisaGlobal, this);
    // The extra condition brings its own trailing AND, so the statement stays valid both with it
    // and with the empty string in place of %1.
    pesquisa->Query.setSql(QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KELMO_FIN.BANCO"
                                          " WHERE %1UPPER(NOME) LIKE UPPER(:WordSearch) ORDER BY NOME")
                               .arg(soRemessa ? QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND ") : QString()));
    // The second column, CODIGO_BANCO, is the result, as a bank code is what the field takes.
    // Changing the order of the columns in the SELECT means changing this number.
    pesquisa->ResultField = 2;
    pesquisa->WordSearch = true;
    const QVariant escolhido = pesquisa->Open();
    if (db::isNull(escolhido) || !MainTable || !MainTable->isEditing())
        return false;
    MainTable->fieldByName(QString::fromLatin1(campo))->setValue(escolhido);
    return true;
}

// Only banks that take electronic payment files can pay a modality.
void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaBancoModalidadeClick()
{
    // The choice writes the field directly, without the user leaving the edit, so the exit's work
    // is called here to refresh the bank's name, layout and tab.
    if (escolheBanco(edtBancoModalidade, "CODIGO_BANCO_MODALIDADE", true))
        bancoModalidadeExit();
}

// Each check ends a refused save by throwing, so the base class's Grava at the end is reached only
// when all of them passed.
void TF_Titulo_Pagar_Detalhe_Modalidade::Grava()
{
    // Every save (the save and new buttons, Yes to the close question) checks a PIX key transfer's
    // key as leaving it does, then the Banrisul rules; both read the key still being typed, which
    // the new button leaves in its memo.
    for (PainelPix &painel : paineisPix)
        painel.chave->commitEdit();
    if (MainTable && MainTable->isActive()) {
        if (MainTable->fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->asString() == QLatin1String("45"))
            DBM_chave_pixExit();
        modalidade::verificaBanrisul(*MainTable);
    }
    confereCodigoEmFoco();
    TF_DetailGrid2::Grava();
}

// The code as the tab's Enter takes it: Citibank's without its surrounding blanks.
static QString codigoDaEntrada(const TF_Titulo_Pagar_Detalhe_Modalidade::EntradaBoleto &entrada)
{
    return entrada.banco->aparaBrancos ? entrada.codigo->text().trimmed() : entrada.codigo->text();
}

// Reads MainTable without testing it, so callers must make sure there is a record first, as
// codigoBoletoEnter and codigoBoletoExit do. A blank code, or a modality that the bank's row does
// not have checked, passes without a check.
void TF_Titulo_Pagar_Detalhe_Modalidade::confereCodigoBoleto(const EntradaBoleto &entrada)
{
    exigeBancoBoleto(entrada);
    const QString codigo = codigoDaEntrada(entrada);
    if (codigo.trimmed().isEmpty()
        || !modalidade::modalidadeChecada(*entrada.banco,
                                          MainTable->fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->asString()))
        return;
    try {
        modalidade::VerificaCodigoBoleto(codigo, entrada.tipoLeiaute());
    } catch (const modalidade::CodigoRecusado &e) {
        ui::dialogs().showError(e.mensagem());
        // The focus goes back to the code before the abort, so the user can correct it at once.
        entrada.codigo->setFocus(Qt::OtherFocusReason);
        throw db::SilentAbort();
    }
}

// Enter spreads the code, but only one that passed the checks of its modality: a refused code
// reaches no field of the record.
void TF_Titulo_Pagar_Detalhe_Modalidade::codigoBoletoEnter(const EntradaBoleto &entrada)
{
    // A lone "!" is passed over like a blank code: it is neither checked nor spread, and the grid
    // is left as it is.
    const QString codigo = codigoDaEntrada(entrada);
    if (!MainTable || !MainTable->isEditing() || codigo.trimmed().isEmpty() || codigo == QLatin1String("!"))
        return;
    confereCodigoBoleto(entrada);
    // The grid shows the record's fields afterwards, also when the code was refused.
    try {
        // Spreads the code over the record's fields. It can still refuse a code that passed the
        // checks before it, hence its own handler.
        modalidade::SetarCodBarraBoleto(*MainTable, entrada.tipoLeiaute(), codigo);
    } catch (const modalidade::CodigoRecusado &e) {
        ui::dialogs().showError(e.mensagem());
        MontaGradeCamposBoleto();
        throw db::SilentAbort();
    } catch (...) {
        MontaGradeCamposBoleto();
        throw;
    }
    MontaGradeCamposBoleto();
}

// The selected characters are subtracted because the typed one replaces them: at the limit with
// three selected, the text counts as three short of it and the key is taken. Keys that print
// nothing, such as Backspace, are let through.
void TF_Titulo_Pagar_Detalhe_Modalidade::codigoBoletoTecla(const EntradaBoleto &entrada, QChar &tecla)
{
    const QLineEdit *edit = entrada.codigo;
    if (tecla.isPrint() && edit->text().size() - edit->selectedText().size() >= kTamanhoDigitado)
        tecla = QChar();
}

// Typing stops at kTamanhoDigitado, so a longer text came whole from a paste or a drop: it is
// taken back and the layout's length message says why, rather than a part of it kept. A shorter
// one stays and meets the checks of the edit's exit, as a typed code does.
void TF_Titulo_Pagar_Detalhe_Modalidade::codigoBoletoColado(const EntradaBoleto &entrada)
{
    if (entrada.codigo->text().size() <= kTamanhoDigitado)
        return;
    // Undo brings back the text that stood before the paste, so a code typed earlier is not lost
    // with it.
    entrada.codigo->undo();
    ui::dialogs().showError(modalidade::MensagemTamanho(entrada.tipoLeiaute()));
    entrada.codigo->setFocus(Qt::OtherFocusReason);
}

// Finds an entry by the object name of its code edit, taken from the bank's row; nullptr when no
// tab has it.
const TF_Titulo_Pagar_Detalhe_Modalidade::EntradaBoleto *TF_Titulo_Pagar_Detalhe_Modalidade::entradaBoleto(const QString &nome) const
{
    for (const EntradaBoleto &entrada : entradasBoleto)
        if (entrada.codigo->objectName() == nome)
            return &entrada;
    return nullptr;
}

// Checks first, so a refused code leaves by the exception before anything is stored. The code is
// then stored only for banks marked gravaCodigoBarra and modalities that are checked.
void TF_Titulo_Pagar_Detalhe_Modalidade::codigoBoletoExit(const EntradaBoleto &entrada)
{
    if (!MainTable || !MainTable->isEditing())
        return;
    confereCodigoBoleto(entrada);
    const QString codigo = entrada.codigo->text().trimmed();
    const modalidade::Leiaute leiaute = entrada.tipoLeiaute();
    const QString forma = MainTable->fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->asString();
    // CODIGO_BARRA_BOLETO holds the bar-code form in both modes: a typed line is converted first,
    // while a code entered as a bar code is stored as it stands, without its surrounding blanks.
    if (!codigo.isEmpty() && entrada.banco->gravaCodigoBarra && modalidade::modalidadeChecada(*entrada.banco, forma))
        MainTable->fieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"))
            ->setValue(leiaute == modalidade::Leiaute::LinhaDigitavel ? modalidade::ConverteLinhaDigitavelCodBarra(codigo)
                                                                      : codigo);
    // A typed line is also spread over the record on leaving the edit, which repeats the check
    // made above. In bar-code mode this exit spreads nothing; there it takes Enter.
    if (leiaute == modalidade::Leiaute::LinhaDigitavel)
        codigoBoletoEnter(entrada);
}

// Copies the payee's account, or the PIX key, from the record to the supplier's register after the
// user confirms. Without an open record or a title to name the supplier it does nothing.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick()
{
    if (!MainTable || !MainTable->isActive() || !m_titulo)
        return;
    if (ui::dialogs().message(ui::MessageKind::Information,
                              QStringLiteral("Confirma a atualização dos dados referente \r a banco, agência e "
                                             "conta-corrente no cadastro do fornecedor?"),
                              ui::Buttons::YesNo)
        != ui::mrYes)
        return;
    for (PainelPix &painel : paineisPix)
        painel.chave->commitEdit();                         // a key still being typed
    // The paying bank and the form of launch decide whether the PIX key is what gets updated; the
    // key is then checked before the supplier is touched.
    const bool pix = modalidade::AtualizaChavePix(int(MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->asInteger()),
                                                  MainTable->fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->asString());
    try {
        if (pix)
            DBM_chave_pixExit();                            // the key as it is written: checked, upper case
        // The supplier's code is asked of the title at this moment and not kept from the window's
        // opening.
        modalidade::AtualizaCadastroFornecedor(*MainTable, m_titulo().codigoFornecedor.toLongLong());
    } catch (const std::exception &) {
        ui::dialogs().showWarning(QStringLiteral("Não foi possível atualizar os dados no cad. do forncedor!"));
        throw db::SilentAbort();
    }
    if (!pix)
        ui::dialogs().showWarning(QStringLiteral("Dados atualizados!"));
}
