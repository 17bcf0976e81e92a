#pragma once
// The bank-slip fields of a modality record as the bank register configures them: which record
// column takes which characters of a slip's bar code or typeable line, for the record's bar-code
// type (ID_TIPO_CODBAR) and the layout chosen on the paying bank's tab. Works on the record (the
// title detail's modality data set); the window shows the grid rows and copies edits back.

#include "payables/modalities/CodigoBarras.h"

#include <QList>
#include <QString>

#include <optional>

namespace db {
class DataSet;
}

namespace modalidade {

// One row of the field grid.
struct CampoGrade
{
    QString descricao;
    QString valor;                 // the record field's value as text
    QString nome;                  // the record field
};

// The grid of the record's bar-code type (a record without one: nullopt, the grid keeps its
// state; a field row without a type belongs to type 0 here). An empty list: nothing configured.
std::optional<QList<CampoGrade>> MontaGradeCamposBoleto(const db::DataSet &registro, Leiaute leiaute);

// Spreads a slip code into the configured fields: each field is cleared, then takes its pieces in
// the configured order (VALOR_DOCUMENTO reads its first piece in cents). An empty code or "!" is
// ignored. A code shorter than the configuration is refused (CodigoRecusado) and any failure
// leaves the record's fields as they were.
void SetarCodBarraBoleto(db::DataSet &registro, Leiaute leiaute, const QString &codigo);

// A grid value typed by the user into its record field (only while the record is being edited).
void SetaValorCampoBoleto(db::DataSet &registro, const CampoGrade &linha);

// The bank's default bar-code type, 0 when it has none.
int TipoCodBarPadrao(int banco);

} // namespace modalidade
