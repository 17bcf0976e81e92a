/*
 * Shows the payables titles in a searchable grid and starts the work on them: new, change and
 * delete in the detail window, receipts, the printed list and the cheque request. The search
 * controls do not touch the query directly: abreLista and abreTitulo put back the original SQL and
 * store named parameters, and opening the query runs Q_TituloPagarBeforeOpen, which switches the
 * matching criteria on and binds the values. FormCreate saves that original SQL and has to run
 * before the first search. Selected rows are handled as record numbers counted from 1.
 */
#include "payables/list/TF_Titulo_Pagar.h"

#include "frame/SharedRoutines.h"
#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"
#include "forms/reports/TF_Preview.h"
#include "payables/list/ColunaPagFor.h"
#include "payables/list/ListagemTitulosPagar.h"
#include "payables/list/TF_Relatorio_Solicitacao_Cheque.h"
#include "payables/list/TituloPagarSql.h"
#include "payables/receipts/TF_Titulo_Pagar_DataPagamento.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WaitCursor.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/ToolBarButton.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScopeGuard>

TF_Titulo_Pagar *F_Titulo_Pagar = nullptr;

namespace {

struct Coluna
{
    const char *campo;
    const char *titulo;
    int largura;
};
// The order here is the order of the grid's columns from left to right. The titles hold accented
// letters and are read as UTF-8, the field names as Latin-1.
const Coluna colunas[] = {
    {"CODIGO_EMPRESA", "Empresa", 50},           {"SEQUENCIAL_TITULO_PAGAR", "Chave", 60},
    {"CODIGO_ESPECIE", "Espécie", 50},           {"NUMERO_TITULO", "Número", 90},
    {"CODIGO_FORNECEDOR", "Fornecedor", 70},     {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido", 220},
    {"DATA_VENCIMENTO", "Vencimento", 80},       {"CIFRA", "Moeda", 45},
    {"VALOR", "Valor", 90},                      {"SITUACAO", "Situação", 90},
    {"RETORNO", "PagFor", 40},                   {"VALOR_ATUALIZADO", "Valor Atualizado", 100},
    {"VALOR_PAGO", "Valor Pago", 90},            {"NUMERO_TITULO_BANCO", "Nº Título Banco", 100},
    {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original", 90}, {"DATA_BAIXA", "Liquidação", 80},
    {"CODIGO_TIPO_BAIXA", "Tipo Baixa", 60},     {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento", 140},
    {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento", 90}, {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento", 100},
    {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento", 140}, {"DOCUMENTO_PAGAMENTO", "Documento Pagamento", 140},
    {"NUMERO_ORDEM_VENDA", "No. Ordem Venda", 100}, {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico", 150},
    {"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente", 130},
};

// Fields that get two decimals after each opening. A name the query does not return is skipped, so
// the list may hold more names than the query has.
const QStringList formatoValor = {
    "VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
    "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO",
    "VALOR_ATUALIZADO", "VALOR_TOTAL", "VALOR_ATUALIZADO_DOLAR", "VALOR_LIQUIDO_DOLAR"};
const QStringList formatoCambio = {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"};

QString simNao(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }

} // namespace

TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget *owner)
    : TF_EntryGrid2(owner), Q_TituloPagar(MainTable), DS_TituloPagar(DS_MainTable)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar"));
    setWindowTitle(QStringLiteral("Título a Pagar"));
    Q_TituloPagar.setSql(titulos::sqlTituloPagar());
    // The first line of the union adds company 0, "<Todas>", which stands for no company filter.
    // ORDER BY 2 sorts it among names such as "(07) ...", so its position is not fixed and the
    // code finds it by its value 0.
    DSEmpresa.setDataSet(&Q_Empresa);
    Q_Empresa.setSql(QStringList{
        QStringLiteral("SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT E.CODIGO_EMPRESA, '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL"),
        QStringLiteral("  FROM KELMO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KELMO.EMPRESAS_PERMITIDAS EP)"),
        QStringLiteral("ORDER BY 2")});
    Q_BloqueiaAlteracaoTitulo.setSql(QStringList{
        QStringLiteral("SELECT ALTERA_TITULO_PAGAR FROM KELMO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")});

    auto *painel = new QWidget(clientArea());
    auto *grade = new QGridLayout(painel);
    Combo_Empresa = new widgets::ComboBox(painel);
    Combo_Empresa->setObjectName(QStringLiteral("Combo_Empresa"));
    cbxCampo = new widgets::ComboBox(painel);
    cbxCampo->setObjectName(QStringLiteral("ComboBox1"));
    for (const titulos::CampoPesquisa &c : titulos::camposPesquisa)
        cbxCampo->addItem(QString::fromUtf8(c.item));
    cbxOperador = new widgets::ComboBox(painel);
    cbxOperador->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search = new widgets::Edit(painel);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), painel);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), painel);
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), painel);
    RadioMaiuscula->setChecked(true);
    B_Pesquisa = new widgets::Button(QStringLiteral("&Pesquisa"), painel);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    chkAbertos = new widgets::CheckBox(QStringLiteral("Abertos"), painel);
    chkAbertos->setChecked(true);
    chkLiquidados = new widgets::CheckBox(QStringLiteral("Liquidados"), painel);
    chkVencidos = new widgets::CheckBox(QStringLiteral("Vencidos"), painel);
    chkPagFor = new widgets::CheckBox(QStringLiteral("PagFor"), painel);
    int col = 0;
    // Each label goes above its field and has it as buddy, so the letter marked with & moves the
    // focus to that field.
    for (auto [rotulo, w] : {std::pair{"E&mpresa", static_cast<QWidget *>(Combo_Empresa)}, {"&Campo", cbxCampo},
                             {"&Operador", cbxOperador}, {"Co&nteúdo", Word_Search}}) {
        auto *label = new QLabel(QString::fromUtf8(rotulo), painel);
        label->setBuddy(w);
        grade->addWidget(label, 0, col);
        grade->addWidget(w, 1, col++);
    }
    grade->addWidget(RadioMaiuscula, 0, col);
    grade->addWidget(RadioMinuscula, 1, col);
    grade->addWidget(RadioIdentico, 2, col++);
    grade->addWidget(B_Pesquisa, 1, col++);
    grade->addWidget(chkAbertos, 0, col);
    grade->addWidget(chkLiquidados, 1, col++);
    grade->addWidget(chkVencidos, 0, col);
    grade->addWidget(chkPagFor, 1, col);
    clientLayout()->addWidget(painel);

    grdTitulos = new widgets::DBGrid(clientArea());
    grdTitulos->setObjectName(QStringLiteral("DBGrid1"));
    grdTitulos->setDataSource(&DS_TituloPagar);
    grdTitulos->setGridReadOnly(true);
    grdTitulos->allowInsert = false;
    grdTitulos->allowDelete = false;
    grdTitulos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTitulos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QList<widgets::GridColumn> gridColumns;
    for (const Coluna &c : colunas) {
        widgets::GridColumn gc = widgets::gridColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        if (gc.fieldName == QLatin1String("RETORNO"))
            gc.alignment = Qt::AlignCenter;
        gridColumns << gc;
    }
    grdTitulos->setColumns(gridColumns);
    // Needs the columns set just above, because it looks up its column's index when created. The
    // grid is its parent and deletes it.
    new ColunaPagFor(grdTitulos, QStringLiteral("RETORNO"));
    clientLayout()->addWidget(grdTitulos);
    Grid = grdTitulos;
    // Open titles: overdue in red, the others in blue; settled ones keep the grid's colour.
    grdTitulos->onRowStyle() = [this](int row, widgets::CellStyle &style) {
        db::Field *baixa = Q_TituloPagar.findField(QStringLiteral("DATA_BAIXA"));
        db::Field *vencimento = Q_TituloPagar.findField(QStringLiteral("DATA_VENCIMENTO"));
        // Reads the row through valueAt, which takes a row index from 0. A title with a settlement
        // date, or a query without these fields, keeps the default style.
        if (!baixa || !vencimento || !db::isNull(Q_TituloPagar.valueAt(row, baixa->index())))
            return;
        const QDate venc = Q_TituloPagar.valueAt(row, vencimento->index()).toDate();
        // The comparison is strict, so a title due today is still blue; so is an open one without
        // a valid due date.
        style.foreground = venc.isValid() && venc < QDate::currentDate() ? QColor(Qt::red) : QColor(Qt::blue);
    };
    grdTitulos->onTitleClick = [this](widgets::GridTable *grid, const widgets::GridColumn &column) {
        OnCliqueTitulo(grid, column);
    };
    grdTitulos->onDblClick = [this](QObject *) { B_AlteraClick(); };

    B_Recibo = addButton("B_Recibo", QStringLiteral("&Recibo"), QStringLiteral("Imprime o recibo de pagamento"), B_Sair);
    b_solicitacao = addButton("b_solicitacao", QStringLiteral("Solicitação de C&heque"), QString(), B_Sair);
    widgets::setToolBarButtonVisible(tlbBotoes, b_solicitacao, false);
    actPermissoes->setVisible(false);
    B_Print->setEnabled(true);

    B_Novo->onClick = [this](QObject *) { B_NovoClick(); };
    B_Altera->onClick = [this](QObject *) { B_AlteraClick(); };
    B_Exclui->onClick = [this](QObject *) { B_ExcluiClick(); };
    B_Pesquisa->onClick = [this](QObject *) { B_PesquisaClick(); };
    B_Recibo->onClick = [this](QObject *) { B_ReciboClick(); };
    b_solicitacao->onClick = [this](QObject *) { b_solicitacaoClick(); };
    B_Print->onClick = [this](QObject *sender) {
        if (sender == B_Print)
            B_PrintClick();
    };
    // F9 goes through the button's click, so the key and the mouse run the same search.
    onKeyDown = [this](int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F9) {
            key = 0;
            B_Pesquisa->click();
        }
    };
    Combo_Empresa->onChange = [this](QObject *) { Combo_EmpresaCloseUp(); };
    cbxCampo->onChange = [this](QObject *) { onCampoChange(); };
    chkPagFor->onClick = [this](QObject *) { onPagForClick(); };
    chkLiquidados->onClick = [this](QObject *) { onLiquidadosClick(); };
    Q_TituloPagar.beforeOpen = [this](db::DataSet &ds) { Q_TituloPagarBeforeOpen(ds); };
    Q_TituloPagar.afterOpen = [this](db::DataSet &ds) { Q_TituloPagarAfterOpen(ds); };
    // Fills the operator list for the first field, since nothing has fired the field box's
    // onChange yet.
    onCampoChange();

    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
}

TF_Titulo_Pagar::~TF_Titulo_Pagar()
{
    // Deleted here rather than left to the parent, because Qt deletes child widgets in the base
    // destructor, after this class's own members are gone. The detail window is likewise released
    // while the query it was given still exists.
    delete F_Titulo_Pagar_DataPagamento;
    TF_Titulo_Pagar_Detalhe::liberaDaLista(Q_TituloPagar);
    if (F_Titulo_Pagar == this)
        F_Titulo_Pagar = nullptr;
}

void TF_Titulo_Pagar::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    F_Titulo_Pagar_DataPagamento = new TF_Titulo_Pagar_DataPagamento(this);
    // The detail window gets the list's query and callbacks instead of copies, so it sees the
    // state at the moment of each call: v_origem, for example, is "O" here but "T" once FormShow
    // has run. The company callback gives 0 when none is chosen.
    TF_Titulo_Pagar_Detalhe::criaParaLista(
        this, titulos::ListaTitulos{Q_TituloPagar, DS_TituloPagar, Q_BloqueiaAlteracaoTitulo, [this] { return isVisible(); },
                                    [this] { reiniciaPesquisa(); }, [this](const QVariant &chave) { abreTitulo(chave); },
                                    [this] { return Combo_Empresa->currentIndex() >= 0 ? Combo_Empresa->currentData() : QVariant(0); },
                                    [this] { return v_origem; }, &Log_Kelmo});
    v_origem = QStringLiteral("O");
    vCapitalGiro = false;
    // Saved before the first opening, because Q_TituloPagarBeforeOpen writes its expanded text
    // back into the query. Without this copy a second search would start from the criteria of the
    // first.
    sql_titulo_pagar = Q_TituloPagar.sqlText();
    // Closed and opened again so that the parameter row read is that of the current company.
    Q_BloqueiaAlteracaoTitulo.close();
    Q_BloqueiaAlteracaoTitulo.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaAtual());
    Q_BloqueiaAlteracaoTitulo.open();
}

void TF_Titulo_Pagar::FormShow()
{
    Q_Empresa.close();
    Q_Empresa.open();
    {
        // Refilling the box changes its current index, and its change handler opens the list; with
        // the signals blocked the list is opened once, by the search further down.
        const QSignalBlocker block(Combo_Empresa);
        Combo_Empresa->clear();
        for (Q_Empresa.first(); !Q_Empresa.eof(); Q_Empresa.next())
            Combo_Empresa->addItem(Q_Empresa.fieldByName(QStringLiteral("RAZAO_SOCIAL"))->asString(),
                                   Q_Empresa.fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
        Combo_Empresa->setCurrentIndex(Combo_Empresa->findData(0));
        cbxCampo->setCurrentIndex(0);
    }
    // Called explicitly because setting the index to 0 when it is already 0 signals no change, and
    // the operators would then stay as they were.
    onCampoChange();
    pesquisaPropria();
    widgets::setToolBarButtonVisible(tlbBotoes, B_Recibo, LeConfiguracao(QStringLiteral("Recibo_Titulo_Pagar")).toInt() == 1);
    titulo = false;
    utiliza_devolucao = 0;
    v_CadastroContrato = false;
    v_origem = QStringLiteral("T");
    TF_EntryGrid2::FormShow();
}

// Until a detail window exists nothing is opened.
void TF_Titulo_Pagar::B_NovoClick()
{
    if (F_Titulo_Pagar_Detalhe)
        F_Titulo_Pagar_Detalhe->abrePelaLista(TF_Titulo_Pagar_Detalhe::AcaoLista::Novo);
}

// Changing and deleting work on the list's current title, so an inactive or empty query makes the
// click do nothing.
void TF_Titulo_Pagar::B_AlteraClick()
{
    if (F_Titulo_Pagar_Detalhe && Q_TituloPagar.isActive() && !Q_TituloPagar.isEmpty())
        F_Titulo_Pagar_Detalhe->abrePelaLista(TF_Titulo_Pagar_Detalhe::AcaoLista::Altera);
}

void TF_Titulo_Pagar::B_ExcluiClick()
{
    if (F_Titulo_Pagar_Detalhe && Q_TituloPagar.isActive() && !Q_TituloPagar.isEmpty())
        F_Titulo_Pagar_Detalhe->abrePelaLista(TF_Titulo_Pagar_Detalhe::AcaoLista::Exclui);
}

// Runs the list's query with the company and status boxes as they stand. With comPagFor false the
// PagFor parameter keeps the value of the last full search, which is what a change of company
// uses.
void TF_Titulo_Pagar::abreLista(bool comPagFor)
{
    Q_TituloPagar.close();
    // Each opening starts from the text without criteria; the fallback covers a call made before
    // FormCreate has saved it.
    Q_TituloPagar.setSql(sql_titulo_pagar.isEmpty() ? titulos::sqlTituloPagar().join(QLatin1Char('\n')) : sql_titulo_pagar);
    setParametro(QStringLiteral("EMPRESA"), Combo_Empresa->currentIndex() >= 0 ? Combo_Empresa->currentData().toLongLong() : 0);
    // Drops a key left by abreTitulo, which would otherwise take the place of the status criteria.
    setParametro(QStringLiteral("CHAVE"), 0);
    setParametro(QStringLiteral("ABERTO"), simNao(chkAbertos->isChecked()));
    setParametro(QStringLiteral("LIQUIDADO"), simNao(chkLiquidados->isChecked()));
    setParametro(QStringLiteral("VENCIDO"), simNao(chkVencidos->isChecked()));
    if (comPagFor)
        setParametro(QStringLiteral("RETORNO_PAGFOR"), chkPagFor->isChecked() ? 1 : 0);
    Q_TituloPagar.open();
}

const QString TF_Titulo_Pagar::msgNadaEncontrado = QStringLiteral("Nenhum título encontrado com os filtros informados.");

void TF_Titulo_Pagar::B_PesquisaClick()
{
    // a search value that is not one of its field's kind is told before the list is touched
    const int campo = cbxCampo->currentIndex();
    // Called for its check alone, so the result is dropped; Q_TituloPagarBeforeOpen computes the
    // value again when the query opens.
    if (!Word_Search->text().isEmpty() && campo >= 0 && campo < titulos::camposPesquisa.size())
        titulos::valorPesquisa(campo, Word_Search->text(),
                               sqltext::searchCase(RadioMaiuscula->isChecked(), RadioMinuscula->isChecked()),
                               cbxOperador->currentText());
    {
        // The inner block ends the wait cursor before the message below can be shown.
        ui::WaitCursor espera;
        abreLista(true);
    }
    // an empty grid alone does not tell a search that found nothing from one still to run; the
    // list's own searches on showing and after instalments were asked for by nobody
    if (m_pesquisaPedida && Q_TituloPagar.isActive() && Q_TituloPagar.isEmpty())
        ui::dialogs().showInformation(msgNadaEncontrado);
}

void TF_Titulo_Pagar::pesquisaPropria()
{
    // Marks the search as the list's own, so an empty result is not announced. The scope guard
    // sets the flag back even when the search throws, so the user's next search reports again.
    m_pesquisaPedida = false;
    const auto fim = qScopeGuard([this] { m_pesquisaPedida = true; });
    B_PesquisaClick();
}

void TF_Titulo_Pagar::Combo_EmpresaCloseUp()
{
    // Goes to abreLista directly, so a company without titles leaves an empty grid and no message.
    abreLista(false);
}

void TF_Titulo_Pagar::onCampoChange()
{
    // The operators depend on the chosen field, so the list is rebuilt and goes back to its first
    // entry. With no field chosen the index is -1, and std::max makes it the first field.
    const QSignalBlocker block(cbxOperador);
    cbxOperador->clear();
    cbxOperador->addItems(titulos::operadoresCampo(std::max(0, cbxCampo->currentIndex())));
    cbxOperador->setCurrentIndex(0);
}

void TF_Titulo_Pagar::onPagForClick()
{
    // Ticking PagFor sets the status boxes to open and overdue without settled ones; clearing it
    // leaves those three as they are.
    if (!chkPagFor->isChecked())
        return;
    chkAbertos->setChecked(true);
    chkVencidos->setChecked(true);
    chkLiquidados->setChecked(false);
}

void TF_Titulo_Pagar::onLiquidadosClick()
{
    // Runs on a click in either direction, so clearing the settled box also clears PagFor.
    chkPagFor->setChecked(false);
}

void TF_Titulo_Pagar::reiniciaPesquisa()
{
    Q_TituloPagar.close();
    {
        const QSignalBlocker block(Combo_Empresa);          // the search below opens the list once
        Combo_Empresa->setCurrentIndex(Combo_Empresa->findData(0));    // "<Todas>", wherever it sorts
    }
    chkAbertos->setChecked(true);
    chkLiquidados->setChecked(false);
    chkVencidos->setChecked(false);
    cbxCampo->setCurrentIndex(0);
    cbxOperador->setCurrentIndex(0);
    Word_Search->clear();
    // A search of the list's own, so the reset stays silent when there are no titles.
    pesquisaPropria();
}

void TF_Titulo_Pagar::abreTitulo(const QVariant &chave)
{
    Q_TituloPagar.close();
    if (!sql_titulo_pagar.isEmpty())
        Q_TituloPagar.setSql(sql_titulo_pagar);
    // The company is 0 and the three status flags are set to "S", so neither keeps the title from
    // being found. The boxes on screen are not changed, and the next abreLista takes its values
    // from them again.
    setParametro(QStringLiteral("EMPRESA"), 0);
    setParametro(QStringLiteral("USUARIO"), UsuarioBanco());
    setParametro(QStringLiteral("CHAVE"), chave);
    for (const char *situacao : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        setParametro(QLatin1String(situacao), QStringLiteral("S"));
    Q_TituloPagar.open();
}

bool TF_Titulo_Pagar::RestringeTitulosUsuario()
{
    const QVariant v = BuscaCampo(QStringLiteral("KELMO_RH.FUNCIONARIO"), QStringLiteral("VISUALIZAR_TITULO_PAGAR"),
                                  QStringLiteral("USERNAME"), UsuarioBanco().trimmed());
    // Null or 0 restricts the user, so someone without a value in this column gets the restricted
    // list; another number lifts the restriction.
    return db::isNull(v) || v.toInt() == 0;
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(db::DataSet &)
{
    // Criteria are switched in two passes: this one runs over the whole tag list with false, the
    // later one over the tags gathered in ligadas with true. A criterion not added in between
    // therefore stays out of the query.
    QString sql = AtivaCriterioSQLTexto(Q_TituloPagar.sqlText(), titulos::tagsTituloPagar, false);
    const QDate hoje = DataHoraServidor().date();
    setParametro(QStringLiteral("HOJE"), hoje);
    setParametro(QStringLiteral("USUARIO"), UsuarioBanco().trimmed());
    // CRITERIO-U2 is on at each opening. With company 3, the open box alone ticked and no search
    // text, CRITERIO-E and the tags for the open status join it, and CRITERIO-U too for a
    // restricted user.
    QStringList ligadas{QStringLiteral("CRITERIO-U2")};
    if (RestringeTitulosUsuario())
        ligadas << QStringLiteral("CRITERIO-U");
    if (parametro(QStringLiteral("EMPRESA")).toLongLong() != 0)
        ligadas << QStringLiteral("CRITERIO-E");
    if (parametro(QStringLiteral("RETORNO_PAGFOR")).toInt() == 1)
        ligadas << QStringLiteral("CRITERIO-R");
    // A key takes the place of the status criteria; 0 means no key.
    if (parametro(QStringLiteral("CHAVE")).toLongLong() != 0)
        ligadas << QStringLiteral("CRITERIO-01");
    else
        ligadas << titulos::tagsStatus(parametro(QStringLiteral("ABERTO")) == QLatin1String("S"),
                                       parametro(QStringLiteral("LIQUIDADO")) == QLatin1String("S"),
                                       parametro(QStringLiteral("VENCIDO")) == QLatin1String("S"));
    const int campo = cbxCampo->currentIndex();
    QString tag;
    // An empty search text adds no criterion. Otherwise the field's tag is switched on and its own
    // parameter gets the text converted to the field's kind.
    if (!Word_Search->text().isEmpty() && campo >= 0 && campo < titulos::camposPesquisa.size()) {
        tag = titulos::tagCampo(campo);
        ligadas << tag;
        const sqltext::SearchCase caixa = sqltext::searchCase(RadioMaiuscula->isChecked(), RadioMinuscula->isChecked());
        setParametro(QString::fromLatin1(titulos::camposPesquisa.at(campo).parametro),
                     titulos::valorPesquisa(campo, Word_Search->text(), caixa, cbxOperador->currentText()));
    }
    sql = AtivaCriterioSQLTexto(sql, ligadas, true);
    // Applied after the criteria are on, as it works on the text of the search field's tag to put
    // in the chosen operator.
    if (!tag.isEmpty())
        sql = titulos::aplicaOperadorPesquisa(sql, tag, cbxOperador->currentText());
    // The text is set first, because the parameters to bind are read from it. The loop then copies
    // the stored value of the same name into each one.
    Q_TituloPagar.setSql(sql);
    for (const QString &nome : Q_TituloPagar.paramNames()) {
        db::Param &p = Q_TituloPagar.paramByName(nome);
        p.setValue(parametro(nome));
    }
}

void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(db::DataSet &)
{
    // Names without a field are passed over; amounts get two decimals here and exchange rates four
    // below.
    for (const QString &nome : formatoValor)
        if (db::Field *f = Q_TituloPagar.findField(nome))
            f->displayFormat = QStringLiteral("#,##0.00");
    for (const QString &nome : formatoCambio)
        if (db::Field *f = Q_TituloPagar.findField(nome))
            f->displayFormat = QStringLiteral("#,##0.0000");
}

QList<int> TF_Titulo_Pagar::linhasSelecionadas() const
{
    QList<int> rows;
    if (QItemSelectionModel *model = grdTitulos->selectionModel())
        for (const QModelIndex &index : model->selectedRows())
            rows << index.row() + 1;
    return rows;
}

void TF_Titulo_Pagar::selecionaLinhas(const QList<int> &recNos)
{
    QItemSelectionModel *model = grdTitulos->selectionModel();
    // The reverse of linhasSelecionadas: record 1 selects row 0. An earlier selection is dropped
    // first.
    model->clearSelection();
    for (int recNo : recNos)
        model->select(grdTitulos->model()->index(recNo - 1, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TF_Titulo_Pagar::B_ReciboClick()
{
    if (!Q_TituloPagar.isActive() || Q_TituloPagar.isEmpty())
        return;
    const QList<int> rows = linhasSelecionadas();
    // The current record must be among the selected rows, so a selection elsewhere in the grid is
    // refused too. The silent abort ends the click after the message has been shown.
    if (rows.isEmpty() || !rows.contains(Q_TituloPagar.recNo())) {
        ui::dialogs().showInformation(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"));
        grdTitulos->setFocus();
        throw db::SilentAbort();
    }
    const int chave = Q_TituloPagar.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->index();
    // The keys travel through clause list 0, cleared first and then filled with one key per
    // selected row; imprimeRecibo itself is handed only the query. valueAt takes a row index,
    // hence the - 1.
    LimpaClausulaIn(0);
    for (int recNo : rows)
        GravaClausulaIn(0, Q_TituloPagar.valueAt(recNo - 1, chave).toLongLong());
    F_Titulo_Pagar_DataPagamento->imprimeRecibo(Q_TituloPagar);
}

ListagemTitulosPagar &TF_Titulo_Pagar::listagem()
{
    // Built at the first printing and kept, so the layout and the logo are prepared once; the
    // header texts are taken anew from the boxes at each call.
    if (!m_listagem)
        m_listagem = std::make_unique<ListagemTitulosPagar>(&Q_TituloPagar);
    ListagemTitulosPagar::Cabecalho cabecalho;
    cabecalho.empresa = Combo_Empresa->currentText();
    cabecalho.abertos = chkAbertos->isChecked();
    cabecalho.liquidados = chkLiquidados->isChecked();
    cabecalho.vencidos = chkVencidos->isChecked();
    cabecalho.pagFor = chkPagFor->isChecked();
    cabecalho.usuario = UsuarioBanco();
    m_listagem->prepara(cabecalho, [] { return LogotipoEmpresa(); });
    return *m_listagem;
}

void TF_Titulo_Pagar::B_PrintClick()
{
    // Keeps the grid from following the query while the report walks through its rows. The scope
    // guard turns the controls on again even when the preview throws.
    Q_TituloPagar.disableControls();
    const auto descongela = qScopeGuard([this] { Q_TituloPagar.enableControls(); });
    TF_Preview::run(this, listagem().ppRelatorio);
}

QList<qint64> TF_Titulo_Pagar::chavesSelecionadas() const
{
    QList<int> rows = linhasSelecionadas();
    // The selection model promises no row order; sorting gives the keys in the order of the list,
    // so rows picked as 5, 2 give the key of row 2 first.
    std::sort(rows.begin(), rows.end());
    const int chave = Q_TituloPagar.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->index();
    QList<qint64> chaves;
    for (int recNo : rows)
        chaves << Q_TituloPagar.valueAt(recNo - 1, chave).toLongLong();
    return chaves;
}

void TF_Titulo_Pagar::b_solicitacaoClick()
{
    if (!Q_TituloPagar.isActive() || Q_TituloPagar.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialogo(&printer, this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    // Asked before anything is read or written, so cancelling the dialog leaves the titles
    // unmarked.
    if (ui::dialogs().execModal(&dialogo) != QDialog::Accepted)
        return;
    QList<qint64> chaves;
    {
        Q_TituloPagar.disableControls();
        const auto descongela = qScopeGuard([this] { Q_TituloPagar.enableControls(); });
        chaves = chavesSelecionadas();
    }
    // Stops here when no row is selected, since both statements below put the keys in an IN list
    // that must hold at least one.
    if (chaves.isEmpty())
        return;
    // Holds a failure from the query, the layout or the printer, so that the update below still
    // runs; it is thrown again at the end.
    std::exception_ptr falha;
    try {
        TF_Relatorio_Solicitacao_Cheque relatorio;
        relatorio.Q_Relatorio.setSql(TF_Relatorio_Solicitacao_Cheque::sqlRelatorio(chaves));
        relatorio.Q_Relatorio.open();
        report::printDocument(*relatorio.ppRelatorio.generate(), printer);
    } catch (...) {
        falha = std::current_exception();
    }
    // the titles count as requested also when printing failed; the failure is reported after
    QStringList lista;
    for (qint64 chave : chaves)
        lista << QString::number(chave);
    db::Query marca;
    // Marks the same titles that were sent to the report: keys 12 and 15 give "IN (12, 15)".
    marca.setSql(QStringLiteral("UPDATE KELMO_FIN.TITULO_PAGAR SET PEDIDO_CHEQUE = 1 WHERE SEQUENCIAL_TITULO_PAGAR IN (%1)")
                     .arg(lista.join(QStringLiteral(", "))));
    marca.execSQL();
    if (falha)
        std::rethrow_exception(falha);
}
