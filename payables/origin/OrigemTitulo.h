#pragma once
// Where a payable title came from (its ORIGEM letter) and the rules of the origin group that
// act on its items by position, kept apart from the window: the items in their fixed order,
// the item states of a showing, of a loose title and of a forecast reopened for editing, what a
// click on an item does to the entry-note tab and the company edit, what the value shows, and
// the values of a new title at the day's quote.

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class DataSet;
}

namespace origem {

struct Item
{
    QString letra;
    QString caption;
};

// The group's items in their order; the academic item only where the academic module is used.
QList<Item> itens(bool academico);
int posicao(const QList<Item> &itens, const QString &letra);    // -1 for a letter not offered

// The enabled state of each item, by position.
using EstadoItens = QList<bool>;

// Showing: a conversion title cannot change its origin (the whole group is disabled), no other
// title can become one; a title being edited or inserted cannot become a payroll title; no title
// becomes an advance from here. Returns whether the group stays enabled.
bool regrasAoMostrar(const QList<Item> &itens, EstadoItens &estado, const QString &origem, bool editando);
// Only "Outras Despesas" among the first seven positions; an eighth item keeps its state.
void somenteOutrasDespesas(EstadoItens &estado);
// A loose title ("D" or "P") opened from the list on screen.
bool tituloAvulso(const QString &origem, bool listaVisivel);
// A pending or seen forecast title being edited is opened again for change.
bool previsaoReaberta(bool editando, const QString &valorGrupo, const QString &situacaoAprovacao);

// A click on the item at `posicao`.
struct Clique
{
    bool abaNotaEntrada;            // the entry-note tab shown
    bool empresaHabilitada;
    bool marcaNotaEntrada;          // ORIGEM := "M" when the row is being edited or inserted
    bool perguntaExclusaoNotas;     // the title's entry notes are unlinked, once confirmed
};
Clique clique(int posicao, bool temNotas);

// What the value of the group shows.
struct Visibilidade
{
    bool abaNotaEntrada;
    bool contrato;                  // a contract title without an exchange contract
    bool documento;                 // the academic registration
};
Visibilidade visibilidade(const QString &valor, int contratosCambio);

// Whether the day's quote of the "Documento" tab belongs to the currency: set, not the national
// one, and the first foreign one.
bool mostraCotacaoDia(const QVariant &indice, const QVariant &moedaNacional, const QVariant &moedaEstrangeira1);

// The values of a new title of `valor` in `indice` at the quote `cotacao` of the day.
struct Valores
{
    double valorTotal, valorTitulo, valorAtualizado, valorAberto;
};
Valores valoresNovoTitulo(double valor, qint64 indice, double cotacao);

} // namespace origem
