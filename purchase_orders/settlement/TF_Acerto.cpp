/*
 * Lists the settlements of one purchase order in a read-only grid and opens the chosen one in a
 * detail form. The constructor sets up the grid, the query and the event handlers on top of the
 * base entry form. The order's id is bound each time the list opens, so it has to be set before
 * that. The detail form is created with this window and works on the same main table and company
 * parameters, which are loaded when the window is shown.
 */
#include "purchase_orders/settlement/TF_Acerto.h"

#include "purchase_orders/settlement/TF_AcertoDetalhe.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/ToolBarButton.h"

// The destructor clears this pointer only when it still refers to the window being destroyed, so
// closing one window does not lose another.
TF_Acerto *F_Acerto = nullptr;

// DISTINCT is needed because the join to the producer's invoices can match several per settlement,
// while none of its columns is selected. With DISTINCT, Oracle accepts in the ORDER BY only
// selected expressions, so A.DATA and A.ID_ACERTO must stay in the list. The two taxes are scalar
// subqueries, so they add no rows and give 0 when nothing was credited. DEVOLUCAO is 1 for a
// settlement without lots.
const QStringList TF_Acerto::mainSql = {
    QStringLiteral("SELECT DISTINCT /*PRG# 7346*/ A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO, E.CODIGO_ENTIDADE, E.NOME PROPRIETARIO, A.DATA,"),
    QStringLiteral("       A.USUARIO, A.ID_PROPRIEDADE_RURAL, PR.INSCRICAO_PRODUTOR, PR.DESCRICAO, A.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA,"),
    QStringLiteral("       A.VALOR_BRUTO, A.ICMS_ORIGEM, A.ALIQUOTA_FUNRURAL, A.VALOR_ADIANTAMENTO, A.VALOR_FUNRURAL, A.VALOR_LIQUIDO,"),
    QStringLiteral("       A.VALOR_DESPESAS, A.ENCERRADO, O.COMPRA_TRANSFERENCIA, O.CODIGO_EMPRESA \"Empresa\","),
    QStringLiteral("       SUBSTR(KELMO_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS(L.ID_LOTE_ABATE), 1, 70) \"NFP\", A.VALOR_LIQUIDO \"Valor Total\","),
    QStringLiteral("       A.SITUACAO_ACERTO, A.CANCELADO,"),
    QStringLiteral("       CASE WHEN EXISTS (SELECT 1 FROM KELMO_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = A.ID_ACERTO) THEN 0 ELSE 1 END DEVOLUCAO,"),
    QStringLiteral("       A.DATA_ICMS, A.CIDADE_ICMS, A.ESPECIE_ICMS, SUBSTR(A.DOCUMENTO_ICMS, 1, 400) DOCUMENTO_ICMS, A.SERIE_ICMS,"),
    QStringLiteral("       N.SITUACAO, CI.UF,"),
    QStringLiteral("       NVL((SELECT SUM(T.IMPOSTO_CREDITADO) FROM KELMO_MAT.TRIBUTACAO_ENTRADA T"),
    QStringLiteral("             WHERE T.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_IMPOSTO = 5"),
    QStringLiteral("               AND T.CODIGO_TIPO_TRIBUTACAO = 1), 0) VALOR_IRRF,"),
    QStringLiteral("       NVL((SELECT SUM(T.IMPOSTO_CREDITADO) FROM KELMO_MAT.TRIBUTACAO_ENTRADA T"),
    QStringLiteral("             WHERE T.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_IMPOSTO = 11"),
    QStringLiteral("               AND T.CODIGO_TIPO_TRIBUTACAO = 1), 0) VALOR_CSLL"),
    QStringLiteral("  FROM KELMO_PEC.ACERTO A"),
    QStringLiteral("  JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO"),
    QStringLiteral("  JOIN KELMO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL"),
    QStringLiteral("  JOIN KELMO_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE"),
    QStringLiteral("  LEFT JOIN KELMO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA"),
    QStringLiteral("  LEFT JOIN KELMO_PEC.NOTA_FISCAL_PRODUTOR NP ON NP.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO"),
    QStringLiteral("        AND NP.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL"),
    // the settlement's first lot names its producer's invoices
    QStringLiteral("  LEFT JOIN KELMO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE ="),
    QStringLiteral("        (SELECT MIN(AL.ID_LOTE_ABATE) FROM KELMO_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = A.ID_ACERTO)"),
    QStringLiteral("  LEFT JOIN KELMO_FIN.CEP C ON C.CEP = PR.CEP"),
    QStringLiteral("  LEFT JOIN KELMO_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE"),
    QStringLiteral(" WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
    QStringLiteral("   AND A.SITUACAO_ACERTO = 'C'"),
    QStringLiteral("/* Clausula ORDER BY */"),
    QStringLiteral("ORDER BY A.DATA, A.ID_ACERTO")};

TF_Acerto::TF_Acerto(QWidget *owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_Acerto"));
    setWindowTitle(QStringLiteral("Acerto"));
    grdAcertos = new widgets::DBGrid(clientArea());
    grdAcertos->setObjectName(QStringLiteral("DBGrid1"));
    grdAcertos->setDataSource(&DS_MainTable);
    // Changes go through the detail form, so the grid accepts no typing, inserting or deleting.
    grdAcertos->setGridReadOnly(true);
    grdAcertos->allowInsert = false;
    grdAcertos->allowDelete = false;
    grdAcertos->setColumns({widgets::gridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80),
                         widgets::gridColumn(QStringLiteral("CODIGO_ENTIDADE"), QStringLiteral("Pecuarista"), 70),
                         widgets::gridColumn(QStringLiteral("PROPRIETARIO"), QStringLiteral("Nome"), 240),
                         widgets::gridColumn(QStringLiteral("ID_PROPRIEDADE_RURAL"), QStringLiteral("Propriedade Rural"), 100),
                         widgets::gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Nome"), 240)});
    clientLayout()->addWidget(grdAcertos);
    Grid = grdAcertos;
    grdAcertos->onTitleClick = [this](widgets::GridTable *grid, const widgets::GridColumn &column) { CliqueTitulo(grid, column); };
    grdAcertos->onDblClick = [this](QObject *) { ui::guarded([this] { B_AlteraClick(); }); };

    // settlements are made elsewhere in the ERP; the list's filter builder does not know its WHERE
    for (widgets::SpeedButton *b : {B_Novo, B_Exclui, B_Filtro}) {
        // The button and its place in the tool bar are hidden separately.
        b->hide();
        widgets::setToolBarButtonVisible(tlbBotoes, b, false);
    }
    // The same three commands also exist as actions, which hiding the buttons does not touch.
    for (QAction *a : {actNovo, actExclui, actFiltro})
        a->setVisible(false);

    MainTable.setSql(mainSql);
    // Binds the order on every open, so reopening the table is enough to list the current one.
    MainTable.beforeOpen = [this](db::DataSet &) {
        MainTable.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(FIdOrdemCompraGado);
    };
    // Keeps the base handler so that it still runs after the formats are set. The lambda takes a
    // copy, because this local is gone when the constructor returns.
    auto baseAfterOpen = MainTable.afterOpen;
    MainTable.afterOpen = [baseAfterOpen](db::DataSet &set) {
        // These names must remain columns of the main SQL, as each field is used without a check.
        for (const char *nome : {"VALOR_BRUTO", "ICMS_ORIGEM", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_DESPESAS",
                                 "VALOR_FUNRURAL", "VALOR_IRRF", "VALOR_CSLL"})
            set.fieldByName(QLatin1String(nome))->displayFormat = QStringLiteral("##,###,##0.00");
        // The rate shows four decimals, so 1.5 prints as 1.5000.
        set.fieldByName(QStringLiteral("ALIQUOTA_FUNRURAL"))->displayFormat = QStringLiteral("##,###,##0.0000");
        if (baseAfterOpen)
            baseAfterOpen(set);
    };
    Q_Parametros.setObjectName(QStringLiteral("Q_Parametros"));
    // The company is not known until a settlement is loaded, so FormShow opens this query, not the
    // constructor.
    Q_Parametros.setSql(QStringLiteral("select * from kelmo_pec.parametros p where p.codigo_empresa = :codigo_empresa"));
    Q_Parametros.readOnly = true;

    B_Altera->onClick = [this](QObject *) { ui::guarded([this] { B_AlteraClick(); }); };
    B_Localiza->onClick = [this](QObject *) { ui::guarded([this] { B_LocalizaClick(); }); };
    // The base handler runs first and is called without a test, so the base constructor must have
    // set one.
    auto baseCreate = onCreate;
    onCreate = [this, baseCreate] {
        baseCreate();
        FormCreate();
    };
    // Replaces the base handler instead of wrapping it, since FormShow calls the base version
    // itself.
    onShow = [this] { FormShow(); };
}

TF_Acerto::~TF_Acerto()
{
    // The detail form holds pointers to the table, its data source and the parameters. Deleting it
    // here destroys it while they still exist, because members go only after this body ends.
    delete F_AcertoDetalhe;
    if (F_Acerto == this)
        F_Acerto = nullptr;
}

// Hands the detail form the addresses of this window's own datasets, so both windows share one
// current record. B_AlteraClick relies on the form existing from here on.
void TF_Acerto::FormCreate()
{
    ui::Form::create(F_AcertoDetalhe, this, &MainTable, &DS_MainTable, &Q_Parametros);
}

void TF_Acerto::FormShow()
{
    TF_EntryGrid5::FormShow();
    Q_Parametros.close();
    // The base call comes first because the company is read from the current row of the main
    // table. All rows belong to the same order and carry its company, so whichever row is current
    // gives the same parameters, and loading them once per showing is enough.
    Q_Parametros.paramByName(QStringLiteral("codigo_empresa")).setValue(MainTable.fieldByName(QStringLiteral("Empresa"))->value());
    Q_Parametros.open();
}

void TF_Acerto::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    // With an empty list there is no record to hand over, so the detail form stays closed.
    if (MainTable.isEmpty())
        return;
    F_AcertoDetalhe->AlteraRegistro(&MainTable);
    // The edit may have changed the state the buttons depend on, so they are set again once the
    // call returns.
    Ativa_Desativa_Botoes();
}

void TF_Acerto::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    // Closing and reopening runs the query again, which also binds the order and sets the display
    // formats through the table's handlers.
    MainTable.close();
    MainTable.open();
    Ativa_Desativa_Botoes();
}
