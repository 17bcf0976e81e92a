#pragma once
// The payables title list: titles of the companies the user may see, filtered by status,
// company and one search field. It creates the title detail window, which edits this list's
// current row through DS_TituloPagar, and the receipt dialog of the selected titles.
#include "forms/browse/TF_EntryGrid2.h"

#include <QMap>

#include <memory>

class ListagemTitulosPagar;
class QRadioButton;
class TF_Titulo_Pagar_DataPagamento;

namespace widgets {
class ComboBox;
class CheckBox;
class Edit;
class Button;
}

class TF_Titulo_Pagar : public TF_EntryGrid2
{
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(QWidget *owner = nullptr);
    ~TF_Titulo_Pagar() override;

    bool titulo = false;
    QString v_origem;
    bool vCapitalGiro = false;
    int utiliza_devolucao = 0;
    bool v_CadastroContrato = false;
    bool v_atualiza_modalidade = false;
    double v_EmpresaDevolucao = 0, v_ClienteDevolucao = 0, v_ValorDevolucao = 0;
    double v_ValorContrato = 0;
    double v_valor_titulo = 0;
    QString sql_titulo_pagar;

    db::Query &Q_TituloPagar;
    db::DataSource &DS_TituloPagar;
    db::Query Q_Empresa;
    db::DataSource DSEmpresa;
    db::Query Q_BloqueiaAlteracaoTitulo;

    widgets::DBGrid *grdTitulos;
    widgets::ComboBox *Combo_Empresa;
    widgets::ComboBox *cbxCampo;
    widgets::ComboBox *cbxOperador;
    widgets::Edit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    widgets::Button *B_Pesquisa;
    widgets::CheckBox *chkAbertos;
    widgets::CheckBox *chkLiquidados;
    widgets::CheckBox *chkVencidos;
    widgets::CheckBox *chkPagFor;
    widgets::SpeedButton *B_Recibo;
    widgets::SpeedButton *b_solicitacao;

    TF_Titulo_Pagar_DataPagamento *F_Titulo_Pagar_DataPagamento = nullptr;

    // The list query's parameters by name (CHAVE, EMPRESA, USUARIO, ABERTO, LIQUIDADO, VENCIDO,
    // RETORNO_PAGFOR and the search field's); bound whenever the list opens.
    void setParametro(const QString &nome, const QVariant &valor) { m_parametros[nome.toUpper()] = valor; }
    QVariant parametro(const QString &nome) const { return m_parametros.value(nome.toUpper()); }

    void FormCreate();
    void FormShow();
    void B_NovoClick();
    void B_AlteraClick();
    void B_ExcluiClick();
    static const QString msgNadaEncontrado;              // a search that lists no title
    void B_PesquisaClick();
    void B_ReciboClick();
    // The printed list in a preview; the base window's print entry clicks the print button.
    void B_PrintClick();
    // The cheque request of the selected titles, which are then marked as requested.
    void b_solicitacaoClick();
    // The printed list with the header of the current search.
    ListagemTitulosPagar &listagem();
    void Combo_EmpresaCloseUp();
    void onCampoChange();
    void onPagForClick();
    void onLiquidadosClick();
    // The search panel back to its first entries with open titles only, and the list again;
    // the detail window asks for it after it generated instalments.
    void reiniciaPesquisa();
    // The list on the title `chave` alone, of every company and situation; the detail window
    // edits it next (the last instalment it generated).
    void abreTitulo(const QVariant &chave);
    void Q_TituloPagarBeforeOpen(db::DataSet &dataSet);
    void Q_TituloPagarAfterOpen(db::DataSet &dataSet);

    // The keys of the grid's selected rows in selection order; the current row's when the grid
    // has none selected but its own.
    QList<int> linhasSelecionadas() const;
    void selecionaLinhas(const QList<int> &recNos);
    // The keys of the selected rows in row order.
    QList<qint64> chavesSelecionadas() const;

private:
    bool RestringeTitulosUsuario();
    void abreLista(bool comPagFor);
    // The list's own search, on showing and after instalments: unlike the user's, it does not
    // say that it found nothing.
    void pesquisaPropria();
    bool m_pesquisaPedida = true;
    QMap<QString, QVariant> m_parametros;
    std::unique_ptr<ListagemTitulosPagar> m_listagem;
};

extern TF_Titulo_Pagar *F_Titulo_Pagar;
