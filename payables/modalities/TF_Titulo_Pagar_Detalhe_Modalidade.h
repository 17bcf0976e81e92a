#pragma once
// The editor of one payment modality record of a payable title: the current row of the title
// detail window's Q_Titulo_Modalidade, whose data source the detail window hands over. It shows
// the tab of the record's paying bank only (one row per bank in a table), fills the payee's
// account from the supplier for a new record, and saves through its own Grava, which adds the
// Banrisul PIX checks to the base save. The detail window owns it and shows it for every record.

#include "forms/editors/TF_DetailGrid2.h"
#include "payables/modalities/BancosBoleto.h"
#include "payables/modalities/FormasLancamento.h"
#include "payables/modalities/RegistroModalidade.h"

#include <QHash>
#include <QPointer>
#include <QVariant>
#include <functional>

class QFormLayout;
class QLabel;
class QTableWidget;
class QTabWidget;

namespace db {
class DataSource;
class DataSet;
}

namespace widgets {
struct LookupRow;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;
class Edit;
class RadioGroup;
}

namespace modalidade {
class LeitorCodBar;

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
    // Any other column of the title's row (supplier, favored party, local company), Null when
    // there is none.
    std::function<QVariant(const char *)> campo;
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
    widgets::SpeedButton *btnPesquisaBanco;          // "Pesquisa Banco", also F3 in the bank edit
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
    // Unibanco's GPS code list in the look-up window: the chosen row's value in `coluna`, null when cancelled.
    static QVariant PesquisaCodigoGps(QWidget *dono, int coluna);
    // Citibank's branch of the payee (CODIGO_FILIAL) on the account sub-tab, in the panel the
    // cashier's-cheque form shows: searched in the branch list, its city shown beside it when left.
    widgets::DBEdit *dbeFilialCitiBank = nullptr;
    widgets::SpeedButton *psqFilialCitiBank = nullptr;
    QLabel *lblFilialCitiBank = nullptr;
    void criaFilialCitibank();
    void psqFilialCitiBankClick();
    void dbeFilialCitiBankExit();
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
        modalidade::Leiaute tipoLeiaute() const;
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
    };
    QList<PainelPix> paineisPix;
    PainelPix *painelPix(int banco);

    // A PIX key transfer's key and the Banrisul rules checked, then the base save.
    void Grava() override;
    // Enter in a code edit checks the code and spreads it at once; leaving it checks the code
    // and, in line layout, spreads it again.
    void codigoBoletoEnter(const EntradaBoleto &entrada);
    void codigoBoletoExit(const EntradaBoleto &entrada);
    // The slip's bank where the tab needs it, then the checks of the record's modality; throws
    // SilentAbort after the message, the focus back where the message points.
    void confereCodigoBoleto(const EntradaBoleto &entrada);
    // A slip code edit takes this many typed characters; a paste or a read code comes whole.
    static constexpr int kTamanhoDigitado = 47;
    static void codigoBoletoTecla(const EntradaBoleto &entrada, QChar &tecla);
    void codigoBoletoColado(const EntradaBoleto &entrada);
    const EntradaBoleto *entradaBoleto(const QString &nome) const;
    // A save with the focus in a code edit: a code refused there stops the save, still typed.
    void confereCodigoEmFoco();
    void MostraTabBanco();
    void FormShow();
    void cadastrarBancosClick();
    // A "Cadastrar Bancos" button put beside a bank look-up's search.
    widgets::SpeedButton *botaoCadastrarBancos(const widgets::LookupRow &linha, const char *nome);
    void pesquisaBancoModalidadeClick();
    // The bank search of the window's bank edits: focuses `edit`, offers the banks (only those
    // that take payment files when `soRemessa`) and writes the chosen one into `campo`; false
    // when nothing was chosen.
    bool escolheBanco(QWidget *edit, const char *campo, bool soRemessa = false);
    void bancoModalidadeExit();
    void tipoChavePixChange(PainelPix &painel);
    void chavePixKeyPress(PainelPix &painel, QChar &tecla);
    // The exit of every key memo (all edit CHAVE_PIX), named after Bradesco's, which the save and
    // the supplier write-back run too: checks the key by its type and stores it in upper case; a
    // refused key stays as typed.
    void DBM_chave_pixExit();
    // Writes the record's PIX key or bank account back to the title supplier's register, at
    // once and outside the record's save.
    void B_AtualizaCadFornClick();
    // Enabled for a title without a favored party and a user with the supplier-maintenance right.
    void habilitaAtualizaFornecedor();

    // The serial bar-code reader: the port the window keeps between showings, the button that
    // sets it up, and beside each slip code edit a lamp lit while the port is open.
    modalidade::LeitorCodBar *ComPortLeitor = nullptr;
    widgets::SpeedButton *B_Leitor = nullptr;
    struct Lampada
    {
        QLabel *led;
        QLabel *rotulo;                         // "Leitor CodBar ativado" / "desativado"
    };
    QList<Lampada> lampadas;
    // Reopens the port with the row stored for the company and workstation; called by every show.
    void ConfiguraLeitor();
    void B_LeitorClick();
    // A code read: into the code edit of the paying bank and modality, as if typed there; a slip
    // code longer than its layout gets the length message and leaves the edit as it was.
    void ComDataPacketLeitorPacket(const QString &codigo);
    // A line the reader dropped as over-long: the length message of the edit it was meant for.
    void ComDataPacketLeitorRecusado();
    // The edit a read code goes into for the record's paying bank and modality. Empty without a
    // record, and, after the paying bank's message, for a bank without one.
    QString editDoLeitor() const;
    void ComLedChange(bool aceso);
    // A lamp and its label in a row of its own at the end of `formulario`.
    void adicionaLampada(QFormLayout *formulario, const char *nomeLed, const char *nomeRotulo);

    // The slip part of each bank tab: the slip's bank and bar-code type, each with its search and
    // name, the field grid of the type and the code edit's clear button.
    struct PainelBoleto
    {
        const EntradaBoleto *entrada;
        widgets::DBEdit *banco;                 // CODIGO_BANCO_FORNECEDOR, the bank of the slip
        widgets::SpeedButton *pesquisaBanco;
        QLabel *nomeBanco;
        widgets::DBEdit *tipo;                  // ID_TIPO_CODBAR
        widgets::SpeedButton *pesquisaTipo;
        QLabel *descricaoTipo;
        QTableWidget *grade;                    // Descrição, Valor
        widgets::SpeedButton *limpa;
        bool informaFalha;                      // a failed name look-up reaches the error window
        bool bancoObrigatorio;                  // Bradesco CNAB 240: an unknown bank is said at once
    };
    QList<PainelBoleto> paineisBoleto;
    PainelBoleto *painelBoleto();               // of the record's paying bank; nullptr when none
    // The banks whose code needs the slip's bank first: a code without it is refused.
    void exigeBancoBoleto(const EntradaBoleto &entrada);
    void bancoBoletoExit(PainelBoleto &painel);
    void tipoCodBarExit(PainelBoleto &painel);
    void pesquisaBancoBoletoClick(PainelBoleto &painel);
    void pesquisaTipoCodBarClick(PainelBoleto &painel);
    // The grid of the record's bar-code type in the paying bank's layout; a record without a type
    // keeps the grid as it is.
    void MontaGradeCamposBoleto();
    // The grid's values into the record: every row, or only `linha`.
    void SetaValorCampoBoleto(bool todosCampos, int linha = -1);

    // The payee's account on each bank tab: the account's bank with its search, branch, account
    // and check digits, and the payee's name, person type and document, in a name panel and an
    // identity panel named as the bank's layout names them.
    struct PainelFavorecido
    {
        int banco;
        bool cnab240;
        QWidget *nome;                           // the name panel
        QWidget *dados;                          // the identity panel (the name panel on some banks)
        widgets::DBEdit *bancoConta;             // CODIGO_BANCO_FORNECEDOR
        widgets::SpeedButton *pesquisaBanco;
        enum class Vazio { Mantem, Limpa, NomeVazio } vazio;   // an empty bank
        enum class Ausente { NomeVazio, Recusa, Avisa } ausente; // a bank not registered
        bool ignoraFalha;                        // a failed name look-up leaves the name as it was
    };
    QList<PainelFavorecido> paineisFavorecido;
    void bancoContaExit(PainelFavorecido &painel);
    void pesquisaBancoContaClick(PainelFavorecido &painel);
    // A payee that is the title's favored party is not typed here: its edits are locked.
    void travaFavorecido();
    void liberaFavorecido();
    void marcaFavorecido(bool trava);
    bool m_favorecidoTravado = false;
    QList<QPointer<widgets::DBEdit>> m_editsCinza;          // greyed by the favored party's lock
    void habilitaPesquisasBanco();
    // The payee, drawer and payer a record starts with, from the title's supplier, favored
    // party and company, as far as the paying bank's tab shows them; the launch-form set-up
    // runs it last.
    void padroesFavorecido();
    QWidget *pnlPagadorItau = nullptr;           // the Itaú slip's drawer and payer

    // The title window's tab "Modalidade Pagamento": what the window needs of the title there.
    struct AbaTitulo
    {
        db::DataSource *fonteTitulo;                       // the title row, for "Valor Carteira"
        std::function<db::DataSet &()> titulo;
        std::function<void()> gravaTitulo;                 // stores the title and puts it back into edit mode
        // The title's net value (0 once settled) less what was paid without a modality record;
        // reopens the payment history too.
        std::function<double()> valorDisponivel;
        std::function<void()> calculaValorLiquido;
        std::function<void(bool)> habilitaFavorecido;      // the title's payee edit and its search
    };
    // Puts the Adiciona / Modifica / Exclui buttons, their pop-up menu and "Valor Carteira" on the
    // tab, and runs the after-open step of the records each time they are opened.
    void ligaAba(QWidget *pagina, widgets::DBGrid *grade, AbaTitulo aba);
    widgets::SpeedButton *btnAdicionaModalidade = nullptr, *btnModificaModalidade = nullptr, *btnExcluiModalidade = nullptr;
    // Set by the title window for a title of an entry note's taxes: its records may be changed or
    // deleted, but none added, however often the records are read again.
    bool adicaoTravada = false;
    widgets::DBEdit *edtValorCarteira = nullptr;
    void btnAdicionaModalidadeClick();
    void btnModificaModalidadeClick();
    void btnExcluiModalidadeClick();
    void Q_Titulo_ModalidadeAfterOpen();

    // The rules of the record read the layout and focus the value edit through this.
    const modalidade::JanelaModalidade *janela();

    // The tab of a bank table row, by its object name.
    QWidget *aba(const char *nome) const;

    // Launch forms (TF_Titulo_Pagar_Detalhe_ModalidadeFormas.cpp): each bank tab's launch-form
    // control, payee panels and sub-tabs, and the presentation of the record's form of launch.
    struct PaginaFormas
    {
        const modalidade::BancoFormas *banco;
        QWidget *aba;
        QWidget *controle;                      // DBComboBox, or DBLookupComboBox for a look-up list
        QTabWidget *paginas;
        QWidget *painelNome;
        QWidget *painelIdentidade;
    };
    QList<PaginaFormas> paginasFormas;
    QString V_ModalidadePagamento;
    std::function<void(char)> ajustaEntradaCodBarTributo;  // 'B' bar code, 'L' typeable line
    // The sub-tab of a kind on a bank tab, for the controls other parts place there.
    QWidget *subAbaForma(int banco, bool cnab240, modalidade::SubAba tipo) const;
    PaginaFormas *paginaFormasAtual();
    void bancoPagadorInformado();
    void formaLancamentoChange(PaginaFormas &pagina);
    void AplicaFormaLancamentoBB();
    void AjustaFormaLancamento();
    void mostraFormasLancamento();                          // the bank tab was shown again
    // The look-up lists of Banrisul, Safra, Sofisa and SICOOB, reopened for the paying bank.
    db::Query *Q_ModalidadePagFor = nullptr;
    db::Query *Q_FinalidadeDocPagto = nullptr;
    db::Query *Q_CompTipoServicoPagto = nullptr;
    db::Query *Q_FinalidadeTedPagto = nullptr;
    void AbreListasBanco();
    void formaListaChange(PaginaFormas &pagina);
    void rgpBanrisulCamaraCompensacaoClick();

private:
    void criaFormasLancamento();
    void ligaFavorecidoFormas();                            // once the payee panels are built
    void dadosBancariosBanrisul();
    void ajustaBlocoDoBanco();                              // the paying bank's part of AjustaFormaLancamento
    void aplicaApresentacao(PaginaFormas &pagina, const modalidade::Apresentacao &a);
    modalidade::TituloDaForma tituloDaForma() const;
    void aplicaFormaEscolhida(PaginaFormas &pagina);
    db::Query *criaLista(const QString &sql);
    QHash<db::Query *, db::DataSource *> m_fontesListas;
    // end of launch forms

public:
    // The utility and tax code entry of each bank's "Contas e Tributos com Código de Barras"
    // sub-tab: the bar-code edit, the four typeable-line blocks, their " Tipo Lay-Out ", the due
    // date and value the code carries, the clear buttons and the reader's lamp.
    struct EntradaTributo
    {
        const modalidade::BancoTributo *banco;
        widgets::DBEdit *codigo;                // CODIGO_BARRA_BOLETO
        widgets::DBEdit *blocos[4];             // LINHA_DIGITAVEL_BLOCO1 .. 4
        widgets::RadioGroup *leiaute;
        widgets::DBDateEdit *vencimento;        // DATA_VENCIMENTO_BOLETO
        widgets::DBEdit *valor;                 // VALOR
    };
    QList<EntradaTributo> entradasTributo;
    // 'B': the bar code is typed, the blocks are read-only; otherwise the other way round.
    void AjustaEntradaCodBarTributo(char modo);
    void codigoTributoExit(const EntradaTributo &entrada);
    void blocoTributoExit(const EntradaTributo &entrada, int bloco);
    bool entregaCodigoTributo(const QString &nomeEdit, const QString &codigo);
    // Santander's panel with the title's note for the electronic payment file, shown for the
    // forms that send it; read-only here, the note is the title's.
    QWidget *pnlObservacao = nullptr;
    widgets::Edit *edtObservacaoPagfor = nullptr;
    void mostraObservacao();

private:
    void criaEntradasTributo();
    void criaObservacao();
    // A "Pagamento de FGTS" mark changed by the user: its rule, then the form presented again.
    void ligaMarcasFgts();
    // Leaving a named payee on Sofisa, Banrisul or Safra takes it for a person until a type is given.
    void ligaPessoaFavorecido();
    // The first Bradesco tab's layout caption (lb_Linha_Barra) and its layout group's click.
    QLabel *lb_Linha_Barra = nullptr;
    void criaLinhaBarra(PainelBoleto &painel);
    // end of utility and tax codes

    void criaLeitor();
    void criaPaineisBoleto();
    void criaPaineisFavorecido();
    db::Query &registros() const;
    AbaTitulo m_aba;
    db::UpdateSQL *m_gravacao = nullptr;        // Upd_Titulo_Modalidade, once the tab is linked
    bool m_abrindoRegistros = false;
    // Set while the records are read again after one was added, changed or deleted: the title's
    // portfolio value is then stored with it, so a title closed unsaved still matches its records.
    bool m_registrosMudaram = false;
    void reabreRegistrosAlterados();
    void fechaGrade();
    bool m_montandoGrade = false;
    void preencheContaDoFornecedor();
    void limpaContaParaPix();
    void mostraPix();
    db::DataSource *m_registros;
    std::function<modalidade::TituloDaModalidade()> m_titulo;
    modalidade::JanelaModalidade m_janela;
};

extern TF_Titulo_Pagar_Detalhe_Modalidade *F_Titulo_Pagar_Detalhe_Modalidade;
