// The detail window's pages and the companion data sets it opens around the order's row. The
// pages whose own rules come later (items, payment forms, advances, lots, accounts, monitoring,
// collection guides) carry their grids over these data sets only.

#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"

#include "integration/TF_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "purchase_orders/discounts/TF_OrdemCompraDetalheTabelaDesconto.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLotes.h"
#include "purchase_orders/monitoring/TF_OrdemCompraDetalheMonitoramento.h"
#include "purchase_orders/order/Comandos.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Describes one query of the window. The member pointer lets createDataSets() store the created
// object in the right field, so a new query needs its declaration in the class and one entry in
// the table.
struct QueryDef
{
    db::Query *TF_OrdemCompraDetalhe::*member;
    const char *name;
    // May be null for a query whose text is set later; QString::fromUtf8 turns a null pointer into
    // an empty string.
    const char *sql;
};

// Q_Tipo_Entidade turns two rows into one: each DECODE keeps the id of its own type code and MAX
// drops the nulls. In Q_Atualiza_Pesos the percentage applies to the full weight, not to the
// weight left after desconto_peso: peso 500, desconto_peso 10 and desconto 2 give 500 - 10 - 10 =
// 480. Null discounts count as 0.
const QueryDef queries[] = {
    {&TF_OrdemCompraDetalhe::Q_Entidade, "Q_Entidade",
     "SELECT /*PRG# 3362*/ ID_ENTIDADE, CODIGO_ENTIDADE, NOME FROM KELMO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :ENTIDADE"},
    {&TF_OrdemCompraDetalhe::Q_Tipo_Entidade, "Q_Tipo_Entidade",
     "SELECT /*PRG# 3362*/ MAX(DECODE(CODIGO_TIPO_ENTIDADE, :ASSESSOR, ID_TIPO_ENTIDADE)) \"Assessor\",\n"
     "       MAX(DECODE(CODIGO_TIPO_ENTIDADE, :PROPRIETARIO, ID_TIPO_ENTIDADE)) \"Proprietario\"\n"
     "  FROM KELMO_VEN.TIPO_ENTIDADE\n"
     " WHERE CODIGO_TIPO_ENTIDADE IN (:ASSESSOR, :PROPRIETARIO)"},
    {&TF_OrdemCompraDetalhe::Q_PropriedadeRural, "Q_PropriedadeRural",
     "SELECT /*PRG# 3362*/ ROTEIRO FROM KELMO_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"},
    {&TF_OrdemCompraDetalhe::Q_RetornaKM, "Q_RetornaKM",
     "SELECT /*PRG# 3362*/ KELMO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(:ID_PROPRIEDADE_RURAL, :CODIGO_EMPRESA, 'A') DISTANCIA_ASFALTO,\n"
     "       KELMO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(:ID_PROPRIEDADE_RURAL, :CODIGO_EMPRESA, 'T') DISTANCIA_TERRA\n"
     "  FROM DUAL"},
    {&TF_OrdemCompraDetalhe::Q_Recebimento, "Q_Recebimento",
     "SELECT /*PRG# 3362*/ R.ID_RECEBIMENTO_GADO, R.NUMERO_RECEBIMENTO \"Número\", R.DATA_RECEBIMENTO \"Data\",\n"
     "       R.PROCEDENCIA \"Procedência\", R.PLACA_CAMINHAO \"Placa\", R.CONFERENTE \"Conferente\",\n"
     "       R.OBSERVACAO \"Observação\", R.CABECAS \"Cabeças\"\n"
     "  FROM KELMO_PEC.RECEBIMENTO_GADO R\n"
     " WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
     " ORDER BY R.ID_RECEBIMENTO_GADO"},
    {&TF_OrdemCompraDetalhe::Q_GadoRecebido, "Q_GadoRecebido",
     "SELECT /*PRG# 3362*/ I.ID_ESPECIE_GADO \"Espécie\", I.QUANTIDADE \"Quantidade\"\n"
     "  FROM KELMO_PEC.ITEM_RECEBIMENTO_GADO I\n"
     " WHERE I.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO"},
    {&TF_OrdemCompraDetalhe::Q_LoteAbate, "Q_LoteAbate", nullptr},         // the lots page gives it its text
    {&TF_OrdemCompraDetalhe::Q_Atualiza_Pesos, "Q_Atualiza_Pesos",
     "update /*PRG# 3362*/ kelmo_pec.lote_abate_preco\n"
     "   set peso_liquido = peso - NVL(desconto_peso,0) - (peso * (NVL(desconto,0) / 100)),\n"
     "       quantidade_acerto = quantidade\n"
     " where id_lote_abate = :lote_abate"},
};

// Pairs a data source with the query it serves, both as member pointers, so that they are resolved
// on the window being built.
struct SourceDef
{
    db::DataSource *TF_OrdemCompraDetalhe::*member;
    const char *name;
    db::Query *TF_OrdemCompraDetalhe::*query;
};

// Just the queries shown through bound controls need an entry here; the others are read directly
// in code.
const SourceDef sources[] = {
    {&TF_OrdemCompraDetalhe::DsPropriedadeRural, "DsPropriedadeRural", &TF_OrdemCompraDetalhe::Q_PropriedadeRural},
    {&TF_OrdemCompraDetalhe::DS_Recebimento, "DS_Recebimento", &TF_OrdemCompraDetalhe::Q_Recebimento},
    {&TF_OrdemCompraDetalhe::DS_GadoRecebido, "DS_GadoRecebido", &TF_OrdemCompraDetalhe::Q_GadoRecebido},
    {&TF_OrdemCompraDetalhe::DS_LoteAbate, "DS_LoteAbate", &TF_OrdemCompraDetalhe::Q_LoteAbate},
};

// Adds an empty page at the end of the tab widget, so the order of the calls is the order of the
// tabs. The caller gives the page its layout and contents. An "&" in the caption marks the
// shortcut letter.
QWidget *pagina(QTabWidget *tabs, const char *name, const char *caption)
{
    auto *page = new QWidget(tabs);
    page->setObjectName(QLatin1String(name));
    tabs->addTab(page, QString::fromUtf8(caption));
    return page;
}

// Grid for viewing only. The source pointer is taken as it is now, so the data source must have
// been created before.
widgets::DBGrid *grade(QWidget *parent, const char *name, db::DataSource *source)
{
    auto *g = new widgets::DBGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setDataSource(source);
    g->setGridReadOnly(true);
    return g;
}

// Makes the small search button without a click handler; that has to be connected separately.
widgets::SpeedButton *busca(QWidget *parent, const char *name)
{
    auto *b = new widgets::SpeedButton(QStringLiteral("..."), parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedWidth(24);
    return b;
}

} // namespace

// Creates the queries, the sources over them and the link between receipts and their cattle. It
// must run before buildPages(), whose receipt grids take these data sources.
void TF_OrdemCompraDetalhe::createDataSets()
{
    Q_Parametros = m_contexto.parametros;                   // the calendar's, reopened at show for the order's company
    // Each entry creates its query and stores it in the member it names. Nothing is opened in this
    // loop.
    for (const QueryDef &d : queries)
        this->*d.member = comandos::consulta(this, d.name, QString::fromUtf8(d.sql));
    // Needs the loop above to have finished: this->*d.query is read here, and a query not yet
    // created would give the source no valid data set.
    for (const SourceDef &d : sources)
        this->*d.member = comandos::fonte(this, d.name, this->*d.query);
    // the receipt's cattle follow the receipt chosen in its grid
    Q_Recebimento->afterScroll = [this](db::DataSet &recebimento) {
        // The detail query is closed before its parameter changes and reopened afterwards, so the
        // grid does not keep the cattle of the receipt just left.
        Q_GadoRecebido->close();
        // With no receipts the parameter is null. A comparison with null matches no row in SQL, so
        // the query still opens but the cattle grid is empty.
        Q_GadoRecebido->paramByName(QStringLiteral("ID_RECEBIMENTO_GADO")).setValue(
            recebimento.isEmpty() ? QVariant() : recebimento.fieldByName(QStringLiteral("ID_RECEBIMENTO_GADO"))->value());
        Q_GadoRecebido->open();
    };
}

// Builds the window's tab tree and binds the controls to the order's row. It needs pgcPaginas and
// the data sets of createDataSets() beforehand, and leaves the live-weight and receipt property
// pages empty for buildRecebimentoPesoVivo().
void TF_OrdemCompraDetalhe::buildPages()
{
    db::DataSource *ds = m_contexto.fonteOrdem;
    // Names a control, binds it to a column of the order and returns it with its own type, so it
    // can be created, bound and stored in one expression. Column names are read as UTF-8 because
    // several carry accents.
    auto ligado = [ds](auto *control, const char *name, const char *field) {
        control->setObjectName(QLatin1String(name));
        control->setDataSource(ds);
        control->setDataField(QString::fromUtf8(field));
        return control;
    };

    tabNegociacao = pagina(pgcPaginas, "TabSheet2", "Negociação");
    auto *negociacao = new QVBoxLayout(tabNegociacao);
    // The negotiation page holds two tab widgets, one above the other: the order's general figures
    // here and the item pages further down, which take the spare height.
    pgcNegociacao = new QTabWidget(tabNegociacao);
    pgcNegociacao->setObjectName(QStringLiteral("PageControl1"));
    negociacao->addWidget(pgcNegociacao);
    TabGeral = pagina(pgcNegociacao, "TabGeral", "Geral");
    TabPesoVivo = pagina(pgcNegociacao, "TabPesoVivo", "Peso Vivo");
    tbPropriedadeRecebimento = pagina(pgcNegociacao, "tbPropriedadeRecebimento", "Propriedade Recebimento");
    // Has the same caption as TabPesoVivo, so the object name and the member are what tell the two
    // apart.
    TabPesoVivoLote = pagina(pgcNegociacao, "TabPesoVivoLote", "Peso Vivo");

    auto *geral = new QFormLayout(TabGeral);
    edtDataAbate = ligado(new widgets::ExDBDateEdit(TabGeral), "AdrockDBDateTimeEdit2", "Data Abate");
    geral->addRow(QStringLiteral("Data Abate"), edtDataAbate);
    edtCabecas = ligado(new widgets::DBEdit(TabGeral), "DBEdit_Cabeca", "CABECA");
    geral->addRow(QStringLiteral("Cabeças"), edtCabecas);
    // Lays out a code, its search button and the matching name in one row. The name is read-only
    // and skipped by the Tab key, because it follows from the code.
    auto codigoNome = [&](const char *rotulo, widgets::DBEdit *codigo, widgets::SpeedButton *b, widgets::DBEdit *nome) {
        auto *linha = new QHBoxLayout;
        codigo->setFixedWidth(80);
        nome->setControlReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(codigo);
        linha->addWidget(b);
        linha->addWidget(nome, 1);
        geral->addRow(QString::fromUtf8(rotulo), linha);
    };
    edtMoeda = ligado(new widgets::DBEdit(TabGeral), "DBEdit4", "Código Moeda");
    b_moeda = busca(TabGeral, "b_moeda");
    edtDescricaoMoeda = ligado(new widgets::DBEdit(TabGeral), "DBEditMoeda", "Descrição Moeda");
    codigoNome("Moeda", edtMoeda, b_moeda, edtDescricaoMoeda);
    edtProcedencia = ligado(new widgets::DBEdit(TabGeral), "DBEdt_Procedencia", "SIGLA");
    b_destino_abate = busca(TabGeral, "b_destino_abate");
    edtDescricaoProcedencia = ligado(new widgets::DBEdit(TabGeral), "DBEditDestino", "DESCRICAO_DESTINO_ABATE");
    codigoNome("Procedência", edtProcedencia, b_destino_abate, edtDescricaoProcedencia);
    // the values come before the field: bound first, the group reads the row's "C" or "P" as
    // neither caption, shows no choice, and the freight rule at show takes the order for one
    // without a carrier
    rgTipoFrete = new widgets::DBRadioGroup(QStringLiteral("Tipo Frete"), TabGeral);
    // Items and values match by position: "Comprador" stands for C and "Produtor" for P.
    // Reordering one list without the other would swap the stored meaning.
    rgTipoFrete->setItems({QStringLiteral("Comprador"), QStringLiteral("Produtor")});
    rgTipoFrete->values = {QStringLiteral("C"), QStringLiteral("P")};
    ligado(rgTipoFrete, "AdrockDBRadioGroup1", "Tipo Frete");
    geral->addRow(rgTipoFrete);
    edtTransportadora = ligado(new widgets::DBEdit(TabGeral), "DBEdit6", "Código Transportadora");
    b_transportadora = busca(TabGeral, "b_transportadora");
    edtNomeTransportadora = ligado(new widgets::DBEdit(TabGeral), "DBEditTransportadora", "Razão Social Transportadora");
    codigoNome("Transportadora", edtTransportadora, b_transportadora, edtNomeTransportadora);
    chkCompraTransferencia = ligado(new widgets::DBCheckBox(QStringLiteral("Compra/Transferência"), TabGeral), "DBCheckBox1", "COMPRA_TRANSFERENCIA");
    // The column holds "1" or "0", so the box is told which text stands for each state.
    chkCompraTransferencia->valueChecked = QStringLiteral("1");
    chkCompraTransferencia->valueUnchecked = QStringLiteral("0");
    // The caption reads "Desconto Livre" but the column behind it is "Funrural"; search for the
    // column name when tracing its use.
    chkFunruralLivre = ligado(new widgets::DBCheckBox(QStringLiteral("Desconto Livre"), TabGeral), "DBCheckBox4", "Funrural");
    chkFunruralLivre->valueChecked = QStringLiteral("1");
    chkFunruralLivre->valueUnchecked = QStringLiteral("0");
    geral->addRow(chkCompraTransferencia);
    geral->addRow(chkFunruralLivre);
    edtNumeroTAC = ligado(new widgets::DBEdit(TabGeral), "DBEdtNumeroTAC", "NUMERO_MONITORAMENTO_TAC");
    geral->addRow(QStringLiteral("Nº. Monitoramento TAC"), edtNumeroTAC);

    pageControlItens = new QTabWidget(tabNegociacao);
    pageControlItens->setObjectName(QStringLiteral("pageControlItens"));
    negociacao->addWidget(pageControlItens, 1);
    tabItens = pagina(pageControlItens, "tabItens", "&Itens");
    tabFormaPagamento = pagina(pageControlItens, "tabFormaPagamento", "Forma de Pagamento");
    tabTransporte = pagina(pageControlItens, "tabTransporte", "Transporte");
    tabTabelaDesconto = pagina(pageControlItens, "tabTabelaDesconto", "&Tabela de Descontos");
    // The discount table builds its own controls on the page it is given, so the page has to exist
    // first.
    tabelaDesconto = new TF_OrdemCompraDetalheTabelaDesconto(this, tabTabelaDesconto);
    ligaItens(tabItens);

    tabAdiantamentos = pagina(pgcPaginas, "TabSheet5", "Adiantamentos");
    tabRecebimento = pagina(pgcPaginas, "TabSheet9", "Recebimento");
    auto *recebimento = new QVBoxLayout(tabRecebimento);
    recebimento->addWidget(new QLabel(QStringLiteral("Recebimento / Procedência"), tabRecebimento));
    grdRecebimentos = grade(tabRecebimento, "DBGrid16", DS_Recebimento);
    // The stretch factors 2 and 1 share the spare height: of 300 free pixels, the receipts get 200
    // and their cattle 100.
    recebimento->addWidget(grdRecebimentos, 2);
    recebimento->addWidget(new QLabel(QStringLiteral("Gado Recebido"), tabRecebimento));
    grdGadoRecebido = grade(tabRecebimento, "DBGrid17", DS_GadoRecebido);
    recebimento->addWidget(grdGadoRecebido, 1);
    tabLotesAbate = pagina(pgcPaginas, "TabSheet12", "Lotes Abate");
    lotes = new TF_OrdemCompraDetalheLotes(this, tabLotesAbate);
    // This is a second pointer to the grid that the lots object created, not another grid, so it
    // can be set only after lotes is built.
    grdLotes = lotes->grdLotes;
    tabContaBancaria = pagina(pgcPaginas, "tabContaBancaria", "Contas Bancárias");
    tabApiIntegracao = pagina(pgcPaginas, "tabApiIntegracao", "API Integração");
    // This field is also in the F3 table of buildRecebimentoPesoVivo(), another reason for that
    // method to run after this one.
    edtIdOrdemCompraIntegracao = ligado(new widgets::DBEdit(tabApiIntegracao), "edtIdOrdemCompraIntegracao", "ID_ORDEM_COMPRA_INTEGRACAO");
    (new QFormLayout(tabApiIntegracao))->addRow(QStringLiteral("Ordem Compra Origem"), edtIdOrdemCompraIntegracao);

    tabObservacao = pagina(pgcPaginas, "TabSheet3", "Observação");
    // Kept in a local variable because nothing else needs it; its parent page owns it and deletes
    // it.
    auto *observacoes = new QTabWidget(tabObservacao);
    (new QVBoxLayout(tabObservacao))->addWidget(observacoes);
    // Adds one remark page with a bound memo filling it and returns the memo for the caller to
    // store. The tabs appear in the order of the calls.
    auto memo = [&](const char *name, const char *field, const char *caption) {
        auto *page = new QWidget(observacoes);
        auto *m = ligado(new widgets::DBMemo(page), name, field);
        (new QVBoxLayout(page))->addWidget(m);
        observacoes->addTab(page, QString::fromUtf8(caption));
        return m;
    };
    edtObsGeral = memo("edtObsGeral", "Observação", "Geral");
    // Despite the member's name, this memo edits the column "Observação Recebimento" and sits
    // under the caption "Recebimento".
    edtObsRendimento = memo("edtObsRendimento", "Observação Recebimento", "Recebimento");
    edtObsTransporte = memo("edtObsTransporte", "OBSERVACAO_TRANSPORTE", "Transporte");

    tabMonitoramento = pagina(pgcPaginas, "tabMonitoramento", "Monitoramento");
    // The monitoring page reaches the order through callbacks. The first reads MainTable at the
    // moment of the call, so it follows a later change of that pointer. The second saves and then
    // puts the row back into edit mode; if Grava() throws, edit() is not reached.
    Monitoramento = new TF_OrdemCompraDetalheMonitoramento(
        {[this]() -> db::DataSet * { return MainTable; }, [this] { Grava(); MainTable->edit(); }, new TF_OrdemCompraDetalhePrioridadeMonitoramento(this)},
        tabMonitoramento, this);
    TbS_GuiaRecolhimentoICMS = pagina(pgcPaginas, "TbS_GuiaRecolhimentoICMS", "Guia Recolhimento ICMS");
    // These calls come last, when the pages for payment, advances and bank accounts have been
    // created and their members set.
    ligaFormaPagamento();
    ligaAdiantamento();
    ligaContaBancaria();
}
