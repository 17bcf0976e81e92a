// The "Itens" page of the order detail window: the item buttons that run the item editor, the
// login that lets a negotiated value change, and the window's side of the item rules, which live
// in OrdemCompraItens. Items are written through the editor's transaction; the order row is the
// calendar's MainTable, reached through the window's OrdemCompraContexto.

#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"

#include "frame/SharedRoutines.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/discounts/OrdemCompraTabelaDesconto.h"
#include "purchase_orders/discounts/TF_OrdemCompraDetalheTabelaDesconto.h"
#include "purchase_orders/items/OrdemCompraItens.h"
#include "purchase_orders/payments/OrdemCompraFormaPagamento.h"
#include "purchase_orders/items/TF_OrdemCompraItens.h"
#include "purchase_orders/logins/TF_LoginOrdemCompra.h"
#include "purchase_orders/lots/LoteFaturamentoRegras.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/order/OrdemCompraRegras.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Refuses an operation: the user reads the warning first, then the exception unwinds the caller,
// so no statement after a call to this runs. The exception carries no text because the message has
// already been shown.
[[noreturn]] void recusa(const QString &texto)
{
    ui::dialogs().showWarning(texto);
    throw db::SilentAbort();
}

} // namespace

// Looks the field up by name in the order row at each call. The UTF-8 conversion matters because
// column names such as "Número Ordem Compra" carry accents.
db::Field *TF_OrdemCompraDetalhe::linha(const char *nome) const
{
    return m_contexto.ordem->fieldByName(QString::fromUtf8(nome));
}

// Builds the page and the rules object behind it. The context takes copies of the pointers, so
// m_contexto and Q_Parametros must be set before this runs; replacing them later would not reach
// Itens. Itens must also exist before the grid, which takes its data source from it.
void TF_OrdemCompraDetalhe::ligaItens(QWidget *pagina)
{
    OrdemCompraItens::Contexto ctx;
    ctx.ordem = m_contexto.ordem;
    ctx.parametroCompra = m_contexto.parametroCompra;
    ctx.parametros = Q_Parametros;
    // Evaluated when a rule asks, not here: no editor need exist while the page is being built,
    // and the null test covers that.
    ctx.justificativaExigida = [] {
        return F_OrdemCompraItens && F_OrdemCompraItens->isVisible() && F_OrdemCompraItens->mmJustificativa->isVisible();
    };
    // Captures the window, not the flag's value, so a release started later is seen.
    ctx.liberandoFaturamento = [this] { return vLiberandoFaturamento; };
    // The window is the Qt parent and so deletes Itens; the two pointers below are shortcuts to
    // its data set and data source.
    Itens = new OrdemCompraItens(std::move(ctx), this);
    Q_Item_Ordem_Compra_Gado = Itens->Q_Item_Ordem_Compra_Gado;
    DS_Item_Ordem_Compra_Gado = Itens->DS_Item_Ordem_Compra_Gado;

    grdItens = new widgets::DBGrid(pagina);
    grdItens->setObjectName(QStringLiteral("DBGrid13"));
    grdItens->setDataSource(DS_Item_Ordem_Compra_Gado);
    grdItens->setGridReadOnly(true);
    // the item's columns in their order; the commission's shows only with the adviser's
    // commission per species (AtualizaComissaoItens)
    auto coluna = [](const char *campo, const char *titulo, int largura, const char *formato) {
        widgets::GridColumn c = widgets::gridColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo), largura);
        c.readOnly = true;
        // The format also decides the alignment: a column given one is treated as a number and set
        // to the right, while nullptr leaves both at their defaults.
        if (formato) {
            c.displayFormat = QString::fromUtf8(formato);
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        return c;
    };
    grdItens->setColumns({coluna("Código", "Código", 60, nullptr), coluna("Espécie do Gado", "Espécie do Gado", 180, nullptr),
                          coluna("Quantidade", "Quantidade", 80, "##,###,##0"), coluna("Média de Peso", "Média de Peso", 100, "##,###,##0.0000"),
                          coluna("Valor Pauta", "Valor Pauta", 90, "##,###,##0.00"),
                          coluna("Valor Arroba", "Valor Unitário", 100, "##,###,##0.0000"),
                          coluna("DESCRICAO_SITUACAO", "Situação Preço", 150, nullptr),
                          coluna("ALIQUOTA_COMISSAO", "Comissão (%)", 90, "##,###,##0.00")});
    auto *layout = new QVBoxLayout(pagina);
    auto *botoes = new QHBoxLayout;
    // The button arrives as a reference to the member pointer, so the lambda fills btnIncluiItem
    // and its siblings directly; it must run before their onClick is assigned.
    auto botao = [&](widgets::SpeedButton *&b, const char *nome, const char *caption, const char *hint) {
        b = new widgets::SpeedButton(QString::fromUtf8(caption), pagina);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(QString::fromUtf8(hint));
        botoes->addWidget(b);
    };
    botao(btnIncluiItem, "SpeedButton6", "Inclui", "Inclui Item na Ordem de Compra");
    botao(btnAlteraItem, "SpeedButton11", "Altera", "Altera Item da Ordem de Compra");
    botao(btnExcluiItem, "SpeedButton13", "Exclui", "Exclui Item da Ordem de Compra");
    botoes->addStretch();
    layout->addLayout(botoes);
    layout->addWidget(grdItens, 1);
    // The handlers can end in db::SilentAbort, so runAction stands between them and the button's
    // callback.
    btnIncluiItem->onClick = [this](QObject *) { runAction([this] { onIncluiItemClick(); }); };
    btnAlteraItem->onClick = [this](QObject *) { runAction([this] { onAlteraItemClick(); }); };
    btnExcluiItem->onClick = [this](QObject *) { runAction([this] { onExcluiItemClick(); }); };
}

bool TF_OrdemCompraDetalhe::habilitaBotaoInclui() { return Itens->habilitaBotaoInclui(); }

// The previous adviser is passed by reference, so Itens can record in the window's own variable
// whom the rates now belong to. Visibility is read only afterwards, as that call may change it.
void TF_OrdemCompraDetalhe::AtualizaComissaoItens()
{
    Itens->AtualizaComissaoItens(vAssessorAnterior);
    const int comissao = grdItens->columnIndex(QStringLiteral("ALIQUOTA_COMISSAO"));
    // A negative index means the grid has no such column. Comparing first spares the grid a
    // columnsChanged() when nothing differs.
    if (comissao >= 0 && grdItens->columns().at(comissao).visible != Itens->comissaoVisivel()) {
        grdItens->column(comissao).visible = Itens->comissaoVisivel();
        grdItens->columnsChanged();
    }
}

// The order matters: the order totals are recalculated first, then the instalments are brought up
// to date with them.
void TF_OrdemCompraDetalhe::CalculaTotais()
{
    Itens->CalculaTotais();
    FormaPagamento->AtualizaParcelasFormaPagamento();
    // the item's write may have copied or removed discount rows of its species
    if (tabelaDesconto && tabelaDesconto->Tabela->Q_TabelaDesconto->isActive())
        tabelaDesconto->reabre();
}

// Guards a change of the negotiated value with three tests in turn: no active settlement, a
// successful login, and the right of the user who logged in. The settlement comes first, so nobody
// is asked for a password on an order that can't change anyway. Returns the user name in upper
// case; each failure leaves by exception.
QString TF_OrdemCompraDetalhe::ValidaAlteracaoValorNegociado()
{
    // Cancelled settlements don't count: with two on the order, one of them cancelled, the result
    // is 1 and the change is still refused.
    auto acerto = comandos::abre(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.acerto WHERE id_ordem_compra_gado = :ORDEM AND cancelado = 0"),
                           {{"ORDEM", linha("Número Ordem Compra")->value()}});
    if (acerto->field(0)->asInteger() > 0)
        recusa(QStringLiteral("Operação não permitida! Já existe(m) acerto(s) relacionado(s) a esta Ordem de Compra!"));
    QString usuario;
    {
        // The inner block destroys the login dialog before the permission is queried; only the
        // user name outlives it.
        TF_LoginOrdemCompra login(this);
        login.showModal();
        // Giving up the login stops the operation without a warning.
        if (!login.conectou)
            throw db::SilentAbort();
        // Normalised before the lookup: " comprador " is searched as "COMPRADOR".
        usuario = login.current_user.trimmed().toUpper();   // the right is the one of who proved the password
    }
    auto permissao = comandos::abre(QStringLiteral("SELECT alterar_valor_negociado FROM kelmo_rh.funcionario WHERE username = :USUARIO"),
                              {{"USUARIO", usuario}});
    // A user name without an employee row is refused just like a right other than 1.
    if (permissao->isEmpty() || permissao->field(0)->asInteger() != 1)
        recusa(QStringLiteral("Usuário sem permissão para alterar o Valor e Prazo Negociado! Verifique as permissões no "
                              "cadastro de funcionário."));
    return usuario;
}

// Runs one operation on a fresh editor, which is destroyed when the operation returns or throws.
// The operation must therefore not keep the pointer it receives.
void TF_OrdemCompraDetalhe::abreEditorItens(const std::function<void(TF_OrdemCompraItens *)> &operacao)
{
    // The global holds one editor at a time, so one left over goes before the next is created;
    // deleting null does nothing.
    delete F_OrdemCompraItens;
    const auto editor = ui::createScoped(F_OrdemCompraItens, this, *Itens);
    operacao(editor.get());
}

// Saves the order row before its items change, and enters edit again; the payment forms are read
// again after that save when asked (include and alter).
static void gravaLinhaPendente(TF_OrdemCompraDetalhe *w, bool reabreFormas)
{
    // A row in browse has nothing pending and is left alone. An order still being inserted has to
    // be saved first, so that its items have a stored order to belong to.
    db::Query &row = *w->contexto().ordem;
    if (row.state() == db::DataSetState::Edit || row.state() == db::DataSetState::Insert) {
        w->Grava();
        row.edit();
        if (reabreFormas)
            w->FormaPagamento->abre();
    }
}

// Where the negotiated species are checked, a lot closed at slaughter fixes the items.
static bool loteAbertoParaItens(TF_OrdemCompraDetalhe *w)
{
    return LoteFaturamentoRegras::validarLoteEncerradoComNegociacaoOC(
        comandos::campo(w->Q_Parametros, "VALIDAR_ESPECIE_NEGOCIADA_OC").toInt(), comandos::campo(w->MainTable, "Número Ordem Compra"));
}

void TF_OrdemCompraDetalhe::onIncluiItemClick()
{
    // The tests stop at the first that fails, so the lot is checked only when the order's
    // situation and the button already allow a new item.
    if (!m_contexto.regras->VerificaSituacao(true) || !btnIncluiItem->isEnabled() || !loteAbertoParaItens(this))
        return;
    gravaLinhaPendente(this, true);
    abreEditorItens([this](TF_OrdemCompraItens *e) { e->NovoRegistro(Q_Item_Ordem_Compra_Gado); });
    // This and the totals run once the editor is gone, whatever the user did in it; only an
    // exception skips them.
    Ativa_Adiantamento();
    CalculaTotais();
}

void TF_OrdemCompraDetalhe::onAlteraItemClick()
{
    db::Query *q = Q_Item_Ordem_Compra_Gado;
    auto texto = [q](const char *c) { return q->fieldByName(QString::fromUtf8(c))->asString(); };
    // The values come from the current row before the editor opens, so the entry keeps the item as
    // it was before the change.
    GravaLogAuditoria(QStringLiteral("Espécie: ") + texto("Espécie do Gado") + QStringLiteral(" - Quantidade: ") + texto("Quantidade")
                          + QStringLiteral(" - Peso: ") + texto("Média de Peso") + QStringLiteral(" - Valor: ") + texto("Valor Arroba"),
                      QStringLiteral("update"), QStringLiteral("F_OrdemCompraItens"));
    if (!btnAlteraItem->isEnabled() || q->isEmpty() || !loteAbertoParaItens(this))
        return;
    gravaLinhaPendente(this, true);
    abreEditorItens([this, q](TF_OrdemCompraItens *e) {
        // The login is asked when the include button is disabled or habilitaBotaoInclui() holds;
        // with the button enabled and that check false, the item opens directly. A refusal throws
        // before AlteraRegistro, so the data set never enters the alteration.
        if (!btnIncluiItem->isEnabled() || habilitaBotaoInclui())
            ValidaAlteracaoValorNegociado();
        e->AlteraRegistro(q);
    });
    Ativa_Adiantamento();
    CalculaTotais();
}

void TF_OrdemCompraDetalhe::onExcluiItemClick()
{
    db::Query *q = Q_Item_Ordem_Compra_Gado;
    if (!m_contexto.regras->VerificaSituacao(true) || q->isEmpty())
        return;
    auto texto = [q](const char *c) { return q->fieldByName(QString::fromUtf8(c))->asString(); };
    GravaLogAuditoria(QStringLiteral("Espécie: ") + texto("Espécie do Gado") + QStringLiteral(" - Quantidade: ") + texto("Quantidade")
                          + QStringLiteral(" - Peso: ") + texto("Média de Peso") + QStringLiteral(" - Valor: ") + texto("Valor Arroba"),
                      QStringLiteral("update"), QStringLiteral("F_OrdemCompraItens"));
    if (!btnExcluiItem->isEnabled() || !loteAbertoParaItens(this))
        return;
    // Unlike including and altering, deleting does not read the payment forms again after the
    // save.
    gravaLinhaPendente(this, false);
    abreEditorItens([q](TF_OrdemCompraItens *e) { e->ExcluiRegistro(q, true, 0); });
    Ativa_Adiantamento();
    CalculaTotais();
}
