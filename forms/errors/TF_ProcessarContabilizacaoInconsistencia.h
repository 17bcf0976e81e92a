#pragma once
// The inconsistencies of a failed accounting posting, listed by the error window; "&Imprime"
// prints them.

#include "forms/dialogs/TF_Single_Form5.h"

#include <QString>
#include <memory>

class QLabel;
namespace db { class DataSource; class Query; }
namespace widgets { class GridTable; }

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QToolButton *B_Imprime = nullptr;
    std::unique_ptr<db::Query> Q_Inconsistencia;
    db::DataSource *DS_Inconsistencia = nullptr;
    widgets::GridTable *grdInconsistencias = nullptr;
    QLabel *lbTotal = nullptr;                             // the grid's footer
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate();
    void B_ImprimeClick();

    // Column titles of the grid and the printed report, in order, by field.
    struct Coluna { const char *campo; const char *titulo; };
    static const Coluna colunas[6];

private:
    void atualizaTotal();
};

extern TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia;
