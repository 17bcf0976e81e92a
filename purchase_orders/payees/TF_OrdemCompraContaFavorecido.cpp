#include "purchase_orders/payees/TF_OrdemCompraContaFavorecido.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/ControlState.h"
#include "frame/SharedRoutines.h"
#include "purchase_orders/payees/OrdemCompraContaBancaria.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TF_OrdemCompraContaFavorecido *F_OrdemCompraContaFavorecido = nullptr;

const QString TF_OrdemCompraContaFavorecido::msgContaInativa = QStringLiteral(
    "Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não pode ser utilizada, por favor verifique.");

namespace {

bool editando(db::DataSet *set)
{
    return set && (set->state() == db::DataSetState::Edit || set->state() == db::DataSetState::Insert);
}

} // namespace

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
    btnBuscaContaFavorecido = new widgets::SpeedButton(QStringLiteral("?"), grupo);
    btnBuscaContaFavorecido->setToolTip(QStringLiteral("Pesquisa Bancos"));
    btnBuscaContaFavorecido->hide();                        // until the payee-account look-up is built
    lblNomeBanco = new QLabel(grupo);
    auto *banco = new QHBoxLayout;
    banco->addWidget(edtBanco);
    banco->addWidget(btnBuscaBanco);
    banco->addWidget(btnBuscaContaFavorecido);
    banco->addWidget(lblNomeBanco, 1);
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
    rgTipoConta->values = {QStringLiteral("1"), QStringLiteral("2")};
    rgTipoConta->setDataSource(ds);
    rgTipoConta->setDataField(QStringLiteral("TIPO_CONTA"));
    form->addRow(rgTipoConta);
    rdgTipoFavorecido = new widgets::DBRadioGroup(QStringLiteral("Tipo Favorecido"), grupo);
    rdgTipoFavorecido->setObjectName(QStringLiteral("rdgTipoFavorecido"));
    rdgTipoFavorecido->setItems({QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física")});
    rdgTipoFavorecido->values = {QStringLiteral("J"), QStringLiteral("F")};
    rdgTipoFavorecido->setDataSource(ds);
    rdgTipoFavorecido->setDataField(QStringLiteral("TIPO_PESSOA_FAVORECIDO"));
    form->addRow(rdgTipoFavorecido);
    edtCnpjCpf = edit("edtCnpjCpf", "CNPJ_CPF_FAVORECIDO");
    lblCnpjCpf = new QLabel(QStringLiteral("CNPJ/CPF"), grupo);
    form->addRow(lblCnpjCpf, edtCnpjCpf);

    B_Grava->onClick = [this](QObject *) { ui::guarded([this] { B_GravaClick(); }); };
    B_Sair->onClick = [this](QObject *) { ui::guarded([this] { B_SairClick(); }); };
    btnBuscaBanco->onClick = [this](QObject *) { ui::guarded([this] { onBuscaBancoClick(); }); };
    rdgTipoFavorecido->onClick = [this](QObject *) { rdgTipoFavorecidoClick(); };
    edtBanco->onExit = [this](QObject *) { ui::guarded([this] { onBancoExit(); }); };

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
        if (!m_gravou)
            cancelaLinha();
    };
}

db::DataSet *TF_OrdemCompraContaFavorecido::linha() const
{
    return m_contas->Q_AcertoContasBancarias;
}

void TF_OrdemCompraContaFavorecido::cancelaLinha()
{
    db::DataSet *set = linha();
    if (editando(set))
        set->cancel();
}

void TF_OrdemCompraContaFavorecido::B_GravaClick()
{
    db::DataSet *set = linha();
    if (!set)
        return;
    bool valida = false;
    try {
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
    if (q->updatesPending()) {
        q->applyUpdates();
        q->commitUpdates();
        if (OnCommit)
            OnCommit();
    }
    m_gravou = true;
    setModalResult(ui::mrOk);
    close();
}

void TF_OrdemCompraContaFavorecido::B_SairClick()
{
    cancelaLinha();
    if (OnCancel)
        OnCancel();
    setModalResult(ui::mrCancel);
    close();
}

void TF_OrdemCompraContaFavorecido::onBancoExit()
{
    db::DataSet *set = linha();
    if (!editando(set))
        return;
    db::Field *banco = set->fieldByName(QStringLiteral("CODIGO_BANCO"));
    if (banco->isNull() || banco->asInteger() == 0) {
        ui::dialogs().showError(QStringLiteral("Este Banco não existe!"));
        return;
    }
    set->fieldByName(QStringLiteral("descricao"))
        ->setValue(BuscaCampo(QStringLiteral("KELMO_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), banco->value()));
    lblNomeBanco->setText(set->fieldByName(QStringLiteral("descricao"))->asString());
}

void TF_OrdemCompraContaFavorecido::onBuscaBancoClick()
{
    edtBanco->setFocus(Qt::OtherFocusReason);
    if (!F_PesquisaGlobal5)
        return;
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral(" select /*PRG# 3357*/ codigo_banco \"Banco\", nome \"Nome\" from kelmo_fin.banco "), 1, 1, 0, pgSingle, QString());
    if (db::isNull(escolhido))
        return;
    db::DataSet *set = linha();
    if (!set)
        return;
    if (!editando(set))
        set->edit();
    set->fieldByName(QStringLiteral("codigo_banco"))->setValue(escolhido);
    onBancoExit();
}

void TF_OrdemCompraContaFavorecido::rdgTipoFavorecidoClick()
{
    db::DataSet *set = linha();
    const bool fisica = set && set->fieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"))->asString() == u"F";
    lblCnpjCpf->setText(fisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
}
