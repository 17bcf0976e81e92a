/*
 * Shows one day's slaughter lots for the order's production line and lets the user add a lot,
 * delete one or move it up or down the sequence. Showing the form picks the line and the date
 * first, then triggers the search button, which loads the list, the totals and the export lock.
 * The current row of the company query is the shared state: the day's queries take their company
 * and line from it. Added and deleted lots pass through cached updates that are flushed as soon as
 * the row is posted or deleted, while moves run a database procedure and re-read the list.
 */
#include "purchase_orders/schedule/TF_OrdemCompraAlteraEscalaAbate.h"
#include "purchase_orders/order/Comandos.h"

#include "frame/SharedRoutines.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/lots/LoteAbateRegras.h"
#include "purchase_orders/order/OrdemCompraSql.h"

#include <QHBoxLayout>

// Set outside the constructor; the destructor resets it, so test it for null before use.
TF_OrdemCompraAlteraEscalaAbate *F_OrdemCompraAlteraEscalaAbate = nullptr;

namespace {

// The day's lots of the company and line (0: every line). Heads come from the order's receipt
// items allocated to the lot's pens; the forecast falls back on the order's item quantities.
const char *const kSqlEscala =
    "SELECT /*PRG# 3359*/ * FROM (\n"
    "SELECT L.SEQUENCIA, L.NUMERO_LOTE,\n"
    "       SUBSTR(KELMO_PEC.PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE), 1, 40) CURRAL,\n"
    "       L.ID_ORDEM_COMPRA_GADO,\n"
    "       NVL(KELMO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), NVL(PEC.NOME, ASS.NOME)) PECUARISTA,\n"
    "       NVL(SUBSTR(O.OBSERVACAO_RECEBIMENTO, 1, 250),\n"
    "           SUBSTR(KELMO_PEC.PKG_LOTE_ABATE.OBSERVACAO_CURRAIS(L.ID_LOTE_ABATE), 1, 70)) OBSERVACAO_RECEBIMENTO,\n"
    "       KELMO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(O.ID_ORDEM_COMPRA_GADO, L.ID_LOTE_ABATE, NULL) ESPECIE,\n"
    "       NVL(Q.QUANTIDADE, (SELECT SUM(I.QUANTIDADE) FROM KELMO_PEC.ITEM_ORDEM_COMPRA_GADO I\n"
    "                           WHERE I.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO)) QUANTIDADE_PREVISTA,\n"
    "       Q.QUANTIDADE,\n"
    "       L.DATA, L.ID_LOTE_ABATE, NVL(L.SITUACAO, 'A') SITUACAO_LOTE, L.DATA_INICIO, L.DATA_FIM,\n"
    "       NVL(KELMO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE),\n"
    "           KELMO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL(O.ID_ORDEM_COMPRA_GADO)) PROCEDENCIA,\n"
    "       O.OBSERVACAO OBSERVACOES,\n"
    "       NVL(Q.TOURO, 0) QUANTIDADE_TOURO, NVL(Q.OVINOS, 0) QUANTIDADE_OVINOS,\n"
    "       NVL(Q.BOI, 0) QUANTIDADE_BOI, NVL(Q.VACA, 0) QUANTIDADE_VACA,\n"
    "       SUM(NVL(Q.TOURO, 0)) OVER () TOTAL_TOURO, SUM(NVL(Q.OVINOS, 0)) OVER () TOTAL_OVINOS,\n"
    "       SUM(NVL(Q.BOI, 0)) OVER () TOTAL_BOI, SUM(NVL(Q.VACA, 0)) OVER () TOTAL_VACA,\n"
    "       SUM(NVL(Q.QUANTIDADE, 0)) OVER () QUANTIDADE_TOTAL,\n"
    "       SUM(NVL(Q.QUANTIDADE, (SELECT SUM(I.QUANTIDADE) FROM KELMO_PEC.ITEM_ORDEM_COMPRA_GADO I\n"
    "                               WHERE I.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO))) OVER () QUANTIDADE_PREVISTA_TOTAL,\n"
    "       NVL(O.RASTREADO, 0) RASTREADO, DECODE(NVL(O.RASTREADO, 0), 1, 'Sim', 'Não') LOTE_RASTREAO,\n"
    "       PR.DESCRICAO PROPRIEDADE_RURAL\n"
    "  FROM KELMO_PEC.LOTE_ABATE L\n"
    "  JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
    "  LEFT JOIN KELMO_VEN.ENTIDADE ASS ON ASS.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
    "  LEFT JOIN KELMO_VEN.ENTIDADE PEC ON PEC.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
    "  LEFT JOIN KELMO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN (SELECT C.ID_LOTE_ABATE, R.ID_ORDEM_COMPRA_GADO, SUM(IR.QUANTIDADE) QUANTIDADE,\n"
    "                    SUM(CASE WHEN E.SEXO = 'M' AND E.DESCRICAO = 'TOURO' THEN IR.QUANTIDADE ELSE 0 END) TOURO,\n"
    "                    SUM(CASE WHEN E.SEXO = 'M' AND E.DESCRICAO = 'OVINOS' THEN IR.QUANTIDADE ELSE 0 END) OVINOS,\n"
    "                    SUM(CASE WHEN E.SEXO = 'M' AND E.DESCRICAO NOT IN ('TOURO', 'OVINOS') THEN IR.QUANTIDADE ELSE 0 END) BOI,\n"
    "                    SUM(CASE WHEN E.SEXO = 'F' THEN IR.QUANTIDADE ELSE 0 END) VACA\n"
    "               FROM KELMO_PEC.LOTE_ABATE_CURRAL C\n"
    "               JOIN KELMO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
    "               JOIN KELMO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = IR.ID_RECEBIMENTO_GADO\n"
    "               LEFT JOIN KELMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = IR.ID_ESPECIE_GADO\n"
    "              GROUP BY C.ID_LOTE_ABATE, R.ID_ORDEM_COMPRA_GADO) Q\n"
    "         ON Q.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND Q.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
    " WHERE L.DATA = :DATA_ABATE\n"
    "   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND (O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO OR :ID_LINHA_PRODUCAO = 0)\n"
    ") ESCALA\n"
    "/* Clausula WHERE */\n"
    "/* Clausula ORDER BY */\n"
    "ORDER BY SEQUENCIA, NUMERO_LOTE";

// Males of every species count as TOTAL_BOI here, bulls and sheep included, unlike the list's own
// split. Items whose species has no sex enter TOTAL_GERAL alone: 10 males, 6 females and 2 unknown
// give 10, 6 and 18. With no GROUP BY there is one row even for an empty day, and NVL turns its
// sums into 0.
const char *const kSqlTotal =
    "SELECT /*PRG# 3359*/\n"
    "       NVL(SUM(CASE WHEN E.SEXO = 'M' THEN IR.QUANTIDADE END), 0) TOTAL_BOI,\n"
    "       NVL(SUM(CASE WHEN E.SEXO = 'F' THEN IR.QUANTIDADE END), 0) TOTAL_VACA,\n"
    "       NVL(SUM(IR.QUANTIDADE), 0) TOTAL_GERAL\n"
    "  FROM KELMO_PEC.LOTE_ABATE L\n"
    "  JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
    "  JOIN KELMO_PEC.LOTE_ABATE_CURRAL C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
    "  JOIN KELMO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
    "  LEFT JOIN KELMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = IR.ID_ESPECIE_GADO\n"
    " WHERE L.DATA = :DATA_ABATE\n"
    "   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND (O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO OR :ID_LINHA_PRODUCAO = 0)";

// MAX over no lots still yields one row, holding null, which UltimaSequencia() turns into 0.
const char *const kSqlSequencia =
    "SELECT /*PRG# 3359*/ MAX(L.SEQUENCIA) SEQUENCIA\n"
    "  FROM KELMO_PEC.LOTE_ABATE L\n"
    "  JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
    " WHERE L.DATA = :DATA_ABATE\n"
    "   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND (O.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO OR :ID_LINHA_PRODUCAO = 0)";

// Counts weighed carcasses for the whole company on that day. It has no line parameter, so a
// carcass weighed on one line counts for the others too.
const char *const kSqlCarcacaPesagem =
    "SELECT /*PRG# 3359*/ COUNT(*) ABATIDOS\n"
    "  FROM KELMO_PEC.CARCACA_PESAGEM CP\n"
    "  JOIN KELMO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = CP.ID_LOTE_ABATE\n"
    "  JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
    " WHERE L.DATA = :DATA_ABATE\n"
    "   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA";

// Field name and caption come in as UTF-8 literals because the captions carry accents.
widgets::GridColumn coluna(const char *campo, const char *titulo, int largura)
{
    widgets::GridColumn c;
    c.fieldName = QString::fromUtf8(campo);
    c.caption = QString::fromUtf8(titulo);
    c.width = largura;
    return c;
}

using comandos::consulta;

} // namespace

// Builds the widgets and prepares the statements without opening a query; the data is first read
// when the form is shown. Both m_ordem.ordem and lotes may be null, as the checks further down
// allow for it.
TF_OrdemCompraAlteraEscalaAbate::TF_OrdemCompraAlteraEscalaAbate(QWidget *owner, const OrdemCompraContexto &ordem, db::Query *lotes)
    : TCF_AlteraEscalaAbate(owner), m_ordem(ordem), m_lotes(lotes)
{
    setObjectName(QStringLiteral("F_OrdemCompraAlteraEscalaAbate"));
    setWindowTitle(QStringLiteral("Altera Escala de Abate"));

    Q_Empresa = consulta(this, "Q_Empresa", OrdemCompraSql::empresa());
    Q_Total = consulta(this, "Q_Total", QString::fromUtf8(kSqlTotal));
    Q_Sequencia = consulta(this, "Q_Sequencia", QString::fromUtf8(kSqlSequencia));
    Q_Parametros = consulta(this, "Q_Parametros",
                            QStringLiteral("SELECT /*PRG# 3359*/ * FROM KELMO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_CarcacaPesagem = consulta(this, "Q_CarcacaPesagem", QString::fromUtf8(kSqlCarcacaPesagem));
    // Looks for the DODA user in the database's user list, so that verificaExportacao() can tell
    // whether the exporter is installed before it touches that schema.
    Q_Usuario = consulta(this, "Q_Usuario",
                         QStringLiteral("Select /*PRG# 3359*/ *\nFrom All_users\nWhere username = 'DODA'"));
    Q_DODA = consulta(this, "Q_DODA",
                      QStringLiteral("SELECT /*PRG# 3359*/ * FROM DODA.HISTORICO_EXPORTACAO_ESCALA\n"
                                     " WHERE DATA_ESCALA = :DATA_ABATE AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    MainTable.setSql(QString::fromUtf8(kSqlEscala));
    // The list is a join with computed columns and can't be written back directly. Changes
    // therefore wait in the cache until aplica() sends them through the statements of the update
    // object.
    MainTable.cachedUpdates = true;
    MainTable.updateObject = &UPD_MainTable;
    // Only these four columns are stored. The other values afterInsert sets, PECUARISTA and
    // RASTREADO, just fill the row on screen until the reload. There is no update statement, since
    // an existing lot is changed through the move procedures.
    UPD_MainTable.insertSql = {
        QStringLiteral("INSERT INTO /*PRG# 3359*/ KELMO_PEC.LOTE_ABATE (ID_LOTE_ABATE, SEQUENCIA, DATA, ID_ORDEM_COMPRA_GADO)"),
        QStringLiteral("VALUES (:ID_LOTE_ABATE, :SEQUENCIA, :DATA, :ID_ORDEM_COMPRA_GADO)")};
    UPD_MainTable.deleteSql = {QStringLiteral("DELETE FROM /*PRG# 3359*/ KELMO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE")};
    // Runs inside append(), before the post, and supplies everything the insert statement needs,
    // so that B_NovoClick() can post at once without any input from the user.
    MainTable.afterInsert = [this](db::DataSet &lote) {
        const QVariant ordem = comandos::campo(m_ordem.ordem, "Número Ordem Compra");
        lote.fieldByName(QStringLiteral("ID_LOTE_ABATE"))->setValue(qint64(ProximaSequencia(QStringLiteral("KELMO_PEC.SQ_LOTE_ABATE"))));
        lote.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->setValue(ordem);
        if (m_ordem.ordem)
            lote.fieldByName(QStringLiteral("PECUARISTA"))->setValue(comandos::campo(m_ordem.ordem, "PECUARISTA"));
        lote.fieldByName(QStringLiteral("DATA"))->setValue(edtDataAbate->date());
        // The new lot goes to the end of the day: with 7 as the highest number it gets 8, and on
        // an empty day 1.
        lote.fieldByName(QStringLiteral("SEQUENCIA"))->setValue(UltimaSequencia() + 1);
        lote.fieldByName(QStringLiteral("RASTREADO"))->setValue(0);
    };
    // the list writes each new or deleted lot at once
    MainTable.afterPost = [this](db::DataSet &) { aplica(); };
    // An exception from aplica() has to travel up through deleteRecord(), because B_ExcluiClick()
    // relies on it to restore the list.
    MainTable.afterDelete = [this](db::DataSet &) { aplica(); };
    // Fires on each opening of the list, the reopening after a move included, so the arrows follow
    // the rows just read. It knows nothing of the export lock, which must be applied after the
    // opening.
    MainTable.afterOpen = [this](db::DataSet &) {
        Ativa_Desativa_Botoes();
        AtivaBotoes();
    };

    QWidget *client = clientArea();
    auto *cabecalho = new QWidget(client);
    auto *linha = new QHBoxLayout(cabecalho);
    linha->addWidget(new QLabel(QStringLiteral("Linha Produção"), cabecalho));
    cboLinhaProducao = new widgets::ComboBox(cabecalho);
    cboLinhaProducao->setObjectName(QStringLiteral("DBLookupComboBox1"));
    cboLinhaProducao->setMinimumWidth(240);
    linha->addWidget(cboLinhaProducao);
    linha->addWidget(new QLabel(QStringLiteral("Data do Abate"), cabecalho));
    edtDataAbate = new widgets::ExDateEdit(cabecalho);
    edtDataAbate->setObjectName(QStringLiteral("cxDataAbate"));
    edtDataAbate->setMaximumWidth(110);
    linha->addWidget(edtDataAbate);
    // Adds a caption and its value label to the header row and returns the value label, which
    // B_LocalizaClick() fills later. Until then it shows 0.
    auto total = [&](const char *nome, const QString &legenda) {
        linha->addWidget(new QLabel(legenda, cabecalho));
        auto *l = new QLabel(QStringLiteral("0"), cabecalho);
        l->setObjectName(QLatin1String(nome));
        linha->addWidget(l);
        return l;
    };
    lblBois = total("lblBois", QStringLiteral("Bois"));
    lblVacas = total("lblVacas", QStringLiteral("Vacas"));
    lblTotalGado = total("lblTotalGado", QStringLiteral("Total de Gado"));
    lblTotalPrevisto = total("lblTotalPrevisto", QStringLiteral("Total Previsto"));
    linha->addStretch();
    btnAdianta = new widgets::SpeedButton(QStringLiteral("▲"), cabecalho);
    btnAdianta->setObjectName(QStringLiteral("SpeedButton3"));
    btnAdianta->setToolTip(QStringLiteral("Adianta Ordem de Abate do Lote Selecinado"));
    btnRetarda = new widgets::SpeedButton(QStringLiteral("▼"), cabecalho);
    btnRetarda->setObjectName(QStringLiteral("SpeedButton1"));
    btnRetarda->setToolTip(QStringLiteral("Retarda a Sequência de Abate do Lote Selecionado"));
    linha->addWidget(btnAdianta);
    linha->addWidget(btnRetarda);
    clientLayout()->addWidget(cabecalho);

    grdEscala = new widgets::DBGrid(client);
    grdEscala->setObjectName(QStringLiteral("DBGrid1"));
    grdEscala->setDataSource(&DS_MainTable);
    // Typing, inserting and deleting in the grid are shut off, so that lots change through the
    // buttons alone and their checks can't be bypassed.
    grdEscala->setGridReadOnly(true);
    grdEscala->allowInsert = false;
    grdEscala->allowDelete = false;
    widgets::GridColumn sequencia = coluna("SEQUENCIA", "Sequência", 70);
    sequencia.color = QColor(255, 255, 225);
    widgets::GridColumn quantidade = coluna("QUANTIDADE", "Quantidade", 80);
    quantidade.displayFormat = QStringLiteral("##,###,##0");
    grdEscala->setColumns({sequencia,
                         coluna("NUMERO_LOTE", "Lote", 50),
                         coluna("CURRAL", "Curral", 120),
                         coluna("ID_ORDEM_COMPRA_GADO", "O. Compra", 80),
                         coluna("PECUARISTA", "Pecuarista", 220),
                         coluna("OBSERVACAO_RECEBIMENTO", "Observação", 220),
                         coluna("ESPECIE", "Espécie", 140),
                         coluna("QUANTIDADE_PREVISTA", "Qtd. Prevista", 80),
                         quantidade});
    clientLayout()->addWidget(grdEscala, 1);
    Grid = grdEscala;
    grdEscala->onTitleClick = [this](widgets::GridTable *grid, const widgets::GridColumn &column) { CliqueTitulo(grid, column); };

    // From here on a click() on these buttons, from code as well as from the user, runs this
    // class's handlers; B_Localiza->click() is how the form reloads itself.
    B_Novo->onClick = [this](QObject *) { B_NovoClick(); };
    B_Exclui->onClick = [this](QObject *) { B_ExcluiClick(); };
    B_Localiza->onClick = [this](QObject *) { B_LocalizaClick(); };
    btnAdianta->onClick = [this](QObject *) { onAdiantaClick(); };
    btnRetarda->onClick = [this](QObject *) { onRetardaClick(); };
    // Box entries count from 0 and records from 1, so entry 2 is record 3. Moving the query's
    // cursor is what selects the line, and it must happen before the reload reads it.
    cboLinhaProducao->onClick = [this](QObject *) {
        Q_Empresa->setRecNo(cboLinhaProducao->currentIndex() + 1);
        B_Localiza->click();
    };
    edtDataAbate->onChange = [this](QObject *) { B_Localiza->click(); };

    // The handler already installed is copied and called first, as assigning onShow would
    // otherwise drop it.
    auto baseShow = onShow;
    onShow = [this, baseShow] {
        baseShow();
        FormShow();
    };
    resize(1100, 560);
}

TF_OrdemCompraAlteraEscalaAbate::~TF_OrdemCompraAlteraEscalaAbate()
{
    // Another window may have taken over the global pointer by now, so it is cleared only if it
    // still refers to this one.
    if (F_OrdemCompraAlteraEscalaAbate == this)
        F_OrdemCompraAlteraEscalaAbate = nullptr;
}

// The chosen line is simply the row Q_Empresa stands on. Anything that moves that cursor changes
// the company and line of the next queries.
QVariant TF_OrdemCompraAlteraEscalaAbate::linhaEscolhida(const char *campo) const
{
    return comandos::campo(Q_Empresa, campo);
}

// The order of steps matters: the line gives the company, the company gives the closing rule, and
// both line and date must be in place before the search at the end.
void TF_OrdemCompraAlteraEscalaAbate::FormShow()
{
    comandos::reabre(Q_Empresa, {});
    // the order's line; the box and the date stay fixed on the order's day
    const QVariant linhaOrdem = comandos::campo(m_ordem.ordem, "ID_LINHA_PRODUCAO");
    {
        // Filling the box and setting its index must not count as a choice by the user, which
        // would start a search before the date is known.
        const QSignalBlocker semSinal(cboLinhaProducao);
        cboLinhaProducao->clear();
        // Entries are added in record order, without sorting or skipping, because the position in
        // the box is later translated into a record number.
        for (int row = 0; row < Q_Empresa->recordCount(); ++row)
            cboLinhaProducao->addItem(Q_Empresa->valueAt(row, Q_Empresa->fieldByName(QStringLiteral("DESCRICAO"))->index()).toString());
        if (!Q_Empresa->isEmpty()) {
            // An order without a line, or with one that isn't in the list, falls back on the first
            // line, so the cursor always stands on a row here.
            if (!Q_Empresa->locate(QStringLiteral("ID_LINHA_PRODUCAO"), linhaOrdem))
                Q_Empresa->first();
            cboLinhaProducao->setCurrentIndex(Q_Empresa->recNo() - 1);
        }
    }
    // the schedule's closing rule is that of the order's line's company
    comandos::reabre(Q_Parametros, {{"CODIGO_EMPRESA", linhaEscolhida("CODIGO_EMPRESA")}});
    // Must precede the search below, which takes the day from the date box.
    DataEscala();
    cboLinhaProducao->setEnabled(false);
    edtDataAbate->setEnabled(false);
    B_Localiza->click();
}

// Takes the day from the current row of the lot list handed to the constructor, or from the order
// when that gives no date. If neither has one, toDate() gives an invalid date. The signal is
// blocked because loading is left to the caller.
void TF_OrdemCompraAlteraEscalaAbate::DataEscala()
{
    QVariant data = comandos::campo(m_lotes, "DATA");
    if (data.isNull() && m_ordem.ordem)
        data = comandos::campo(m_ordem.ordem, "Data Abate");
    const QSignalBlocker semSinal(edtDataAbate);
    edtDataAbate->setDate(data.toDate());
}

// Binds the day's parameters and opens the query. It serves the list as well as the totals,
// sequence, weighing and export queries, so they all look at the same day and company.
void TF_OrdemCompraAlteraEscalaAbate::abreDoDia(db::Query *q)
{
    q->close();
    q->paramByName(QStringLiteral("DATA_ABATE")).setValue(edtDataAbate->date());
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(linhaEscolhida("CODIGO_EMPRESA"));
    // The weighing and export statements have no line parameter, and setting one they don't
    // declare has to be avoided. The check ignores case.
    if (q->paramNames().contains(QStringLiteral("ID_LINHA_PRODUCAO"), Qt::CaseInsensitive))
        q->paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setValue(linhaEscolhida("ID_LINHA_PRODUCAO"));
    q->open();
}

// Reloads everything shown for the day. The list comes first, as the forecast total is read from
// its rows, and the export check last.
void TF_OrdemCompraAlteraEscalaAbate::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    abreDoDia(&MainTable);
    abreDoDia(Q_Total);
    lblBois->setText(comandos::campo(Q_Total, "TOTAL_BOI").toString());
    lblVacas->setText(comandos::campo(Q_Total, "TOTAL_VACA").toString());
    lblTotalGado->setText(comandos::campo(Q_Total, "TOTAL_GERAL").toString());
    // The forecast total is a window sum repeated on each row, so the current row is enough. Going
    // through toLongLong() shows 0 instead of a blank when there is no value.
    lblTotalPrevisto->setText(QString::number(comandos::campo(&MainTable, "QUANTIDADE_PREVISTA_TOTAL").toLongLong()));
    // Has to follow the opening of the list: its afterOpen handler sets the arrows again and would
    // undo this lock.
    verificaExportacao();
}

// Locks the day once it appears in the export history: no adding, deleting or moving. It only ever
// disables; enabling is left to the next opening of the list.
void TF_OrdemCompraAlteraEscalaAbate::verificaExportacao()
{
    // the exporter may be missing or its schema unreadable: then the day stays open to changes
    try {
        Q_Usuario->close();
        Q_Usuario->open();
        // Without the DODA user the history table can't exist, so the query on it is skipped.
        if (Q_Usuario->isEmpty())
            return;
        abreDoDia(Q_DODA);
        if (!Q_DODA->isEmpty()) {
            for (widgets::SpeedButton *b : {B_Novo, B_Exclui, btnAdianta, btnRetarda})
                b->setEnabled(false);
            for (QAction *a : {actNovo, actAltera, actExclui})
                a->setEnabled(false);
        }
    } catch (const std::exception &) {
    }
}

// Decides whether lots may be moved, leaving the rule itself to LoteAbateRegras.
void TF_OrdemCompraAlteraEscalaAbate::AtivaBotoes()
{
    const bool temLotes = MainTable.isActive() && !MainTable.isEmpty();
    int abatidos = 0;
    const int fechamento = comandos::campo(Q_Parametros, "FECHAMENTO_ESCALA_ABATE").toInt();
    // Weighings are counted only under closing rule 1 and when there are lots. In the other cases
    // abatidos stays 0 and the extra query is saved on each opening of the list.
    if (temLotes && fechamento == 1) {
        abreDoDia(Q_CarcacaPesagem);
        abatidos = comandos::campo(Q_CarcacaPesagem, "ABATIDOS").toInt();
    }
    const bool habilita = LoteAbateRegras::movimentoPermitido(temLotes, fechamento, abatidos);
    btnAdianta->setEnabled(habilita);
    btnRetarda->setEnabled(habilita);
}

// Highest sequence number of the day, or 0 when there is none. It is asked of the database and not
// taken from the list, so lots added elsewhere since the last load are counted.
int TF_OrdemCompraAlteraEscalaAbate::UltimaSequencia()
{
    // a failed read starts the day over from 1
    try {
        if (!MainTable.isActive() || MainTable.recordCount() == 0)
            return 0;
        abreDoDia(Q_Sequencia);
        return comandos::campo(Q_Sequencia, "SEQUENCIA").toInt();
    } catch (const std::exception &) {
        return 0;
    }
}

// Runs one of the package's move procedures on the current lot. The name is put into the text
// because a bind variable can't stand for an identifier; the callers pass fixed literals, and the
// values are bound.
void TF_OrdemCompraAlteraEscalaAbate::move(const char *procedimento)
{
    if (MainTable.isEmpty())
        return;
    // the block's COMMIT is the ERP's: it commits everything pending on the shared connection
    comandos::executa(QStringLiteral("BEGIN\n"
                                     "KELMO_PEC.PKG_LOTE_ABATE.%1(:ID_LOTE_ABATE, :DATA, :CODIGO_EMPRESA, :ID_LINHA_PRODUCAO);\n"
                                     "COMMIT;\n"
                                     "END;")
                          .arg(QLatin1String(procedimento)),
                      {{"ID_LOTE_ABATE", comandos::campo(&MainTable, "ID_LOTE_ABATE")},
                       {"DATA", edtDataAbate->date()},
                       {"CODIGO_EMPRESA", linhaEscolhida("CODIGO_EMPRESA")},
                       {"ID_LINHA_PRODUCAO", linhaEscolhida("ID_LINHA_PRODUCAO")}});
    // The new order exists only in the database, so the list is read again. The cursor returns to
    // the moved lot, and repeated clicks keep moving the same one.
    Reposiciona_Registro();
}

void TF_OrdemCompraAlteraEscalaAbate::onAdiantaClick()
{
    move("ADIANTA_ABATE");
}

void TF_OrdemCompraAlteraEscalaAbate::onRetardaClick()
{
    move("RETARDA_ABATE");
}

void TF_OrdemCompraAlteraEscalaAbate::Reposiciona_Registro()
{
    // Has to be read before the close, while there is still a current row. The reopening reuses
    // the parameters last bound by abreDoDia().
    const QVariant lote = comandos::campo(&MainTable, "ID_LOTE_ABATE");
    MainTable.close();
    MainTable.open();
    MainTable.locate(QStringLiteral("ID_LOTE_ABATE"), lote);
}

// Sends the cached change to the database. It runs from afterPost and afterDelete, so the cache
// normally holds a single change.
void TF_OrdemCompraAlteraEscalaAbate::aplica()
{
    // a refused insert or delete leaves the list as the database holds it
    try {
        MainTable.applyUpdates();
    } catch (...) {
        MainTable.cancelUpdates();
        // Rethrown so that the button handler can tidy up its own state and the user learns of the
        // refusal.
        throw;
    }
    // Reached only when the database took the change; it closes the cached batch so that the same
    // row isn't sent again next time.
    MainTable.commitUpdates();
}

// Posting is enough to store the lot, as afterPost calls aplica().
void TF_OrdemCompraAlteraEscalaAbate::Grava()
{
    MainTable.post();
}

// Adds a lot for the order in one step, provided LancarLoteAbatePreco() agrees; otherwise nothing
// is inserted.
void TF_OrdemCompraAlteraEscalaAbate::B_NovoClick()
{
    const QVariant ordem = comandos::campo(m_ordem.ordem, "Número Ordem Compra");
    if (!LoteAbateRegras::LancarLoteAbatePreco(ordem))
        return;
    MainTable.append();
    try {
        Grava();
    } catch (...) {
        // The failure may come before or after the post itself. If the row is still being inserted
        // it is cancelled here; if the database refused it in aplica(), the cache has already been
        // dropped and there is nothing to cancel.
        if (MainTable.state() == db::DataSetState::Insert)
            MainTable.cancel();
        throw;
    }
    // Reads the new lot back with its joined and computed columns, which the insert did not
    // supply, and renews the totals.
    B_Localiza->click();
}

void TF_OrdemCompraAlteraEscalaAbate::B_ExcluiClick()
{
    if (MainTable.isEmpty())
        return;
    // A lot with pens allocated must not be deleted. Any row found gives a non-null id and stops
    // here with a warning, before the list is touched.
    if (!db::isNull(comandos::valor(QStringLiteral(" Select /*PRG# 3359*/ id_lote_abate \n"
                                                   "   From kelmo_pec.lote_abate_curral \n"
                                                   "  Where id_lote_abate = :id_lote_abate "),
                                    {{"id_lote_abate", comandos::campo(&MainTable, "ID_LOTE_ABATE")}}))) {
        ui::dialogs().message(ui::MessageKind::Warning,
                              QStringLiteral("O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais"),
                              ui::Buttons::Ok, QStringLiteral("Atenção"));
        return;
    }
    try {
        // Also deletes the row in the database, through afterDelete and aplica(), so a refusal by
        // the database surfaces here.
        MainTable.deleteRecord();
    } catch (...) {
        // the row comes back from the database as it is
        MainTable.close();
        MainTable.open();
        throw;
    }
    B_Localiza->click();
    // The lot list handed to the constructor still holds the deleted lot, so it is read again when
    // there is one.
    if (m_lotes) {
        m_lotes->close();
        m_lotes->open();
    }
    // The reopened list may stand on another row or be empty, so the date is worked out again,
    // with the order's date as fallback.
    DataEscala();
}
