#pragma once
// Postal-code look-up window ("Pesquisa CEP"): validates one postal code through the postal-code
// web service and records the city and postal code it learns in the ERP's tables, or searches
// the postal codes of an address for the user to choose from.
//
// The registry-consult window creates one, hidden, and calls Consulta; Pesquisa shows it.

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <QString>

class QLineEdit;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QToolButton;

struct TDadosCEP
{
    qint64 IDCidade = 0;            // the ERP's city key
    QString CodigoMunicipio;
    QString CEP;                    // "99999-999"
    QString Endereco;
    QString UF;
    QString Municipio;
    QString Bairro;
};

class TF_CEP : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_CEP(QWidget *owner = nullptr);

    // 0 found, -1 unknown to the service, 9 any failure (service, network or database).
    int Consulta(const QString &pCEP);
    // Shows the window; after "&OK" the chosen row is consulted, after cancel -2.
    int Pesquisa();
    void Inicializa();
    void SincronizaTabelas();
    void B_LocalizaClick();

    TDadosCEP Dados;

    QLineEdit *edtEnd = nullptr;
    QLineEdit *edtBairro = nullptr;
    QLineEdit *edtMunic = nullptr;
    QLineEdit *edtUf = nullptr;
    QSpinBox *spnLimite = nullptr;
    QToolButton *B_Localiza = nullptr;
    QToolButton *B_OK = nullptr;
    QToolButton *B_Cancela = nullptr;
    QTableView *grdEnderecos = nullptr;
    QStandardItemModel *CDS = nullptr;        // Cep, Endereco, Bairro, Municipio, Uf
    db::Query Q_Cidade;
    db::Query Q_CEP;

private:
    void confirma();
};
