#pragma once
// The two bank tabs of the modality window whose forms of launch are a free list of their own:
// Bradesco in its own payment-file layout (TabBradesco) and HSBC (TabHSBC). Each form shows one
// sub-tab; choosing it writes the code and its defaults, and a shown record (or a change of bank
// page) gets the same presentation from its stored code. The forms are rows of a table; the
// rules the forms write into the record need no window and are tested on their own.

#include "payables/modalities/CodigoPagamentoInss.h"

#include <QObject>
#include <QString>
#include <functional>
#include <span>

class QTabWidget;
class QWidget;

namespace db {
class DataSet;
class DataSource;
}

namespace widgets {
class DBComboBox;
class DBEdit;
class DBRadioGroup;
class SpeedButton;
}

namespace modalidade {

// One form of launch of the two tabs, in the order of its list.
struct FormaAba
{
    const char *codigo;
    const char *item;
    const char *subAba;                 // object name of the sub-tab it shows
    const char *legenda;                // caption of that sub-tab; nullptr keeps it
    int valorSomenteLeitura;            // VALOR: 0 editable, 1 read-only (-1: no form, left as it is)
    const char *legendaAoMostrar = nullptr; // caption when a stored form is shown, where it differs
};

std::span<const FormaAba> formasBradesco();
std::span<const FormaAba> formasHsbc();        // the last item is a single blank: no form
const FormaAba *formaBradesco(const QString &codigo);
const FormaAba *formaHsbc(const QString &codigo);

// What choosing a form writes into the record (in edit state). Bradesco: the code, and in a new
// record its defaults. HSBC: the code and the form's values; the payee bank becomes 399 when it
// is empty for the forms that default to it (true is returned: the bank edit's exit is due), is
// cleared when it is 399 for "31", and the INSS payment code is cleared for every form but "34".
void escolheFormaBradesco(db::DataSet &registro, const FormaAba &forma);
bool escolheFormaHsbc(db::DataSet &registro, const FormaAba &forma);
// A shown record of a new Bradesco form takes the form's defaults where its fields are empty.
void completaFormaBradesco(db::DataSet &registro);

// Field rules of the two tabs, in edit state; each returns true when it changed the record.
bool finalidadeDocPadrao(db::DataSet &registro, const QString &valor);      // empty FINALIDADE_DOC
bool tipoContaDocPadrao(db::DataSet &registro);                             // empty, "1" or "2" -> "01"
bool tipoDocTedPadrao(db::DataSet &registro);                               // not "C" or "D" -> "C"
bool tipoDocumentoPadrao(db::DataSet &registro);                            // empty -> "01"
bool pessoaDoFavorecidoPadrao(db::DataSet &registro);                       // named payee without a type -> "F"

// The controls of the two tabs, built into the window's bank pages. The payee-bank edits' own
// look-up is the window's (saidaBancoFornecedor); the value edit is the window's.
class AbasBradescoHsbc : public QObject
{
public:
    AbasBradescoHsbc(QWidget *abaBradesco, QWidget *abaHsbc, db::DataSource *registros, widgets::DBEdit *valor);

    // Moves what the bank page held before (its slip entry) onto the tab's slip sub-tab.
    void levaBoletoParaSubAba(bool hsbc);
    // The slip's bank edit of the tab (edBanco, DBEdit13), nullptr while the tab has none.
    widgets::DBEdit *bancoBoleto(bool hsbc) const;

    // Presents the stored form of the shown tab; called when a record is shown, when the paying
    // bank is left and when the bank page changes. Gives the value edit back when neither tab
    // is shown.
    void AjustaFormaLancamento();

    void formaBradescoChange();
    void formaHsbcChange();
    void tipoDocTedClick();
    void tipoDocTedExit();
    void finalidadeDocExit();
    void horaSaldoDocExit();
    void tipoContaDdaExit();
    void favorecidoExit();                       // edtFavorecidoBradesco and edtFavorecidoHsbc
    void finalidadeHsbcExit();                   // edtCnpjCpfHsbc and rgTipoContaHsbc
    void bancoDdaExit();
    void codigoInssHsbcExit();
    void pesquisaInssHsbcClick();

    // The payee bank's look-up when a credit sub-tab's bank edit is left or a form runs its exit.
    std::function<void(widgets::DBEdit *)> saidaBancoFornecedor;
    // The look-up of the INSS payment codes behind btnPesquisaInssHsbc.
    PesquisaCodigo pesquisaCodigo;

    // named by role here; their object names are those of the window's design (DBComboBox1, PageControl2, ...)
    widgets::DBComboBox *cmbFormaBradesco, *cmbFormaHsbc;
    QTabWidget *pgcBradesco, *pgcHsbc;
    widgets::DBEdit *edtFavorecidoBradesco, *edtFavorecidoHsbc, *edtCnpjCpfHsbc;
    widgets::DBEdit *edtBancoCredito, *edtBancoDoc, *edtBancoDda, *edtBancoHsbc;
    widgets::SpeedButton *btnPesquisaBancoCredito, *btnPesquisaBancoDoc, *btnPesquisaBancoDda, *btnPesquisaBancoHsbc;
    widgets::DBEdit *edtAgenciaHsbc, *edtDigitoAgenciaHsbc, *edtContaHsbc, *edtDigitoContaHsbc, *edtCodigoInssHsbc, *edtDescricaoInssHsbc;
    widgets::DBEdit *edtHoraSaldoCredito, *edtHoraSaldoDoc, *edtInstrucao;
    widgets::DBRadioGroup *rgTipoDocTed, *rgFinalidadeDoc, *rgFinalidadeDocMesmaTitularidade, *rgTipoDocumentoCredito;
    widgets::DBRadioGroup *rgTipoContaDoc, *rgTipoContaDda, *rgTipoDocumentoDda;
    widgets::DBRadioGroup *rgTipoContaHsbc, *rgTipoServicoHsbc;
    widgets::SpeedButton *btnPesquisaInssHsbc;
    QWidget *lblHoraSaldoDoc, *lblHoraSaldoCredito, *lblTipoDocumentoCredito, *pnlInssHsbc, *pnlOutroBancoDda;

private:
    db::DataSet *registro() const;
    QString codigo() const;
    bool bancoFornecedorDiferenteDe(int banco) const;
    void apresentaBradesco(const FormaAba &forma);
    void apresentaHsbc(const FormaAba &forma, bool mostrando);
    void somenteAba(QTabWidget *abas, const char *nome, const char *legenda);
    void valorSomenteLeitura(int estado);
    void sairBanco(widgets::DBEdit *edit);
    void constroiBradesco(QWidget *aba);
    void constroiHsbc(QWidget *aba);

    db::DataSource *m_registros;
    widgets::DBEdit *m_valor;
    QWidget *m_abaBradesco, *m_abaHsbc;
    bool m_valorTravado = false;            // the value edit is read-only because of a form here
};

} // namespace modalidade
