// The receipt producer and property (page "Propriedade Recebimento"), the live-weight negotiation
// figures (page "Peso Vivo"), the tax schedule values of the items after a property change and the
// F3 key of the header's code fields.

#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"

#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/detail/NegociacaoPesoVivo.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/order/OrdemCompraRegras.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace {

// A code counts as empty when it is null, blank or the text "0". The exit handlers and the
// property search below treat these alike. The value is compared as text, so numeric and character
// columns can share the test.
bool zeroOuNulo(const QVariant &v) { return db::isNull(v) || v.toString().trimmed().isEmpty() || v.toString() == u"0"; }

// F3 in a code field clicks its search button while the button is enabled.
void teclaF3(widgets::DBEdit *edit, widgets::SpeedButton *botao)
{
    // The handler keeps a copy of the button pointer, so the button must exist before this call
    // and outlive the field's use of it. Being an assignment, it replaces a handler set on
    // onKeyDown earlier.
    edit->onKeyDown = [botao](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && botao->isEnabled()) {
            // The key is zeroed before the click, so F3 is already used up should click() open a
            // dialog or throw. With the button disabled, the key passes on unchanged.
            key = 0;
            botao->click();
        }
    };
}

} // namespace

// Fills two pages that buildPages() creates empty, then wires exits, clicks and F3. It has to run
// after buildPages(), which also makes the currency, origin, carrier and integration fields listed
// in the F3 table.
void TF_OrdemCompraDetalhe::buildRecebimentoPesoVivo()
{
    db::DataSource *ds = m_contexto.fonteOrdem;
    // Creates a field bound to the order's row. With leitura the field is read-only and also takes
    // no focus, so the Tab key passes over the values filled in by code.
    auto edit = [ds](QWidget *pai, const char *nome, const char *coluna, bool leitura = false) {
        auto *e = new widgets::DBEdit(pai);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(ds);
        e->setDataField(QString::fromUtf8(coluna));
        if (leitura) {
            e->setControlReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        return e;
    };
    auto *recebimento = new QFormLayout(tbPropriedadeRecebimento);
    // The button is taken by reference because it is created here and stored in the caller's
    // member. The two fields come in as plain pointers, so they must be assigned before the call.
    auto linha = [&](const char *rotulo, widgets::DBEdit *codigo, widgets::SpeedButton *&botao, const char *nomeBotao,
                     widgets::DBEdit *nome) {
        botao = new widgets::SpeedButton(QStringLiteral("..."), tbPropriedadeRecebimento);
        botao->setObjectName(QLatin1String(nomeBotao));
        botao->setFixedWidth(24);
        codigo->setFixedWidth(80);
        auto *h = new QHBoxLayout;
        h->addWidget(codigo);
        h->addWidget(botao);
        h->addWidget(nome, 1);
        recebimento->addRow(QString::fromUtf8(rotulo), h);
    };
    edtPecuaristaReceb = edit(tbPropriedadeRecebimento, "edtPecuaristaReceb", "CODIGO_ENTIDADE_RECEB");
    edtNomePecuaristaReceb = edit(tbPropriedadeRecebimento, "edtNomePecuaristaReceb", "NOME_ENTIDADE_RECEB", true);
    linha("Pecuarista", edtPecuaristaReceb, btnPecuaristaReceb, "btnPecuaristaReceb", edtNomePecuaristaReceb);
    edtPropriedadeReceb = edit(tbPropriedadeRecebimento, "edtPropriedadeReceb", "ID_PROPRIEDADE_RURAL_RECEB");
    edtDescPropriedadeReceb = edit(tbPropriedadeRecebimento, "edtDescPropriedadeReceb", "DESC_PROPRIEDADE_RECEBIMENTO", true);
    linha("Propriedade", edtPropriedadeReceb, btnPropriedadeReceb, "btnPropriedadeReceb", edtDescPropriedadeReceb);

    auto *pesoVivo = new QFormLayout(TabPesoVivo);
    edtPesoOrigem = edit(TabPesoVivo, "edtPesoOrigem", "PESO_ORIGEM");
    edtRendimentoNegociado = edit(TabPesoVivo, "edtRendimentoNegociado", "RENDIMENTO_NEGOCIADO");
    edtLucroLote = edit(TabPesoVivo, "edtLucroLote", "PREJUIZO_LUCRO_LOTE");
    edtReducaoCusto = edit(TabPesoVivo, "edtReducaoCusto", "AUMENTO_DIMINUICAO_CUSTO");
    edtPesoBalancao = edit(TabPesoVivo, "edtPesoBalancao", "PESO_LIQUIDO_BALANCAO", true);
    edtRendimentoReal = edit(TabPesoVivo, "edtRendimentoReal", "RENDIMENTO_REAL", true);
    edtQuebraViagem = edit(TabPesoVivo, "edtQuebraViagem", "QUEBRA_PESO_VIAGEM_CB", true);
    edtQuebraSobra = edit(TabPesoVivo, "edtQuebraSobra", "QUEBRA_SOBRA_CB", true);
    // The array order is the row order on the page: first the four figures the user types, then
    // the four read-only ones that CalculaNegociacaoPesoVivo() writes.
    const std::pair<const char *, widgets::DBEdit *> campos[] = {
        {"Peso Origem", edtPesoOrigem},         {"Rendimento Negociado", edtRendimentoNegociado},
        {"Prejuízo/Lucro Lote", edtLucroLote},  {"Aumento/Diminuição Custo", edtReducaoCusto},
        {"Peso Líquido Balanção", edtPesoBalancao}, {"Rendimento Real", edtRendimentoReal},
        {"Quebra Peso Viagem/Cb", edtQuebraViagem}, {"Quebra/Sobra por Cb", edtQuebraSobra}};
    for (const auto &[rotulo, e] : campos)
        pesoVivo->addRow(QString::fromUtf8(rotulo), e);

    // Handlers go through runAction because some of them throw db::SilentAbort to stop, and that
    // must not run straight into the widget's event code.
    auto guarded = [](auto handler) { return [handler](QObject *) { runAction(handler); }; };
    edtPecuaristaReceb->onExit = guarded([this] { onPecuaristaRecebExit(); });
    edtPropriedadeReceb->onExit = guarded([this] { onPropriedadeRecebExit(); });
    btnPecuaristaReceb->onClick = guarded([this] { btnPecuaristaRecebClick(); });
    btnPropriedadeReceb->onClick = guarded([this] { btnPropriedadeRecebClick(); });
    // Leaving one of the four typed figures recalculates the whole page. The read-only fields need
    // no handler, since they are results.
    for (widgets::DBEdit *e : {edtPesoOrigem, edtRendimentoNegociado, edtLucroLote, edtReducaoCusto})
        e->onExit = guarded([this] { CalculaNegociacaoPesoVivo(); });

    // The pointers are copied into this table when it is built, so the fields and buttons must
    // already be created at this point.
    const std::pair<widgets::DBEdit *, widgets::SpeedButton *> f3[] = {
        {edtAssessor, btnBuscaAssessor},       {edtPecuarista, btnBuscaPecuarista},          {edtPropriedade, btnBuscaPropriedade},
        {edtIdOrdemCompraIntegracao, btnBuscaPropriedade}, {edtComprador, btnBuscaComprador}, {edtProcedencia, b_destino_abate},
        {edtPecuaristaReceb, btnPecuaristaReceb}, {edtPropriedadeReceb, btnPropriedadeReceb}, {edtMoeda, b_moeda},
        {edtTransportadora, b_transportadora}};
    for (const auto &[e, b] : f3)
        teclaF3(e, b);
}

// Turns the typed producer code into the internal id and the name. The id stored here is what the
// property check and the property search use later, so it has to follow each change of the code.
void TF_OrdemCompraDetalhe::onPecuaristaRecebExit()
{
    garanteEdicao();
    const QVariant codigo = campo(QStringLiteral("CODIGO_ENTIDADE_RECEB"))->value();
    // Without a code, the name and the id are cleared together, so that no property is checked
    // against the previous producer.
    if (zeroOuNulo(codigo)) {
        campo(QStringLiteral("NOME_ENTIDADE_RECEB"))->clear();
        campo(QStringLiteral("ID_ENTIDADE_PROPRIETARIO_RECEB"))->clear();
        return;
    }
    // Q_Entidade is read just below, so it must be activated for this code first. It searches by
    // CODIGO_ENTIDADE and yields ID_ENTIDADE; a code with no match gives id 0.
    AtivaEntidade(codigo);
    const QVariant entidade = Q_Entidade->isEmpty() ? QVariant(0) : Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE"))->value();
    campo(QStringLiteral("ID_ENTIDADE_PROPRIETARIO_RECEB"))->setValue(entidade);
    if (EntidadeAtiva(entidade.toLongLong()) != 1) {
        ui::dialogs().showError(QStringLiteral("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        // The user has already seen the message, so the abort is silent. It ends the handler
        // before the name is looked up.
        throw db::SilentAbort();
    }
    // The name is looked up by the typed code, whereas the relation is tested with the internal
    // id; the two numbers are not interchangeable.
    if (relacionada(entidade, 1)) {
        campo(QStringLiteral("NOME_ENTIDADE_RECEB"))
            ->setValue(BuscaCampo(QStringLiteral("KELMO_VEN.ENTIDADE"), QStringLiteral("NOME"), QStringLiteral("CODIGO_ENTIDADE"), codigo));
    } else {
        ui::dialogs().showInformation(QStringLiteral("O Código selecionado não é um pecuarista válido! "));
        edtPecuaristaReceb->setFocus(Qt::OtherFocusReason);
        campo(QStringLiteral("NOME_ENTIDADE_RECEB"))->clear();
    }
}

// Depends on the producer id that onPecuaristaRecebExit() left in the row, because a property is
// validated together with its producer.
void TF_OrdemCompraDetalhe::onPropriedadeRecebExit()
{
    garanteEdicao();
    const QVariant propriedade = campo(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"))->value();
    if (zeroOuNulo(propriedade)) {
        campo(QStringLiteral("DESC_PROPRIEDADE_RECEBIMENTO"))->clear();
        return;
    }
    if (!m_contexto.regras->ValidaPropriedade(propriedade, campo(QStringLiteral("ID_ENTIDADE_PROPRIETARIO_RECEB"))->value())) {
        edtPropriedadeReceb->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The block check comes after the validation and before the description is written. It
    // receives the field's object name as text, so renaming edtPropriedadeReceb means changing
    // this string as well.
    m_contexto.regras->verificaBloqueio(propriedade, "edtPropriedadeReceb");
    campo(QStringLiteral("DESC_PROPRIEDADE_RECEBIMENTO"))
        ->setValue(BuscaCampo(QStringLiteral("KELMO_PEC.PROPRIEDADE_RURAL"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("ID_PROPRIEDADE_RURAL"), propriedade));
}

void TF_OrdemCompraDetalhe::btnPecuaristaRecebClick()
{
    pesquisa(sqlPecuaristas(), edtPecuaristaReceb);
}

void TF_OrdemCompraDetalhe::btnPropriedadeRecebClick()
{
    // The property list is restricted to one producer's id, so a search without a producer code is
    // stopped with a warning.
    if (zeroOuNulo(campo(QStringLiteral("CODIGO_ENTIDADE_RECEB"))->value())) {
        ui::dialogs().showWarning(QStringLiteral("Informe o pecuarista!!"));
        throw db::SilentAbort();
    }
    pesquisa(sqlPropriedades(campo(QStringLiteral("ID_ENTIDADE_PROPRIETARIO_RECEB"))->asInteger()), edtPropriedadeReceb);
}

// Recalculates the live-weight results from the typed figures and the carcasses already weighed
// for this order, then writes them to the order's row, where the bound fields show them.
void TF_OrdemCompraDetalhe::CalculaNegociacaoPesoVivo()
{
    garanteEdicao();
    const QVariant ordem = campo(QStringLiteral("Número Ordem Compra"))->value();
    db::Query totais;
    // The joins give one line per carcass weighing, so COUNT(*) is the number of heads and MAX
    // merely collapses the order's repeated scale weight. A missing PESO2 counts as 0: weighings
    // of 120 + 118 and 110 + null give PESO_ABATE 348 and CABECAS 2.
    totais.setSql(QStringLiteral("SELECT /*PRG# 3362*/ NVL(SUM(CP.PESO1 + NVL(CP.PESO2, 0)), 0) PESO_ABATE, COUNT(*) CABECAS,\n"
                                 "       MAX(O.PESO_LIQUIDO_BALANCAO) PESO_LIQUIDO_BALANCAO\n"
                                 "  FROM KELMO_PEC.ORDEM_COMPRA_GADO O\n"
                                 "  JOIN KELMO_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO\n"
                                 "  JOIN KELMO_PEC.CARCACA_PESAGEM CP ON CP.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
                                 " WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"));
    totais.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(ordem);
    totais.open();
    // Having no GROUP BY, the query returns one row even when nothing matches, with CABECAS 0 and
    // a null scale weight. The head count therefore decides whether the weights are read or taken
    // as 0.
    const int cabecas = totais.isEmpty() ? 0 : int(totais.fieldByName(QStringLiteral("CABECAS"))->asInteger());
    const double balancao = cabecas == 0 ? 0 : totais.fieldByName(QStringLiteral("PESO_LIQUIDO_BALANCAO"))->asFloat();
    const NegociacaoPesoVivo n = NegociacaoPesoVivo::calcula(
        campo(QStringLiteral("PESO_ORIGEM"))->asFloat(), campo(QStringLiteral("RENDIMENTO_NEGOCIADO"))->asFloat(), balancao,
        cabecas == 0 ? 0 : totais.fieldByName(QStringLiteral("PESO_ABATE"))->asFloat(), cabecas);
    campo(QStringLiteral("RENDIMENTO_REAL"))->setValue(n.rendimentoReal);
    campo(QStringLiteral("PESO_LIQUIDO_BALANCAO"))->setValue(balancao);
    campo(QStringLiteral("QUEBRA_PESO_VIAGEM_CB"))->setValue(n.quebraPesoViagem);
    campo(QStringLiteral("QUEBRA_SOBRA_CB"))->setValue(n.quebraSobra);
}

// Another property than the one the field held when entered: the items take the tax schedule
// value of their species for the row's state, at once in the database (0 without a schedule).
void TF_OrdemCompraDetalhe::atualizaPautaItens()
{
    // The states are compared, not the properties: moving to another property in the same state
    // keeps the items' values. With the items closed or empty there is nothing to update.
    if (GuardaEntradaUF == GuardaSaidaUF || !Q_Item_Ordem_Compra_Gado->isActive() || Q_Item_Ordem_Compra_Gado->isEmpty())
        return;
    // MAX makes the subquery return a single value when a state and species have several
    // schedules: 100 and 120 give 120. It is null when there are none, which NVL turns into 0.
    comandos::executa(QStringLiteral("update /*PRG# 3362*/ KELMO_PEC.ITEM_ORDEM_COMPRA_GADO I\n"
                                     "   set VALOR_PAUTA = NVL((SELECT MAX(P.VALOR) FROM KELMO_PEC.PAUTA_COMPRA_GADO P\n"
                                     "                           WHERE P.UF = :UF AND P.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO), 0)\n"
                                     " where I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
                      {{"UF", campo(QStringLiteral("UF"))->value()}, {"ID_ORDEM_COMPRA_GADO", campo(QStringLiteral("Número Ordem Compra"))->value()}});
    // The update bypasses the open data sets, so this call must come after it for a fresh read to
    // find the new values.
    AtivaQuery();
}
