/*
 * Asks for a company, a period and a kind of report, runs the matching queries and sends the
 * result to preview or printer. Showing the window resets the dates and the company list; a click
 * then checks the input, opens the totals and the lines, and hands the report on. The reports read
 * straight from the window's queries, so these must be opened before a report is produced. Header
 * texts are taken from the controls at print time, through the before-print handlers. Failed
 * checks show a message and throw db::SilentAbort, which ends the click.
 */
#include "balance_report/report/TF_RSaldoDisponivelVencimento.h"

#include "balance_report/report/SaldoDisponivelSql.h"
#include "forms/reports/TF_Preview.h"
#include "frame/SharedRoutines.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/Edits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_RSaldoDisponivelVencimento *F_RSaldoDisponivelVencimento = nullptr;

TF_RSaldoDisponivelVencimento::TF_RSaldoDisponivelVencimento(QWidget *owner) : TF_Print_Form5(owner)
{
    setObjectName(QStringLiteral("F_RSaldoDisponivelVencimento"));

    Q_empresa = new db::Query(this);
    Q_empresa->setObjectName(QStringLiteral("Q_empresa"));
    Q_empresa->setSql(balance_report::empresaSql());
    Ds_Empresa = new db::DataSource(this);
    Ds_Empresa->setDataSet(Q_empresa);
    Q_Sintetico = new db::Query(this);
    Q_Sintetico->setObjectName(QStringLiteral("Q_Sintetico"));
    Q_Sintetico->setSql(balance_report::sinteticoSql());
    Q_TotalGeral = new db::Query(this);
    Q_TotalGeral->setObjectName(QStringLiteral("Q_TotalGeral"));
    Q_TotalGeral->setSql(balance_report::totalGeralSql());
    Q_Analitico = new db::Query(this);
    Q_Analitico->setObjectName(QStringLiteral("Q_Analitico"));
    Q_Analitico->setSql(balance_report::analiticoSql());

    // The queries have to exist by now, as the row sources take their pointers. On destruction
    // m_reports goes first, since members are destroyed before QObject deletes the child queries.
    m_reports = std::make_unique<balance_report::SaldoDisponivelReports>(Q_Sintetico, Q_Analitico, Q_TotalGeral);
    Relatorio().beforePrint = [this] { RelatorioBeforePrint(); };
    RelatorioAnalitico().beforePrint = [this] { RelatorioAnaliticoBeforePrint(); };

    buildControls();

    // bound before creation ends, so the base puts its click guard around both
    B_VisualizaOnClick = [this](QObject *sender) { B_VisualizaClick(sender); };
    // Both buttons run the same checks and queries; produce tells them apart by the sender.
    B_ImprimeOnClick = [this](QObject *sender) { B_VisualizaClick(sender); };
    onShow = [this] { FormShow(); };
    // the base's translation names the window "Relatorio"; this window keeps its own caption
    onCreate = [this, inherited = onCreate] {
        // The earlier handler may be empty. It runs first because it would otherwise overwrite the
        // caption set below.
        if (inherited)
            inherited();
        setWindowTitle(QStringLiteral("ABT050 - Relatório de Saldo Disponível por Vencimento"));
    };
}

TF_RSaldoDisponivelVencimento::~TF_RSaldoDisponivelVencimento() = default;

void TF_RSaldoDisponivelVencimento::buildControls()
{
    auto *panel = new QWidget(this);
    auto *form = new QFormLayout(panel);

    lblEmpresa = new QLabel(QStringLiteral("Empresa"), panel);
    cbxEmpresa = new QComboBox(panel);
    cbxEmpresa->setObjectName(QStringLiteral("DBLookupComboBox1"));
    cbxEmpresa->setMinimumWidth(360);
    form->addRow(lblEmpresa, cbxEmpresa);

    lblPeriodo = new QLabel(QStringLiteral("Período"), panel);
    auto *period = new QHBoxLayout;
    // Looping over the addresses of the members lets the same lines create both editors, start
    // date first.
    for (widgets::ExDateEdit **edit : {&edtDataInicial, &edtDataFinal}) {
        *edit = new widgets::ExDateEdit(panel);
        period->addWidget(*edit);
    }
    edtDataInicial->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    edtDataFinal->setObjectName(QStringLiteral("AdrockDateTimeEdit2"));
    period->addStretch();
    form->addRow(lblPeriodo, period);

    grpOpcoes = new QGroupBox(QStringLiteral("Opções"), panel);
    auto *options = new QHBoxLayout(grpOpcoes);
    rbSintetico = new QRadioButton(QStringLiteral("Sintético"), grpOpcoes);
    rbSintetico->setObjectName(QStringLiteral("rbSintetico"));
    rbAnalitico = new QRadioButton(QStringLiteral("Analítico"), grpOpcoes);
    rbAnalitico->setObjectName(QStringLiteral("rbAnalitico"));
    // Radio buttons with one parent exclude each other, so this also leaves rbSintetico off.
    // FormShow does not reset the choice.
    rbAnalitico->setChecked(true);
    options->addWidget(rbSintetico);
    options->addWidget(rbAnalitico);
    options->addStretch();
    form->addRow(grpOpcoes);

    // Index 1 puts the panel after the first item of the inherited layout. With another kind of
    // layout the cast gives null and nothing is inserted.
    if (auto *box = qobject_cast<QVBoxLayout *>(layout()))
        box->insertWidget(1, panel);
}

void TF_RSaldoDisponivelVencimento::FormShow()
{
    TF_Print_Form5::FormShow();
    const QDate today = DataHoraServidor().date();
    edtDataInicial->setDate(today);
    edtDataFinal->setDate(today);
    // Has to come before findData, which searches the items added here.
    fillCompanies();
    const QVariant current = EmpresaAtual();
    // A null company, or one not in the list, gives -1, no selection, and B_VisualizaClick then
    // asks for one.
    const int index = current.isNull() ? -1 : cbxEmpresa->findData(current.toLongLong());
    cbxEmpresa->setCurrentIndex(index);
}

void TF_RSaldoDisponivelVencimento::fillCompanies()
{
    Q_empresa->close();
    Q_empresa->open();
    // Without this, showing the window again would list the companies twice.
    cbxEmpresa->clear();
    db::Field *code = Q_empresa->fieldByName(QStringLiteral("Código"));
    db::Field *description = Q_empresa->fieldByName(QStringLiteral("Descrição"));
    // The two fields are looked up once and read at the cursor's current row, so next() is what
    // changes their values.
    for (Q_empresa->first(); !Q_empresa->eof(); Q_empresa->next())
        cbxEmpresa->addItem(description->asString(), code->asInteger());
}

void TF_RSaldoDisponivelVencimento::B_VisualizaClick(QObject *Sender)
{
    TF_Print_Form5::B_VisualizaClick();
    const QDate from = edtDataInicial->date();
    const QDate to = edtDataFinal->date();
    if (!from.isValid() || !to.isValid()) {
        ui::dialogs().showWarning(QStringLiteral("Data Inválida!"));
        throw db::SilentAbort();
    }
    // Equal dates pass and give a one-day report.
    if (from > to) {
        ui::dialogs().showWarning(QStringLiteral("Atenção! A Data Inicial não pode ser maior que a Data Final"));
        throw db::SilentAbort();
    }
    // the list selects the session's company on showing; without one there is nothing to report
    const QVariant company = cbxEmpresa->currentData();
    // currentData() is an invalid QVariant when nothing is selected.
    if (!company.isValid()) {
        ui::dialogs().showWarning(QStringLiteral("Atenção! Informe a Empresa."));
        throw db::SilentAbort();
    }

    balance_report::openForPeriod(*Q_TotalGeral, company, from, to);
    // Just the chosen line query runs; the other keeps whatever it held before.
    db::Query &lines = rbSintetico->isChecked() ? *Q_Sintetico : *Q_Analitico;
    balance_report::openForPeriod(lines, company, from, to);
    // Tested on the lines, as the totals query returns a row even for an empty period.
    if (lines.isEmpty()) {
        ui::dialogs().showInformation(QStringLiteral("Não há dados para a Impressão do Relatório! "));
        throw db::SilentAbort();
    }
    produce(rbSintetico->isChecked() ? Relatorio() : RelatorioAnalitico(), lines, Sender);
}

// The query parameter is unnamed because the report already reads the rows through its own row
// source. Any sender other than the print button leads to the preview.
void TF_RSaldoDisponivelVencimento::produce(report::Report &report, db::Query &, QObject *sender)
{
    if (sender == static_cast<QObject *>(B_Imprime)) {
        // the print dialog lets the user print to a file as well
        report::printReport(report, this, true);
        return;
    }
    TF_Preview::run(this, report);
}

// Filled by position into three QString members, so swapping two entries would still compile and
// put them under the wrong heading.
balance_report::HeaderTexts TF_RSaldoDisponivelVencimento::headerTexts() const
{
    return {cbxEmpresa->currentText(),
            edtDataInicial->text() + QStringLiteral(" à ") + edtDataFinal->text(),
            QStringLiteral("Usuário: ") + UsuarioBanco()};
}

void TF_RSaldoDisponivelVencimento::RelatorioBeforePrint()
{
    // LogotipoEmpresa is passed uncalled; setHeader calls it at most once for this report.
    balance_report::SaldoDisponivelReports::setHeader(Relatorio(), balance_report::SaldoDisponivelReports::sinteticoNames,
                                                      headerTexts(), LogotipoEmpresa);
}

void TF_RSaldoDisponivelVencimento::RelatorioAnaliticoBeforePrint()
{
    // This report has its own image tag, so its logo is loaded separately from the other one's.
    balance_report::SaldoDisponivelReports::setHeader(RelatorioAnalitico(),
                                                      balance_report::SaldoDisponivelReports::analiticoNames,
                                                      headerTexts(), LogotipoEmpresa);
}
