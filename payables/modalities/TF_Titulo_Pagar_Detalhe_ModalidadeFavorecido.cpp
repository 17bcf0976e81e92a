// The payee's account and identity on the modality window's bank tabs: the account's bank with
// its search and F3, and the locks of a payee that is the title's favored party.
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "frame/SharedRoutines.h"
#include "payables/modalities/AbasBradescoHsbc.h"
#include "payables/modalities/AtualizaFornecedor.h"
#include "platform/db/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/FieldRow.h"
#include "platform/widgets/LookupRow.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>

#include <span>

namespace {

using Vazio = TF_Titulo_Pagar_Detalhe_Modalidade::PainelFavorecido::Vazio;
using Ausente = TF_Titulo_Pagar_Detalhe_Modalidade::PainelFavorecido::Ausente;

// Where each bank keeps its payee: the tab, the bank edit with its search and its "Cadastrar
// Bancos" button, the name and identity panels (the same panel where the bank has one), and what
// an empty or unknown bank does.
struct LugarFavorecido
{
    int banco;
    bool cnab240;
    const char *aba, *bancoConta, *pesquisa, *cadastro, *nome, *dados;
    Vazio vazio;
    Ausente ausente;
};

const LugarFavorecido kFavorecidos[] = {
    {1, false, "TabBrasil", "dbeCodBancoForn", "psqBancoBB1", "cadBanco", "pnlFavorecidoBB", "pnlDadosFavorecidoBB", Vazio::Mantem,
     Ausente::NomeVazio},
    {33, false, "TabSantander", "dbeCodBancoFornSantander", "psqBancoSantander1", "SpeedButton14", "pnlFavorecidoSantander",
     "pnlDadosFavorecidoSantander", Vazio::Limpa, Ausente::NomeVazio},
    {41, false, "tabBanrisul", "edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor", "SpeedButton31", "PnlBanrisulFavorecido",
     nullptr, Vazio::Mantem, Ausente::Recusa},
    {237, true, "TabBradescoCNAB240", "dbeCodBancoFornBradesco", "psqBancoBradesco", "SpeedButton15", "pnlFavorecidoBradesco",
     "pnlDadosFavorecidoBradesco", Vazio::Limpa, Ausente::Avisa},
    {341, false, "TabItau", "dbeCodBancoFornItau", "psqBancoItau1", "SpeedButton17", "pnlFavorecidoItau", "pnlDadosFavorecidoItau",
     Vazio::Limpa, Ausente::NomeVazio},
    {356, false, "TabReal", "dbeCodBancoFornReal", "psqBancoReal1", "SpeedButton19", "pnlFavorecidoReal", "pnlDadosFavorecidoReal",
     Vazio::Limpa, Ausente::NomeVazio},
    {409, false, "TabUnibanco", "dbeCodBancoFornUnb", "psqBancoUnb1", "SpeedButton21", "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb",
     Vazio::Limpa, Ausente::NomeVazio},
    {422, false, "tabSafra", "edtSafraBancoFornecedor", "btnSafraBancoFornecedor", "btnCadastraBancoSafra", "PnlSafraFavorecido",
     nullptr, Vazio::Mantem, Ausente::Recusa},
    {637, false, "tabSofisa", "edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor", "SpeedButton35", "pnlSofisaFavorecido",
     nullptr, Vazio::Mantem, Ausente::Recusa},
    {745, false, "TabCitibank", "dbeCodBancoFornCtb", "psqBancoCtb1", "SpeedButton25", "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb",
     Vazio::Limpa, Ausente::NomeVazio},
    {756, false, "TbSSicoob", "DBEdit156", "SpeedButton29", "SpeedButton36", "PnlFavorecidoSicoob", "PnlFavorecidoCPF_CNPJSicoob",
     Vazio::Mantem, Ausente::Recusa},
};

// The account edits (agency, its digit, account, its digit) of the tabs whose rules name them:
// Banrisul's PIX key-type rule, Banco do Brasil's and Bradesco's launch forms. The other tabs'
// go by field and tab.
const struct
{
    const char *aba;
    const char *nomes[4];
} kEditsConta[] = {
    {"tabBanrisul", {"edtBanrisulAgenciaFornecedor", "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                     "edtBanrisulDigitoContaCorrenteFornecedor"}},
    {"TabBrasil", {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"}},
    {"TabBradescoCNAB240", {"dbAgFornBradesco", "dbDigAgFornBradesco", "dbCcFornBradesco", "dbDigCcFornBradesco"}},
};
const char *const kCamposConta[] = {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                                    "DIGITO_CONTA_FORNECEDOR"};

QByteArray nomeEditConta(const char *aba, const char *campo, const QString &sufixo)
{
    for (const auto &conta : kEditsConta)
        if (qstrcmp(conta.aba, aba) == 0)
            for (int parte = 0; parte < 4; ++parte)
                if (qstrcmp(kCamposConta[parte], campo) == 0)
                    return conta.nomes[parte];
    return QStringLiteral("edt%1%2").arg(QString::fromLatin1(campo), sufixo).toLatin1();
}

// The old Bradesco layout and HSBC keep the payee's account on their credit sub-tabs, built with
// those tabs (AbasBradescoHsbc): their bank edits get the searches, the "Cadastrar Bancos" buttons
// and the exits here. A failed name look-up leaves the name as it was on these two tabs. The DOC
// sub-tab's bank names its bank by the rule of the credit sub-tab's, so the name never stays that
// of a bank no longer there.
struct ContaSubAba
{
    int banco;
    widgets::DBEdit *modalidade::AbasBradescoHsbc::*bancoConta;
    widgets::SpeedButton *modalidade::AbasBradescoHsbc::*pesquisa;
    const char *cadastro;
    Vazio vazio;
};

using Abas = modalidade::AbasBradescoHsbc;
const ContaSubAba kContasSubAba[] = {
    {237, &Abas::edtBancoCredito, &Abas::btnPesquisaBancoCredito, "SpeedButton5", Vazio::NomeVazio},
    {237, &Abas::edtBancoDoc, &Abas::btnPesquisaBancoDoc, nullptr, Vazio::NomeVazio},
    {237, &Abas::edtBancoDda, &Abas::btnPesquisaBancoDda, nullptr, Vazio::NomeVazio},   // its tab's exit then shows or hides Panel14
    {399, &Abas::edtBancoHsbc, &Abas::btnPesquisaBancoHsbc, "SpeedButton11", Vazio::Mantem},
};

// The payee fields a favored party fixes.
const char *const kCamposFavorecido[] = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                         "DIGITO_CONTA_FORNECEDOR", "RAZAO_SOCIAL_FAVORECIDO", "CONTA_CORRENTE_FORNECEDOR",
                                         "CNPJ_CPF_FAVORECIDO"};

QGroupBox *painel(QWidget *aba, const char *nome, const QString &titulo)
{
    auto *caixa = new QGroupBox(titulo, aba);
    caixa->setObjectName(QString::fromLatin1(nome));
    if (!aba->layout())
        new QVBoxLayout(aba);
    if (auto *formulario = qobject_cast<QFormLayout *>(aba->layout()))
        formulario->addRow(caixa);
    else
        aba->layout()->addWidget(caixa);
    new QFormLayout(caixa);
    return caixa;
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::criaPaineisFavorecido()
{
    for (const LugarFavorecido &lugar : kFavorecidos) {
        QWidget *pagina = aba(lugar.aba);
        if (!pagina)
            continue;
        const QString sufixo = QString::fromLatin1(lugar.aba);
        QGroupBox *nome = painel(pagina, lugar.nome, QStringLiteral("Favorecido"));
        QGroupBox *dados = lugar.dados ? painel(pagina, lugar.dados, QStringLiteral("Dados do Favorecido")) : nome;
        auto *formNome = static_cast<QFormLayout *>(nome->layout());
        auto *formDados = static_cast<QFormLayout *>(dados->layout());

        const widgets::LookupRow linha =
            widgets::addLookupRow(formNome, QStringLiteral("Banco"), m_registros, QStringLiteral("CODIGO_BANCO_FORNECEDOR"),
                                  lugar.bancoConta, lugar.pesquisa, QStringLiteral("BANCO_CREDITO"),
                                  QStringLiteral("edtBancoCredito%1").arg(sufixo).toLatin1().constData());
        auto *banco = linha.edit;
        banco->setMaximumWidth(80);
        auto *pesquisa = linha.button;
        pesquisa->setToolTip(QStringLiteral("Pesquisa Banco"));
        pesquisa->setFocusPolicy(Qt::NoFocus);
        botaoCadastrarBancos(linha, lugar.cadastro);
        const QPair<const char *, const char *> conta[] = {{"Agência", "CODIGO_AGENCIA_FORNECEDOR"},
                                                           {"Dígito Agência", "DIGITO_AGENCIA_FORNECEDOR"},
                                                           {"Conta Corrente", "CONTA_CORRENTE_FORNECEDOR"},
                                                           {"Dígito Conta", "DIGITO_CONTA_FORNECEDOR"},
                                                           {"Favorecido", "RAZAO_SOCIAL_FAVORECIDO"}};
        for (const auto &[rotulo, campo] : conta)
            widgets::addFieldRow<widgets::DBEdit>(formNome, QString::fromUtf8(rotulo), m_registros, QString::fromLatin1(campo),
                                                  nomeEditConta(lugar.aba, campo, sufixo).constData());
        auto *tipo = new widgets::DBRadioGroup(QStringLiteral(" Tipo Pessoa "), dados);
        // Banco do Brasil and Real name their person-type groups after the bank.
        tipo->setObjectName(lugar.banco == 1     ? QStringLiteral("rgTipoPessoaBB")
                            : lugar.banco == 356 ? QStringLiteral("rgTipoPessoaReal")
                                                 : QStringLiteral("rgTipoPessoa") + sufixo);
        tipo->setItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
        tipo->values = {QStringLiteral("F"), QStringLiteral("J")};
        tipo->setDataSource(m_registros);
        tipo->setDataField(QStringLiteral("TIPO_PESSOA_FAVORECIDO"));
        formDados->addRow(tipo);
        widgets::addFieldRow<widgets::DBEdit>(formDados, QStringLiteral("CNPJ/CPF"), m_registros, QStringLiteral("CNPJ_CPF_FAVORECIDO"),
                                              QStringLiteral("edtCnpjCpf%1").arg(sufixo).toLatin1().constData());
        paineisFavorecido << PainelFavorecido{lugar.banco, lugar.cnab240, nome, dados, banco, pesquisa, lugar.vazio, lugar.ausente,
                                              false};
        if (lugar.banco == 341) {
            // The drawer and payer of an Itaú slip payment; the slip forms show it.
            pnlPagadorItau = painel(pagina, "pnlPagadorItau", QStringLiteral("Sacador / Pagador"));
            auto *form = static_cast<QFormLayout *>(pnlPagadorItau->layout());
            const QPair<const char *, const char *> partes[] = {{"Sacador", "RAZAO_SOCIAL_SACADOR"},
                                                                {"CNPJ/CPF Sacador", "CNPJ_CPF_SACADOR"},
                                                                {"Pagador", "RAZAO_SOCIAL_PAGADOR"},
                                                                {"CNPJ/CPF Pagador", "CNPJ_CPF_PAGADOR"}};
            for (const auto &[rotulo, campo] : partes)
                widgets::addFieldRow<widgets::DBEdit>(form, QString::fromUtf8(rotulo), m_registros, QString::fromLatin1(campo),
                                                      QStringLiteral("edt%1Itau").arg(QString::fromLatin1(campo)).toLatin1().constData());
            pnlPagadorItau->hide();
        }
    }
    // The sub-tab edits keep the exits of their tabs, which come back here for the bank's name.
    for (const ContaSubAba &conta : abasBradescoHsbc ? std::span(kContasSubAba) : std::span<const ContaSubAba>()) {
        widgets::DBEdit *banco = abasBradescoHsbc->*conta.bancoConta;
        widgets::SpeedButton *pesquisa = abasBradescoHsbc->*conta.pesquisa;
        QWidget *linha = banco->parentWidget();
        pesquisa->setToolTip(QStringLiteral("Pesquisa Banco"));
        pesquisa->setFocusPolicy(Qt::NoFocus);
        if (conta.cadastro)
            botaoCadastrarBancos(widgets::LookupRow{banco, pesquisa, nullptr, linha, qobject_cast<QHBoxLayout *>(linha->layout())},
                                 conta.cadastro);
        QWidget *pagina = linha->parentWidget();
        paineisFavorecido << PainelFavorecido{conta.banco, false, pagina, pagina, banco, pesquisa, conta.vazio, Ausente::NomeVazio, true};
    }
    if (abasBradescoHsbc)
        abasBradescoHsbc->saidaBancoFornecedor = [this](widgets::DBEdit *edit) {
            for (PainelFavorecido &painel : paineisFavorecido)
                if (painel.bancoConta == edit)
                    bancoContaExit(painel);
        };
    // The list is complete: its elements stay where they are from here on.
    for (PainelFavorecido &painel : paineisFavorecido) {
        PainelFavorecido *p = &painel;
        if (!painel.bancoConta->onExit)
            painel.bancoConta->onExit = [this, p](QObject *) { runAction([&] { bancoContaExit(*p); }); };
        painel.pesquisaBanco->onClick = [this, p](QObject *) { runAction([&] { pesquisaBancoContaClick(*p); }); };
        painel.bancoConta->onKeyDown = [p](QObject *, int &tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && p->pesquisaBanco->isEnabled()) {
                tecla = 0;
                p->pesquisaBanco->click();
            }
        };
    }
}

// The account's bank left: its name goes into BANCO_CREDITO, as each bank's layout treats an
// empty or unregistered bank.
void TF_Titulo_Pagar_Detalhe_Modalidade::bancoContaExit(PainelFavorecido &painel)
{
    if (!MainTable || !MainTable->isEditing())
        return;
    const db::Field *banco = MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    db::Field *nome = MainTable->fieldByName(QStringLiteral("BANCO_CREDITO"));
    if (painel.banco == 1 && banco->asInteger() == 1)
        MainTable->fieldByName(QStringLiteral("CODIGO_COMPENSACAO"))->clear();
    const bool vazio = painel.bancoConta->text().trimmed().isEmpty() || (painel.banco == 399 && banco->asInteger() == 0);
    if (vazio) {
        if (painel.vazio == PainelFavorecido::Vazio::Limpa)
            nome->clear();
        else if (painel.vazio == PainelFavorecido::Vazio::NomeVazio)
            nome->setValue(QString());
        return;
    }
    QVariant encontrado;
    try {
        encontrado = BuscaCampo(QStringLiteral("KELMO_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                                banco->value());
    } catch (const db::Error &) {
        if (!painel.ignoraFalha)
            throw;
        return;                                         // the name stays as it was
    }
    nome->setValue(db::isNull(encontrado) ? QString() : encontrado.toString());
    if (!db::isNull(encontrado))
        return;
    if (painel.ausente == PainelFavorecido::Ausente::Recusa) {
        nome->clear();
        ui::dialogs().showError(QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"));
        throw db::SilentAbort();
    }
    if (painel.ausente == PainelFavorecido::Ausente::Avisa) {
        ui::dialogs().showError(QStringLiteral("Banco não encontrado. Verifique!"));
        painel.bancoConta->setFocus(Qt::OtherFocusReason);
    }
}

// A chosen bank runs the edit's own exit, as typing it and leaving would.
void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaBancoContaClick(PainelFavorecido &painel)
{
    if (escolheBanco(painel.bancoConta, "CODIGO_BANCO_FORNECEDOR") && painel.bancoConta->onExit)
        painel.bancoConta->onExit(painel.bancoConta);
}

// The write-back changes the supplier register at once: a user who may not maintain it finds the
// button disabled rather than refused after the question.
void TF_Titulo_Pagar_Detalhe_Modalidade::habilitaAtualizaFornecedor()
{
    const QVariant favorecido = m_titulo ? m_titulo().codigoFavorecido : QVariant();
    bool pode = favorecido.isNull() || favorecido.toLongLong() == 0;
    try {
        pode = pode && modalidade::PodeManterFornecedor();
    } catch (const db::Error &) {
        pode = false;                                   // the write would be refused just the same
    }
    B_AtualizaCadForn->setEnabled(pode);
}

// Every showing starts from the payee controls as they were made, before the bank's set-up locks
// what its form does not take, so a favored party of an earlier title locks nothing here.
void TF_Titulo_Pagar_Detalhe_Modalidade::liberaFavorecido()
{
    m_favorecidoTravado = false;
    marcaFavorecido(false);
}

// A title's favored party fixes the payee, whatever the bank's set-up left open.
void TF_Titulo_Pagar_Detalhe_Modalidade::travaFavorecido()
{
    const QVariant favorecido = m_titulo ? m_titulo().codigoFavorecido : QVariant();
    m_favorecidoTravado = !favorecido.isNull() && favorecido.toLongLong() > 0;
    if (m_favorecidoTravado)
        marcaFavorecido(true);
    habilitaPesquisasBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::marcaFavorecido(bool trava)
{
    // The widget classes carry no meta-object of their own: dynamic_cast tells them apart.
    const QList<QWidget *> controles = findChildren<QWidget *>();
    for (QWidget *w : controles) {
        auto *edit = dynamic_cast<widgets::DBEdit *>(w);
        if (!edit)
            continue;
        bool campoFavorecido = false;
        for (const char *campo : kCamposFavorecido)
            campoFavorecido = campoFavorecido || edit->dataField() == QLatin1String(campo);
        if (!campoFavorecido)
            continue;
        edit->setControlReadOnly(trava);
    }
    for (QWidget *w : controles)
        if (auto *grupo = dynamic_cast<widgets::DBRadioGroup *>(w); grupo && grupo->field()
            && grupo->field()->name() == QLatin1String("TIPO_PESSOA_FAVORECIDO"))
            grupo->setControlReadOnly(trava);
    // Under the lock every read-only edit of the window is greyed, the payee's among them; freed,
    // the edits greyed so go back to white.
    for (const QPointer<widgets::DBEdit> &edit : std::as_const(m_editsCinza))
        if (edit) {
            edit->setBackgroundRole(QPalette::Base);
            edit->setAutoFillBackground(false);
        }
    m_editsCinza.clear();
    if (!trava)
        return;
    for (QWidget *w : controles)
        if (auto *edit = dynamic_cast<widgets::DBEdit *>(w); edit && edit->controlReadOnly() && !edit->autoFillBackground()) {
            edit->setBackgroundRole(QPalette::Button);
            edit->setAutoFillBackground(true);
            m_editsCinza << edit;
        }
}

// A bank search may change only what its edit lets the user change: it is enabled while the edit
// is enabled and open to typing and no favored party fixes the payee. The slip's bank is the same
// field, so its search goes with the lock too.
void TF_Titulo_Pagar_Detalhe_Modalidade::habilitaPesquisasBanco()
{
    const auto segue = [this](widgets::DBEdit *edit, QWidget *pesquisa) {
        pesquisa->setEnabled(!m_favorecidoTravado && edit->isEnabledTo(edit->parentWidget()) && !edit->controlReadOnly());
    };
    for (const PainelFavorecido &painel : std::as_const(paineisFavorecido))
        segue(painel.bancoConta, painel.pesquisaBanco);
    for (const PainelBoleto &painel : std::as_const(paineisBoleto))
        segue(painel.banco, painel.pesquisaBanco);
}

namespace {

// The bank's control that shows the payee's name, and the one that shows its document: a panel
// or a whole tab.
struct ControlesFavorecido
{
    int banco;
    bool cnab240;
    const char *nome, *documento;
};

const ControlesFavorecido kControles[] = {
    {341, false, "pnlFavorecidoItau", "pnlDadosFavorecidoItau"},
    {237, false, "TabBradesco", "TabBradesco"},
    {237, true, "pnlDadosFavorecidoBradesco", "pnlDadosFavorecidoBradesco"},
    {1, false, "pnlFavorecidoBB", "pnlDadosFavorecidoBB"},
    {33, false, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander"},
    {41, false, "PnlBanrisulFavorecido", "PnlBanrisulFavorecido"},
    {422, false, "PnlSafraFavorecido", "PnlSafraFavorecido"},
    {356, false, "pnlFavorecidoReal", "pnlDadosFavorecidoReal"},
    {409, false, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb"},
    {745, false, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb"},
    {399, false, "TabHSBC", "TabHSBC"},
    {637, false, "pnlSofisaFavorecido", "pnlSofisaFavorecido"},
    {756, false, "PnlFavorecidoCPF_CNPJSicoob", "PnlFavorecidoCPF_CNPJSicoob"},
};

bool vazio(const db::Field *f) { return f->isNull() || f->asString().isEmpty(); }

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::padroesFavorecido()
{
    if (!MainTable || !MainTable->isEditing() || !m_titulo)
        return;
    const modalidade::TituloDaModalidade t = m_titulo();
    auto titulo = [&](const char *c) { return t.campo ? t.campo(c) : QVariant(); };
    auto campo = [&](const char *c) { return MainTable->fieldByName(QString::fromLatin1(c)); };
    // A panel counts by its own flag, whatever the tab that holds it; a tab by its tab's flag.
    auto visivel = [&](const char *nome) {
        for (int i = 0; i < pgcBancos->count(); ++i)
            if (pgcBancos->widget(i)->objectName() == QLatin1String(nome))
                return pgcBancos->isTabVisible(i);
        const QWidget *w = findChild<QWidget *>(QString::fromLatin1(nome));
        return w && !w->isHidden();
    };
    auto algum = [&](std::initializer_list<const char *> nomes) {
        for (const char *n : nomes)
            if (visivel(n))
                return true;
        return false;
    };
    const bool inserindo = MainTable->state() == db::DataSetState::Insert;

    if (inserindo && vazio(campo("RAZAO_SOCIAL_FAVORECIDO"))
        && algum({"pnlFavorecidoBradesco", "pnlFavorecidoBB", "pnlFavorecidoReal", "pnlFavorecidoSantander", "pnlFavorecidoUnb",
                  "pnlFavorecidoCtb", "PnlFavorecidoSicoob", "TabBradesco", "TabBradescoCNAB240", "TabHSBC"}))
        campo("RAZAO_SOCIAL_FAVORECIDO")->setValue(titulo("RAZAO_SOCIAL_FORNECEDOR"));
    const bool itau = visivel("pnlFavorecidoItau");
    if (itau) {
        if (vazio(campo("RAZAO_SOCIAL_SACADOR")))
            campo("RAZAO_SOCIAL_SACADOR")->setValue(campo("RAZAO_SOCIAL_FAVORECIDO")->value());
        db::Query Q_EmpresaLocal;
        Q_EmpresaLocal.setSql(QStringLiteral("SELECT cgc, razao_social, tipo_pessoa FROM kelmo_fis.empresa"
                                             " WHERE codigo_empresa = :codigo_empresa"));
        Q_EmpresaLocal.paramByName(QStringLiteral("codigo_empresa")).setValue(titulo("CODIGO_EMPRESA_LOCAL").toLongLong());
        Q_EmpresaLocal.open();
        if (!Q_EmpresaLocal.eof() && vazio(campo("RAZAO_SOCIAL_PAGADOR"))) {
            campo("RAZAO_SOCIAL_PAGADOR")->setValue(Q_EmpresaLocal.fieldByName(QStringLiteral("razao_social"))->value());
            campo("TIPO_PESSOA_PAGADOR")->setValue(Q_EmpresaLocal.fieldByName(QStringLiteral("tipo_pessoa"))->value());
            campo("CNPJ_CPF_PAGADOR")->setValue(Q_EmpresaLocal.fieldByName(QStringLiteral("cgc"))->value());
        }
    }
    if (inserindo && vazio(campo("CNPJ_CPF_FAVORECIDO"))
        && algum({"TabHSBC", "TabBradesco", "pnlDadosFavorecidoBB", "pnlDadosFavorecidoReal", "pnlDadosFavorecidoUnb",
                  "pnlDadosFavorecidoCtb", "pnlFavorecidoSantander", "pnlFavorecidoBradesco", "PnlFavorecidoSicoob"})) {
        campo("TIPO_PESSOA_FAVORECIDO")->setValue(titulo("TIPO_PESSOA_FORNECEDOR"));
        campo("CNPJ_CPF_FAVORECIDO")->setValue(titulo("CGC_FORNECEDOR"));
    }
    if (itau && vazio(campo("CNPJ_CPF_SACADOR"))) {
        campo("TIPO_PESSOA_SACADOR")->setValue(campo("TIPO_PESSOA_FAVORECIDO")->value());
        campo("CNPJ_CPF_SACADOR")->setValue(campo("CNPJ_CPF_FAVORECIDO")->value());
    }
    if (!inserindo)
        return;
    if (!t.codigoFavorecido.isNull() && t.codigoFavorecido.toLongLong() != 0) {
        const QPair<const char *, const char *> valores[] = {
            {"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FORNECEDOR"},   {"CNPJ_CPF_FAVORECIDO", "CGC_FAVORECIDO"},
            {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO_FAVORECIDO_CCE"}, {"CODIGO_AGENCIA_FORNECEDOR", "AGENCIA_FAVORECIDO_CCE"},
            {"CONTA_CORRENTE_FORNECEDOR", "CONTA_FAVORECIDO_CCE"},   {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_CCE"},
            {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_FAVORECIDO_CCE"}, {"RAZAO_SOCIAL_FAVORECIDO", "RAZAO_FAVORECIDO"}};
        for (const auto &[destino, origem] : valores)
            campo(destino)->setValue(titulo(origem).toString());
    }
    // What the paying bank's tab does not show is not kept for it.
    const QVariant banco = campo("CODIGO_BANCO_MODALIDADE")->value();
    for (const ControlesFavorecido &c : kControles) {
        if (banco.isNull() || banco.toInt() != c.banco || (c.banco == 237 && c.cnab240 != (leiaute_pagfor == modalidade::kCnab240)))
            continue;
        if (!campo("RAZAO_SOCIAL_FAVORECIDO")->isNull() && !visivel(c.nome))
            campo("RAZAO_SOCIAL_FAVORECIDO")->setValue(QString());
        if (!campo("CNPJ_CPF_FAVORECIDO")->isNull() && !visivel(c.documento)) {
            campo("TIPO_PESSOA_FAVORECIDO")->setValue(QString());
            campo("CNPJ_CPF_FAVORECIDO")->setValue(QString());
        }
    }
}
