#include "purchase_orders/items/TF_OrdemCompraItens.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/calendar/TF_OrdemCompra.h"

#include <QFormLayout>
#include <QHBoxLayout>

TF_OrdemCompraItens *F_OrdemCompraItens = nullptr;

TF_OrdemCompraItens::TF_OrdemCompraItens(QWidget *owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_OrdemCompraItens"));
    setWindowTitle(QStringLiteral("Itens da Compra de Gado"));
    db::DataSource *source = F_OrdemCompraDetalhe->DS_Item_Ordem_Compra_Gado;
    auto *form = new QFormLayout(Panel_Client);
    auto edit = [&](const char *nome, const char *campo) {
        auto *e = new widgets::DBEdit(Panel_Client);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(source);
        e->setDataField(QString::fromUtf8(campo));
        return e;
    };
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
    DBEdit5 = edit("DBEdit5", "CODIGO_RACA");
    DBText1 = edit("DBText1", "DESCRICAO_RACA");
    codigoNome("Raça", DBEdit5, b_raca, "b_raca", DBText1);
    DBEdit1 = edit("DBEdit1", "Código");
    DBText2 = edit("DBText2", "Espécie do Gado");
    codigoNome("Espécie", DBEdit1, SpeedButton12, "SpeedButton12", DBText2);
    SpeedButton12->setToolTip(QStringLiteral("Pesquisa Espécie"));
    DBEdit2 = edit("DBEdit2", "Quantidade");
    form->addRow(QStringLiteral("Quantidade"), DBEdit2);
    DBEdit3 = edit("DBEdit3", "Média de Peso");
    form->addRow(QStringLiteral("Média de Peso"), DBEdit3);
    DBEdit4 = edit("DBEdit4", "Valor Arroba");
    Label7 = new QLabel(Panel_Client);
    Label7->setObjectName(QStringLiteral("Label7"));
    auto *valor = new QHBoxLayout;
    valor->addWidget(DBEdit4);
    valor->addWidget(Label7);
    form->addRow(QStringLiteral("Valor Unitário"), valor);
    rdgFormaPagamento = new widgets::DBRadioGroup(QStringLiteral("Forma de Pagamento"), Panel_Client);
    rdgFormaPagamento->setObjectName(QStringLiteral("rdgFormaPagamento"));
    rdgFormaPagamento->setItems({QStringLiteral("A vista"), QStringLiteral("A prazo")});
    rdgFormaPagamento->values = {QStringLiteral("VI"), QStringLiteral("PR")};
    rdgFormaPagamento->setDataSource(source);
    rdgFormaPagamento->setDataField(QStringLiteral("FORMA_PAGAMENTO"));
    form->addRow(rdgFormaPagamento);
    DBEdit6 = edit("DBEdit6", "ALIQUOTA_COMISSAO");
    Label6 = new QLabel(QStringLiteral("Comissáo (%)"), Panel_Client);
    Label6->setObjectName(QStringLiteral("Label6"));
    form->addRow(Label6, DBEdit6);
    mmJustificativa = new widgets::DBMemo(Panel_Client);
    mmJustificativa->setObjectName(QStringLiteral("mmJustificativa"));
    mmJustificativa->setDataSource(source);
    mmJustificativa->setDataField(QStringLiteral("JUSTIFICATIVA"));
    lblJustificativa = new QLabel(QStringLiteral("Justificativa"), Panel_Client);
    lblJustificativa->setObjectName(QStringLiteral("lblJustificativa"));
    form->addRow(lblJustificativa, mmJustificativa);

    FirstTabField = DBEdit5;
    auto f3 = [](widgets::SpeedButton *b) {
        return [b](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) {
                key = 0;
                b->click();
            }
        };
    };
    DBEdit1->onKeyDown = f3(SpeedButton12);
    DBEdit5->onKeyDown = f3(b_raca);
    DBEdit1->onExit = [this](QObject *) { runAction([this] { DBEdit1Exit(); }); };
    DBEdit5->onExit = [this](QObject *) { runAction([this] { DBEdit5Exit(); }); };
    SpeedButton12->onClick = [this](QObject *) { runAction([this] { SpeedButton12Click(); }); };
    b_raca->onClick = [this](QObject *) { runAction([this] { b_racaClick(); }); };
    B_Novo->onClick = [this](QObject *sender) { B_NovoClick(sender); };
    onShow = [this] { FormShow(); };
}

db::DataSet &TF_OrdemCompraItens::item() const { return *F_OrdemCompraDetalhe->Q_Item_Ordem_Compra_Gado; }

void TF_OrdemCompraItens::FormShow()
{
    TF_DetailGrid5::FormShow();
    db::Query &row = F_OrdemCompra->MainTable;
    Label7->setText(F_OrdemCompra->Q_Parametro_Compra->fieldByName(QStringLiteral("UNIDADE_COMPRA"))->asString());
    comissao = F_OrdemCompraDetalhe->ComissaoEspecie(row.fieldByName(QStringLiteral("Código Assessor"))->asString());
    DBEdit6->setVisible(comissao.utiliza == 1);
    Label6->setVisible(comissao.utiliza == 1);

    const bool alterando = item().state() == db::DataSetState::Edit;
    const bool inclui = F_OrdemCompraDetalhe->habilitaBotaoInclui();
    db::Query *parametros = F_OrdemCompraDetalhe->Q_Parametros;
    const bool especieLivre = !parametros->isActive() || parametros->isEmpty()
        || parametros->fieldByName(QStringLiteral("VALIDAR_ESPECIE_NEGOCIADA_OC"))->asInteger() == 0;
    const bool modificacao = row.fieldByName(QStringLiteral("Situação"))->asString() == u"FE"
        && row.fieldByName(QStringLiteral("ID_MODIFICA_OC"))->asInteger() > 0;
    const bool trava = (alterando && modificacao) || (inclui && especieLivre && alterando);
    for (QWidget *w : {static_cast<QWidget *>(DBEdit5), static_cast<QWidget *>(b_raca), static_cast<QWidget *>(DBEdit1),
                       static_cast<QWidget *>(SpeedButton12), static_cast<QWidget *>(DBEdit3), static_cast<QWidget *>(B_Novo)})
        w->setEnabled(!trava);
    actNovo->setEnabled(!trava);
    DBEdit2->setEnabled(true);
    DBEdit6->setEnabled(!trava && comissao.utiliza == 1 && comissao.permite_alterar_aliquota == 1);

    const bool justifica = inclui
        && (item().state() == db::DataSetState::Insert
            || !item().fieldByName(QStringLiteral("JUSTIFICATIVA"))->asString().trimmed().isEmpty());
    lblJustificativa->setVisible(justifica);
    mmJustificativa->setVisible(justifica);
    resize(width(), justifica ? 344 : 256);
}

void TF_OrdemCompraItens::SpeedButton12Click()
{
    DBEdit1->setFocus(Qt::OtherFocusReason);
    const QVariant especie = F_PesquisaGlobal5->Open(
        QStringLiteral(" select id_especie_gado \"Código\", descricao \"Descrição\" from kelmo_pec.especie_gado where ativo = 1"),
        1, 1, 1, pgWordSearch, QString());
    if (especie.isNull())
        return;
    if (item().state() == db::DataSetState::Browse)
        item().edit();
    item().fieldByName(QStringLiteral("Código"))->setValue(especie);
    DBEdit1Exit();
}

void TF_OrdemCompraItens::DBEdit1Exit()
{
    db::DataSet &i = item();
    if (i.state() == db::DataSetState::Browse)
        return;
    db::Field *codigo = i.fieldByName(QStringLiteral("Código"));
    db::Field *nome = i.fieldByName(QStringLiteral("Espécie do Gado"));
    if (codigo->asInteger() == 0) {
        nome->clear();
        return;
    }
    auto especie = BuscaRegistro(QStringLiteral("kelmo_pec.especie_gado"), QStringLiteral("descricao, ativo"),
                                 QStringLiteral("id_especie_gado"), codigo->asInteger());
    if (!especie || especie->asString(QStringLiteral("ativo")).toInt() == 0) {
        ui::dialogs().showInformation(QStringLiteral("Atenção! Esta espécie ")
                                      + (especie ? especie->asString(QStringLiteral("descricao")) : QString())
                                      + QStringLiteral(" está inativado no sistema!"));
        nome->clear();
        if (DBEdit1->isEnabled() && DBEdit1->isVisible())
            DBEdit1->setFocus(Qt::OtherFocusReason);
        throw db::SilentAbort();
    }
    nome->setValue(especie->asString(QStringLiteral("descricao")));
    db::Field *aliquota = i.fieldByName(QStringLiteral("ALIQUOTA_COMISSAO"));
    if (comissao.utiliza == 1 && aliquota->asFloat() == 0)
        aliquota->setValue(F_OrdemCompraDetalhe->aliquotaComissaoEspecie(comissao.idEspecieComissao, int(codigo->asInteger())));
}

void TF_OrdemCompraItens::b_racaClick()
{
    DBEdit5->setFocus(Qt::OtherFocusReason);
    const QVariant raca = F_PesquisaGlobal5->Open(
        QStringLiteral(" select codigo_raca \"Código\", descricao \"Descrição\" from kelmo_pec.raca"), 1, 1, 1, pgWordSearch, QString());
    if (raca.isNull())
        return;
    if (item().state() == db::DataSetState::Browse)
        item().edit();
    item().fieldByName(QStringLiteral("CODIGO_RACA"))->setValue(raca);
    DBEdit5Exit();
}

void TF_OrdemCompraItens::DBEdit5Exit()
{
    db::DataSet &i = item();
    if (i.state() == db::DataSetState::Browse)
        return;
    i.fieldByName(QStringLiteral("DESCRICAO_RACA"))
        ->setValue(BuscaCampo(QStringLiteral("kelmo_pec.raca"), QStringLiteral("descricao"), QStringLiteral("codigo_raca"),
                              i.fieldByName(QStringLiteral("CODIGO_RACA"))->asString()));
}

void TF_OrdemCompraItens::B_NovoClick(QObject *Sender)
{
    if (DBEdit5->isEnabled() && DBEdit5->isVisible())
        DBEdit5->setFocus(Qt::OtherFocusReason);
    TF_DetailGrid5::B_NovoClick(Sender);
}
