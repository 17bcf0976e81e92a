#pragma once
// The INSS payment code ("Código Pagamento") of a tax modality as the window takes it: typed and
// left, or chosen in the look-up of KELMO_RH.PARAMETRO_PAGAMENTO_INSS that the window lends.

#include <QVariant>
#include <functional>

class QWidget;

namespace db {
class DataSet;
}

namespace modalidade {

// Looks the code up as it is left: fills its key and description; an unknown code clears them
// after "Atenção! \rCódigo de Pagamento não localizado!" and stays as typed.
void SaidaCodigoPagamento(db::DataSet &registro);

// The look-up of the payment codes (the window's): the chosen code, null when cancelled.
using PesquisaCodigo = std::function<QVariant(QWidget *dono)>;

// Opens the look-up and writes the chosen code to CODIGO_PARAMETRO_PAG_INSS; true when it did (the
// caller then runs the code's exit). Nothing is opened or written outside edit state.
bool PesquisaCodigoPagamento(db::DataSet &registro, const PesquisaCodigo &pesquisa, QWidget *dono);

} // namespace modalidade
