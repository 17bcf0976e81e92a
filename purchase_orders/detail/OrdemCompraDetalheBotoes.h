#pragma once
// The detail window's rules that need no window: which of its state buttons and editing controls
// an order's situation enables, with which picture and hint, and which situations lock an
// approved order. The window applies them (TF_OrdemCompraDetalheBotoes.cpp).

#include "platform/widgets/GridColumn.h"
#include "purchase_orders/order/OrdemCompraCalendario.h"

#include <QString>
#include <array>
#include <optional>

namespace OrdemCompraDetalheBotoes {

// The user's rights as the window read them on show.
struct Direitos
{
    bool cancelar = false;                                  // CANCELAR_ORDEM_COMPRA_GADO of the employee
    bool aprovar = false;                                   // APROVACAO_ORDEM_COMPRA and a row in the approval permissions
    bool alteraDesconto = false;                            // ALTERA_TAB_DESCONTO_GADO of the employee
};

// nullopt in a member: the control stays as it is.
struct Estado
{
    // SpeedButton25 (close), SpeedButton28 (cancel), SpeedButton38 (approve).
    std::array<OrdemCompraCalendario::EstadoBotao, 3> situacao;
    std::optional<bool> modificar;                          // btnModificar
    std::optional<bool> tabelaDesconto;                     // both discount-table buttons
    std::optional<bool> mercadoFuturo;                      // the future-market check box
    std::optional<bool> formaPagamento;                     // SpeedButton15, SpeedButton16
    bool editaFormaPagamento = false;                       // payment-form editing turned on
    std::optional<bool> incluiItem;                         // SpeedButton6
    bool incluiItemPelaRegra = false;                       // SpeedButton6 as the item rules allow
    std::optional<bool> alteraItens;                        // SpeedButton11, SpeedButton13
};

// nullopt for a situation outside the table and for "FE" with a modification id of 0 or less
// (a Null id counts as the order's first closing): every control stays as the design left it.
std::optional<Estado> estado(const QString &situacao, std::optional<qint64> idModificaOc, const Direitos &direitos);

// Where an approved order is locked: on show, from AtivaBotoes, and after this window's approval.
enum class Bloqueio { Exibe, Botoes, Aprovacao };

// True when the variant locks an order in this situation.
bool bloqueia(Bloqueio variante, const QString &situacao);
// True when the lock also takes the payment forms (existeAcerto: the current lot's settlement).
bool bloqueiaFormaPagamento(Bloqueio variante, const QString &situacao, bool existeAcerto);

// The lot-price columns by the tab of the prices ("Peso Vivo" or "Carcaças Abatidas"): live-weight
// rows carry no grading, age, traceability or bonus and show the weight discount instead. The age
// column shows only on carcass rows of a company that settles by age (agrupaPorIdade). The first
// band is narrowed to 397 pixels for live weight and widened to 696 for carcasses, its visible
// columns sharing the width in their proportions. The Funrural value shows only where the company
// types it on the order (funruralDigitado).
void colunasPrecoLote(QList<widgets::GridColumn> &colunas, bool pesoVivo, bool agrupaPorIdade, bool funruralDigitado);

} // namespace OrdemCompraDetalheBotoes
