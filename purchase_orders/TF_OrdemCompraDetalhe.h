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

    // State actions on the order of MTable's current row, each undoing itself when the order is
    // already in its situation. True when the user confirmed and the server did the work, false
    // on a No. The calendar runs them on a window that never got the row and writes the new
    // situation into its own row afterwards; Fechar and Cancelar run in whatever transaction the
    // connection has, Aprovar opens one when none is open and commits or rolls it back.
    bool Fechar(db::Query *MTable);
    bool Cancelar(db::Query *MTable);
    bool Aprovar(db::Query *MTable);
    // Writes the database's situation into the row this window edits and saves it; nothing on a
    // window that holds no row.
    void AtualizaSituacaoOrdem();
    // Posts the order to the webhook ("I" approval, "D" its undo) when the webhook is set up;
    // raises "Erro ao comunicar com o WebHooks" with the reply when it is not accepted.
    void EnviaWebhookOrdemCompraAnimais(const QString &idOrdemCompra, const QString &operacao);
    bool ValidaNumeroMonitoramentoTAC(db::DataSet &row);

    widgets::DBEdit *DBEdit2;                               // producer code
    widgets::DBEdit *DBEdit3;                               // rural property
    widgets::ExDBDateEdit *AdrockDBDateTimeEdit2;           // slaughter date
    widgets::DBEdit *DBEdt_Procedencia;                     // origin (slaughter destination)
    widgets::DBEdit *DBEdit_Cabeca;
    widgets::DBMemo *DBMemo_Observacao;
    widgets::DBEdit *DBEdtNumeroTAC;                        // monitoring agreement (TAC) number

private:
    enum class Pacote { Fechar, DesfazerFechar, Cancelar, DesfazerCancelar, Aprovar, DesfazerAprovar };
    static void executaPacote(Pacote acao, qint64 idOrdemCompra);
    bool seguraLinha() const;
    void pecuaristaExit();
    void procedenciaExit();
};

extern TF_OrdemCompraDetalhe *F_OrdemCompraDetalhe;

// Frees a detail window made for one call, clearing the global while it still names it.
struct LiberaDetalhe
{
    TF_OrdemCompraDetalhe *w;
    ~LiberaDetalhe()
    {
        if (F_OrdemCompraDetalhe == w)
            F_OrdemCompraDetalhe = nullptr;
        delete w;
    }
};
