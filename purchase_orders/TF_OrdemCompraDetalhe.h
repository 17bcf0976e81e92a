#pragma once
// The order detail window: the record editor of the calendar's MainTable row. This first form
// holds the header fields that the calendar's rules read and focus (producer, property, slaughter
// date, origin) and the public state those rules consult; the pages of items, payments and lots
// join it later.

#include "forms/editors/TF_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/widgets/Edits.h"

class TF_OrdemCompraDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalhe(QWidget *owner = nullptr);

    // True while the window writes back a situation it re-read from the database: the
    // calendar's checks before a post stand aside.
    bool v_atualizando_situacao = false;
    qint64 v_id_modifica_oc = 0;
    bool habilitaBotaoInclui = false;

    // The order's situation as the database holds it now; empty when the order is not there.
    static QString situacao_ordem_compra(const QVariant &idOrdemCompra);

    widgets::DBEdit *DBEdit2;                               // producer code
    widgets::DBEdit *DBEdit3;                               // rural property
    widgets::ExDBDateEdit *AdrockDBDateTimeEdit2;           // slaughter date
    widgets::DBEdit *DBEdt_Procedencia;                     // origin (slaughter destination)
    widgets::DBEdit *DBEdit_Cabeca;
    widgets::DBMemo *DBMemo_Observacao;

private:
    void pecuaristaExit();
    void procedenciaExit();
};

extern TF_OrdemCompraDetalhe *F_OrdemCompraDetalhe;
