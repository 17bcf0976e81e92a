#pragma once
// The order calendar's rules that need no window: the colours of an order's item, the plain
// calendar text written after a save, and the table of the four state buttons by situation.

#include "purchase_orders/planner/DBPlanner.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <array>
#include <optional>

class QStyle;

namespace OrdemCompraCalendario {

// The legend's colour of a situation ("PE" black, "FE" red, ...); invalid for any other value.
QColor corSituacao(const QString &situacao);
QColor corPrevisaoFechada();                               // item background of a closed forecast

// Colours an item from its row: font by "Situação"; background greyed when the company closes
// slaughter forecasts and the row's forecast is closed.
void pintaItem(const planner::RowView &row, planner::Item &item, bool utilizaFechamentoPrevisao);

// "O.C: Nº n" CR LF "Pec: name" CR LF "Ass: name" CR LF "Cabeças: n"; names cut to 20 characters.
QString textoSimples(const QVariant &numero, const QString &pecuarista, const QString &assessor, const QVariant &cabeca);
// A number in its shortest form ("42", "12.5"); empty for Null.
QString numeroCurto(const QVariant &value);

enum class Imagem { Fechar, Cancelar, Calcular, Aprovar, Retorna };
// The state buttons' picture, from the style of the window that shows it.
QIcon icone(Imagem imagem, const QStyle *style);

struct EstadoBotao
{
    std::optional<bool> habilitado;                        // nullopt: left as it is
    Imagem imagem;
    const char *dica;
};
// Fechar, Cancelar, Calcular, Aprovar.
using EstadoBotoes = std::array<EstadoBotao, 4>;

// nullopt for a situation outside the table (also an empty list): every button stays as it is.
std::optional<EstadoBotoes> estadoBotoes(const QString &situacao, bool direitoAprovar);

} // namespace OrdemCompraCalendario
