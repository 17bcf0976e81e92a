#pragma once
// The forms of launch of the paying banks: what each bank's launch-form control offers, the code
// and the defaults each choice writes into the modality record, and how the window presents the
// record's code (which sub-tab of the bank tab, which payee panels, which controls are enabled or
// shown). One row per bank and one per form, read by the modality window's shared handlers; the
// window applies the presentation by the controls' object names.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class DataSet;
}

namespace modalidade {

// The sub-tab kinds of a bank tab's page control.
enum class SubAba { Nenhuma = -1, Credito, Boleto, Tributo, Ipva, ContasCodBarras, Pix, Quantidade };

// Which payee panels the code shows: the name panel with the identity panel inside it, the name
// panel without the identity panel, or none.
enum class Favorecido { Ambos, SoNome, Nenhum };

// One item of a fixed launch-form list.
//
// `aoEscolher` and `noAjuste` are lists of steps separated by ';', applied to the record:
//   CAMPO=valor   the field takes the text (CAMPO= clears it)
//   CAMPO?=valor  the field takes the text only while it is empty
//   -CAMPO        the field is cleared; groups: -contribuinte, -inss, -conta (agency, account and
//                 their digits), -favorecido (payee bank, its name and -conta), -codbar (bar code,
//                 typeable-line blocks and slip dates)
//   +step         only while the record is being inserted
//   pix           an empty key and key type take the title supplier's
//   banco33       Santander: a payee bank other than 33 becomes 33 after the information box
//   fgts98        FINALIDADE_DOC := "98" when PAGAMENTO_FGTS is 0
struct FormaLancamento
{
    const char *codigo;
    const char *item;
    SubAba subAba;                 // Nenhuma: the sub-tabs stay as they are
    Favorecido favorecido;
    const char *aoEscolher;        // written when the item is chosen
    const char *noAjuste = "";     // written each time the code is presented, in edit state
};

// A rule on controls of the bank tab by code: the named controls (comma-separated; "grupo:valor"
// names the button of that value in a radio group) are enabled, or shown, exactly when the code is
// (or is not) in `codigos`.
struct RegraControle
{
    enum Tipo { HabilitaSe, DesabilitaSe, MostraSe, OcultaSe };
    Tipo tipo;
    const char *controles;
    const char *codigos;           // comma-separated codes
};

// A step list applied after the item's own, for the codes listed (or all but them).
struct RegraPosterior
{
    const char *codigos;
    bool exceto;
    const char *passos;
};

struct BancoFormas
{
    int banco;
    bool cnab240;                  // Bradesco: the "CNAB 240" tab
    const char *aba;               // the bank tab
    const char *controle;          // the launch-form control
    const char *paginas;           // the sub-tabs' page control
    const char *subAbas[int(SubAba::Quantidade)];
    const char *painelNome;        // nullptr for the look-up-list banks' single panel
    const char *painelIdentidade;
    const char *comuns;            // steps applied before every item's own
    QList<FormaLancamento> formas; // empty for a look-up-list bank: its forms come from the view
    QList<RegraControle> controles;
    QList<RegraPosterior> posteriores;
};

// The banks whose forms of launch come from a fixed list, and those with a look-up list.
const QList<BancoFormas> &bancosFormas();
const BancoFormas *formasDoBanco(int banco, const QString &leiautePagfor);
const FormaLancamento *formaDoCodigo(const BancoFormas &banco, const QString &codigo);
bool bancoDeLista(int banco);      // Banrisul, Safra, Sofisa, SICOOB

// What the title lends the choice: its supplier (for the PIX key) and its observation for the
// electronic payment.
struct TituloDaForma
{
    QVariant codigoFornecedor;
    QString observacaoPagfor;
};

// The messages a choice leaves for the window to show; the choice stands.
struct Avisos
{
    QString informacao, tituloInformacao;
    QString aviso;
};

// The choice of item `item` of the bank's list (-1: none, nothing written): the bank's common
// steps, the code and the item's steps, then the bank's trailing rules.
Avisos escolheForma(const BancoFormas &banco, int item, db::DataSet &registro, const TituloDaForma &titulo);

// Applies one step list; exposed for the look-up-list banks' defaults.
void aplicaPassos(const char *passos, db::DataSet &registro, const TituloDaForma &titulo, Avisos *avisos = nullptr);

// How the window presents the record's code on its bank tab.
struct Apresentacao
{
    bool listado = false;                  // the bank's block knows the code
    QStringList abasVisiveis;              // sub-tabs shown (the rest of the page control hidden)
    QString abaAtiva;
    QString tituloAba;                     // "" keeps the sub-tab's caption
    Favorecido favorecido = Favorecido::Ambos;
    bool remontaGrade = false;             // the slip's field grid is rebuilt
    char modoEntrada = 0;                  // 'B' or 'L' for the utilities sub-tab's code entry
    QStringList habilitados, desabilitados, visiveis, ocultos;
    bool observacao = false;               // Santander: the electronic-payment observation panel
    bool paginas = true;                   // the sub-tabs' page control is shown
    QStringList editaveis, somenteLeitura; // data-aware controls made editable or read-only
    bool saidaBancoConta = false;          // the payee bank's exit rule runs for a bank above 0
};

// The presentation of the record's code; in edit state it also writes the code's set-up steps.
// `leiauteTributos` is the item index of the utilities sub-tab's "Tipo Lay-Out" radio.
Apresentacao ajustaForma(const BancoFormas &banco, db::DataSet &registro, int leiauteTributos = 0);

// The banks whose forms come from the view: the code lists the window acts on.
struct BancoLista
{
    int banco;
    const char *contas;            // account forms (set-up)
    const char *boletos;           // bank-slip forms
    const char *contasTributos;    // utilities with bar code; nullptr none
    const char *tributos;          // tax forms; nullptr none
    const char *pix;               // PIX forms with a sub-tab of their own; nullptr none
    const char *compensacaoFixa;   // account forms whose clearing house is fixed and its radio disabled
    const char *radioCompensacao;
    const char *contasPadrao;      // account forms of the new-record defaults
    const char *compensacaoPadrao; // of those, the forms whose defaults fix the clearing house
    const char *anterioresConta;   // a previous code outside this list clears the bar-code type
    bool padraoSempre;             // the transfer defaults overwrite what the fields hold
    bool compensacaoSoAlterando;   // the set-up writes a fixed clearing house only into a stored
                                   // record, and clears it for the other account forms
};
const BancoLista *bancoLista(int banco);

// The set-up of a look-up-list bank for the record's code (every time; in edit state it writes
// the clearing house of the forms that fix it).
Apresentacao ajustaFormaLista(const BancoFormas &banco, db::DataSet &registro, int leiauteTributos);

// What the new-record defaults leave for the window to do.
struct PadraoLista
{
    bool fechaGrade = false;       // close the slip's field grid and empty its code edit
    bool limpaRotulos = false;     // empty the payee-bank and bar-code type labels
    bool cliqueTipoChave = false;  // run the PIX key type's click rule
    bool habilitaCompensacao = false;
    bool desabilitaCompensacao = false;
};
// The new-record defaults of a look-up-list bank (nothing in edit state); `anterior` is the code
// the last defaults applied, replaced by the record's.
PadraoLista padraoFormaLista(const BancoFormas &banco, db::DataSet &registro, QString &anterior,
                             const TituloDaForma &titulo);

// Banrisul's clearing house chosen: "009" (PIX) only for the PIX form.
struct CompensacaoBanrisul
{
    bool pixHabilitado = false;
    QString recusa;                // the information box's text when refused
};
CompensacaoBanrisul compensacaoBanrisul(db::DataSet &registro, int item);

// The payee bank a record starts from: the stored record's, else the title supplier's, else the
// bank of the supplier entity's first active account; null when none.
QVariant bancoFornecedorPadrao(const QVariant &titulo, const QVariant &idModalidade);

// The paying bank's name and payment-file layout; both empty when the bank is not registered for
// electronic payments.
struct BancoPagador
{
    QString nome, leiautePagfor;
};
BancoPagador bancoPagador(const QVariant &codigo);

bool codigoNaLista(const QString &codigo, const char *lista);

// A radio group of a bank's sub-tab with its vocabulary (value, caption).
struct GrupoRadio
{
    const char *aba;               // the bank tab
    SubAba subAba;
    const char *painel;            // the panel around the group; nullptr for none
    const char *nome;
    const char *campo;
    const char *titulo;
    QList<QPair<const char *, const char *>> itens;
};
const QList<GrupoRadio> &gruposRadio();

// The service types of Bradesco's CNAB 240 credit, also Sofisa's PIX service types.
extern const QList<QPair<const char *, const char *>> kServicoBradesco;

} // namespace modalidade
