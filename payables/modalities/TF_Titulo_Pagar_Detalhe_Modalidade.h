#pragma once
// The editor of one payment modality record of a payable title: the current row of the title
// detail window's Q_Titulo_Modalidade, whose data source the detail window hands over. It shows
// the tab of the record's paying bank only (one row per bank in a table), fills the payee's
// account from the supplier for a new record, and saves through its own Grava, which adds the
// Banrisul PIX checks to the base save. The detail window owns it and shows it for every record.

#include "forms/editors/TF_DetailGrid2.h"
#include "payables/modalities/BancosBoleto.h"
#include "payables/modalities/RegistroModalidade.h"

#include <QVariant>
#include <functional>

class QTabWidget;

namespace db {
class DataSource;
class DataSet;
}

namespace widgets {
class DBEdit;
class DBMemo;
class DBRadioGroup;
class Edit;
class RadioGroup;
}

namespace modalidade {

class AbasBradescoHsbc;
class SubAbaIpva;
class SubAbaTributo;

// One paying bank the window has a tab for; Bradesco has two, chosen by the bank's payment-file
// layout ("CNAB 240" or another).
struct AbaBanco
{
    int banco;
    bool cnab240;
    const char *aba;
    const char *titulo;
};

// The tab of the paying bank, nullptr for a bank the window has no tab for.
const AbaBanco *abaDoBanco(const QVariant &banco, const QString &leiautePagfor);

// What the window reads of the title the record belongs to.
struct TituloDaModalidade
{
    QVariant codigoFornecedor;
    QVariant codigoFavorecido;                 // 0 or null: no favored party
};

// The Banrisul checks of the save, run on the record before it is posted: throws SilentAbort after
// the message when one fails.
void verificaBanrisul(const db::DataSet &registro);

} // namespace modalidade

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2
{
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Modalidade(QWidget *owner, db::DataSource *registros,
                                       std::function<modalidade::TituloDaModalidade()> titulo);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    QWidget *pnlBanco;
    widgets::DBEdit *edtBancoModalidade;                  // CODIGO_BANCO_MODALIDADE, the paying bank
    widgets::DBEdit *edtNomeBanco;                  // BANCO_MODALIDADE
    widgets::SpeedButton *btnCadastrarBancos;        // "Cadastrar Bancos"
    widgets::DBEdit *edtValor;                  // VALOR
    QTabWidget *pgcBancos;
    widgets::SpeedButton *B_AtualizaCadForn;         // "&Atualizar Fornecedor"
    QList<QWidget *> abasBanco;                // in the order of the bank table

    QString leiaute_pagfor;
    int NovoCodBanco = 0;

    // The Bradesco own-layout and HSBC tabs: their forms of launch, sub-tabs and field rules
    modalidade::AbasBradescoHsbc *abasBradescoHsbc = nullptr;
    void criaAbasBradescoHsbc();
    // The look-up of the INSS payment codes the tax sub-tabs lend: the chosen code, null when cancelled.
    static QVariant PesquisaCodigoPagamentoInss(QWidget *dono);
    // The tax and vehicle-tax fields of each bank's sub-tabs, presented for the record's form of launch.
    QList<modalidade::SubAbaTributo *> subAbasTributo;
    QList<modalidade::SubAbaIpva *> subAbasIpva;
    void ajustaAbasDoBanco();
    void ajustaSubAbasTributo();

    // The bank-slip code edit and its " Tipo Lay-Out " group on each bank tab, named by the
    // slip table's row of that bank.
    struct EntradaBoleto
    {
        const modalidade::BancoBoleto *banco;
        widgets::Edit *codigo;
        widgets::RadioGroup *leiaute;
    };
    QList<EntradaBoleto> entradasBoleto;

    // The PIX panel of a bank tab: the key-type group (TIPO_CHAVE), the key (CHAVE_PIX) and, but
    // on Banrisul, the QR-code text (PIX_QRCODE). All panels edit the same record fields.
    struct PainelPix
    {
        int banco;
        QWidget *pagina;
        widgets::DBRadioGroup *tipo;
        widgets::DBMemo *chave;
        widgets::DBMemo *qrcode;                // nullptr on Banrisul
        bool esvaziaAoMudarTipo;                // Itaú: a new type starts an empty key
        int tamanhoMaximo = 40;
    };
    QList<PainelPix> paineisPix;
    PainelPix *painelPix(int banco);

    void Grava() override;
    // Enter in a code edit spreads the code at once; leaving it checks the code and, in line
    // layout, spreads it again.
    void codigoBoletoEnter(const EntradaBoleto &entrada);
    void codigoBoletoExit(const EntradaBoleto &entrada);
    void MostraTabBanco();
    void FormShow();
    void cadastrarBancosClick();
    void bancoModalidadeExit();
    void tipoChavePixChange(PainelPix &painel);
    void chavePixKeyPress(PainelPix &painel, QChar &tecla);
    // Checks the key by its type and stores it in upper case; a refused key stays as typed.
    void chavePixExit();
    // A PIX key transfer has its key checked before the base save; then the window closes.
    void B_GravaPixClick(QObject *sender);
    // Writes the record's PIX key or bank account back to the title supplier's register, at
    // once and outside the record's save.
    void B_AtualizaCadFornClick();

    // The rules of the record read the layout and focus the value edit through this.
    const modalidade::JanelaModalidade *janela();

    // The tab of a bank table row, by its object name.
    QWidget *aba(const char *nome) const;

private:
    void preencheContaDoFornecedor();
    void limpaContaParaPix();
    void mostraPix();
    db::DataSource *m_registros;
    std::function<modalidade::TituloDaModalidade()> m_titulo;
    modalidade::JanelaModalidade m_janela;
};

extern TF_Titulo_Pagar_Detalhe_Modalidade *F_Titulo_Pagar_Detalhe_Modalidade;
