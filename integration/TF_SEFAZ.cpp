/*
 * Looks up a company in the taxpayer registry, keeps the answer in XMLCadastro and, in the
 * interactive path, compares its address with that of the postal-code service. ConsultaNovoCNPJ
 * stores the document, shows the window modally and returns _Resultado, which B_ProsseguirClick
 * sets. That handler calls ConsultaCNPJ, then the hidden TF_CEP, and either opens the panel with
 * the two addresses or asks about another try. B_ConfirmarClick writes the chosen address into
 * XMLCadastro before the window closes.
 */
#include "integration/TF_SEFAZ.h"

#include "integration/TF_CEP.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TF_SEFAZ::TF_SEFAZ(QWidget *owner)
    : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_SEFAZ"));
    setWindowTitle(QStringLiteral("Consulta Cadastro"));
    auto *layout = new QVBoxLayout(this);

    auto *linha = new QHBoxLayout;
    cmbUF = new QComboBox(this);
    cmbUF->setEditable(false);
    cmbUF->addItems({"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA", "PB",
                     "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"});
    LTipoDocumento = new QLabel(this);
    edDocumento = new QLineEdit(this);
    edDocumento->setReadOnly(true);
    B_Prosseguir = new QPushButton(QStringLiteral("&Prosseguir"), this);
    linha->addWidget(new QLabel(QStringLiteral("UF"), this));
    linha->addWidget(cmbUF);
    linha->addWidget(LTipoDocumento);
    linha->addWidget(edDocumento, 1);
    linha->addWidget(B_Prosseguir);
    layout->addLayout(linha);
    LProgresso = new QLabel(this);
    layout->addWidget(LProgresso);

    pnlCadastro = new QFrame(this);
    auto *painel = new QVBoxLayout(pnlCadastro);
    L_nome = new QLabel(pnlCadastro);
    R_endereco1 = new QRadioButton(pnlCadastro);
    R_endereco1->setChecked(true);
    R_endereco2 = new QRadioButton(pnlCadastro);
    L_cep = new QLabel(pnlCadastro);
    B_Confirmar = new QPushButton(QStringLiteral("C&onfirmar"), pnlCadastro);
    for (QWidget *w : std::initializer_list<QWidget *>{L_nome, R_endereco1, R_endereco2, L_cep, B_Confirmar})
        painel->addWidget(w);
    layout->addWidget(pnlCadastro);

    connect(B_Prosseguir, &QPushButton::clicked, this, [this] { ui::guarded([this] { B_ProsseguirClick(); }); });
    connect(B_Confirmar, &QPushButton::clicked, this, [this] { ui::guarded([this] { B_ConfirmarClick(); }); });

    // The height is measured while the registration panel still takes part in the layout, so
    // v_Height is that of the full window. FormShow subtracts from it and B_ProsseguirClick
    // restores it.
    onCreate = [this] {
        adjustSize();
        v_Height = height();
        _F_CEP = new TF_CEP(this);
        _F_CEP->setWindowFlag(Qt::Window);
        _F_CEP->hide();
    };
    onShow = [this] { FormShow(); };
    // Comes last, since the hook measures widgets that must already exist.
    runCreate();
}

TF_SEFAZ::~TF_SEFAZ() = default;

QString TF_SEFAZ::NomeDocumento() const
{
    switch (_TipoDocumento) {
    case TTipoDocumentoConsulta::tdCNPJ: return QStringLiteral("CNPJ");
    case TTipoDocumentoConsulta::tdIE: return QStringLiteral("IE");
    case TTipoDocumentoConsulta::tdCPF: return QStringLiteral("CPF");
    }
    return {};
}

// Clears the previous registration and puts the result back to -1, so a consult that fails cannot
// show data of the one before.
void TF_SEFAZ::Inicializa(qint64 CodigoEmpresa)
{
    Q_UNUSED(CodigoEmpresa);
    XMLCadastro = TXMLCadastro{};
    _Resultado = -1;
}

void TF_SEFAZ::progresso(const QString &texto)
{
    LProgresso->setText(texto);
    // repaint between the steps; clicks and keys wait for the end of the consult
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_SEFAZ::FormShow()
{
    LTipoDocumento->setText(NomeDocumento());
    edDocumento->setText(_Documento);
    // isHidden tests the panel's own flag, which holds even while the window is not yet on screen.
    // With a full height of 300 and a panel hint of 120 the window shrinks to 180; qMax keeps the
    // height at 1 or more.
    if (!pnlCadastro->isHidden()) {
        pnlCadastro->hide();
        resize(width(), qMax(1, v_Height - pnlCadastro->sizeHint().height()));
    }
}

void TF_SEFAZ::mostraCadastro()
{
    L_nome->setText(XMLCadastro.Nome);
    R_endereco1->setText(XMLCadastro.Endereco + QLatin1Char(' ') + XMLCadastro.Numero + QLatin1Char(' ') + XMLCadastro.Bairro
                         + QLatin1Char(' ') + XMLCadastro.Cidade + QLatin1Char('-') + XMLCadastro.UF);
    L_cep->setText(XMLCadastro.CEP);
}

// Works with the window hidden or shown. Returns its result without storing it: _Resultado stays
// at the -1 set by Inicializa until B_ProsseguirClick assigns it. On failure MotivoRetorno carries
// the error text.
int TF_SEFAZ::ConsultaCNPJ(qint64 CodigoEmpresa, const QString &CNPJ, const QString &UF)
{
    progresso(QStringLiteral("Incializando variáveis de ambiente"));
    Inicializa(CodigoEmpresa);
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    ConsultaCadastro consulta([this](const QString &texto) { progresso(texto); });
    int resultado = -1;
    try {
        resultado = consulta.consultaCNPJ(CNPJ, UF, XMLCadastro);
    } catch (const std::exception &e) {
        // a database failure while the registrations are walked: no usable answer
        XMLCadastro.MotivoRetorno = QString::fromUtf8(e.what());
        resultado = -1;
    }
    // Negative results leave the labels untouched, as there is no registration to show.
    if (resultado >= 0)
        mostraCadastro();
    return resultado;
}

int TF_SEFAZ::ConsultaNovoCNPJ(qint64 CodigoEmpresa, const QString &CNPJ)
{
    // These fields must be set before showModal: FormShow puts the document on screen, and
    // B_ProsseguirClick passes it on to the consult.
    _CodigoEmpresa = CodigoEmpresa;
    _Documento = CNPJ;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    showModal();
    return _Resultado;
}

void TF_SEFAZ::B_ProsseguirClick()
{
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF->currentText());
    if (_Resultado == 0 || _Resultado == 1) {
        progresso(QStringLiteral("Validando CEP..."));
        // A registration without a postal code skips the check and keeps the registry's 0 or 1.
        if (!XMLCadastro.CEP.isEmpty()) {
            switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
            case -1:
                progresso(QStringLiteral("CEP não encontrado!"));
                R_endereco2->setEnabled(false);
                R_endereco2->setText(QStringLiteral("CEP não encontrado!"));
                // This replaces the registry's answer: an inactive company, 1, whose code is
                // unknown comes back as 3. The panel still opens, but the second address cannot be
                // picked.
                _Resultado = 3;
                break;
            case 0: {
                progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
                const TDadosCEP &d = _F_CEP->Dados;
                R_endereco2->setEnabled(true);
                R_endereco2->setText(d.Endereco + QLatin1Char(' ') + d.Bairro + QLatin1Char(' ') + d.Municipio
                                     + QLatin1Char('-') + d.UF);
                // a known postal code keeps the registry's own answer (active or not)
                break;
            }
            default:
                progresso(QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                                         "Internet e tente consultar novamente."));
                // A 9 is not among the results accepted below, so even a good registry answer
                // leads to the question about a new consult.
                _Resultado = 9;
                break;
            }
        }
    }
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        resize(width(), v_Height);
        pnlCadastro->show();
        B_Confirmar->setEnabled(true);
        return;
    }
    // Reached with -1 or 9. A yes leaves the handler by exception, which skips the close below and
    // keeps the window open for another state; a no closes it as cancelled, and _Resultado keeps
    // the failure code for the caller.
    if (ui::dialogs().askYesNo(QStringLiteral("Deseja efetuar nova consulta?"))) {
        cmbUF->setFocus();
        throw db::SilentAbort();
    }
    setModalResult(ui::mrCancel);
    closeForm();
}

void TF_SEFAZ::B_ConfirmarClick()
{
    // With the first address chosen, XMLCadastro stays as the registry gave it. The second one
    // overwrites street, district, city and state; the house number is cleared because it belonged
    // to the registry's street, and the postal code is kept.
    if (R_endereco2->isChecked()) {
        const TDadosCEP &d = _F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
        XMLCadastro.Numero.clear();
    }
    setModalResult(ui::mrOk);
    closeForm();
}
