/*
 * Builds the editor of one cattle order advance and carries the edits back into the advance data
 * set it shares with OrdemCompraAdiantamento. Data-bound widgets write straight into that data
 * set, while exit handlers fill the names that belong to a typed code, and look-ups write a chosen
 * code and then run the same handlers. Saving first checks the payee's account and, when ticked,
 * updates the owner's supplier data, then hands over to the base form's save. Two further
 * functions open the payables windows for an advance's title. Handlers stop by throwing
 * SilentAbort, so they are run through runAction.
 */
#include "purchase_orders/advances/TF_OrdemCompraAdiantamento.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "forms/reports/TF_Preview.h"
#include "payables/detail/TituloPagarCampos.h"
#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"
#include "payables/list/TF_Titulo_Pagar.h"
#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/sql/SqlText.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/FieldRow.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/payees/ContaCorrenteEntidade.h"
#include "purchase_orders/payees/OrdemCompraContaBancaria.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>

TF_OrdemCompraAdiantamento *F_OrdemCompraAdiantamento = nullptr;

const QString TF_OrdemCompraAdiantamento::msgBancoInexistente = QStringLiteral("Este Banco não existe!");
const QString TF_OrdemCompraAdiantamento::msgSemDireitoTitulo = QStringLiteral("Usuário não possui direitos para alterar este vencimento !");
const QString TF_OrdemCompraAdiantamento::msgContaInativa = QStringLiteral(
    "Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não pode ser utilizada, por favor verifique.");
const QString TF_OrdemCompraAdiantamento::msgNome = QStringLiteral("Atenção! Nome do Favorecido não informado!");
const QString TF_OrdemCompraAdiantamento::msgBanco = QStringLiteral("Atenção! Banco do Favorecido não informado!");
const QString TF_OrdemCompraAdiantamento::msgAgencia = QStringLiteral("Atenção! Agência do Favorecido não informado!");
const QString TF_OrdemCompraAdiantamento::msgConta = QStringLiteral("Atenção! Conta Corrente do Favorecido não informado!");

namespace {

// Lists the title kinds linked to the user. EXISTS yields a kind once even if several link rows
// match. The order by description also decides which row comes first, and especieTitulo falls back
// on the current row when nothing is chosen.
const char *const sqlEspecie =
    "SELECT /*PRG# 3357*/ E.SEQUENCIAL_ESPECIE_TITULO, E.DESCRICAO\n"
    "  FROM KELMO_FIN.ESPECIE_TITULO E\n"
    " WHERE EXISTS (SELECT 1 FROM KELMO_FIN.ESPECIE_TITULO_USUARIO U\n"
    "                WHERE U.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :usuario)\n"
    " ORDER BY E.DESCRICAO";

// These texts are data as well as labels: onTipoExit looks up an account by the stored text and
// compares it with "ICMS COMPRA". Changing one here without changing the registers and that test
// would stop the automatic filling.
const QStringList tipos{QStringLiteral("COMPRA"), QStringLiteral("ICMS COMPRA"), QStringLiteral("FRETE"),
                        QStringLiteral("ICMS FRETE"), QStringLiteral("TAXA"), QStringLiteral("GTA"), QStringLiteral("OUTROS")};

// The payee accounts of an owner (":dono"), numbered: its active registered accounts, then the
// supplier's own bank data unless an account holds the same bank, agency and account.
QString sqlContas()
{
    // The text has a placeholder for the owner. The look-up puts the number itself there, while
    // aplicaConta puts the bind name ":dono" and appends a WHERE on L."Seq", so the text has to
    // end where a WHERE may follow and has to expose the alias L.
    return ContaCorrenteEntidade::sqlContasDoDono(ContaCorrenteEntidade::ListaContas::Adiantamento);
}

// Treats a field of blanks like a Null one, so a code typed as spaces counts as not informed.
bool vazio(const db::Field *f) { return f->isNull() || f->asString().trimmed().isEmpty(); }

// Shows the warning, moves the focus to the field at fault when it can take it, and ends the
// caller by exception. Callers therefore need no return after it: the line that follows a failed
// check is not reached.
[[noreturn]] void avisa(const QString &texto, QWidget *foco = nullptr)
{
    ui::dialogs().showWarning(texto, QStringLiteral("Atenção"));
    if (foco && foco->isEnabled() && foco->isVisible())
        foco->setFocus(Qt::OtherFocusReason);
    throw db::SilentAbort();
}

} // namespace

// Creates the widgets, binds them to the advance's data source and wires the handlers; no data is
// read until FormShow. The advance object is kept by reference, so it must outlive this form.
TF_OrdemCompraAdiantamento::TF_OrdemCompraAdiantamento(QWidget *owner, OrdemCompraAdiantamento &adiantamento)
    : TF_DetailGrid5(owner), m_adiantamento(adiantamento)
{
    setObjectName(QStringLiteral("F_OrdemCompraAdiantamento"));
    setWindowTitle(QStringLiteral("Adiantamentos"));
    // Only prepared here: the query needs its "usuario" parameter, which FormShow sets before
    // opening it.
    Q_Especie_Titulo = comandos::consulta(this, "Q_Especie_Titulo", QString::fromUtf8(sqlEspecie));
    DS_Especie_Titulo = comandos::fonte(this, "DS_Especie_Titulo", Q_Especie_Titulo);

    db::DataSource *source = adiantamento.DS_Adiantamento;
    auto *form = new QFormLayout(Panel_Client);
    // Creates an edit, stores it in the member passed by reference and also returns it, so that a
    // call can stand directly as an argument of addRow or codigoNome. The object name given
    // differs from the member's name, for example "DBEdit1" for edtValor.
    auto edit = [&](widgets::DBEdit *&e, const char *nome, const char *campo) {
        e = new widgets::DBEdit(Panel_Client);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(source);
        e->setDataField(QString::fromUtf8(campo));
        return e;
    };
    // The button refuses focus, so clicking it does not leave the edit beside it and does not set
    // off that edit's exit handler before the search opens.
    auto botao = [&](widgets::SpeedButton *&b, const char *nome) {
        b = new widgets::SpeedButton(QStringLiteral("..."), Panel_Client);
        b->setObjectName(QLatin1String(nome));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // Lays out code, search button and name on one row. The name is read-only and skipped by the
    // Tab key because it is derived from the code by the exit handlers, not typed.
    auto codigoNome = [&](QFormLayout *f, QWidget *rotulo, widgets::DBEdit *codigo, widgets::SpeedButton *b, widgets::DBEdit *nome) {
        auto *linha = new QHBoxLayout;
        nome->setControlReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(codigo);
        linha->addWidget(b);
        linha->addWidget(nome, 1);
        f->addRow(rotulo, linha);
    };

    edtDataPagamento = widgets::addFieldRow<widgets::DBDateEdit>(form, QStringLiteral("Data Pagamento"), source,
                                                                       QStringLiteral("Data Pagamento"), "AdrockDBDateTimeEdit1");
    form->addRow(QStringLiteral("Valor"), edit(edtValor, "DBEdit1", "Valor"));
    cbxTipo = widgets::addFieldRow<widgets::DBComboBox>(form, QStringLiteral("Tipo"), source, QStringLiteral("Tipo"), "DBComboBox1");
    cbxTipo->addItems(tipos);
    chkDeduzir = new widgets::DBCheckBox(QStringLiteral("Deduzir do Acerto Final"), Panel_Client);
    chkDeduzir->setObjectName(QStringLiteral("DBCheckBox1"));
    chkDeduzir->valueChecked = QStringLiteral("1");
    chkDeduzir->valueUnchecked = QStringLiteral("0");
    chkDeduzir->setDataSource(source);
    chkDeduzir->setDataField(QStringLiteral("DEDUZ_ACERTO_FINAL"));
    form->addRow(chkDeduzir);
    cbxEspecie = new widgets::DBLookupComboBox(Panel_Client);
    cbxEspecie->setObjectName(QStringLiteral("DBLookupComboBox1"));
    cbxEspecie->setListSource(DS_Especie_Titulo);
    cbxEspecie->setKeyField(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"));
    cbxEspecie->setListField(QStringLiteral("DESCRICAO"));
    form->addRow(QStringLiteral("Espécie do Título"), cbxEspecie);
    lblEmpenho = new QLabel(QStringLiteral("Empenho"), Panel_Client);
    lblEmpenho->setObjectName(QStringLiteral("Label1"));
    codigoNome(form, lblEmpenho, edit(edtEmpenho, "DBEdit6", "CODIGO_EMPENHO"), botao(btnEmpenho, "SpeedButton1"),
               edit(edtDescricaoEmpenho, "DBText1", "DESCRICAO_EMPENHO"));
    auto *local = new QLabel(QStringLiteral("Local"), Panel_Client);
    codigoNome(form, local, edit(edtLocal, "DBEdit7", "CODIGO_EMPRESA_LOCAL"), botao(btnLocal, "SpeedButton2"),
               edit(edtNomeLocal, "DBText3", "RAZAO_SOCIAL_EMPRESA"));

    auto *grupo = new QGroupBox(QStringLiteral("Favorecido"), Panel_Client);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    auto *fav = new QFormLayout(grupo);
    fav->addRow(QStringLiteral("Nome"), edit(edtFavorecido, "DBEdit2", "Favorecido"));
    codigoNome(fav, new QLabel(QStringLiteral("Banco"), grupo), edit(edtBanco, "DBEdit3", "Banco"), botao(btnBanco, "SpeedButton12"),
               edit(edtNomeBanco, "DBText2", "Nome Banco"));
    botao(btnContas, "SpeedButton3");
    btnContas->setToolTip(QStringLiteral("Pesquisa Bancos"));
    fav->addRow(QString(), btnContas);
    auto par = [&](const char *rotulo, widgets::DBEdit *a, widgets::DBEdit *digito) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(a, 1);
        linha->addWidget(new QLabel(QStringLiteral("Dígito"), grupo));
        linha->addWidget(digito);
        fav->addRow(QString::fromUtf8(rotulo), linha);
    };
    par("Agência", edit(edtAgencia, "DBEdit4", "Agência"), edit(edtDigitoAgencia, "DBEdit8", "DIGITO_AGENCIA"));
    par("Conta", edit(edtConta, "DBEdit5", "Conta Corrente"), edit(edtDigitoConta, "DBEdit9", "DIGITO_CONTA_CORRENTE"));
    rdgTipoConta = new widgets::DBRadioGroup(QStringLiteral("Tipo"), grupo);
    rdgTipoConta->setObjectName(QStringLiteral("DBRadioGroup1"));
    rdgTipoConta->setItems({QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")});
    // The values pair with the items by position: the first item stores "1" and the second "2".
    // ficha() translates the same two codes back to text, so both places must change together.
    rdgTipoConta->values = {QStringLiteral("1"), QStringLiteral("2")};
    rdgTipoConta->setDataSource(source);
    rdgTipoConta->setDataField(QStringLiteral("TIPO_CONTA"));
    fav->addRow(rdgTipoConta);
    rdgTipoFavorecido = new widgets::DBRadioGroup(QStringLiteral("Tipo Favorecido"), grupo);
    rdgTipoFavorecido->setObjectName(QStringLiteral("rdgTipoFavorecido"));
    rdgTipoFavorecido->setItems({QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física")});
    // Again paired by position: "J" for the first item, "F" for the second. AjustaMascaraDocumento
    // tests for these letters and leaves label and mask alone for anything else.
    rdgTipoFavorecido->values = {QStringLiteral("J"), QStringLiteral("F")};
    rdgTipoFavorecido->setDataSource(source);
    rdgTipoFavorecido->setDataField(QStringLiteral("TIPO_PESSOA_FAVORECIDO"));
    fav->addRow(rdgTipoFavorecido);
    lblDocumento = new QLabel(QStringLiteral("CNPJ/CPF"), grupo);
    lblDocumento->setObjectName(QStringLiteral("Label14"));
    edtCnpjCpf = new DBEditDocumento(Panel_Client);
    edtCnpjCpf->setObjectName(QStringLiteral("edtCnpjCpf"));
    edtCnpjCpf->setDataSource(source);
    edtCnpjCpf->setDataField(QStringLiteral("CNPJ_CPF_FAVORECIDO"));
    fav->addRow(lblDocumento, edtCnpjCpf);
    ChkBxIncluirContaCorrenteEntidade = new widgets::CheckBox(QStringLiteral("Atualizar Conta no Cadastro do Fornecedor"), grupo);
    ChkBxIncluirContaCorrenteEntidade->setObjectName(QStringLiteral("ChkBxIncluirContaCorrenteEntidade"));
    fav->addRow(ChkBxIncluirContaCorrenteEntidade);
    form->addRow(grupo);

    FirstTabField = edtDataPagamento;
    // Makes F3 in the edit act as a click on its button. The key is set to 0 so it is not handled
    // further. A disabled button is left alone, which keeps F3 from changing the paying company of
    // a stored advance. The button pointer is captured by value because the handler outlives this
    // constructor; the buttons must already exist when f3 is called.
    auto f3 = [](widgets::DBEdit *e, widgets::SpeedButton *b) {
        e->onKeyDown = [b](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) {
                key = 0;
                b->click();
            }
        };
    };
    f3(edtBanco, btnBanco);
    f3(edtEmpenho, btnEmpenho);
    f3(edtLocal, btnLocal);
    // The exit and click handlers may throw SilentAbort, and Qt does not support exceptions
    // passing through its event handling, so each of these goes through runAction.
    cbxTipo->onExit = [this](QObject *) { runAction([this] { onTipoExit(); }); };
    edtBanco->onExit = [this](QObject *) { runAction([this] { bancoExit(); }); };
    edtEmpenho->onExit = [this](QObject *) { runAction([this] { empenhoExit(); }); };
    edtLocal->onExit = [this](QObject *) { runAction([this] { localExit(); }); };
    btnBanco->onClick = [this](QObject *) { runAction([this] { onBancoClick(); }); };
    btnEmpenho->onClick = [this](QObject *) { runAction([this] { onEmpenhoClick(); }); };
    btnLocal->onClick = [this](QObject *) { runAction([this] { onLocalClick(); }); };
    btnContas->onClick = [this](QObject *) { runAction([this] { onContasClick(); }); };
    rdgTipoFavorecido->onClick = [this](QObject *) { AjustaMascaraDocumento(); };
    B_Grava->onClick = [this](QObject *sender) { B_GravaClick(sender); };
    B_Imprimir = new widgets::SpeedButton(QStringLiteral("&Imprimir"), tlbBotoes);
    B_Imprimir->setObjectName(QStringLiteral("B_Imprimir"));
    // Places the print button just before B_Sair. If B_Sair were not in this layout, indexOf would
    // give -1 and insertWidget would append the button at the end.
    if (auto *barra = qobject_cast<QBoxLayout *>(tlbBotoes->layout()))
        barra->insertWidget(barra->indexOf(B_Sair), B_Imprimir);
    B_Imprimir->onClick = [this](QObject *) { runAction([this] { B_ImprimirClick(); }); };
    onShow = [this] { FormShow(); };
}

db::DataSet &TF_OrdemCompraAdiantamento::adiantamento() const { return *m_adiantamento.Q_Adiantamento; }

db::Field *TF_OrdemCompraAdiantamento::campo(const char *nome) const
{
    return adiantamento().fieldByName(QString::fromUtf8(nome));
}

// Reads from the order row lent through Contexto. The pointer starts as null there, so the lender
// must set it before this form is used.
db::Field *TF_OrdemCompraAdiantamento::daOrdem(const char *nome) const
{
    return m_adiantamento.contexto().ordem->fieldByName(QString::fromUtf8(nome));
}

// Field values can be set only in an editing state. Just Browse is changed to Edit; a data set
// already in Insert or Edit is left as it is, so a new advance stays new.
void TF_OrdemCompraAdiantamento::editando()
{
    if (adiantamento().state() == db::DataSetState::Browse)
        adiantamento().edit();
}

// Gives the key the title is to be generated with: Null while the list is closed, then the chosen
// kind, then the kind on the list's current row when nothing was chosen. An open but empty list,
// as for a user with no linked kinds, also gives Null.
QVariant TF_OrdemCompraAdiantamento::especieTitulo() const
{
    if (!Q_Especie_Titulo->isActive())
        return {};
    const QVariant escolhida = cbxEspecie->keyValue();
    if (!db::isNull(escolhida))
        return escolhida;
    return Q_Especie_Titulo->isEmpty() ? QVariant() : Q_Especie_Titulo->fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->value();
}

bool TF_OrdemCompraAdiantamento::deduzir() const { return chkDeduzir->isChecked(); }

// Prepares the form each time it is shown, telling a stored advance (Edit) from a new one (Insert)
// by the data set's state. That state must therefore be set before the form is shown.
void TF_OrdemCompraAdiantamento::FormShow()
{
    TF_DetailGrid5::FormShow();
    Q_Especie_Titulo->close();
    // The user name is trimmed and put in capitals because the query compares it by plain
    // equality; " ana " is looked up as "ANA".
    Q_Especie_Titulo->paramByName(QStringLiteral("usuario")).setValue(UsuarioBanco().trimmed().toUpper());
    Q_Especie_Titulo->open();
    const bool alterando = adiantamento().state() == db::DataSetState::Edit;
    // The combo has a list source but no data field, so a stored kind has to be selected by hand,
    // and only after the list has been opened.
    if (alterando)
        cbxEspecie->setCurrentIndex(cbxEspecie->findData(campo("SEQUENCIAL_ESPECIE_TITULO")->value()));
    // the paying company of a stored advance stays: its title may already be booked there
    edtLocal->setEnabled(!alterando);
    btnLocal->setEnabled(!alterando);
    // Printing is offered for a stored advance; one still being inserted cannot be printed.
    B_Imprimir->setEnabled(alterando);
    // Read again at each showing, before the label is set. onEmpenhoClick picks its query by the
    // same value, so the label and the search list agree.
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    lblEmpenho->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    AjustaMascaraDocumento();
}

// The document's label and mask follow the payee type; with none chosen they stay.
void TF_OrdemCompraAdiantamento::AjustaMascaraDocumento()
{
    const QString tipo = campo("TIPO_PESSOA_FAVORECIDO")->asString();
    if (tipo != QLatin1String("J") && tipo != QLatin1String("F"))
        return;
    lblDocumento->setText(tipo == QLatin1String("J") ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    edtCnpjCpf->setMascara(titulos::Campos::mascaraDocumento(tipo));
}

// Finds the document mask of an entity from its registered type. A nonzero porId matches the key
// on ID_ENTIDADE, zero matches it on CODIGO_ENTIDADE; passing the wrong flag would look up another
// entity's type.
QString TF_OrdemCompraAdiantamento::MascaraEntidade(int porId, const QVariant &entidade)
{
    const QVariant tipo = comandos::valor(porId != 0 ? QStringLiteral("SELECT /*PRG#3357*/ TIPO_ENTIDADE FROM KELMO_VEN.ENTIDADE WHERE ID_ENTIDADE = :entidade")
                                                     : QStringLiteral("SELECT /*PRG#3357*/ TIPO_ENTIDADE FROM KELMO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :entidade"),
                                          {{"entidade", entidade}});
    return titulos::Campos::mascaraDocumento(tipo.toString());
}

// Fills what the chosen type implies, without overwriting what the user typed. The payee is filled
// only if name, bank, agency and account are all blank: one of them typed is enough to skip the
// whole step. The ICMS step is separate and depends on the value being Null.
void TF_OrdemCompraAdiantamento::onTipoExit()
{
    if (adiantamento().state() == db::DataSetState::Browse)
        return;
    if (vazio(campo("Favorecido")) && vazio(campo("Banco")) && vazio(campo("Agência")) && vazio(campo("Conta Corrente"))) {
        auto conta = comandos::abre(QStringLiteral("SELECT /*PRG# 3357*/ CODIGO_BANCO, AGENCIA, CONTA, NOME\n"
                                                   "  FROM KELMO_FIN.CONTA_CORRENTE_ENTIDADE\n"
                                                   " WHERE TIPO = :tipo AND ID_ENTIDADE = :entidade"),
                                    {{"tipo", campo("Tipo")->asString()}, {"entidade", daOrdem("ID_ENTIDADE_PROPRIETARIO")->value()}});
        // With no account registered for this type and owner, the four fields are cleared, which
        // turns fields holding only spaces into Null.
        const bool achou = !conta->isEmpty();
        auto copia = [&](const char *destino, const char *origem) {
            if (achou)
                campo(destino)->setValue(conta->fieldByName(QString::fromUtf8(origem))->value());
            else
                campo(destino)->clear();
        };
        copia("Favorecido", "NOME");
        copia("Banco", "CODIGO_BANCO");
        copia("Agência", "AGENCIA");
        copia("Conta Corrente", "CONTA");
        // Run only for a found account, since bancoExit rejects a blank bank with an error and
        // would do so here on merely leaving the type.
        if (achou)
            bancoExit();
    }
    // For "ICMS COMPRA" the value comes from a database function given the order number, and the
    // expense code from the parameters of the order's company. A value already present, even zero,
    // is kept, and so is its code. Without a parameter row nothing is filled.
    if (campo("Tipo")->asString() == QLatin1String("ICMS COMPRA") && campo("Valor")->isNull()) {
        auto icms = comandos::abre(QStringLiteral("SELECT P.EMPENHO_ADIANTAMENTO_ICMS,\n"
                                                  "       KELMO_PEC.PKG_ADIANTAMENTO_COMPRA_GADO.VALOR_ADIANTAMENTO_ICMS(:ordem) VALOR_ICMS\n"
                                                  "  FROM KELMO_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :empresa"),
                                   {{"ordem", daOrdem("Número Ordem Compra")->value()}, {"empresa", daOrdem("Empresa")->value()}});
        if (!icms->isEmpty()) {
            campo("Valor")->setValue(icms->fieldByName(QStringLiteral("VALOR_ICMS"))->value());
            campo("CODIGO_EMPENHO")->setValue(icms->fieldByName(QStringLiteral("EMPENHO_ADIANTAMENTO_ICMS"))->value());
            empenhoExit();
        }
    }
}

// Shared course of the code searches: open the look-up, store the chosen key in the field, then
// run that field's exit handler so the name follows. coluna is the position of the key in the
// select list: 1 for banks, whose code comes first, 2 for the expense list, whose description
// comes first. A Null choice means nothing was picked and changes nothing.
void TF_OrdemCompraAdiantamento::procura(QWidget *edit, const QString &sql, int coluna, const char *destino,
                                         void (TF_OrdemCompraAdiantamento::*saida)())
{
    edit->setFocus(Qt::OtherFocusReason);
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, coluna, 1, 1, pgWordSearch, QString());
    if (db::isNull(escolhido))
        return;
    // Must come before the assignment, and before the exit handler too, because the exit handlers
    // return at once in Browse and the name would stay that of the former code.
    editando();
    campo(destino)->setValue(escolhido);
    (this->*saida)();
}

// Fills a name field from the code beside it. A blank code clears the name, so no name is left
// over from an earlier code. In Browse nothing is done, as the fields cannot be written then.
void TF_OrdemCompraAdiantamento::nomeDoCodigo(const char *codigo, const char *nome, const QString &tabela, const QString &coluna,
                                              const QString &chave)
{
    if (adiantamento().state() == db::DataSetState::Browse)
        return;
    db::Field *f = campo(codigo);
    if (vazio(f))
        campo(nome)->clear();
    else
        campo(nome)->setValue(BuscaCampo(tabela, coluna, chave, f->value()));
}

// the owner's key enters the look-up's text as a number read from the order row
void TF_OrdemCompraAdiantamento::onContasClick()
{
    const QString dono = QString::number(daOrdem("ID_ENTIDADE_PROPRIETARIO")->asInteger());
    const QVariant seq = F_PesquisaGlobal5->Open(sqlContas().arg(dono), 1, 1, 1, pgWordSearch, QString());
    if (!db::isNull(seq))
        aplicaConta(seq);
}

// Copies a chosen account into the advance. The look-up returns just the row's number, so the list
// is queried again for the same owner and narrowed to that number; if the row is gone, the advance
// stays untouched.
void TF_OrdemCompraAdiantamento::aplicaConta(const QVariant &seq)
{
    auto conta = comandos::abre(sqlContas().arg(QStringLiteral(":dono")) + QStringLiteral(" WHERE L.\"Seq\" = :seq"),
                                {{"dono", daOrdem("ID_ENTIDADE_PROPRIETARIO")->value()}, {"seq", seq}});
    if (conta->isEmpty())
        return;
    auto de = [&](const char *coluna) { return conta->fieldByName(QString::fromUtf8(coluna))->value(); };
    editando();
    campo("Favorecido")->setValue(de("Favorecido"));
    // the registers may hold the document punctuated: the advance keeps its digits
    const QString documento = DBEditDocumento::digitos(de("CNPJ/CPF").toString());
    // A register entry without digits becomes Null instead of an empty text. With digits,
    // "123.456.789-09" is stored as "12345678909".
    if (documento.isEmpty())
        campo("CNPJ_CPF_FAVORECIDO")->clear();
    else
        campo("CNPJ_CPF_FAVORECIDO")->setValue(documento);
    campo("Banco")->setValue(de("Banco"));
    // Called after the bank code is set, because it reads the code from the field to fetch the
    // bank's name.
    bancoExit();
    campo("Agência")->setValue(de("Agência"));
    campo("DIGITO_AGENCIA")->setValue(de("Dígito Agência"));
    campo("Conta Corrente")->setValue(de("Conta"));
    campo("DIGITO_CONTA_CORRENTE")->setValue(de("Dígito Conta"));
    campo("TIPO_CONTA")->setValue(de("Tipo Conta"));
    // the document is the owner's (or the supplier's own): its mask follows the owner entity's
    // type, not the payee type of the chosen account
    const QString mascara = MascaraEntidade(1, de("Código Favorecido"));
    if (!mascara.isEmpty())
        edtCnpjCpf->setMascara(mascara);
    campo("TIPO_PESSOA_FAVORECIDO")->setValue(de("Tipo Pessoa"));
}

void TF_OrdemCompraAdiantamento::onBancoClick()
{
    procura(edtBanco, QStringLiteral(" select /*PRG# 3357*/ codigo_banco \"Banco\", nome \"Nome\" from kelmo_fin.banco "), 1, "Banco",
            &TF_OrdemCompraAdiantamento::bancoExit);
}

// Checks the bank code and fetches its name. Unlike the other code fields, a blank or zero code is
// an error here: the message is shown and the running action stops by exception, so callers do not
// reach their following lines.
void TF_OrdemCompraAdiantamento::bancoExit()
{
    if (adiantamento().state() == db::DataSetState::Browse)
        return;
    db::Field *banco = campo("Banco");
    if (vazio(banco) || banco->asInteger() == 0) {
        ui::dialogs().showError(msgBancoInexistente);
        throw db::SilentAbort();
    }
    campo("Nome Banco")->setValue(
        BuscaCampo(QStringLiteral("KELMO_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), banco->value()));
}

// Chooses the list by the chart-of-accounts flag. With the flag at 1 it offers accounts of the
// order's company or of companies linked to it in FILIAL, and only those for which possui_filhos
// gives 0. Otherwise it offers codes tied to the user through a cost object, where DISTINCT
// removes the repeats those joins can produce.
void TF_OrdemCompraAdiantamento::onEmpenhoClick()
{
    const QString empresa = QString::number(daOrdem("Empresa")->asInteger());
    QString sql;
    if (plano_contas_unificado == 1)
        sql = QStringLiteral(
                  " select /*PRG# 3357*/ e.descricao \"Descrição\", e.codigo_empenho \"Código Conta Contábil\"\n"
                  "   from kelmo_ger.empenho e join kelmo_fis.conta_contabil c on c.conta = e.codigo_empenho\n"
                  "  where e.ativo = 1 and e.tipo_empenho_financeiro = 1\n"
                  "    and (c.codigo_empresa = %1 or c.codigo_empresa in (select f.codigo_empresa from kelmo_fis.filial f\n"
                  "                                                         where f.codigo_empresa_filial = %1))\n"
                  "    and kelmo_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0 ")
                  .arg(empresa);
    else
        sql = QStringLiteral(
                  " select /*PRG# 3357*/ distinct e.descricao \"Descrição\", e.codigo_empenho \"Código Empenho\"\n"
                  "   from kelmo_ger.empenho e\n"
                  "   join kelmo_ger.empenho_conta ec on ec.codigo_empenho = e.codigo_empenho\n"
                  "   join kelmo_ger.grupo_empenho g on g.codigo_grupo_empenho = ec.codigo_grupo_empenho\n"
                  "   join kelmo_ger.objeto_custo_funcionario o on o.id_objeto_custo = ec.id_objeto_custo\n"
                  "   join kelmo_rh.funcionario f on f.codigo_funcionario = o.codigo_funcionario\n"
                  "  where e.ativo = 1 and e.tipo_empenho_financeiro = 1 and g.codigo_empresa = %1\n"
                  "    and f.username %2")
                  .arg(empresa, sqltext::predicado(QStringLiteral("="), UsuarioBanco()));
    procura(edtEmpenho, sql, 2, "CODIGO_EMPENHO", &TF_OrdemCompraAdiantamento::empenhoExit);
}

void TF_OrdemCompraAdiantamento::empenhoExit()
{
    nomeDoCodigo("CODIGO_EMPENHO", "DESCRICAO_EMPENHO", QStringLiteral("KELMO_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                 QStringLiteral("CODIGO_EMPENHO"));
}

void TF_OrdemCompraAdiantamento::onLocalClick()
{
    procura(edtLocal, QStringLiteral(" SELECT /*PRG# 3357*/ CODIGO_EMPRESA \"Código\",RAZAO_SOCIAL \"Razão Social\"  FROM KELMO_FIS.EMPRESA "),
            1, "CODIGO_EMPRESA_LOCAL", &TF_OrdemCompraAdiantamento::localExit);
}

void TF_OrdemCompraAdiantamento::localExit()
{
    nomeDoCodigo("CODIGO_EMPRESA_LOCAL", "RAZAO_SOCIAL_EMPRESA", QStringLiteral("KELMO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                 QStringLiteral("CODIGO_EMPRESA"));
}

// The owner's supplier row takes the advance's bank data, and every account of the owner the
// payee type chosen.
void TF_OrdemCompraAdiantamento::atualizaContaFornecedor()
{
    if (daOrdem("PECUARISTA")->asString().trimmed().isEmpty())
        avisa(msgNome, edtFavorecido);
    // These checks precede both updates, so nothing is written to the registers while bank, agency
    // or account is blank. The check digits and the account type are not required and are written
    // as they are, Null included.
    if (vazio(campo("Banco")))
        avisa(msgBanco, edtBanco);
    if (vazio(campo("Agência")))
        avisa(msgAgencia, edtAgencia);
    if (vazio(campo("Conta Corrente")))
        avisa(msgConta, edtConta);
    const QVariant dono = daOrdem("ID_ENTIDADE_PROPRIETARIO")->value();
    comandos::executa(QStringLiteral("UPDATE KELMO_MAT.FORNECEDOR SET CODIGO_BANCO = :banco, CODIGO_AGENCIA = :agencia,\n"
                                     "       DIGITO_AGENCIA = :digito_agencia, CONTA_CORRENTE_FORNECEDOR = :conta,\n"
                                     "       DIGITO_CONTA_CORRENTE = :digito_conta, TIPO_CONTA = :tipo_conta\n"
                                     " WHERE ID_ENTIDADE = :id_entidade"),
                      {{"banco", campo("Banco")->value()},
                       {"agencia", campo("Agência")->value()},
                       {"digito_agencia", campo("DIGITO_AGENCIA")->value()},
                       {"conta", campo("Conta Corrente")->value()},
                       {"digito_conta", campo("DIGITO_CONTA_CORRENTE")->value()},
                       {"tipo_conta", campo("TIPO_CONTA")->value()},
                       {"id_entidade", dono}});
    comandos::executa(QStringLiteral("update KELMO_FIN.CONTA_CORRENTE_ENTIDADE\n"
                                     "set TIPO_PESSOA_FAVORECIDO = :tipo_entidade\n"
                                     "where ID_ENTIDADE = :id_entidade"),
                      {{"tipo_entidade", campo("TIPO_PESSOA_FAVORECIDO")->asString()}, {"id_entidade", dono}});
}

// Gathers the texts of the printed sheet. Edited values are taken from the widgets, so they print
// as shown on screen, while the order's data comes from its row.
FichaAdiantamento TF_OrdemCompraAdiantamento::ficha() const
{
    auto ordem = [this](const char *nome) { return daOrdem(nome)->asString(); };
    // Joins code and name, for example "7" and "Gado" to "7 - Gado". With both empty the separator
    // alone remains.
    auto par = [](const QString &codigo, const QString &nome) { return codigo + QStringLiteral(" - ") + nome; };
    FichaAdiantamento f;
    f.ordem = ordem("Número Ordem Compra");
    f.assessor = par(ordem("Código Assessor"), ordem("Assessor Pecuário"));
    f.pecuarista = par(ordem("Código Pecuarista"), ordem("Pecuarista"));
    f.propriedade = par(ordem("ID_PROPRIEDADE_RURAL"), ordem("Propriedade Rural"));
    f.dataPagamento = edtDataPagamento->text();
    f.tipo = campo("Tipo")->asString();
    f.valor = edtValor->text();
    f.especie = cbxEspecie->currentText();
    f.conta = par(edtEmpenho->text(), edtDescricaoEmpenho->text());
    f.local = par(edtLocal->text(), edtNomeLocal->text());
    f.favorecido = edtFavorecido->text();
    f.banco = par(edtBanco->text(), edtNomeBanco->text());
    f.agencia = edtAgencia->text();
    f.digitoAgencia = edtDigitoAgencia->text();
    f.contaCorrente = edtConta->text();
    f.digitoConta = edtDigitoConta->text();
    const QString tipoConta = campo("TIPO_CONTA")->asString();
    // A type that is neither "1" nor "2", Null included, prints as blank.
    f.tipoConta = tipoConta == QLatin1String("1")   ? QStringLiteral("Conta Corrente")
                  : tipoConta == QLatin1String("2") ? QStringLiteral("Conta Poupança")
                                                    : QString();
    // The mask is worked out from the payee type instead of taken from the edit, whose mask may
    // follow the owner entity's type after an account was chosen.
    f.documento = TF_RAdiantamentoOrdemCompra::mascara(
        edtCnpjCpf->text(), titulos::Campos::mascaraDocumento(campo("TIPO_PESSOA_FAVORECIDO")->asString()));
    return f;
}

// The sheet's texts are collected before the preview opens. The local variable hides the method of
// the same name, hence the explicit this. Afterwards the data set is brought back to Edit if it is
// in Browse, so the user can go on editing.
void TF_OrdemCompraAdiantamento::B_ImprimirClick()
{
    TF_RAdiantamentoOrdemCompra ficha(this->ficha());
    TF_Preview::run(this, ficha.relatorio);
    editando();
}

// Runs the checks before the base form's save. segue becomes true on the last line of the action,
// so an exception from any step before it leaves it false and the advance is not saved.
void TF_OrdemCompraAdiantamento::B_GravaClick(QObject *Sender)
{
    bool segue = false;
    runAction([&] {
        ExecutaOnExit();
        bool ativa = true;
        try {
            ativa = OrdemCompraContaBancaria::ValidaContaFavorecido(campo("Agência")->asString(), campo("Conta Corrente")->asString(),
                                                                    campo("Banco")->value(), daOrdem("ID_ENTIDADE_PROPRIETARIO")->value());
        } catch (const std::exception &) {
            throw db::SilentAbort();                        // the check's own failure ends the save quietly
        }
        if (!ativa)
            avisa(msgContaInativa, edtBanco);
        // The supplier's data is updated before the advance is saved. A blank bank field or a
        // failing update therefore also stops the save.
        if (ChkBxIncluirContaCorrenteEntidade->isChecked())
            atualizaContaFornecedor();
        segue = true;
    });
    if (segue)
        TF_DetailGrid5::B_GravaClick(Sender);
}

namespace {

// The payables list of one title key (1 for none: a new title), all situations.
void abreTitulos(TF_Titulo_Pagar &lista, const QVariant &chave)
{
    // The companies are reopened first. The title query is closed while its parameters change and
    // opened last, so it runs once with the full set. The three situation flags are all "S", so a
    // title is found whether open, settled or overdue.
    lista.Q_Empresa.close();
    lista.Q_Empresa.open();
    lista.Q_TituloPagar.close();
    lista.setParametro(QStringLiteral("chave"), chave);
    lista.setParametro(QStringLiteral("empresa"), 0);
    lista.setParametro(QStringLiteral("Usuario"), UsuarioBanco());
    for (const char *situacao : {"aberto", "liquidado", "vencido"})
        lista.setParametro(QLatin1String(situacao), QStringLiteral("S"));
    lista.Q_TituloPagar.open();
}

} // namespace

// Creates a title from the given values and shows its detail window. The map's keys must be field
// names of the title query. The list form lives until this function returns, since the detail
// window works on its data.
QVariant TF_OrdemCompraAdiantamento::geraTituloPagar(QWidget *owner, const QVariantMap &titulo)
{
    TF_Titulo_Pagar *global = nullptr;
    const auto lista = ui::createScoped(global, owner);
    abreTitulos(*lista.get(), 1);
    lista->titulo = true;
    db::Query &q = lista->Q_TituloPagar;
    // The insert needs an open data set, which is why the list was opened first, even though no
    // existing title is wanted.
    q.insert();
    db::Field *chave = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    // A key already given on insert is kept; a new one is drawn from the sequence only when the
    // field is Null. The caller's values come after this and so replace any defaults of the same
    // fields.
    if (db::isNull(chave->value()))
        chave->setValue(qint64(ProximaSequencia(QStringLiteral("KELMO_FIN.SQ_TITULO_PAGAR"))));
    for (auto it = titulo.cbegin(); it != titulo.cend(); ++it)
        q.fieldByName(it.key())->setValue(it.value());
    TF_Titulo_Pagar_Detalhe *detalhe = F_Titulo_Pagar_Detalhe;
    detalhe->pelaOrdemCompra = true;
    detalhe->abreNovoDoAdiantamento();
    // Reads the key from the row the list holds after the window has closed. A closed or empty
    // list gives Null, which tells the caller there is no title to link. The value is taken before
    // the list form is destroyed.
    return q.isActive() && !q.isEmpty() ? q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->value() : QVariant();
}

// Opens an existing title for alteration through the list's own alter action. The list is opened
// with the user's name as a parameter, and an empty result is answered with the message about
// missing rights, without opening the detail window.
void TF_OrdemCompraAdiantamento::alteraTituloPagar(QWidget *owner, const QVariant &chave)
{
    TF_Titulo_Pagar *global = nullptr;
    const auto lista = ui::createScoped(global, owner);
    abreTitulos(*lista.get(), chave);
    if (lista->Q_TituloPagar.isEmpty()) {
        ui::dialogs().showInformation(msgSemDireitoTitulo);
        return;
    }
    // Set before the alter action, because that action is what opens the title and the flag has to
    // be in place by then.
    F_Titulo_Pagar_Detalhe->pelaOrdemCompra = true;
    lista->B_AlteraClick();
}
