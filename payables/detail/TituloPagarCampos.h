#pragma once
// The field rules of the title window's header and "Documento" tab, on the title list's row: the
// look-ups behind each header edit, the charges and discounts that exclude each other, and the
// title's net value as the workstation computes it. No window: a refused value shows its
// message and raises a silent abort (or an error), and the window puts the focus back.

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace titulos {

struct Campos
{
    static const QString msgEmpresa, msgFornecedorBloqueadoTitulo, msgFornecedorBloqueado, msgContrato,
        msgMoeda, msgInformeFornecedor, msgFavorecidoInvalido, msgDataDesconto, msgVencimentoVazio;

    // The title number without the characters the banks' files refuse: accented vowels lose
    // their accent, a few signs become a full stop.
    static QString limpaNumero(const QString &numero);

    // Net value of the row today (the workstation's date): settled titles are worth 0.
    static double ValorLiquidoLocal(const db::DataSet &t, const QDate &hoje = QDate::currentDate());
    // VALOR_ATUALIZADO from the stored title and VALOR_LIQUIDO from the row, while editing.
    static void Calcula_Valor_Liquido(db::DataSet &t, const QDate &hoje = QDate::currentDate());

    // Exit rules of the header; each runs only while the row is edited.
    // The company must be one the user may see; false when the row is not edited.
    static bool empresaSaida(db::DataSet &t, const char *campo, const char *nome);
    // The collection company a user's entry-note titles of the row's company go to: true when
    // one is configured (the collection company is then fixed), false when none is, nothing for
    // other origins.
    static std::optional<bool> DefineLocalCobranca(db::DataSet &t);
    static void especieSaida(db::DataSet &t);
    static void fornecedorSaida(db::DataSet &t);
    static void contratoSaida(const db::DataSet &t);
    static void bancoSaida(db::DataSet &t);
    // false when the currency is empty ("Moeda Inválida" shown; the exit goes on).
    static bool indiceSaida(db::DataSet &t);
    static void favorecidoSaida(db::DataSet &t);
    // Clears the exchange closing of a row being edited.
    static void limpaFechamentoCambio(db::DataSet &t);
    // MASCARA_CNPJ for a company payee, MASCARA_CPF for a person, none otherwise.
    static QString mascaraDocumento(const QString &tipoPessoa);

    // Charges and discounts: a title carries a daily interest or a fixed interest value, a
    // fixed discount with its date or a daily discount, never both of a pair.
    static void multaPercentual(db::DataSet &t);
    static void moraPercentual(db::DataSet &t);
    static void valorJuros(db::DataSet &t);
    static void descontoDiario(db::DataSet &t);
    // A fixed discount clears the daily one; none clears its date. True when a discount is set.
    static bool descontoFixo(db::DataSet &t);
    // A discount date after the due date is cleared with its message; true when it was.
    static bool descontoAposVencimento(db::DataSet &t);
    // The original due date fills an empty due date.
    static void vencimentoOriginalSaida(db::DataSet &t);
    static void vencimentoSaida(db::DataSet &t);
};

} // namespace titulos
