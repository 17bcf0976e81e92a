// The rest of the negotiation page ("Geral"): the shipping date, the weighing at the big scale,
// the bonus programme, the accessory expenses, traceability and the slaughter type with the weight
// basis (pnlTipoAbate); the producer's social-security label beside the Funrural rate; the lot-price
// columns by weight basis; the read-only window of a settled order; and the grids' pop-up menus,
// whose items click the page's own buttons.

#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"

#include "frame/ControlState.h"
#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/lots/LoteFaturamentoRegras.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLiberacao.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLotes.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheNegociacaoLote.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/order/OrdemCompraRegras.h"
#include "purchase_orders/payments/OrdemCompraFormaPagamento.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace {

int inteiro(const db::DataSet *q, const char *coluna) { return comandos::campo(q, coluna).toInt(); }

template <class T>
T *ligado(T *controle, db::DataSource *ds, const char *nome, const char *coluna)
{
    controle->setObjectName(QLatin1String(nome));
    controle->setDataSource(ds);
    controle->setDataField(QString::fromUtf8(coluna));
    return controle;
}

widgets::DBCheckBox *marca(QWidget *pai, db::DataSource *ds, const char *nome, const char *legenda, const char *coluna)
{
    auto *c = ligado(new widgets::DBCheckBox(QString::fromUtf8(legenda), pai), ds, nome, coluna);
    c->valueChecked = QStringLiteral("1");
    c->valueUnchecked = QStringLiteral("0");
    return c;
}

widgets::DBRadioGroup *escolha(QWidget *pai, db::DataSource *ds, const char *nome, const char *legenda, const char *coluna,
                               const QStringList &itens, const QStringList &valores)
{
    // items and values before the field, so the group reads the row's value as one of them
    auto *r = new widgets::DBRadioGroup(QString::fromUtf8(legenda), pai);
    r->setItems(itens);
    r->values = valores;
    return ligado(r, ds, nome, coluna);
}

struct ItemMenu
{
    const char *nome;
    const char *legenda;
    QKeySequence atalho;
    widgets::SpeedButton *botao;
};

// A grid's pop-up menu: each item clicks its button while that button is enabled. The short-cuts
// act while the menu is open: on the grid itself Insert would clash with the window's "&Novo".
QMenu *menuDaGrade(QWidget *dono, QAbstractItemView *grade, const char *nomeMenu, std::initializer_list<ItemMenu> itens,
                   const QList<QAction *> &existentes = {})
{
    auto *menu = new QMenu(dono);
    menu->setObjectName(QLatin1String(nomeMenu));
    int i = 0;
    for (const ItemMenu &item : itens) {
        QAction *a = i < existentes.size() ? existentes[i] : new QAction(QString::fromUtf8(item.legenda), dono);
        ++i;
        a->setObjectName(QLatin1String(item.nome));
        a->setShortcut(item.atalho);
        menu->addAction(a);
        widgets::SpeedButton *botao = item.botao;
        QObject::connect(a, &QAction::triggered, dono, [botao] {
            if (botao->isEnabled())
                botao->click();
        });
    }
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grade, &QWidget::customContextMenuRequested, menu,
                     [menu, grade](const QPoint &pos) { menu->popup(grade->viewport()->mapToGlobal(pos)); });
    return menu;
}

// The menu items a settled order closes and a new order opens again.
void menusDoAcerto(QWidget *janela, bool habilita)
{
    for (const char *nome : {"Detalhe1", "Detalhe2", "MenuItem7", "Adiciona1", "Adiciona2", "Adiciona4", "Adiciona5", "Modifica1", "Modifica2",
                             "Modifica4", "Exclui1", "Exclui2", "Exclui4", "Exclui5", "Detalhes1", "MenuItem12"})
        if (auto *a = janela->findChild<QAction *>(QLatin1String(nome)))
            a->setEnabled(habilita);
}

} // namespace

void TF_OrdemCompraDetalhe::buildGeral()
{
    db::DataSource *ds = m_contexto.fonteOrdem;
    auto *geral = static_cast<QFormLayout *>(TabGeral->layout());
    edtDataEmbarque = ligado(new widgets::ExDBDateEdit(TabGeral), ds, "AdrockDBDateTimeEdit1", "Data Embarque");
    geral->insertRow(0, QStringLiteral("Data Embarque"), edtDataEmbarque);

    chkPesarBalanca = marca(TabGeral, ds, "DBCheckBox2", "Pesar no Balanção", "Pesar Balança");
    chkProgramaBonus = marca(TabGeral, ds, "DBCheckBox5", "Participa Programa Bônus Fidelidade/Qualidade", "PARTICIPA_PROGRAMA_BONUS");
    DBCheckDesconsideraDespesaAcessoria = marca(TabGeral, ds, "DBCheckDesconsideraDespesaAcessoria", "Desconsidera Despesas Acessórias",
                                                "DESCONSIDERA_DESPESA_ACESSORIA");
    DBCheckRastreado = marca(TabGeral, ds, "DBCheckRastreado", "Rastreado", "RASTREADO");
    DBCheckRastreado->setControlReadOnly(true);            // the slaughter destination decides it
    for (widgets::DBCheckBox *c : {chkPesarBalanca, chkProgramaBonus, DBCheckDesconsideraDespesaAcessoria, DBCheckRastreado})
        geral->addRow(c);

    pnlTipoAbate = new QGroupBox(TabGeral);
    pnlTipoAbate->setObjectName(QStringLiteral("pnlTipoAbate"));
    auto *tipos = new QHBoxLayout(pnlTipoAbate);
    rgTipoAbate = escolha(pnlTipoAbate, ds, "cxDBRadioGroup1", "Tipo Abate", "TIPO_ABATE",
                          {QStringLiteral("Próprio"), QStringLiteral("Terceiros")}, {QStringLiteral("P"), QStringLiteral("T")});
    rgNegociacao = escolha(pnlTipoAbate, ds, "cxDBRadioGroupNegociacao", "Negociação", "Peso Morto",
                           {QStringLiteral("Peso de Carcaça (Morto)"), QStringLiteral("Peso Vivo")}, {QStringLiteral("1"), QStringLiteral("0")});
    tipos->addWidget(rgTipoAbate);
    tipos->addWidget(rgNegociacao);
    geral->addRow(pnlTipoAbate);

    // the producer's social-security contribution, shown with the Funrural rate
    lblPrevidencia = new QLabel(QStringLiteral("Previdência"), pnlDatas);
    lblPrevidencia->setObjectName(QStringLiteral("Label31"));
    txtPrevidencia = ligado(new widgets::DBEdit(pnlDatas), ds, "DBText20", "PREVIDENCIA");
    txtPrevidencia->setControlReadOnly(true);
    txtPrevidencia->setFocusPolicy(Qt::NoFocus);
    static_cast<QFormLayout *>(pnlDatas->layout())->addRow(lblPrevidencia, txtPrevidencia);

    auto guarded = [](auto handler) { return [handler](QObject *) { runAction(handler); }; };
    rgTipoAbate->onClick = guarded([this] { cxDBRadioGroup1Click(); });
    rgNegociacao->onClick = guarded([this] { cxDBRadioGroupNegociacaoClick(); });
    // the integration's order field works on the rural property, as the property field does
    edtIdOrdemCompraIntegracao->onEnter = guarded([this] { onPropriedadeEnter(); });
    edtIdOrdemCompraIntegracao->onExit = guarded([this] { onPropriedadeExit(); });
    // after the lots page's own handler has set the tab's columns and reopened the prices
    connect(lotes->pgcPrecosLote, &QTabWidget::currentChanged, this, [this] { runAction([this] { PageControlPrecosLoteChange(); }); });
    connect(pgcNegociacao, &QTabWidget::currentChanged, this, [this] { runAction([this] { pgcNegociacaoChange(); }); });
    ligaMenus();
}

void TF_OrdemCompraDetalhe::ligaMenus()
{
    menuDaGrade(this, grdItens, "PopupMenu2",
                {{"Adiciona1", "&Adiciona", QKeySequence(Qt::Key_Insert), btnIncluiItem},
                 {"Modifica1", "&Modifica", QKeySequence(Qt::Key_Return), btnAlteraItem},
                 {"Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), btnExcluiItem}},
                {actAdiciona, actModifica, actExclui});
    menuDaGrade(this, grdAdiantamentos, "PopupMenu3",
                {{"Adiciona2", "&Adiciona", QKeySequence(Qt::Key_Insert), btnIncluiAdiantamento},
                 {"Modifica2", "&Modifica", QKeySequence(Qt::Key_Return), btnAlteraAdiantamento},
                 {"Exclui2", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), btnExcluiAdiantamento}});
    menuDaGrade(this, grd_FormaPagamento, "PopupMenu5",
                {{"Adiciona5", "&Adiciona", QKeySequence(Qt::Key_Insert), btnIncluiFormaPagamento},
                 {"Exclui5", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), btnExcluiFormaPagamento}});
    menuDaGrade(this, grdLotes, "PopupMenu6", {{"Detalhes1", "&Detalhe", QKeySequence(Qt::Key_F3), lotes->btnEscalaAbate}});
}

// Runs on show after the lock of an approved order.
void TF_OrdemCompraDetalhe::exibeGeral()
{
    DBCheckDesconsideraDespesaAcessoria->setVisible(inteiro(Q_Parametros, "IMPRIME_DESPESAS_ACESSORIAS_OC") != 0);
    DBCheckDesconsideraDespesaAcessoria->setEnabled(LoteFaturamentoRegras::HabilitaDesconsideraDespesa(campo(QStringLiteral("Número Ordem Compra"))->value()));
    digitaFunrural = BuscaCampo(QStringLiteral("kelmo_pec.parametros"), QStringLiteral("digita_funrural_ordem_compra"),
                                QStringLiteral("codigo_empresa"), campo(QStringLiteral("Empresa"))->value())
                         .toInt()
        != 0;
    exibeBonus();
    const bool funrural = lblFunrural->isVisibleTo(this);
    lblPrevidencia->setVisible(funrural);
    txtPrevidencia->setVisible(funrural);
    DBCheckRastreado->setControlReadOnly(true);
    HabilitaTipoAbate();
    lotes->pgcPrecosLote->setTabVisible(lotes->pgcPrecosLote->indexOf(lotes->tabPesoVivo), campo(QStringLiteral("Peso Morto"))->asInteger() == 0);
    lotes->pgcPrecosLote->setCurrentWidget(lotes->tabPesoMorto);
    PageControlPrecosLoteChange();
}

// Without the company's bonus programme the order takes no part and the lot's totals carry no
// bonus; the net value then shows only where the Funrural is printed.
void TF_OrdemCompraDetalhe::exibeBonus()
{
    const bool bonus = inteiro(m_contexto.parametroCompra, "PROGRAMA_BONUS") == 1;
    chkProgramaBonus->setVisible(bonus);
    lotes->mostraHabilitadoUE(bonus);
    // the totals are rows of a form on the lots page: a row hides with its caption
    auto linha = [this](const char *nome, bool visivel) -> QFormLayout * {
        auto *e = tabLotesAbate->findChild<QWidget *>(QLatin1String(nome));
        for (QFormLayout *f : tabLotesAbate->findChildren<QFormLayout *>())
            if (e && f->indexOf(e) >= 0) {
                f->setRowVisible(e, visivel);
                return f;
            }
        return nullptr;
    };
    for (const char *nome : {"edtPercBonusFidelidade", "edtBonusFidelidade", "edtPercBonusUE", "edtBonusUE", "edtPercBonusQualidade",
                             "edtBonusQualidade"})
        linha(nome, bonus);
    linha("edtValorLiquido", bonus || inteiro(Q_Parametros, "IMPRIME_INSS") == 1);
    if (QFormLayout *f = linha("edtTotalGeral", true))
        if (auto *rotulo = qobject_cast<QLabel *>(f->labelForField(tabLotesAbate->findChild<QWidget *>(QStringLiteral("edtTotalGeral")))))
            rotulo->setText(bonus ? QStringLiteral("Valor Bruto") : QStringLiteral("Valor Total"));
}

// The slaughter type and weight basis stay while no carcass of the order entered the plant. A page
// change runs this too: an approved order whose negotiation the company locks, and a settled
// order, keep them closed.
void TF_OrdemCompraDetalhe::HabilitaTipoAbate()
{
    const bool negociacaoBloqueada = inteiro(Q_Parametros, "APROVACAO_ORDEM_COMPRA") == 1
        && inteiro(Q_Parametros, "BLOQ_NEGOCIACAO_OC_APROVADA") == 1
        && OrdemCompraDetalheBotoes::bloqueia(OrdemCompraDetalheBotoes::Bloqueio::Exibe, campo(QStringLiteral("Situação"))->asString());
    const bool existeAbate = ordemAcertada || negociacaoBloqueada || (m_contexto.regras && m_contexto.regras->VerificaExisteAbate());
    pnlTipoAbate->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(rgTipoAbate), static_cast<QWidget *>(rgNegociacao)})
        w->setEnabled(!existeAbate);
}

void TF_OrdemCompraDetalhe::cxDBRadioGroup1Click()
{
    if (!linhaEditando())
        return;
    const QString tipo = rgTipoAbate->itemIndex() == 1 ? QStringLiteral("T") : QStringLiteral("P");
    if (campo(QStringLiteral("TIPO_ABATE"))->asString() != tipo)
        campo(QStringLiteral("TIPO_ABATE"))->setValue(tipo);
    if (MainTable->state() == db::DataSetState::Insert)
        AtivaResponsavelAbate(tipo);
    PNL_ResponsavelAbate->setVisible(tipo == u"T");
    if (m_contexto.regras && !m_contexto.regras->validarOCTerceiro()) {
        ui::dialogs().showWarning(QStringLiteral("É Necessário Cadastrar um Almoxarifado do Tipo \"Estoque de Terceiro\" para o Pecuarista ")
                                  + campo(QStringLiteral("Código Pecuarista"))->asString() + QStringLiteral(" - ")
                                  + campo(QStringLiteral("Pecuarista"))->asString());
        throw db::SilentAbort();
    }
}

void TF_OrdemCompraDetalhe::cxDBRadioGroupNegociacaoClick()
{
    lotes->pgcPrecosLote->setTabVisible(lotes->pgcPrecosLote->indexOf(lotes->tabPesoVivo), rgNegociacao->itemIndex() == 1);
}

bool TF_OrdemCompraDetalhe::AgruparPorIdade()
{
    return comandos::valor(QStringLiteral("SELECT ACERTO_POR_IDADE_ANIMAL FROM KELMO_PEC.PARAMETRO_ORDEM_COMPRA_GADO\n"
                                          "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                           {{"CODIGO_EMPRESA", comandos::campo(m_contexto.empresa, "CODIGO_EMPRESA")}})
               .toInt()
        == 1;
}

void TF_OrdemCompraDetalhe::PageControlPrecosLoteChange()
{
    QList<widgets::GridColumn> colunas = lotes->grdPrecosLote->columns();
    OrdemCompraDetalheBotoes::colunasPrecoLote(colunas, lotes->pgcPrecosLote->currentWidget() == lotes->tabPesoVivo, AgruparPorIdade(),
                                               digitaFunrural);
    lotes->grdPrecosLote->setColumns(colunas);
}

void TF_OrdemCompraDetalhe::BloqueiaOrdemAcertada()
{
    db::Query *acerto = FormaPagamento->Q_Consulta_Acerto;
    comandos::reabre(acerto, {{"id_lote_abate", comandos::campo(Q_LoteAbate, "ID_LOTE_ABATE")}});
    if (acerto->isEmpty())
        return;
    ordemAcertada = true;
    HabilitaControles(this, false);
    B_Sair->setEnabled(true);
    menusDoAcerto(this, false);
    for (const char *nome : {"DBCheckBox2", "cxDBRadioGroupNegociacao", "DBCheckBox4", "SpeedButton3"})
        habilita(nome, false);
    editaFormaPagamento(false);
}

void TF_OrdemCompraDetalhe::pgcNegociacaoChange()
{
    if (MainTable && MainTable->isActive() && pgcNegociacao->currentWidget() == TabPesoVivoLote && lotes->negociacao)
        lotes->negociacao->abre(campo(QStringLiteral("Número Ordem Compra"))->value());
}

// The show handler already ran for the new row; what a read-only or locked order left closed is
// opened again for it.
void TF_OrdemCompraDetalhe::B_NovoClick(QObject *Sender)
{
    TF_DetailGrid5::B_NovoClick(Sender);
    if (!MainTable || MainTable->state() != db::DataSetState::Insert)
        return;                                             // the save before the new row was refused
    runAction([this] {
        if (lotes->liberacao)
            lotes->liberacao->liberaDadosNegociacao(true);
        pgcPaginas->setCurrentWidget(tabNegociacao);
        HabilitaControles(this, true);
        ordemAcertada = false;
        menusDoAcerto(this, true);
        AtivaBotoes();
        for (QWidget *w : std::initializer_list<QWidget *>{edtComprador, edtAssessor, edtPecuarista, edtResponsavelAbate, edtPropriedade})
            w->setEnabled(true);
        if (edtAssessor->isVisibleTo(this))
            edtAssessor->setFocus(Qt::OtherFocusReason);
        onTipoFreteClick();
        HabilitaTipoAbate();
        editaFormaPagamento(true);
    });
}
