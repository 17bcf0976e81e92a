#pragma once
// The modality records of a payable title (KELMO_FIN.TITULO_PAGAR_MODALIDADE): the records'
// query with the payee's fall-back bank data and the title's totals, the totals query, the
// update object's statements, the defaults of a new record and the rules a record passes when
// it is posted. No window: the modality window lends its hooks through JanelaModalidade.

#include "platform/db/UpdateSQL.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace db {
class DataSet;
class Query;
}

namespace modalidade {

// Q_Titulo_Modalidade and Q_Total_Modalidade, parameter :SEQUENCIAL_TITULO_PAGAR.
QStringList sqlTituloModalidade();
QStringList sqlTotalModalidade();
// Upd_Titulo_Modalidade: inserts and updates every stored column, deletes by the old key.
void preparaGravacao(db::UpdateSQL &update);
extern const QStringList colunasRegistro;

// What the title's stored records add up to; both 0 without records.
struct TotaisModalidade
{
    double valorTotal = 0;        // assigned less rejected by the bank
    double baixada = 0;           // records whose payment was posted
    double aberto() const { return valorTotal - baixada; }
};
TotaisModalidade leTotais(const QVariant &sequencialTitulo);

// Rounds to cents, halves going to the even neighbour.
double ArredondaValor(double valor);

// Check digits of a CNPJ (14 digits) or CPF (11 digits); dots, slashes, dashes and blanks are
// allowed between the digits; a number of one repeated digit is refused.
bool CnpjValido(const QString &cnpj);
bool CpfValido(const QString &cpf);

// The title's values the records' rules read, taken from the title's row.
struct TituloDoRegistro
{
    QVariant sequencial, codigoFornecedor;
    double valor = 0, valorAberto = 0, valorAtualizado = 0, valorLiquido = 0;
    static TituloDoRegistro doTitulo(const db::DataSet &titulo);
};

// What the modality window lends the rules while it is open; every member may be empty.
struct JanelaModalidade
{
    std::function<void()> copiaCamposBoleto;   // the field grid's values into the record
    std::function<void()> focaValor;           // DBEdit1 (VALOR), when it can take the focus
    std::function<void()> focaModalidade;      // DBComboBox1 (DESCRICAO_MODALIDADE)
    QString leiautePagfor;                     // of the record's paying bank
};

// After insert: key from the sequence, the title, "01" Crédito Conta Corrente, what the title
// still has unassigned as the value, the supplier's account type.
void novoRegistro(db::DataSet &registro, const TituloDoRegistro &titulo);

// Before post: the first rule that fails shows its message and throws db::SilentAbort.
// `janela` is nullptr when the modality window is not open.
void antesDeGravar(db::DataSet &registro, const TituloDoRegistro &titulo, const JanelaModalidade *janela);

// Makes `registros` the title's Q_Titulo_Modalidade: its statement, the amounts' display format
// on open, the defaults on insert and the rules on post, reading the title's row when they run.
void ligaRegistros(db::Query &registros, std::function<TituloDoRegistro()> titulo,
                   std::function<const JanelaModalidade *()> janela = {});

} // namespace modalidade
