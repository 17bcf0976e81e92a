#pragma once
// The look-up window of a few payables look-ups: the protocol of TF_PesquisaGlobal5 with its own
// operator list ("Contendo" first), no single-hit choice, no ROWID handling and no order column.
#include "forms/lookup/ColumnSearchLookup.h"

class TF_PesquisaGlobal2 : public ColumnSearchLookup
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *owner = nullptr);

    widgets::SpeedButton *B_Pesquisa;
    QAction *actPesquisar;

    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    void B_PesquisaClick() { search(); }

protected:
    void search() override { runSearch(); }
    void showEvent(QShowEvent *event) override;

private:
    bool m_centred = false;
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
