#pragma once
// The bank register's list: the banks the company pays through, each changed in the record
// editor TF_BancoDetalhe, which this window creates and hands its MainTable and DS_MainTable.
#include "forms/browse/TF_EntryGrid5.h"

#include <QPointer>

class TF_BancoDetalhe;

class TF_Banco : public TF_EntryGrid5
{
    Q_OBJECT
public:
    explicit TF_Banco(QWidget *owner = nullptr);
    ~TF_Banco() override;

    widgets::DBGrid *grdBancos;

    void FormCreate();
    void B_NovoClick();
    void B_AlteraClick();
    void B_ExcluiClick();
    void B_LocalizaClick();
    void MainTableBeforePost(db::DataSet &dataSet);

    static const QStringList mainSql;

private:
    // This list's own editor: the global may already name the editor of a newer list.
    QPointer<TF_BancoDetalhe> m_detalhe;
};

extern TF_Banco *F_Banco;
