#pragma once
// The title window's origin side: the origin group's items and their rules, the entry-note tab
// (for an advance its compensation and the titles it paid), the tab of the advance titles that
// paid the title, the conversion tab and the day's quote. Built into the group and the pages the
// title window hands over; the related documents are read again on every showing of the title.

#include "payables/origin/OrigemTitulo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QObject>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QTabWidget;
class QWidget;

namespace db {
class DataSet;
}
namespace widgets {
class DBEdit;
class DBGrid;
class DBRadioGroup;
class SpeedButton;
}

namespace origem {

class TF_Titulo_Pagar_Detalhe_Origem : public QObject
{
    Q_OBJECT
public:
    // What the title window lends: its group, pages and header fields, its row, and the rules of
    // its own it runs on a click.
    struct Janela
    {
        widgets::DBRadioGroup *grupo;
        QTabWidget *paginas;
        QWidget *abaDocumento, *abaNotaEntrada, *abaConversao, *abaTitulosAdiantamento;
        QLabel *cotacaoDia;                                 // above the tabs
        widgets::DBEdit *empresa, *fornecedor, *contrato, *documento;
        std::function<db::DataSet &()> titulo;
        std::function<bool()> listaVisivel;
        std::function<void()> defineLocalCobranca;
        std::function<void()> reabrePrevisao;               // the forecast's edits opened again
    };
    explicit TF_Titulo_Pagar_Detalhe_Origem(Janela janela);
    ~TF_Titulo_Pagar_Detalhe_Origem() override;

    static const QString msgExcluiNotas;

    db::Query Q_NotaEntrada, Q_Total, Q_TipoBaixa, Q_TitulosAdiantamento, Q_ConversaoOrigem, Q_ConversaoDestino, Q_Cotacao;
    db::DataSource DS_NotaEntrada, DS_TipoBaixa, DS_TitulosAdiantamento, DS_ConversaoOrigem, DS_ConversaoDestino;
    QList<Item> itens;
    int oldOrigem = -1;

    QGroupBox *grpNotaEntrada, *grpTipoBaixa;
    QWidget *p_Total;
    QLabel *lblValorTitulo, *lblCompensado, *lblRessarcido, *lblSaldo;
    widgets::DBGrid *grdNotaEntrada, *grdTipoBaixa, *grdTitulosAdiantamento, *dbg_Origem, *dbg_Destino;
    widgets::SpeedButton *B_Vencimentos, *B_AnexosNotaEntrada;
    QAction *actVencimentos;
    QLabel *lblTotalPago, *lblConversao, *lblData, *lblValor;
    QLabel *lblCotacaoDiaDocumento;
    widgets::DBEdit *edtCotacaoDiaDocumento;

    // Showing of a title: the related documents read again, the item rules, the tabs by origin
    // and the quote labels.
    void aoMostrar();
    void desabilita_origem_avulso();
    void habilita_origem_previsao();
    // After the currency edit: the day's quote of the currency.
    void moedaSaida();
    // The value's exit on a new title: its values at the day's quote.
    void valoresNovoTitulo();

    void RG_OrigemEnter();
    void RG_OrigemClick();
    void RG_OrigemChange();
    void RG_OrigemExit();
    void B_VencimentosClick();
    // The documents of the current entry note and of the titles that pay it.
    void B_AnexosNotaEntradaClick();

private:
    QVariant valor(const char *campo) const;
    EstadoItens estadoItens() const;
    void aplicaEstado(const EstadoItens &estado);
    void mostraLinha(QWidget *campo, bool visivel);
    void mostraAba(QWidget *aba, bool visivel);
    void montaNotaEntrada();
    void montaTitulosAdiantamento();
    void montaConversao();
    void ajustaNotaEntrada();
    void habilitaAnexosNota();
    void abreConversao();
    void mostraCotacao(bool alteraTexto);
    void abreCotacao();
    Janela m_janela;
};

} // namespace origem
