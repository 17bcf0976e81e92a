/*
 * Lets the user edit one item of a cattle order through controls bound directly to the item data
 * set, so what is typed goes into the current record rather than into copies. On showing, the
 * order's situation, the parameters and the adviser's commission settings decide which fields are
 * locked or hidden. Leaving the breed or species field looks up its name, and the search buttons
 * write the chosen code and then run that same exit step. The species step also proposes a
 * commission rate, which relies on the settings loaded when the form was shown.
 */
#include "purchase_orders/items/TF_OrdemCompraItens.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>

// The detail window also reads this pointer to learn whether the justification is on screen, so it
// must be null whenever no editor exists.
TF_OrdemCompraItens *F_OrdemCompraItens = nullptr;

// Builds and binds the controls once; whatever depends on the order or on the record's state waits
// for FormShow(). The item rules are kept by reference, so they must outlive the form.
TF_OrdemCompraItens::TF_OrdemCompraItens(QWidget *owner, OrdemCompraItens &itens) : TF_DetailGrid5(owner), m_itens(itens)
{
    setObjectName(QStringLiteral("F_OrdemCompraItens"));
    setWindowTitle(QStringLiteral("Itens da Compra de Gado"));
    db::DataSource *source = itens.DS_Item_Ordem_Compra_Gado;
    auto *form = new QFormLayout(Panel_Client);
    auto edit = [&](const char *nome, const char *campo) {
        auto *e = new widgets::DBEdit(Panel_Client);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(source);
        e->setDataField(QString::fromUtf8(campo));
        return e;
    };
    // Lays out a code, its search button and its name on one row. The name is read-only and, like
    // the button, takes no focus, so tabbing passes from code to code; the name is filled by the
    // exit handlers.
    auto codigoNome = [&](const char *rotulo, widgets::DBEdit *codigo, widgets::SpeedButton *&b, const char *nomeBotao,
                          widgets::DBEdit *nome) {
        auto *linha = new QHBoxLayout;
        b = new widgets::SpeedButton(QStringLiteral("..."), Panel_Client);
        b->setObjectName(QLatin1String(nomeBotao));
        b->setFocusPolicy(Qt::NoFocus);
        nome->setControlReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(codigo);
        linha->addWidget(b);
        linha->addWidget(nome, 1);
        form->addRow(QString::fromUtf8(rotulo), linha);
    };
    edtRaca = edit("DBEdit5", "CODIGO_RACA");
    edtDescricaoRaca = edit("DBText1", "DESCRICAO_RACA");
    codigoNome("Raça", edtRaca, b_raca, "b_raca", edtDescricaoRaca);
    edtEspecie = edit("DBEdit1", "Código");
    edtDescricaoEspecie = edit("DBText2", "Espécie do Gado");
    codigoNome("Espécie", edtEspecie, btnBuscaEspecie, "SpeedButton12", edtDescricaoEspecie);
    btnBuscaEspecie->setToolTip(QStringLiteral("Pesquisa Espécie"));
    edtQuantidade = edit("DBEdit2", "Quantidade");
    form->addRow(QStringLiteral("Quantidade"), edtQuantidade);
    edtPesoMedio = edit("DBEdit3", "Média de Peso");
    form->addRow(QStringLiteral("Média de Peso"), edtPesoMedio);
    edtValorUnitario = edit("DBEdit4", "Valor Arroba");
    lblUnidadeCompra = new QLabel(Panel_Client);
    lblUnidadeCompra->setObjectName(QStringLiteral("Label7"));
    auto *valor = new QHBoxLayout;
    valor->addWidget(edtValorUnitario);
    valor->addWidget(lblUnidadeCompra);
    form->addRow(QStringLiteral("Valor Unitário"), valor);
    rdgFormaPagamento = new widgets::DBRadioGroup(QStringLiteral("Forma de Pagamento"), Panel_Client);
    rdgFormaPagamento->setObjectName(QStringLiteral("rdgFormaPagamento"));
    rdgFormaPagamento->setItems({QStringLiteral("A vista"), QStringLiteral("A prazo")});
    // Stored values pair with the captions by position: "A vista" writes VI and "A prazo" writes
    // PR, so both lists must keep the same order.
    rdgFormaPagamento->values = {QStringLiteral("VI"), QStringLiteral("PR")};
    rdgFormaPagamento->setDataSource(source);
    rdgFormaPagamento->setDataField(QStringLiteral("FORMA_PAGAMENTO"));
    form->addRow(rdgFormaPagamento);
    edtAliquotaComissao = edit("DBEdit6", "ALIQUOTA_COMISSAO");
    lblAliquotaComissao = new QLabel(QStringLiteral("Comissáo (%)"), Panel_Client);
    lblAliquotaComissao->setObjectName(QStringLiteral("Label6"));
    form->addRow(lblAliquotaComissao, edtAliquotaComissao);
    mmJustificativa = new widgets::DBMemo(Panel_Client);
    mmJustificativa->setObjectName(QStringLiteral("mmJustificativa"));
    mmJustificativa->setDataSource(source);
    mmJustificativa->setDataField(QStringLiteral("JUSTIFICATIVA"));
    lblJustificativa = new QLabel(QStringLiteral("Justificativa"), Panel_Client);
    lblJustificativa->setObjectName(QStringLiteral("lblJustificativa"));
    form->addRow(lblJustificativa, mmJustificativa);

    FirstTabField = edtRaca;
    // Makes F3 in a code field act as its search button. A disabled button leaves the key
    // untouched, so a locked field can't be changed through the keyboard; zeroing the key marks it
    // as used. The inner lambda copies the button pointer, since f3 itself ends with the
    // constructor.
    auto f3 = [](widgets::SpeedButton *b) {
        return [b](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) {
                key = 0;
                b->click();
            }
        };
    };
    edtEspecie->onKeyDown = f3(btnBuscaEspecie);
    edtRaca->onKeyDown = f3(b_raca);
    edtEspecie->onExit = [this](QObject *) { runAction([this] { onEspecieExit(); }); };
    edtRaca->onExit = [this](QObject *) { runAction([this] { onRacaExit(); }); };
    btnBuscaEspecie->onClick = [this](QObject *) { runAction([this] { onBuscaEspecieClick(); }); };
    b_raca->onClick = [this](QObject *) { runAction([this] { b_racaClick(); }); };
    B_Novo->onClick = [this](QObject *sender) { B_NovoClick(sender); };
    onShow = [this] { FormShow(); };
}

// Goes through m_itens at each call, so the editor works on the same data set and current record
// as the grid of the detail window.
db::DataSet &TF_OrdemCompraItens::item() const { return *m_itens.Q_Item_Ordem_Compra_Gado; }

// Adapts the form to the order and to the record's state, which is why the data set must already
// be in insert or edit when the form is shown.
void TF_OrdemCompraItens::FormShow()
{
    TF_DetailGrid5::FormShow();
    const OrdemCompraItens::Contexto &ordem = m_itens.contexto();
    db::DataSet &row = *ordem.ordem;
    lblUnidadeCompra->setText(ordem.parametroCompra->fieldByName(QStringLiteral("UNIDADE_COMPRA"))->asString());
    // Kept in the member because onEspecieExit() needs the same settings later to propose a rate.
    comissao = m_itens.ComissaoEspecie(row.fieldByName(QStringLiteral("Código Assessor"))->asString());
    edtAliquotaComissao->setVisible(comissao.utiliza == 1);
    lblAliquotaComissao->setVisible(comissao.utiliza == 1);

    const bool alterando = item().state() == db::DataSetState::Edit;
    const bool inclui = m_itens.habilitaBotaoInclui();
    db::DataSet *parametros = ordem.parametros;
    // Species count as free when the parameter is 0, and also when the parameters are closed or
    // have no row; the tests come in this order so that the field is read only from an existing
    // row.
    const bool especieLivre = !parametros->isActive() || parametros->isEmpty()
        || parametros->fieldByName(QStringLiteral("VALIDAR_ESPECIE_NEGOCIADA_OC"))->asInteger() == 0;
    const bool modificacao = row.fieldByName(QStringLiteral("Situação"))->asString() == u"FE"
        && row.fieldByName(QStringLiteral("ID_MODIFICA_OC"))->asInteger() > 0;
    // Only an existing item can be locked; a new one leaves every field open. Altering an item of
    // an order in situation FE with ID_MODIFICA_OC 12 locks it, and so does an order that takes
    // new items while species are free. The lock covers breed, species, average weight and the
    // new-record command, leaving quantity, unit value and payment form alone.
    const bool trava = (alterando && modificacao) || (inclui && especieLivre && alterando);
    for (QWidget *w : {static_cast<QWidget *>(edtRaca), static_cast<QWidget *>(b_raca), static_cast<QWidget *>(edtEspecie),
                       static_cast<QWidget *>(btnBuscaEspecie), static_cast<QWidget *>(edtPesoMedio), static_cast<QWidget *>(B_Novo)})
        w->setEnabled(!trava);
    // The action is disabled together with its button, or the command would stay reachable without
    // it.
    actNovo->setEnabled(!trava);
    edtQuantidade->setEnabled(true);
    // The rate needs three things at once: no lock, a percentage per species in use, and
    // permission to change it. Otherwise it may be visible but not editable.
    edtAliquotaComissao->setEnabled(!trava && comissao.utiliza == 1 && comissao.permite_alterar_aliquota == 1);

    // Where the order takes new items under its checks, a new item shows the justification, and an
    // existing one only if it already has text; blanks alone don't count. The save rules learn of
    // this through the control's visibility, so hiding it here also affects them.
    const bool justifica = inclui
        && (item().state() == db::DataSetState::Insert
            || !item().fieldByName(QStringLiteral("JUSTIFICATIVA"))->asString().trimmed().isEmpty());
    lblJustificativa->setVisible(justifica);
    mmJustificativa->setVisible(justifica);
    // The extra height makes room for the justification.
    resize(width(), justifica ? 344 : 256);
}

void TF_OrdemCompraItens::onBuscaEspecieClick()
{
    // Focus goes to the code before the search opens, so the user returns to the field the result
    // is written to.
    edtEspecie->setFocus(Qt::OtherFocusReason);
    const QVariant especie = F_PesquisaGlobal5->Open(
        QStringLiteral(" select id_especie_gado \"Código\", descricao \"Descrição\" from kelmo_pec.especie_gado where ativo = 1"),
        1, 1, 1, pgWordSearch, QString());
    // Closing the search without a choice leaves the record and its state untouched.
    if (especie.isNull())
        return;
    // A browsing record must enter edit before a field is written; an insert or edit in progress
    // simply goes on.
    if (item().state() == db::DataSetState::Browse)
        item().edit();
    item().fieldByName(QStringLiteral("Código"))->setValue(especie);
    // Setting the value from code is not leaving the field, so the name, the active check and the
    // rate are run explicitly.
    onEspecieExit();
}

// Turns the species code into its name, refuses an inactive species and proposes the commission
// rate. In browse it does nothing, since merely passing through the field must not change the
// record.
void TF_OrdemCompraItens::onEspecieExit()
{
    db::DataSet &i = item();
    if (i.state() == db::DataSetState::Browse)
        return;
    db::Field *codigo = i.fieldByName(QStringLiteral("Código"));
    db::Field *nome = i.fieldByName(QStringLiteral("Espécie do Gado"));
    // An empty code is allowed at this point: the name is cleared so that it can't describe an
    // earlier species, and no message appears.
    if (codigo->asInteger() == 0) {
        nome->clear();
        return;
    }
    auto especie = BuscaRegistro(QStringLiteral("kelmo_pec.especie_gado"), QStringLiteral("descricao, ativo"),
                                 QStringLiteral("id_especie_gado"), codigo->asInteger());
    // A code that isn't registered takes the same path as an inactive species, only with no
    // description in the message. The name is cleared but the typed code stays, for the user to
    // correct.
    if (!especie || especie->asString(QStringLiteral("ativo")).toInt() == 0) {
        ui::dialogs().showInformation(QStringLiteral("Atenção! Esta espécie ")
                                      + (especie ? especie->asString(QStringLiteral("descricao")) : QString())
                                      + QStringLiteral(" está inativado no sistema!"));
        nome->clear();
        // Only a control that is enabled and visible can take the focus.
        if (edtEspecie->isEnabled() && edtEspecie->isVisible())
            edtEspecie->setFocus(Qt::OtherFocusReason);
        // Stops the caller too, so a refused species gets neither a name nor a rate.
        throw db::SilentAbort();
    }
    nome->setValue(especie->asString(QStringLiteral("descricao")));
    db::Field *aliquota = i.fieldByName(QStringLiteral("ALIQUOTA_COMISSAO"));
    // Only a rate of zero is filled: one already set, say 1.5, is kept. Without a percentage per
    // species nothing is proposed.
    if (comissao.utiliza == 1 && aliquota->asFloat() == 0)
        aliquota->setValue(m_itens.aliquotaComissaoEspecie(comissao.idEspecieComissao, int(codigo->asInteger())));
}

// Works as the species search does, but lists every breed, with no filter on active ones.
void TF_OrdemCompraItens::b_racaClick()
{
    edtRaca->setFocus(Qt::OtherFocusReason);
    const QVariant raca = F_PesquisaGlobal5->Open(
        QStringLiteral(" select codigo_raca \"Código\", descricao \"Descrição\" from kelmo_pec.raca"), 1, 1, 1, pgWordSearch, QString());
    if (raca.isNull())
        return;
    if (item().state() == db::DataSetState::Browse)
        item().edit();
    item().fieldByName(QStringLiteral("CODIGO_RACA"))->setValue(raca);
    onRacaExit();
}

// Refreshes the breed name only; unlike the species, a breed is not refused here. The code is
// looked up as text.
void TF_OrdemCompraItens::onRacaExit()
{
    db::DataSet &i = item();
    if (i.state() == db::DataSetState::Browse)
        return;
    i.fieldByName(QStringLiteral("DESCRICAO_RACA"))
        ->setValue(BuscaCampo(QStringLiteral("kelmo_pec.raca"), QStringLiteral("descricao"), QStringLiteral("codigo_raca"),
                              i.fieldByName(QStringLiteral("CODIGO_RACA"))->asString()));
}

// Focus moves to the breed before the base class starts the new record, so the user begins at the
// first field; a locked or hidden breed field is skipped.
void TF_OrdemCompraItens::B_NovoClick(QObject *Sender)
{
    if (edtRaca->isEnabled() && edtRaca->isVisible())
        edtRaca->setFocus(Qt::OtherFocusReason);
    TF_DetailGrid5::B_NovoClick(Sender);
}
