#pragma once
// The documents a payable title is related to by its origin, read from the server: its entry
// notes, an advance's compensation and the titles it paid, the advance titles that paid it, the
// titles of its conversion, its quote and the quote of an index today; and the unlinking of its
// entry notes. Every statement takes the title's key as a parameter.

#include "platform/db/Query.h"

#include <QVariant>

namespace origem {

namespace sql {
extern const QString notasEntrada;              // :CHAVE
extern const QString totalAdiantamento;         // :CHAVE
extern const QString tipoBaixa;                 // :CHAVE
extern const QString titulosAdiantamento;       // :CHAVE
extern const QString conversaoOrigem;           // :CONVERSAO
extern const QString conversaoDestino;          // :CONVERSAO
extern const QString cotacao;                   // :ORIGEM, :VALOR, :HOJE, :CODIGO_INDICE
extern const QString cotacaoDiaTexto;           // :CODIGO_INDICE
extern const QString vencimentosNotaEntrada;    // :SEQUENCIAL_NOTA_ENTRADA
extern const QString anexosNotaEntrada;         // :SEQUENCIAL_NOTA_ENTRADA
}

// Closes the query and opens it again with its key parameter.
void reabre(db::Query &q, const char *parametro, const QVariant &valor);

// The conversion the title takes part in, as origin or destination; 0 when none.
qint64 conversaoDoTitulo(const QVariant &chave);

// The index's value at the server's date; 1 when the server returns no row.
double CotacaoIndice(const QVariant &indice);

// "dd/mm/yyyy - 9,999" of today's value of the index, as the list shows COTACAO_DIA.
QString cotacaoDia(const QVariant &indice);

// Unlinks the title from its entry note and drops the note due dates it pays, both or neither;
// committed at once, outside the title's own save.
void desvinculaNotas(const QVariant &chave);

} // namespace origem
