#pragma once
// The window of one cost line of a payable title ("Distribuição Financeira"), bound to the title
// window's lines. Saving posts the line (its rules run then) and stores it in its own
// transaction. The title window's tab buttons (add, modify, delete a line) act through it, with
// the title window's right check and store of the title handed over.

#include "forms/editors/TF_DetailGrid2.h"
#include "payables/costs/CustoTituloPagar.h"

#include <functional>

class QAbstractButton;
class QLabel;

namespace widgets {
class DBEdit;
class DBMemo;
class DBGrid;
}

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2
{
    Q_OBJECT
public:
    // What the title window lends.
    struct Titulo
    {
        custos::CustoTituloPagar *custos;                  // its lines and their totals
        db::DataSource *linhas;                             // DS_Custo_Titulo_Pagar
        custos::CampoTitulo campo;                          // a column of the title row
        std::function<void(int)> verificaPermissao;         // 0 add, 1 alter, 2 delete; silent abort
        std::function<bool()> editando;                     // the title row is in insert or edit mode
        std::function<bool()> valorAlterado;                // inserted, or its value differs from the stored one
        std::function<void()> gravaTitulo;                  // stores the title and puts it back into edit mode
        std::function<bool()> podeModificar;                // the tab's modify button is enabled
        std::function<void()> geraCustos;                   // an entry-note title's lines drawn again
        std::function<void()> editaTitulo;                  // the title row into edit mode, its origin choices adjusted
    };

    TF_Titulo_Pagar_Detalhe_Custo(QWidget *owner, Titulo titulo);
    ~TF_Titulo_Pagar_Detalhe_Custo() override;

    int plano_contas_unificado = 0;
    QLabel *lblDistribuido, *lblADistribuir, *lblEmpenho, *L_Conta_Contabil;
    widgets::DBEdit *edtValor, *edtObjetoCusto, *edtDescricaoObjeto, *edtEmpenho, *edtDescricaoEmpenho, *edtHistorico,
        *edtDescricaoHistorico;
    widgets::DBMemo *edmObservacao;
    widgets::SpeedButton *b_objeto, *b_empenho, *btn_historico;
    QWidget *Panelhistorico;

    // The tab's grid columns and totals ("Valor Título", "Distribuído", "A Distribuir"), kept
    // up to date whenever the lines are read.
    QLabel *lblValorTituloAba = nullptr, *lblDistribuidoAba = nullptr, *lblADistribuirAba = nullptr;
    void ligaAba(QWidget *pagina, widgets::DBGrid *grade);
    // The grid's pop-up menu (PopupMenu2): its items press the tab's buttons while they are enabled.
    static void ligaMenu(widgets::DBGrid *grade, QAbstractButton *adiciona, QAbstractButton *modifica, QAbstractButton *exclui);

    // The tab's actions.
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();

    void FormShow();
    void FormClose(ui::CloseAction &Action);
    void B_GravaClick(QObject *Sender);
    // Stores the line; an entry-note title's lines are then drawn from the note again.
    void Grava() override;
    void b_objetoClick();
    void b_empenhoClick();
    void btn_historicoClick();
    void onObjetoExit();
    void onEmpenhoExit();
    void onHistoricoExit();
    // Re-reads the totals into both windows.
    void atualizaTotais();
    // The unified chart's account of the commitment locks, fills or clears the line's cost object.
    void verifica_conta_contabil(const QVariant &empenho);

private:
    db::Field *campo(const char *nome) const;
    db::Query &linhas() const;
    QVariant escolhe(QWidget *edit, const QString &sql, int coluna);
    // The commitments the look-up offers, and a typed one checked against them.
    QString sqlEmpenhos() const;
    QString sqlObjetos() const;
    bool unificado() const { return plano_contas_unificado == 1; }
    // "CONTA - DESCRICAO" of the account the commitment books to for the line's cost object.
    void mostraContaContabil(bool soDoEmpenho);
    Titulo m_titulo;
};

extern TF_Titulo_Pagar_Detalhe_Custo *F_Titulo_Pagar_Detalhe_Custo;
