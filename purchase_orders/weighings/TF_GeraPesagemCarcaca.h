#pragma once
// "Gera Pesagem das Carcaças": fills, overlays or undoes the carcass weighings of the detail
// window's lot without a scale (weighing/generation). The detail window opens it after the
// billing login, passing the user who confirmed: every run and undo is checked against that
// user's right and recorded under that user.

#include "forms/dialogs/TF_Single_Form5.h"
#include "forms/numedit/TNumEdit.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QDate>
#include <QLabel>
#include <QVariant>

#include <memory>
#include <optional>

class SorteioPeso;
class QToolButton;

// What the window shows and works on, from the order list and the detail window's lot.
struct LoteGeracaoPesagem
{
    qint64 idLoteAbate = 0;
    QVariant numeroOrdemCompra;
    QDate dataAbate;
    QString empresa;                 // the order's company name
    int quantidadePrevista = 0;      // heads of the order's items
};

class TF_GeraPesagemCarcaca : public TF_Single_Form5
{
    Q_OBJECT
public:
    // semente: the generator's seed; none seeds it from the clock when the window is shown.
    TF_GeraPesagemCarcaca(QWidget *owner, const LoteGeracaoPesagem &lote, const QString &usuarioConfirmado,
                          std::optional<quint32> semente = std::nullopt);
    ~TF_GeraPesagemCarcaca() override;

    QLabel *lblEmpresa, *lblOrdemCompra, *lblDataAbate, *lblLote, *lblEspecie;
    TNumEdit *edtCabecas;                  // "Quantidade Cabeças"
    TNumEdit *edtEspecie;                  // "Espécie"
    TNumEdit *edtMedia;                  // "Média" (kg per side)
    widgets::SpeedButton *btnPesquisaEspecie; // species look-up
    widgets::ExDateEdit *edtInicioAbate;  // slaughter start (date and time), written only when the lot has none
    QToolButton *btnDesfazer;           // "&Desfazer"
    QToolButton *btnSair;           // "&Sair"

    void FormShow();
    void onCabecasExit();
    void onEspecieExit();
    void onPesquisaEspecieClick();
    void B_SairClick();                  // the run
    void onDesfazerClick();            // the undo

private:
    bool cabecasDemais(int cabecas);
    void executa();

    LoteGeracaoPesagem m_lote;
    QString m_usuario;
    std::optional<quint32> m_semente;
    std::unique_ptr<SorteioPeso> m_sorteio;
};
