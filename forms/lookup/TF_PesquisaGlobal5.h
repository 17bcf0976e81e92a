#pragma once
// The look-up window behind the search buttons of the purchase-order, weighing and most newer
// windows; one instance per library, created at load. A search that finds exactly one row
// chooses it at once; a column named ROWID is hidden but can still be returned.
#include "forms/lookup/ColumnSearchLookup.h"

class TF_PesquisaGlobal5 : public ColumnSearchLookup
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *owner = nullptr);

    widgets::SpeedButton *B_Localiza;
    QAction *actLocalizar;

    // Column ResultField (1-based, as the SQL lists the columns) of the chosen row, Null on cancel.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);
    void B_LocalizaClick() { search(); }

protected:
    void search() override;
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
