/*
 * Runs the window that edits one payable title directly on the current row of the list that
 * created it, so list and window share one query and no copy of the row is made. The list enters
 * through criaParaLista, which hangs the title rules on that query's events, and then through
 * abrePelaLista or abreNovoDoAdiantamento. The save and new buttons check the row first and then
 * hand over to the base window, while Grava prepares the write, stores, logs and redraws the cost
 * lines in that order. The cost, occurrence and attachment windows reach the same row through
 * callbacks, and their Gravar callback leaves it in edit mode again.
 */
#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"

#include "frame/SharedRoutines.h"
#include "payables/attachments/TF_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/costs/TF_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/detail/TituloPagarGravacao.h"
#include "payables/detail/TituloPagarRegras.h"
#include "payables/history/TF_Titulo_Pagar_Detalhe_Historico.h"
#include "payables/instalments/TF_GerarParcelasContasPagar.h"
#include "payables/occurrences/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/FieldRow.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTable.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

// The instance liberaDaLista deletes through; the destructor resets it, so a later release finds
// null instead of a dead window.
TF_Titulo_Pagar_Detalhe *F_Titulo_Pagar_Detalhe = nullptr;

using widgets::addFieldRow;
using widgets::DBComboBox;
using widgets::DBDateEdit;
using widgets::DBEdit;

namespace {

const char numeroVazio[] = "Numero do Titulo Precisa Ser Preenchido !";
// Although the text speaks of permission, B_GravaClick shows it when CODIGO_ESPECIE is blank.
const char especieVazia[] = "Espécie de Título não permitida para o usuário! Por favor, verifique!";

// One row per page of the tab control, so that a page is created, named, captioned and stored in
// its member by a single loop.
struct Aba
{
    // A pointer to member lets a static table say where the page goes before any window exists;
    // the constructor resolves it with this->*.
    QWidget *TF_Titulo_Pagar_Detalhe::*membro;
    const char *nome;
    const char *caption;
};
// The row order is the order of the tabs on screen. Code that needs a page's position asks indexOf
// for it, so rows can be moved without renumbering.
const Aba abas[] = {
    {&TF_Titulo_Pagar_Detalhe::tabDocumento, "TabSheet1", "Documento"},
    {&TF_Titulo_Pagar_Detalhe::tabDistribuicao, "TabSheet2", "Distribuição Financeira"},
    {&TF_Titulo_Pagar_Detalhe::tbFavorecido, "tbFavorecido", "Favorecido"},
    {&TF_Titulo_Pagar_Detalhe::tabModalidade, "TabSheet4", "Modalidade Pagamento"},
    {&TF_Titulo_Pagar_Detalhe::tabHistoricoPagamento, "TabSheet3", "Histórico Pagamento"},
    {&TF_Titulo_Pagar_Detalhe::tabOcorrencias, "TabSheet5", "Ocorrências"},
    {&TF_Titulo_Pagar_Detalhe::tabAnexos, "tabAnexos", "Anexos"},
    {&TF_Titulo_Pagar_Detalhe::tabNotaEntrada, "TabSheet6", "Nota Entrada"},
    {&TF_Titulo_Pagar_Detalhe::tabCancelamentoPagFor, "TabSheet7", "Histórico Cancelamento PagFor"},
    {&TF_Titulo_Pagar_Detalhe::tbs_Conversao, "tbs_Conversao", "Conversão"},
    {&TF_Titulo_Pagar_Detalhe::tabTitulosAdiantamento, "tabTitulosAdiantamento", "Títulos de Adiantamento"},
    {&TF_Titulo_Pagar_Detalhe::tbHistoricoCancelamentoBaixa, "tbHistoricoCancelamentoBaixa", "Hist. Cancelamento Baixa"},
};

// The child lists: query, its data source, the table read by the title's key.
struct Filho
{
    // Query and data source are named as members because each window has its own pair; the
    // constructor joins them.
    db::Query TF_Titulo_Pagar_Detalhe::*query;
    db::DataSource TF_Titulo_Pagar_Detalhe::*fonte;
    // Table and order column are pasted into the SQL text, not bound as parameters, so they must
    // stay fixed names from this table.
    const char *tabela;
    const char *ordem;
};
// A table listed here gets its SELECT by title key and its data source link in the constructor.
// The grids are built separately, one call for each page.
const Filho filhos[] = {
    {&TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_Pagar, &TF_Titulo_Pagar_Detalhe::DS_Custo_Titulo_Pagar,
     "KELMO_FIN.CUSTO_TITULO_PAGAR", "ID_CUSTO_TITULO_PAGAR"},
    {&TF_Titulo_Pagar_Detalhe::Q_Titulo_Modalidade, &TF_Titulo_Pagar_Detalhe::DS_Titulo_Modalidade,
     "KELMO_FIN.TITULO_PAGAR_MODALIDADE", "ID_TITULO_PAGAR_MODALIDADE"},
    {&TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrencia, &TF_Titulo_Pagar_Detalhe::DS_HistoricoOcorrencia,
     "KELMO_FIN.HISTORICO_OCORRENCIA", "ID_HISTORICO_OCORRENCIA"},
    {&TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexos, &TF_Titulo_Pagar_Detalhe::DS_TituloPagarAnexos,
     "KELMO_FIN.TITULO_PAGAR_ANEXOS", "ID_TITULO_PAGAR_ANEXOS"},
};

} // namespace

// The struct holds references, so moving it still leaves m_lista pointing at the list's own query
// and data source. m_titulos is read from m_lista, which therefore has to be initialised first.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget *owner, titulos::ListaTitulos lista)
    : TF_DetailGrid2(owner), m_lista(std::move(lista)), m_titulos(&m_lista.titulos)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe"));
    db::DataSource *fonte = &m_lista.fonte;

    b_parcela = new widgets::SpeedButton(QStringLiteral("G&erar Parcelas"), tlbBotoes);
    b_parcela->setObjectName(QStringLiteral("b_parcela"));
    b_parcela->setToolTip(QStringLiteral("Gera as parcelas do Título"));
    // after B_Sair, past a gap
    ToolButton1 = new QFrame(tlbBotoes);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    static_cast<QFrame *>(ToolButton1)->setFrameShape(QFrame::VLine);
    ToolButton1->setFixedWidth(8);
    // Placement depends on the toolbar having a box layout; without one the cast gives null and
    // the two widgets remain unplaced children of the toolbar.
    if (auto *barra = qobject_cast<QBoxLayout *>(tlbBotoes->layout())) {
        barra->addWidget(ToolButton1);
        barra->addWidget(b_parcela);
    }
    b_parcela->onClick = [this](QObject *) { runAction([this] { b_parcelaClick(); }); };

    auto *layout = new QVBoxLayout(Panel_Client);
    pnlCabecalho = new QWidget(Panel_Client);
    pnlCabecalho->setObjectName(QStringLiteral("Panel1"));
    auto *cabecalho = new QFormLayout(pnlCabecalho);
    layout->addWidget(pnlCabecalho);
    // These edits are bound to the list's data source, so what is typed goes into the list's
    // current row and only posting or cancelling settles it.
    edtEmpresaLocal = addFieldRow<DBEdit>(cabecalho, "Local", fonte, "CODIGO_EMPRESA_LOCAL", "DBEdit13");
    edtEmpresa = addFieldRow<DBEdit>(cabecalho, "Empresa", fonte, "CODIGO_EMPRESA", "DBEdit20");
    edtEspecie = addFieldRow<DBEdit>(cabecalho, "Espécie", fonte, "CODIGO_ESPECIE", "DBEdit15");
    edtNumero = addFieldRow<DBEdit>(cabecalho, "Número", fonte, "NUMERO_TITULO", "DBEdit1");
    edtFornecedor = addFieldRow<DBEdit>(cabecalho, "Fornecedor", fonte, "CODIGO_FORNECEDOR", "DBEdit2");
    edtContrato = addFieldRow<DBEdit>(cabecalho, "Contrato", fonte, "ID_CONTRATO", "DBEdit18");
    dbdtDocumento = addFieldRow<DBEdit>(cabecalho, "Documento", fonte, "DOCUMENTO", "dbdtDocumento");
    RG_Origem = new widgets::DBRadioGroup(QStringLiteral("Origem"), pnlCabecalho);
    RG_Origem->setObjectName(QStringLiteral("RG_Origem"));
    RG_Origem->setDataSource(fonte);
    RG_Origem->setDataField(QStringLiteral("ORIGEM"));
    cabecalho->addRow(RG_Origem);
    lbCotacaoDia = new QLabel(QStringLiteral("Cotação Dia"), Panel_Client);
    layout->addWidget(lbCotacaoDia);

    pgcTitulo = new QTabWidget(Panel_Client);
    pgcTitulo->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(pgcTitulo, 1);
    // Everything below that fills a page relies on this loop having set the page members.
    for (const Aba &a : abas) {
        QWidget *pagina = new QWidget(pgcTitulo);
        pagina->setObjectName(QString::fromLatin1(a.nome));
        pgcTitulo->addTab(pagina, QString::fromUtf8(a.caption));
        this->*a.membro = pagina;
    }
    // Connected only after the pages are in: adding the first tab already changes the current
    // index, which would run onPaginaChange on a half-built window.
    connect(pgcTitulo, &QTabWidget::currentChanged, this, [this] { ui::guarded([this] { onPaginaChange(); }); });

    auto *doc = new QFormLayout(tabDocumento);
    edtEmissao = addFieldRow<DBDateEdit>(doc, "Emissão", fonte, "DATA_EMISSAO", "DBDateEdit1");
    edtVencimentoOriginal = addFieldRow<DBDateEdit>(doc, "Vencimento Original", fonte, "DATA_VENCIMENTO_ORIGINAL", "DBDateEdit2");
    edtVencimento = addFieldRow<DBDateEdit>(doc, "Vencimento", fonte, "DATA_VENCIMENTO", "DBDateEdit3");
    edtValor = addFieldRow<DBEdit>(doc, "Valor", fonte, "VALOR", "DBEdit7");
    edtMoeda = addFieldRow<DBEdit>(doc, "Moeda", fonte, "CODIGO_INDICE", "DBEdit4");
    edtMulta = addFieldRow<DBEdit>(doc, "Multa", fonte, "MULTA", "DBEdit8");
    dbMultaPerc = addFieldRow<DBEdit>(doc, "Multa %", fonte, "JUROS_MULTA", "dbMultaPerc");
    edtMoraDiaria = addFieldRow<DBEdit>(doc, "Mora Diária", fonte, "MORA_DIARIA", "DBEdit9");
    dbMoraPerc = addFieldRow<DBEdit>(doc, "Mora %", fonte, "JUROS_MORA", "dbMoraPerc");
    edtJuros = addFieldRow<DBEdit>(doc, "Juros", fonte, "VALOR_JUROS", "DBEdit12");
    edtDesconto = addFieldRow<DBEdit>(doc, "Desconto", fonte, "DESCONTO", "AdrockDBCalcEdit4");
    cbxTipoDesconto = addFieldRow<DBComboBox>(doc, "Tipo Desconto", fonte, "DESC_TIPO_DESCONTO", "DBComboBox1");
    cbxTipoDesconto->addItems({QStringLiteral("%"), QStringLiteral("$")});
    edtDataDesconto = addFieldRow<DBDateEdit>(doc, "Data Desconto", fonte, "DATA_DESCONTO", "DBDateEdit4");
    edtDescontoDiario = addFieldRow<DBEdit>(doc, "Desconto Diário", fonte, "DESCONTO_DIARIO", "DBEdit16");
    edtDespesas = addFieldRow<DBEdit>(doc, "Despesas", fonte, "DESPESAS", "DBEdit14");
    dbEdtTaxaBoleto = addFieldRow<DBEdit>(doc, "Taxa Boleto", fonte, "TAXA_BOLETO", "dbEdtTaxaBoleto");
    edtBancoPortador = addFieldRow<DBEdit>(doc, "Banco Portador", fonte, "CODIGO_BANCO", "DBEdit10");
    edtNumeroBanco = addFieldRow<DBEdit>(doc, "Número Banco", fonte, "NUMERO_TITULO_BANCO", "DBEdit11");
    montaObservacoes(doc, fonte);
    auto *fav = new QFormLayout(tbFavorecido);
    edtFavorecido = addFieldRow<DBEdit>(fav, "Favorecido", fonte, "CODIGO_FAVORECIDO", "edtFavorecido");

    // Gives the page its layout as well as its grid, so it is called once per page and before
    // anything else is added to that page's layout.
    auto gradeFilho = [](QWidget *pagina, const char *nome, db::DataSource *ds) {
        auto *grid = new widgets::DBGrid(pagina);
        grid->setObjectName(QString::fromLatin1(nome));
        grid->setDataSource(ds);
        grid->setGridReadOnly(true);
        (new QVBoxLayout(pagina))->addWidget(grid);
        return grid;
    };
    // For the attachments row this yields SELECT * FROM KELMO_FIN.TITULO_PAGAR_ANEXOS, filtered by
    // the title's key and ordered by ID_TITULO_PAGAR_ANEXOS. Nothing is opened here.
    for (const Filho &f : filhos) {
        (this->*f.fonte).setDataSet(&(this->*f.query));
        (this->*f.query).setSql(QStringList{
            QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(f.tabela)),
            QStringLiteral("WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
            QStringLiteral("ORDER BY %1").arg(QString::fromLatin1(f.ordem))});
    }
    grdCustos = gradeFilho(tabDistribuicao, "DBGrid2", &DS_Custo_Titulo_Pagar);
    auto *custos = new QWidget(tabDistribuicao);
    auto *custosLayout = new QHBoxLayout(custos);
    // The first row spells out std::tuple so that the element type is deduced from it; the other
    // two brace lists are converted to that type. Each row holds the address of the button member
    // to fill.
    for (auto [membro, nome, caption] : {std::tuple{&btnAdicionaCusto, "btnAdicionaCusto", "Adiciona"},
                                         {&btnModificaCusto, "btnModificaCusto", "Modifica"},
                                         {&btnExcluiCusto, "btnExcluiCusto", "Exclui"}}) {
        *membro = new widgets::SpeedButton(QString::fromLatin1(caption), custos);
        (*membro)->setObjectName(QString::fromLatin1(nome));
        custosLayout->addWidget(*membro);
    }
    tabDistribuicao->layout()->addWidget(custos);
    // Has to follow the grid and the three buttons, since it wires all four to the cost line
    // window.
    ligaCustos();
    grdModalidades = gradeFilho(tabModalidade, "DBGrid3", &DS_Titulo_Modalidade);
    // Two columns carry the caption Dígito: each is the check digit of the column to its left,
    // first the agency and then the account.
    grdModalidades->setColumns({widgets::gridColumn(QStringLiteral("CODIGO_BANCO_MODALIDADE"), QStringLiteral("Banco"), 50),
                                widgets::gridColumn(QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("Modalidade"), 70),
                                widgets::gridColumn(QStringLiteral("DESCRICAO_MODALIDADE"), QStringLiteral("Descrição"), 200),
                                widgets::gridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100),
                                widgets::gridColumn(QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("Banco Fornecedor"), 100),
                                widgets::gridColumn(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("Agencia Fornecedor"), 110),
                                widgets::gridColumn(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("Dígito"), 45),
                                widgets::gridColumn(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("CC Fornecedor"), 100),
                                widgets::gridColumn(QStringLiteral("DIGITO_CONTA_FORNECEDOR"), QStringLiteral("Dígito"), 45)});
    ligaModalidades();
    grdOcorrencias = gradeFilho(tabOcorrencias, "DBGrid4", &DS_HistoricoOcorrencia);
    grdAnexos = gradeFilho(tabAnexos, "DBGridAnexos", &DS_TituloPagarAnexos);
    ligaOcorrencias();
    ligaAnexos();
    // a click on an occurrence's description shows its note
    connect(grdOcorrencias, &QAbstractItemView::clicked, this, [this](const QModelIndex &celula) {
        // The column is looked up at each click, so the test holds if the columns are rearranged;
        // clicks on other columns do nothing.
        if (celula.column() == grdOcorrencias->columnIndex(QStringLiteral("DESCRICAO_OCORRENCIA")))
            ui::guarded([this] { mostraObservacaoOcorrencia(); });
    });
    // One object serves three pages and reads the title through the callback, so it sees whichever
    // row is current when it asks.
    historicoPagamento = new historico::TF_Titulo_Pagar_Detalhe_Historico(
        tabHistoricoPagamento, tabCancelamentoPagFor, tbHistoricoCancelamentoBaixa, [this](const char *campo) { return valor(campo); });
    // Selects a constant because only the presence of a row matters, not its contents.
    Q_Conversao.setSql(QStringLiteral("SELECT 1 FROM KELMO_FIN.ITEM_CONVERSAO_PAGAR WHERE SEQUENCIAL_TITULO_DESTINO = :CHAVE"));

    montaCampos();
    ligaOrigem();
    // kept for the window's life: it keeps the user's choices between uses
    janelaParcelas = ui::Form::create(F_GerarParcelasContasPagar, this);

    FirstTabField = RG_Origem;
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction &action) { FormClose(action); };
    // The buttons run this window's checks first; those call the TF_DetailGrid2 handler of the
    // same name only when the checks pass.
    B_Grava->onClick = [this](QObject *sender) { B_GravaClick(sender); };
    B_Novo->onClick = [this](QObject *sender) { B_NovoClick(sender); };
}

// The cost lines' rules and their line window, created and released with this window.
void TF_Titulo_Pagar_Detalhe::ligaCustos()
{
    auto campo = [this](const char *nome) { return valor(nome); };
    // The window owns the rules object and lends the raw pointer below, so the line window must
    // not outlive m_custos; the destructor sees to that.
    m_custos = std::make_unique<custos::CustoTituloPagar>(Q_Custo_Titulo_Pagar, campo);
    // The struct is filled by position. Several of its callbacks share the same signature, so two
    // swapped entries would still compile and must be kept in the order of the struct's fields.
    TF_Titulo_Pagar_Detalhe_Custo::Titulo ligacao{
        m_custos.get(), &DS_Custo_Titulo_Pagar, campo, [this](int operacao) { VerificaPermissaoDistribuicao(operacao); },
        [this] { return titulo().isEditing(); },
        [this] {
            // A new title counts as changed whatever its value. For an existing one the stored and
            // current values are compared: 100 stored and 120 typed gives true, 100 and 100 gives
            // false.
            const db::Field *v = titulo().fieldByName(QStringLiteral("VALOR"));
            return titulo().state() == db::DataSetState::Insert || v->oldValue() != v->value();
        },
        [this] { Gravar(titulo()); },
        [this] { return btnModificaCusto->isEnabled(); }, [this] { GeraCustoTituloPagar(); },
        [this] {
            if (!titulo().isEditing())
                titulo().edit();
            // Called explicitly because afterEdit, which also does this, does not fire when the
            // row was already in edit mode.
            desabilita_origem_avulso();
        }};
    auto *janela = ui::Form::create(F_Titulo_Pagar_Detalhe_Custo, this, std::move(ligacao));
    janela->ligaAba(tabDistribuicao, grdCustos);
    btnAdicionaCusto->onClick = [janela](QObject *) { runAction([janela] { janela->b_adicionaClick(); }); };
    btnModificaCusto->onClick = [janela](QObject *) { runAction([janela] { janela->b_modificaClick(); }); };
    btnExcluiCusto->onClick = [janela](QObject *) { runAction([janela] { janela->b_excluiClick(); }); };
    // Going through the button's click means a double click does nothing while the modify button
    // is disabled.
    grdCustos->onDblClick = [this](QObject *) { btnModificaCusto->click(); };
    janela->ligaMenu(grdCustos, btnAdicionaCusto, btnModificaCusto, btnExcluiCusto);
}

// The occurrences' rules, their window and the tab's buttons; after an occurrence the title is
// read back as stored and its header stays locked for the rest of the showing.
void TF_Titulo_Pagar_Detalhe::ligaOcorrencias()
{
    auto campo = [this](const char *nome) { return valor(nome); };
    m_ocorrencias = std::make_unique<ocorrencias::OcorrenciaTituloPagar>(Q_HistoricoOcorrencia, campo);
    // Once an occurrence is stored, the audit text is composed anew from the title's row and
    // replaces the one kept from opening.
    m_ocorrencias->aposGravar = [this] { audita(titulos::Regras::logAlteracao(titulo())); };
    TF_Titulo_Pagar_Detalhe_Ocorrencia::Titulo ligacao{
        m_ocorrencias.get(), &DS_HistoricoOcorrencia, campo,
        [this] { return titulo().state() == db::DataSetState::Insert; }, [this] { return titulo().isEditing(); },
        [this] { Gravar(titulo()); },
        [this] {
            // The guard runs on leaving the callback, also when the reload or edit() throws, so
            // the cost lines are read again and the header is locked in either case. It also puts
            // the locks after the afterEdit handler has run.
            const auto depois = qScopeGuard([this] {
                // Closing first makes open() fetch the lines again instead of keeping the rows
                // read before the occurrence.
                Q_Custo_Titulo_Pagar.close();
                Q_Custo_Titulo_Pagar.open();
                // a look-up button would still write the field its locked edit no longer takes
                for (QWidget *w : std::initializer_list<QWidget *>{RG_Origem, edtEmpresa, b_Empresa, edtEspecie, B_Especie, edtNumero,
                                                                   edtEmissao, edtVencimentoOriginal, edtVencimento, edtMoeda,
                                                                   b_indice, edtValor, edtFornecedor, b_Fornecedor})
                    w->setEnabled(false);
                pgcTitulo->setTabVisible(pgcTitulo->indexOf(tabNotaEntrada), false);
            });
            ocorrencias::recarregaTitulo(titulo());
            titulo().edit();
        }};
    auto *janela = ui::Form::create(F_Titulo_Pagar_Detalhe_Ocorrencia, this, std::move(ligacao));
    janela->ligaAba(tabOcorrencias, grdOcorrencias);
}

// The attachments' rules, their window and the tab's buttons.
void TF_Titulo_Pagar_Detalhe::ligaAnexos()
{
    // The key is handed over as a function, not a value, because the window is reused and the
    // current row changes between uses.
    m_anexos = std::make_unique<anexos::AnexoTituloPagar>(Q_TituloPagarAnexos, [this] { return valor("SEQUENCIAL_TITULO_PAGAR"); });
    TF_Titulo_Pagar_Detalhe_Anexos::Titulo ligacao{
        m_anexos.get(), &DS_TituloPagarAnexos, [this] { return titulo().state() == db::DataSetState::Insert; },
        [this] { return titulo().isEditing(); },
        [this] { Gravar(titulo()); },
        [this] {
            // Calls edit() only from browse mode, so a row being inserted or already edited keeps
            // its state.
            if (!titulo().isEditing())
                titulo().edit();
        }};
    auto *janela = ui::Form::create(F_Titulo_Pagar_Detalhe_Anexos, this, std::move(ligacao));
    janela->ligaAba(tabAnexos, grdAnexos);
}

// Qt would delete the child windows only in the QObject base destructor, after this class's
// queries, data sources and rules objects are gone. They are therefore deleted here, while what
// they point to still exists. Only direct children are searched, as those are the ones created
// with this window as owner.
TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe()
{
    // the line window's edits are bound to this window's lines: it goes first
    qDeleteAll(findChildren<TF_Titulo_Pagar_Detalhe_Custo *>(Qt::FindDirectChildrenOnly));
    qDeleteAll(findChildren<TF_Titulo_Pagar_Detalhe_Ocorrencia *>(Qt::FindDirectChildrenOnly));
    qDeleteAll(findChildren<TF_Titulo_Pagar_Detalhe_Anexos *>(Qt::FindDirectChildrenOnly));
    qDeleteAll(findChildren<TF_Titulo_Pagar_Detalhe_Modalidade *>(Qt::FindDirectChildrenOnly));
    qDeleteAll(findChildren<TF_GerarParcelasContasPagar *>(Qt::FindDirectChildrenOnly));
    // The list's query can outlive this window and must not keep a pointer to the member
    // m_gravacao; an object set by someone else is left alone.
    if (m_titulos && m_titulos->updateObject == &m_gravacao)
        m_titulos->updateObject = nullptr;
    // Cleared only if it names this instance, so destroying one window does not lose the pointer
    // to another.
    if (F_Titulo_Pagar_Detalhe == this)
        F_Titulo_Pagar_Detalhe = nullptr;
}

// Creates the window and attaches the rules to the list's query. The handlers stay on the query
// after the window is gone, so none of them relies on the window being alive.
TF_Titulo_Pagar_Detalhe *TF_Titulo_Pagar_Detalhe::criaParaLista(QWidget *lista, titulos::ListaTitulos contexto)
{
    auto *detalhe = ui::Form::create(F_Titulo_Pagar_Detalhe, lista, std::move(contexto));
    // The context was moved into the window, so from here on it is read from m_lista and no longer
    // from the parameter.
    db::Query &titulos = detalhe->m_lista.titulos;
    titulos.cachedUpdates = true;
    // Writes of the list's row go through this object; both Grava and the delete branch of
    // abrePelaLista fill it with preparaGravacao beforehand.
    titulos.updateObject = &detalhe->m_gravacao;
    // the title's own rules hold on every path into the list's row
    titulos.afterInsert = [empresa = detalhe->m_lista.empresaEscolhida](db::DataSet &t) {
        titulos::Regras::novoTitulo(t, empresa ? empresa() : QVariant(0));
    };
    // The guarded pointer turns null when the window is destroyed. The rules then still run, with
    // a default JanelaTitulo that has no cost lines and no focus or lock callbacks from here.
    titulos.beforePost = [janela = QPointer(detalhe)](db::DataSet &t) {
        titulos::JanelaTitulo j;
        if (janela) {
            // True only if the cost query is open and holds at least one line; a closed query
            // counts as having none.
            j.comCustos = janela->Q_Custo_Titulo_Pagar.isActive() && !janela->Q_Custo_Titulo_Pagar.isEmpty();
            j.foca = [janela](const char *campo) {
                if (janela)
                    janela->focaCampo(campo);
            };
            j.travaEmissao = [janela] {
                if (janela)
                    janela->habilitaEmissao(false);
            };
        }
        titulos::Regras::antesDeGravar(t, j);
    };
    titulos.afterPost = [janela = QPointer(detalhe)](db::DataSet &) {
        if (janela)
            janela->desabilita_origem_avulso();
    };
    // The rule applies to every edit of the row, the control adjustment only while a window
    // exists.
    titulos.afterEdit = [janela = QPointer(detalhe)](db::DataSet &t) {
        titulos::Regras::aposEditar(t);
        if (janela)
            janela->desabilita_origem_avulso();
    };
    titulos.beforeDelete = [origem = detalhe->m_lista.origem](db::DataSet &t) {
        titulos::Regras::antesDeExcluir(t, origem ? origem() : QString());
    };
    return detalhe;
}

// Compares the address of the query, so a list being released deletes the window only if it was
// created for that list; with no window nothing happens.
void TF_Titulo_Pagar_Detalhe::liberaDaLista(const db::Query &titulos)
{
    if (F_Titulo_Pagar_Detalhe && &F_Titulo_Pagar_Detalhe->m_lista.titulos == &titulos)
        delete F_Titulo_Pagar_Detalhe;
}

// A const method can return a modifiable query because m_lista holds a reference, and constness of
// the window does not extend to what it refers to.
db::Query &TF_Titulo_Pagar_Detalhe::titulo() const
{
    return m_lista.titulos;
}

// A column the query lacks gives an invalid QVariant instead of an error. Callers then read 0 from
// toInt() or an empty text from toString(), so a missing EXISTE_VISTO counts as no visto.
QVariant TF_Titulo_Pagar_Detalhe::valor(const char *campo) const
{
    db::Field *f = titulo().findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

// The list's single entry for adding, changing and deleting. Each branch settles the audit text
// and the window's flags before the base routine takes over, since that routine may run the whole
// modal session.
void TF_Titulo_Pagar_Detalhe::abrePelaLista(AcaoLista acao)
{
    db::Query &q = m_lista.titulos;
    verificaCampos();                                       // before the window shows or the row is touched
    switch (acao) {
    case AcaoLista::Novo:
        // Clears text left by an earlier change, since registraAuditoria writes whatever is not
        // empty.
        audita(QString());
        AtivaOuDesativa = true;
        b_parcela->setEnabled(true);
        NovoRegistro(&q);
        break;
    case AcaoLista::Altera: {
        // Either count is enough: 0 approvals and 2 vistos make the title approved. It then opens
        // for change only if alteraTituloAprovado() allows it.
        const bool aprovado = valor("EXISTE_APROVACAO").toInt() > 0 || valor("EXISTE_VISTO").toInt() > 0;
        if (aprovado && !alteraTituloAprovado()) {
            AtivaOuDesativa = false;
            // This path skips AlteraRegistro and starts the modal editor directly, so MainTable
            // has to be set by hand.
            MainTable = &q;
            runEditorModal(true);
        } else {
            AtivaOuDesativa = true;
            // Composed before AlteraRegistro lets the user touch the row, so the text starts from
            // the values as they were on opening.
            audita(titulos::Regras::logAlteracao(q));
            b_parcela->setEnabled(false);
            AlteraRegistro(&q);
        }
        break;
    }
    case AcaoLista::Exclui: {
        AtivaOuDesativa = true;
        audita(titulos::Regras::logExclusao(q));
        // Key and audit text are taken before the delete, because afterwards the current row is no
        // longer this title.
        const QVariant chave = valor("SEQUENCIAL_TITULO_PAGAR");
        titulos::preparaGravacao(m_gravacao, q);
        ExcluiRegistro(&q);
        // ExcluiRegistro can return with the title still there, for instance when the deletion was
        // declined. The key is looked up again and the audit is written only if no row is found.
        if (db::isNull(BuscaCampo(QStringLiteral("KELMO_FIN.TITULO_PAGAR"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
                                  QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave)))
            registraAuditoria(QStringLiteral("Exclusão"));
        break;
    }
    }
}

// Opens the window on a row already prepared by the caller: unlike abrePelaLista with Novo,
// nothing here inserts one.
void TF_Titulo_Pagar_Detalhe::abreNovoDoAdiantamento()
{
    db::Query &q = m_lista.titulos;
    verificaCampos();
    readRights();
    // the insert right holds on this path as on the list's own "new" button
    if (NO_Insert) {
        // Drops the pending new row when the right is missing, so the list is not left in insert
        // mode with a title that cannot be stored.
        if (q.state() == db::DataSetState::Insert)
            q.cancel();
        ui::dialogs().showWarning(QString::fromUtf8(noUpdateMessage));
        return;
    }
    audita(QString());
    AtivaOuDesativa = true;
    MainTable = &q;
    runEditorModal(true);
}

void TF_Titulo_Pagar_Detalhe::Novo()
{
    // insert() fires the afterInsert handler set in criaParaLista, so the defaults are already in
    // the row when the key is tested.
    MainTable->insert();
    // the list's new-title defaults give the key; a row without one gets it here
    db::Field *chave = MainTable->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    if (db::isNull(chave->value()))
        chave->setValue(qint64(ProximaSequencia(QStringLiteral("KELMO_FIN.SQ_TITULO_PAGAR"))));
}

// The order matters: the write is prepared from the row, the base class stores it, and only then
// are the audit and the cost lines dealt with. If storing throws, neither of these two steps runs.
void TF_Titulo_Pagar_Detalhe::Grava()
{
    titulos::preparaGravacao(m_gravacao, *MainTable);
    TF_DetailGrid2::Grava();
    registraAuditoria(QStringLiteral("Alteração"));
    GeraCustoTituloPagar();
}

// The store lent to the tab windows, which need the title saved but still editable. Grava works on
// MainTable, so t must be that same row.
void TF_Titulo_Pagar_Detalhe::Gravar(db::DataSet &t)
{
    const auto voltaAEditar = [&t] {
        if (!t.isEditing())
            t.edit();
    };
    try {
        Grava();
    } catch (...) {
        // A failed store must also leave the row editable, so that the user can correct it. An
        // error from edit() is swallowed here, and the bare throw below then passes on the one
        // from Grava.
        try {
            voltaAEditar();
        } catch (...) {
            // the original failure is the one to report
        }
        throw;
    }
    voltaAEditar();
}

void TF_Titulo_Pagar_Detalhe::audita(const QString &texto)
{
    // The log pointer may be null, in which case audit text is dropped without error. An empty
    // text marks that there is nothing to log.
    if (m_lista.logKelmo)
        *m_lista.logKelmo = texto;
}

// The audit text the list composed when the title was opened for change or deletion, written
// once the change or deletion is stored; a new title has none.
void TF_Titulo_Pagar_Detalhe::registraAuditoria(const QString &acao)
{
    if (m_lista.logKelmo && !m_lista.logKelmo->isEmpty())
        titulos::Regras::Registra_Log_Kelmo(*m_lista.logKelmo, acao, QStringLiteral("TF_Titulo_Pagar"));
}

// Called by the posting rules to take the user to the field they object to. Only two columns are
// mapped; other names, or a hidden window, leave the focus where it is.
void TF_Titulo_Pagar_Detalhe::focaCampo(const char *campo)
{
    QWidget *edit = qstrcmp(campo, "DATA_DESCONTO") == 0 ? static_cast<QWidget *>(edtDataDesconto)
                    : qstrcmp(campo, "CODIGO_ESPECIE") == 0 ? static_cast<QWidget *>(edtEspecie)
                                                            : nullptr;
    if (!edit || !isVisible())
        return;
    // The discount date sits on the Documento page and cannot take the focus while another page is
    // in front; the species edit is in the header above the tabs.
    if (edit == edtDataDesconto)
        pgcTitulo->setCurrentWidget(tabDocumento);
    if (edit->isEnabled())
        edit->setFocus();
}

// Saves the current title and goes on to a new one. The cost lines are drawn before verificaRateio
// so that it checks the up-to-date distribution.
void TF_Titulo_Pagar_Detalhe::B_NovoClick(QObject *Sender)
{
    bool valido = false;
    runAction([&] {
        db::Query &q = titulo();
        GeraCustoTituloPagar();
        verificaRateio(q);
        if (!q.isEditing())
            q.edit();
        // Reached only if nothing above threw, so a failed check keeps the flag false and the base
        // handler is not called.
        valido = true;
    });
    if (!valido)
        return;
    TF_DetailGrid2::B_NovoClick(Sender);
    // The base handler may return without having started a new title; the controls are then left
    // as they are for the current one.
    if (titulo().state() != db::DataSetState::Insert)
        return;
    b_parcela->setEnabled(true);
    if (B_Novo->isEnabled() && RG_Origem->isEnabled())
        RG_Origem->setFocus();
    // The previous title may have left these locked, as an occurrence does with the company edit
    // and its button; a new title needs them open.
    for (QWidget *w : std::initializer_list<QWidget *>{edtEmpresa, b_Empresa, edtDesconto, edtDataDesconto})
        w->setEnabled(true);
    edtEmpresa->setControlReadOnly(false);
    edmObservacao->setControlReadOnly(false);
    edmObservacaoPagEletronico->setControlReadOnly(false);
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick(QObject *Sender)
{
    bool valido = false;
    runAction([&] {
        db::Query &q = titulo();
        // Trimmed first, so a number made only of spaces is refused like an empty one.
        if (valor("NUMERO_TITULO").toString().trimmed().isEmpty()) {
            ui::dialogs().showError(QString::fromUtf8(numeroVazio));
            // The message has already been shown; the silent abort only ends the action, leaving
            // valido false so that nothing is stored.
            throw db::SilentAbort();
        }
        if (valor("CODIGO_ESPECIE").toString().trimmed().isEmpty()) {
            ui::dialogs().showError(QString::fromUtf8(especieVazia));
            throw db::SilentAbort();
        }
        // Puts a browsed row into edit mode so that the base handler has an open row to store.
        if (!q.isEditing())
            q.edit();
        valido = true;
    });
    if (valido)
        TF_DetailGrid2::B_GravaClick(Sender);
}
