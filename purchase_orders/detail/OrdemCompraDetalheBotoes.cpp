/*
 * Turns an order's situation code into button states, lock decisions and price-column layout,
 * without touching a control. estado starts from a common default and each situation overrides
 * only what differs, while the two lock functions answer for the place that asks. colunasPrecoLote
 * edits the column list it is given in place.
 */
#include "purchase_orders/detail/OrdemCompraDetalheBotoes.h"

#include <algorithm>

namespace OrdemCompraDetalheBotoes {

using OrdemCompraCalendario::EstadoBotao;
using I = OrdemCompraCalendario::Imagem;

std::optional<Estado> estado(const QString &situacao, std::optional<qint64> idModificaOc, const Direitos &d)
{
    // The "Off" states are disabled but still carry picture and hint; cancelarR follows the user's
    // right instead.
    const EstadoBotao fecharOff{false, I::Fechar, "Fecha Ordem Compra"};
    const EstadoBotao cancelarOff{false, I::Cancelar, "Cancela Aprovação"};
    const EstadoBotao aprovarOff{false, I::Aprovar, "Aprova Ordem Compra"};
    const EstadoBotao cancelarR{d.cancelar, I::Cancelar, "Cancela Aprovação"};
    // Defaults: modify and future market off, discount tables by the user's right, payment forms
    // and item buttons left as they are.
    Estado e{{fecharOff, cancelarOff, aprovarOff}, false, d.alteraDesconto, false, {}, false, {}, false, {}};

    if (situacao == u"PE") {
        e.situacao = {EstadoBotao{true, I::Fechar, "Fecha Ordem Compra"}, EstadoBotao{true, I::Cancelar, "Cancela Aprovação"}, aprovarOff};
        // Takes back the default false, so the modify button stays as it is.
        e.modificar.reset();
        e.tabelaDesconto = true;
        e.mercadoFuturo = true;
        e.formaPagamento = true;
        e.editaFormaPagamento = true;
        e.incluiItem = true;
        e.alteraItens = true;
        return e;
    }
    if (situacao == u"FE" && !idModificaOc) {
        e.situacao = {EstadoBotao{true, I::Retorna, "Desfazer fechamento"}, cancelarR, EstadoBotao{d.aprovar, I::Aprovar, "Aprova Ordem Compra"}};
        return e;
    }
    // The id holds a value here, because a closed order without one has already returned above.
    if (situacao == u"FE" && *idModificaOc > 0) {
        e.situacao = {EstadoBotao{false, I::Fechar, "Desfazer fechamento"}, cancelarR, EstadoBotao{d.aprovar, I::Retorna, "Aprova Ordem Compra"}};
        e.formaPagamento = true;
        e.incluiItem = true;
        e.alteraItens = true;
        return e;
    }
    // The cancel button serves as its own undo, with no right asked.
    if (situacao == u"CA") {
        e.situacao = {fecharOff, EstadoBotao{true, I::Retorna, "Desfazer cancelamento"}, aprovarOff};
        e.tabelaDesconto = true;
        return e;
    }
    if (situacao == u"AC") {
        e.tabelaDesconto = true;
        return e;
    }
    if (situacao == u"AP") {
        e.situacao = {fecharOff, cancelarR, EstadoBotao{d.aprovar, I::Retorna, "Desfazer aprovação"}};
        e.modificar = true;
        return e;
    }
    if (situacao == u"RE") {
        e.modificar = true;
        e.incluiItemPelaRegra = true;
        e.alteraItens = true;
        return e;
    }
    return std::nullopt;
}

// "AP" and "RE" lock in every variant; "FE" does not lock after approval, and "CA" locks on show
// only.
bool bloqueia(Bloqueio variante, const QString &situacao)
{
    const bool aprovadaOuRecebida = situacao == u"AP" || situacao == u"RE";
    switch (variante) {
    case Bloqueio::Exibe:
        return aprovadaOuRecebida || situacao == u"FE" || situacao == u"CA";
    case Bloqueio::Botoes:
        return aprovadaOuRecebida || situacao == u"FE";
    case Bloqueio::Aprovacao:
        return aprovadaOuRecebida;
    }
    return false;
}

bool bloqueiaFormaPagamento(Bloqueio variante, const QString &situacao, bool existeAcerto)
{
    if (situacao == u"AP")
        return true;
    if (situacao != u"RE")
        return false;
    // from the buttons a received order is always locked; on show and after approval only once
    // its current lot has a settlement
    return variante == Bloqueio::Botoes || existeAcerto;
}

// Visibility is settled first, since only visible columns of band 0 count in the width shared out
// afterwards.
void colunasPrecoLote(QList<widgets::GridColumn> &colunas, bool pesoVivo, bool agrupaPorIdade, bool funruralDigitado)
{
    static const char *const soCarcaca[] = {"CLASSIFICACAO", "DESCONTO_CLASSIFICACAO", "UNIDADE_DESCONTO", "DESCRICAO",
                                            "DESC_IDADE", "RASTREADO", "VALOR_BONUS", "UNIDADE_BONUS"};
    int largura = 0;
    for (widgets::GridColumn &c : colunas) {
        for (const char *nome : soCarcaca)
            if (c.fieldName == QLatin1String(nome))
                c.visible = !pesoVivo && (c.fieldName != u"DESC_IDADE" || agrupaPorIdade);
        if (c.fieldName == u"DESCONTO_PESO")
            c.visible = pesoVivo;
        if (c.fieldName == u"VALOR_DESCONTO_FUNRURAL")
            c.visible = funruralDigitado;
        if (c.band == 0 && c.visible)
            largura += c.width;
    }
    // No visible column in the first band: nothing to scale, and the division below would be by
    // zero.
    if (largura <= 0)
        return;
    const int alvo = pesoVivo ? 397 : 696;                  // in pixels
    int restante = alvo;
    // The pointers stay valid because the list is not resized while they are in use.
    QList<widgets::GridColumn *> visiveis;
    for (widgets::GridColumn &c : colunas)
        if (c.band == 0 && c.visible)
            visiveis.append(&c);
    // Three columns of 100 for live weight: 100 * 397 / 300 gives 132 twice, and the last takes
    // the remaining 133.
    for (qsizetype i = 0; i < visiveis.size(); ++i) {
        widgets::GridColumn *c = visiveis[i];
        // the last column takes what rounding left, so the band is exactly as wide as asked
        const int w = i + 1 == visiveis.size() ? restante : std::max(1, int(qint64(c->width) * alvo / largura));
        restante -= w;
        // Keeps the last column at least 1 pixel wide when the earlier ones have used up the
        // width.
        c->width = std::max(1, w);
    }
}

} // namespace OrdemCompraDetalheBotoes
