/*
 * Builds the payee account window and moves what is typed or looked up into the current payee row,
 * to which the edits are bound. Saving checks the account against the register first, then posts
 * the row, writes the pending updates and closes with mrOk. Leaving by the exit button or by a
 * plain close cancels a row still in edit or insert, and m_gravou tells the close handler which
 * way was taken. The bank and account look-ups write the row's fields, not the widgets, so they
 * put the row into edit once something has been chosen.
 */
#include "purchase_orders/payees/TF_OrdemCompraContaFavorecido.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/ControlState.h"
#include "frame/SharedRoutines.h"
#include "payables/detail/TituloPagarCampos.h"
#include "purchase_orders/advances/DBEditDocumento.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/payees/ContaCorrenteEntidade.h"
#include "purchase_orders/payees/OrdemCompraContaBancaria.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The detail window's page hands this pointer to ui::createScoped when it opens the window; the
// methods here work through this and never read it.
TF_OrdemCompraContaFavorecido *F_OrdemCompraContaFavorecido = nullptr;

// Shown by B_GravaClick when ValidaContaFavorecido answers false; the window then stays open with
// the row as typed.
const QString TF_OrdemCompraContaFavorecido::msgContaInativa = QStringLiteral(
    "Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não pode ser utilizada, por favor verifique.");

namespace {

// A null set counts as not editing, so cancelaLinha and onBancoExit need no null test of their
// own.
bool editando(db::DataSet *set)
{
    return set && (set->state() == db::DataSetState::Edit || set->state() == db::DataSetState::Insert);
}

// The text keeps a place for the owner's key. The look-up window gets it filled with a plain
// number, the second read with the :dono parameter, so both see the same list.
QString sqlContasFavorecido()
{
    return ContaCorrenteEntidade::sqlContasDoDono(ContaCorrenteEntidade::ListaContas::Favorecido);
}
// The column whose value the look-up gives back. The result is then matched against L."Seq", so
// this number must stay in step with the column order of the account list.
constexpr int kColunaSeq = 13;

} // namespace

// The widgets keep the data source of contas and the handlers read its query at each call, so
// contas has to outlive the window.
TF_OrdemCompraContaFavorecido::TF_OrdemCompraContaFavorecido(QWidget *owner, OrdemCompraContaBancaria *contas)
    : ui::Form(owner), m_contas(contas)
{
    setObjectName(QStringLiteral("F_OrdemCompraContaFavorecido"));
    setWindowTitle(QStringLiteral("Contas Bancárias do Favorecido"));
    db::DataSource *ds = m_contas->DS_AcertoContasBancarias;

    auto *layout = new QVBoxLayout(this);
    auto *barra = new QWidget(this);
    auto *botoes = new QHBoxLayout(barra);
    B_Grava = new widgets::SpeedButton(QStringLiteral("&Grava"), barra);
    B_Grava->setToolTip(QStringLiteral("Gravar e fechar a tela"));
    B_Sair = new widgets::SpeedButton(QStringLiteral("&Sair"), barra);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    botoes->addWidget(B_Grava);
    botoes->addWidget(B_Sair);
    botoes->addStretch(1);
    layout->addWidget(barra);

    auto *grupo = new QGroupBox(QStringLiteral(" Favorecido "), this);
    auto *form = new QFormLayout(grupo);
    layout->addWidget(grupo);
    // Each edit is bound to a field of the payee row: what is typed goes to the row itself, and
    // the save has no widget values to collect.
    auto edit = [&](const char *nome, const char *campo) {
        auto *e = new widgets::DBEdit(grupo);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(ds);
        e->setDataField(QString::fromUtf8(campo));
        return e;
    };
    edtFavorecido = edit("DBEdit2", "Favorecido");
    form->addRow(QStringLiteral("Nome"), edtFavorecido);
    edtBanco = edit("DBEdit3", "CODIGO_BANCO");
    btnBuscaBanco = new widgets::SpeedButton(QStringLiteral("..."), grupo);
    btnBuscaBanco->setToolTip(QStringLiteral("Pesquisa Bancos"));
    btnBuscaBanco->setObjectName(QStringLiteral("SpeedButton12"));
    btnBuscaContaFavorecido = new widgets::SpeedButton(QStringLiteral("?"), grupo);
    btnBuscaContaFavorecido->setObjectName(QStringLiteral("SpeedButton3"));
    btnBuscaContaFavorecido->setToolTip(QStringLiteral("Pesquisa Bancos"));
    // the row's bank name: shown as the window opens on a stored account
    edtNomeBanco = edit("DBText2", "DESCRICAO");
    // The name follows from the bank code, through onBancoExit, so it cannot be typed and takes no
    // focus.
    edtNomeBanco->setControlReadOnly(true);
    edtNomeBanco->setFocusPolicy(Qt::NoFocus);
    auto *banco = new QHBoxLayout;
    banco->addWidget(edtBanco);
    banco->addWidget(btnBuscaBanco);
    banco->addWidget(btnBuscaContaFavorecido);
    banco->addWidget(edtNomeBanco, 1);
    form->addRow(QStringLiteral("Banco"), banco);
    edtAgencia = edit("DBEdit4", "AGENCIA");
    edtDigitoAgencia = edit("DBEdit8", "DIGITO_AGENCIA");
    edtConta = edit("DBEdit5", "CONTA");
    edtDigitoConta = edit("DBEdit9", "DIGITO_CONTA");
    auto par = [&](const char *rotulo, QWidget *a, QWidget *b) {
        auto *l = new QHBoxLayout;
        l->addWidget(a, 1);
        l->addWidget(new QLabel(QStringLiteral("Dígito"), grupo));
        l->addWidget(b);
        form->addRow(QString::fromUtf8(rotulo), l);
    };
    par("Agência", edtAgencia, edtDigitoAgencia);
    par("Conta", edtConta, edtDigitoConta);
    rgTipoConta = new widgets::DBRadioGroup(QStringLiteral("Tipo"), grupo);
    rgTipoConta->setItems({QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")});
    // The stored values pair with the captions by position: the first caption stores 1, the second
    // 2. Reordering one list without the other would swap the account types.
    rgTipoConta->values = {QStringLiteral("1"), QStringLiteral("2")};
    rgTipoConta->setDataSource(ds);
    rgTipoConta->setDataField(QStringLiteral("TIPO_CONTA"));
    form->addRow(rgTipoConta);
    rdgTipoFavorecido = new widgets::DBRadioGroup(QStringLiteral("Tipo Favorecido"), grupo);
    rdgTipoFavorecido->setObjectName(QStringLiteral("rdgTipoFavorecido"));
    rdgTipoFavorecido->setItems({QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física")});
    // Paired by position with the captions as well. AjustaMascaraDocumento tests for these same
    // two letters.
    rdgTipoFavorecido->values = {QStringLiteral("J"), QStringLiteral("F")};
    rdgTipoFavorecido->setDataSource(ds);
    rdgTipoFavorecido->setDataField(QStringLiteral("TIPO_PESSOA_FAVORECIDO"));
    form->addRow(rdgTipoFavorecido);
    edtCnpjCpf = new DBEditDocumento(grupo);
    edtCnpjCpf->setObjectName(QStringLiteral("edtCnpjCpf"));
    edtCnpjCpf->setDataSource(ds);
    edtCnpjCpf->setDataField(QStringLiteral("CNPJ_CPF_FAVORECIDO"));
    lblCnpjCpf = new QLabel(QStringLiteral("CNPJ/CPF"), grupo);
    lblCnpjCpf->setObjectName(QStringLiteral("Label14"));
    form->addRow(lblCnpjCpf, edtCnpjCpf);

    B_Grava->onClick = [this](QObject *) { ui::guarded([this] { B_GravaClick(); }); };
    B_Sair->onClick = [this](QObject *) { ui::guarded([this] { B_SairClick(); }); };
    btnBuscaBanco->onClick = [this](QObject *) { ui::guarded([this] { onBuscaBancoClick(); }); };
    btnBuscaContaFavorecido->onClick = [this](QObject *) { ui::guarded([this] { onBuscaContaFavorecidoClick(); }); };
    rdgTipoFavorecido->onClick = [this](QObject *) { rdgTipoFavorecidoClick(); };
    edtBanco->onExit = [this](QObject *) { ui::guarded([this] { onBancoExit(); }); };
    // F3 goes through the button's own click, so it does nothing while the button is disabled. The
    // key is zeroed through the reference only when it was used.
    edtBanco->onKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && btnBuscaBanco->isEnabled()) {
            key = 0;
            btnBuscaBanco->click();
        }
    };

    // Both callbacks start as empty functions that a caller may replace. OnCommit runs after
    // pending updates were written, OnCancel only from the exit button.
    onCreate = [this] {
        OnCommit = [] {};
        OnCancel = [] {};
        FirstTabField = edtFavorecido;
    };
    onShow = [this, barra] {
        if (FirstTabField && FirstTabField->isEnabled())
            FirstTabField->setFocus(Qt::OtherFocusReason);
        OrdenaToolBar(barra);
    };
    // leaving without saving drops the row being typed
    onClose = [this](ui::CloseAction &) {
        // After B_SairClick the row is no longer in edit and this second call does nothing; it
        // matters when the window is closed without either button.
        if (!m_gravou)
            cancelaLinha();
    };
}

// Handed out as a plain DataSet, but the object is the payee Query. B_GravaClick relies on that
// for its static_cast.
db::DataSet *TF_OrdemCompraContaFavorecido::linha() const
{
    return m_contas->Q_AcertoContasBancarias;
}

// Touches only a row in edit or insert. One already posted to the cache stays there.
void TF_OrdemCompraContaFavorecido::cancelaLinha()
{
    db::DataSet *set = linha();
    if (editando(set))
        set->cancel();
}

// Every early return leaves the window open. An exception from the post or the write also leaves
// before m_gravou is set, so the user can correct the row and save again.
void TF_OrdemCompraContaFavorecido::B_GravaClick()
{
    db::DataSet *set = linha();
    if (!set)
        return;
    bool valida = false;
    try {
        // The check has to come before post(), because posting runs the payee rules, which can
        // create an account in the owner's register.
        valida = OrdemCompraContaBancaria::ValidaContaFavorecido(
            set->fieldByName(QStringLiteral("AGENCIA"))->asString(), set->fieldByName(QStringLiteral("CONTA"))->asString(),
            set->fieldByName(QStringLiteral("CODIGO_BANCO"))->value(), m_contas->dono());
    } catch (const std::exception &) {
        return;                                             // the check's own failure ends the action quietly
    }
    if (!valida) {
        ui::dialogs().message(ui::MessageKind::Warning, msgContaInativa, ui::Buttons::Ok, QStringLiteral("Atenção"));
        activateWindow();
        return;
    }
    if (editando(set))
        set->post();
    // a row posted but not written (the write failed) is written by the next save; its values stay
    auto *q = static_cast<db::Query *>(set);
    // When nothing was changed nothing is pending: the window still closes with mrOk, but OnCommit
    // is not called.
    if (q->updatesPending()) {
        q->applyUpdates();
        q->commitUpdates();
        if (OnCommit)
            OnCommit();
    }
    // Has to be set before close(), since the close handler reads it to decide whether the row is
    // cancelled.
    m_gravou = true;
    setModalResult(ui::mrOk);
    close();
}

// The row is cancelled before OnCancel runs, so the callback finds it already dropped.
void TF_OrdemCompraContaFavorecido::B_SairClick()
{
    cancelaLinha();
    if (OnCancel)
        OnCancel();
    setModalResult(ui::mrCancel);
    close();
}

// Refreshes the bank name from the code in the row. Both look-ups call it too, so that name and
// code change together. Outside edit or insert it returns at once, as merely passing through the
// field must not write to the row.
void TF_OrdemCompraContaFavorecido::onBancoExit()
{
    db::DataSet *set = linha();
    if (!editando(set))
        return;
    db::Field *banco = set->fieldByName(QStringLiteral("CODIGO_BANCO"));
    // An empty code and a 0 are treated alike: the message is shown and the old name stays.
    if (banco->isNull() || banco->asInteger() == 0) {
        ui::dialogs().showError(QStringLiteral("Este Banco não existe!"));
        return;
    }
    set->fieldByName(QStringLiteral("descricao"))
        ->setValue(BuscaCampo(QStringLiteral("KELMO_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), banco->value()));
}

void TF_OrdemCompraContaFavorecido::onBuscaBancoClick()
{
    edtBanco->setFocus(Qt::OtherFocusReason);
    if (!F_PesquisaGlobal5)
        return;
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral(" select /*PRG# 3357*/ codigo_banco \"Banco\", nome \"Nome\" from kelmo_fin.banco "), 1, 1, 0, pgSingle, QString());
    // Nothing chosen leaves the row untouched; that is why edit() comes only after this test.
    if (db::isNull(escolhido))
        return;
    db::DataSet *set = linha();
    if (!set)
        return;
    if (!editando(set))
        set->edit();
    set->fieldByName(QStringLiteral("codigo_banco"))->setValue(escolhido);
    // Called directly so that the name is filled now and not when the focus leaves the bank edit.
    onBancoExit();
}

void TF_OrdemCompraContaFavorecido::rdgTipoFavorecidoClick()
{
    AjustaMascaraDocumento();
}

// The document's label and mask follow the payee type; with none chosen they stay.
void TF_OrdemCompraContaFavorecido::AjustaMascaraDocumento()
{
    db::DataSet *set = linha();
    // The type is read from the row, not from the radio group. A closed set gives an empty type,
    // which changes nothing below.
    const QString tipo = set && set->isActive() ? set->fieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"))->asString() : QString();
    if (tipo != QLatin1String("J") && tipo != QLatin1String("F"))
        return;
    lblCnpjCpf->setText(tipo == QLatin1String("J") ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    edtCnpjCpf->setMascara(titulos::Campos::mascaraDocumento(tipo));
}

// The mask of the entity's own document, by its kind in the register.
void TF_OrdemCompraContaFavorecido::MascaraEntidade(const QVariant &idEntidade)
{
    const QString tipo = comandos::valor(QStringLiteral("SELECT /*PRG#3357*/ TIPO_ENTIDADE FROM KELMO_VEN.ENTIDADE WHERE ID_ENTIDADE = :id"),
                                         {{"id", idEntidade}})
                             .toString();
    edtCnpjCpf->setMascara(titulos::Campos::mascaraDocumento(tipo));
}

// Works in two steps: the look-up gives back only the Seq of the chosen account, and the same list
// is then read for that owner and Seq to obtain all its columns.
void TF_OrdemCompraContaFavorecido::onBuscaContaFavorecidoClick()
{
    if (!F_PesquisaGlobal5)
        return;
    // the owner's key enters the look-up's text as a number read from the order row
    const QString dono = QString::number(m_contas->dono().toLongLong());
    const QVariant seq = F_PesquisaGlobal5->Open(sqlContasFavorecido().arg(dono), kColunaSeq, 1, 1, pgWordSearch, QString());
    if (db::isNull(seq))
        return;
    // The condition is appended to the list's text, so that text must end where a WHERE can follow
    // and must call its result L.
    auto conta = comandos::abre(sqlContasFavorecido().arg(QStringLiteral(":dono")) + QStringLiteral(" WHERE L.\"Seq\" = :seq"),
                                {{"dono", m_contas->dono()}, {"seq", seq}});
    db::DataSet *set = linha();
    // If the second read finds no account, the row keeps its values.
    if (set && !conta->isEmpty()) {
        auto de = [&](const char *coluna) { return conta->fieldByName(QString::fromUtf8(coluna))->value(); };
        auto poe = [&](const char *campo, const QVariant &v) { set->fieldByName(QString::fromUtf8(campo))->setValue(v); };
        if (!editando(set))
            set->edit();
        poe("FAVORECIDO", de("Favorecido"));
        poe("CNPJ_CPF_FAVORECIDO", DBEditDocumento::digitos(de("CNPJ/CPF").toString()));
        poe("CODIGO_BANCO", de("Banco"));
        poe("id_conta_corrente_entidade", de("ID Conta Corrente"));
        // Reads CODIGO_BANCO from the row, so it must follow the line that sets the code. When the
        // account has no bank its message appears and the copying goes on.
        onBancoExit();
        poe("agencia", de("Agência"));
        poe("digito_agencia", de("Dígito Agência"));
        poe("conta", de("Conta"));
        poe("digito_conta", de("Dígito Conta"));
        poe("tipo_conta", de("Tipo Conta"));
        // This mask lasts only when the account's person type is neither J nor F; otherwise
        // AjustaMascaraDocumento, called at the end, replaces it by the one for that type.
        MascaraEntidade(de("Código Favorecido"));
        poe("TIPO_PESSOA_FAVORECIDO", de("Tipo Pessoa"));
    }
    AjustaMascaraDocumento();
}
