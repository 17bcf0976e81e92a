#pragma once
// The payment codes of the social-security guide (GPS) that Unibanco's tax payments take, with the
// kind of identifier each asks for, and the constant SELECT the look-up of the tax sub-tab lists.

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace db {
class DataSet;
}

namespace modalidade {

// One SELECT of constants FROM dual per code, joined with UNION ALL, with the columns "Código",
// "Descrição" and "Tipo documento", ordered by the kind (then the code). Built only from the table.
QString sqlCodigosGps();

// The column of the list a look-up returns (1-based, as the look-up window counts them).
enum class ColunaGps { Codigo = 1, TipoDocumento = 3 };

// The look-up over the list (the window's): the chosen row's value in that column, null when cancelled.
using PesquisaGps = std::function<QVariant(QWidget *dono, int coluna)>;

// Opens the look-up and writes the chosen code as text to CODIGO_RECEITA_TRIBUTO, or the chosen
// kind to TIPO_DOCUMENTO; true when it did. Nothing is opened or written outside edit state.
bool EscolheCodigoGps(db::DataSet &registro, const PesquisaGps &pesquisa, ColunaGps coluna, QWidget *dono);

} // namespace modalidade
