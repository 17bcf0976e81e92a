#pragma once
// Taxpayer-registry consult window ("Consulta Cadastro"). The order save calls ConsultaCNPJ
// without showing the window; ConsultaNovoCNPJ runs the window's own consult, with the state
// chosen by the user and a check of the registration's postal code.
//
// While a consult runs the progress label shows each step and the screen repaints between the
// steps; user input waits until the consult ends.

#include "integration/ConsultaCadastro.h"

#include "platform/ui/Form.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TF_CEP;

class TF_SEFAZ : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_SEFAZ(QWidget *owner = nullptr);
    ~TF_SEFAZ() override;

    // 0 active, 1 not active, -1 no usable answer. CodigoEmpresa is accepted and not used: the
    // parameters are always those of the session's current company.
    int ConsultaCNPJ(qint64 CodigoEmpresa, const QString &CNPJ, const QString &UF);
    // The window's own consult; adds 3 (postal code not found) and 9 (postal-code service failure).
    int ConsultaNovoCNPJ(qint64 CodigoEmpresa, const QString &CNPJ);
    void Inicializa(qint64 CodigoEmpresa);
    QString NomeDocumento() const;

    static bool FindString(const QString &sSubString, const QString &sString) { return sefaz::FindString(sSubString, sString); }
    static QString GetValueTag(const QString &sTag, const QString &sXML) { return sefaz::GetValueTag(sTag, sXML); }

    void B_ProsseguirClick();
    void B_ConfirmarClick();

    TXMLCadastro XMLCadastro;
    int _Resultado = -1;
    TF_CEP *_F_CEP = nullptr;

    QComboBox *cmbUF = nullptr;
    QLineEdit *edDocumento = nullptr;
    QLabel *LTipoDocumento = nullptr;
    QLabel *LProgresso = nullptr;
    QPushButton *B_Prosseguir = nullptr;
    QFrame *pnlCadastro = nullptr;
    QLabel *L_nome = nullptr;
    QRadioButton *R_endereco1 = nullptr;
    QRadioButton *R_endereco2 = nullptr;
    QLabel *L_cep = nullptr;
    QPushButton *B_Confirmar = nullptr;

private:
    void progresso(const QString &texto);
    void mostraCadastro();
    void FormShow();

    qint64 _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    QString _Documento;
    int v_Height = 0;
};
