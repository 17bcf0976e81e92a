/*
 * Loads a lot's weighings into an editable grid, checks and caches changes row by row, and writes
 * them together when the user confirms. Showing the window first settles whether side B is graded,
 * then opens the lookups and the weighings of the caller's current lot. Posting a row only
 * validates it and keeps it in memory; GravaReclassificacao hands all rows to
 * reclassificacao::grava and rereads them. Closing the lot is a separate path: it may first
 * require the dead-animal counts, then runs the database block and discards edits not yet
 * confirmed.
 */
#include "purchase_orders/weighings/TF_ReclassificacaoPesagens.h"

#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/weighings/ReclassificacaoPesagens.h"
#include "purchase_orders/weighings/TF_LoteAbateQuantidadeMortos.h"

#include <QScopeGuard>
#include <QVBoxLayout>

TF_ReclassificacaoPesagens *F_ReclassificacaoPesagens = nullptr;

namespace {

// The lot's weighings with both sides' grading, in slaughter order (the row number without a
// slaughter record), and what closing the lot checks: the dead-animal weighings and pens.
const char *const kSqlPesagens =
    "SELECT NVL(R.SEQUENCIA_ABATE, ROW_NUMBER() OVER (ORDER BY CP.ID_CARCACA_PESAGEM)) SEQ, CP.ID_CARCACA_PESAGEM,\n"
    "       CP.ID_ESPECIE_GADO ESPECIE_A, E.ID_ESPECIE_GADO || '-' || E.DESCRICAO DESCRICAO_ESPECIE,\n"
    "       CP.ID_TIPIFICACAO_GADO TIPIFICACAO_A, CP.ID_QUALIDADE_CARCACA QUALIDADE_A, CP.PESO1 PESO_A,\n"
    "       CP.ID_TIPIFICACAO_GADO_B TIPIFICACAO_B, CP.ID_QUALIDADE_CARCACA_B QUALIDADE_B, CP.PESO2 PESO_B,\n"
    "       NVL(CP.PESO1, 0) + NVL(CP.PESO2, 0) PESO_TOTAL, CP.ID_CLASSIFICACAO_PESAGEM CLASSIFICACAO,\n"
    "       CP.ID_LOTE_ABATE, O.CODIGO_EMPRESA, COUNT(*) OVER () PESADAS,\n"
    "       (SELECT COUNT(*) FROM KELMO_PEC.CARCACA_PESAGEM M WHERE M.ID_LOTE_ABATE = CP.ID_LOTE_ABATE\n"
    "           AND M.ID_TIPIFICACAO_GADO = PA.TIPIFICACAO_MORTOS) QUANTIDADE_MORTOS_VIAGEM,\n"
    "       (SELECT NVL(SUM(NVL(M.PESO1, 0) + NVL(M.PESO2, 0)), 0) FROM KELMO_PEC.CARCACA_PESAGEM M\n"
    "         WHERE M.ID_LOTE_ABATE = CP.ID_LOTE_ABATE AND M.ID_TIPIFICACAO_GADO = PA.TIPIFICACAO_MORTOS) PESO_MORTOS_VIAGEM,\n"
    "       (SELECT COUNT(*) FROM KELMO_PEC.CARCACA_PESAGEM M WHERE M.ID_LOTE_ABATE = CP.ID_LOTE_ABATE\n"
    "           AND M.ID_TIPIFICACAO_GADO = PA.TIPIFICACAO_SEQUESTRO) QUANTIDADE_MORTOS_SEQUESTRO,\n"
    "       (SELECT NVL(SUM(NVL(M.PESO1, 0) + NVL(M.PESO2, 0)), 0) FROM KELMO_PEC.CARCACA_PESAGEM M\n"
    "         WHERE M.ID_LOTE_ABATE = CP.ID_LOTE_ABATE AND M.ID_TIPIFICACAO_GADO = PA.TIPIFICACAO_SEQUESTRO) PESO_MORTOS_SEQUESTRO,\n"
    "       (SELECT NVL(SUM(LC.QUANTIDADE_MORTO), 0) FROM KELMO_PEC.LOTE_ABATE_CURRAL LC\n"
    "         WHERE LC.ID_LOTE_ABATE = CP.ID_LOTE_ABATE) QUANTIDADE_MORTO,\n"
    "       L.DATA_ENCERRAMENTO\n"
    "  FROM KELMO_PEC.CARCACA_PESAGEM CP\n"
    "  JOIN KELMO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = CP.ID_LOTE_ABATE\n"
    "  JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
    "  JOIN KELMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
    "  LEFT JOIN KELMO_PEC.REGISTRO_ABATE R ON R.ID_CARCACA_PESAGEM = CP.ID_CARCACA_PESAGEM\n"
    "  LEFT JOIN KELMO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
    " WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
    " ORDER BY 1";

// Its COMMIT is the ERP's: it commits everything pending on the shared connection.
const QString kEncerra = QStringLiteral(
    " BEGIN \n"
    "   kelmo_pec.pkg_carcaca_pesagem.atualiza_bonus_tipificacao(:p_id_lote_abate, :p_codigo_empresa); \n"
    "   kelmo_pec.pkg_lote_abate.encerrar_pesagem(:p_id_lote_abate, :p_codigo_empresa); \n"
    "   COMMIT; \n"
    " end;      ");

// Builds a column that stores a key but shows a description: a value of 3 in ESPECIE_A appears as
// the DESCRICAO of the row whose ID_ESPECIE_GADO is 3. The source query must therefore select
// DESCRICAO.
widgets::GridColumn busca(const char *campo, const char *titulo, db::DataSource *fonte, const char *chave)
{
    widgets::GridColumn c = widgets::gridColumn(QLatin1String(campo), QString::fromUtf8(titulo), 110);
    c.lookupSource = fonte;
    c.lookupKeyField = QLatin1String(chave);
    c.lookupListField = QStringLiteral("DESCRICAO");
    return c;
}

// Weights are shown but not edited here; 1234.5 appears with a thousands separator and two
// decimals.
widgets::GridColumn peso(const char *campo, const char *titulo)
{
    widgets::GridColumn c = widgets::readOnlyColumn(QLatin1String(campo), QString::fromUtf8(titulo));
    c.displayFormat = QStringLiteral("##,###,##0.00");
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

} // namespace

// Only pointers to the two datasets are kept, so both must outlive the window.
TF_ReclassificacaoPesagens::TF_ReclassificacaoPesagens(QWidget *owner, db::DataSet *lotePreco, db::DataSet *parametros)
    : TF_Single_Form5(owner), m_lotePreco(lotePreco), m_parametros(parametros)
{
    setObjectName(QStringLiteral("F_ReclassificacaoPesagens"));
    setWindowTitle(QStringLiteral("Reclassificação Pesagens"));
    Q_Pesagens = comandos::consulta(this, "Q_Pesagens", QString::fromUtf8(kSqlPesagens));
    // Posted rows stay in the local cache until cancelUpdates drops them. That lets the user
    // change many carcasses before confirming, and lets the close handler detect unsaved work
    // through updatesPending.
    Q_Pesagens->cachedUpdates = true;
    Q_Pesagens->updateObject = &Upd_Pesagens;
    Q_Especie = comandos::consulta(this, "Q_Especie", QStringLiteral("SELECT ID_ESPECIE_GADO, DESCRICAO FROM KELMO_PEC.ESPECIE_GADO "
                                                                    "WHERE ATIVO = 1 ORDER BY ID_ESPECIE_GADO"));
    // Each side gets its own query over the same text, hence its own cursor. Only active
    // typifications are listed, so a weighing graded with one deactivated since then finds no row
    // here.
    const QString tipificacoes = QStringLiteral("SELECT ID_TIPIFICACAO_GADO, DESCRICAO FROM KELMO_PEC.TIPIFICACAO_GADO WHERE ATIVO = 1 "
                                                "ORDER BY DESCRICAO");
    Q_TipificacaoA = comandos::consulta(this, "Q_TipificacaoA", tipificacoes);
    Q_TipificacaoB = comandos::consulta(this, "Q_TipificacaoB", tipificacoes);
    Q_Qualidade = comandos::consulta(this, "Q_Qualidade", QStringLiteral("SELECT ID_QUALIDADE_CARCACA, DESCRICAO "
                                                                      "FROM KELMO_PEC.QUALIDADE_CARCACA ORDER BY DESCRICAO"));
    Q_Classificacao = comandos::consulta(this, "Q_Classificacao",
                                         QStringLiteral("SELECT ID_CLASSIFICACAO_PESAGEM, DESCRICAO FROM KELMO_PEC.CLASSIFICACAO_PESAGEM "
                                                        "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ATIVO = 1 ORDER BY DESCRICAO"));
    DS_Pesagens = comandos::fonte(this, "DS_Pesagens", Q_Pesagens);
    DS_Especie = comandos::fonte(this, "DS_Especie", Q_Especie);
    DS_TipificacaoA = comandos::fonte(this, "DS_TipificacaoA", Q_TipificacaoA);
    DS_TipificacaoB = comandos::fonte(this, "DS_TipificacaoB", Q_TipificacaoB);
    DS_Qualidade = comandos::fonte(this, "DS_Qualidade", Q_Qualidade);
    DS_Classificacao = comandos::fonte(this, "DS_Classificacao", Q_Classificacao);

    B_Confirma = addToolButton(QStringLiteral("B_Confirma"), QStringLiteral("&Confirmar Alterações"), {});
    btnEncerrarLote = addToolButton(QStringLiteral("btnEncerrarLote"), QStringLiteral("&Encerrar Lote"), {});
    gbPesagens = new QGroupBox(QStringLiteral("Pesagens"), clientArea());
    auto *layout = new QVBoxLayout(gbPesagens);
    CXG_Pesagens = new widgets::DBGrid(gbPesagens);
    CXG_Pesagens->setObjectName(QStringLiteral("CXG_Pesagens"));
    CXG_Pesagens->setDataSource(DS_Pesagens);
    CXG_Pesagens->allowInsert = false;
    CXG_Pesagens->allowDelete = false;
    layout->addWidget(CXG_Pesagens);
    clientLayout()->addWidget(gbPesagens, 1);

    // Rows stand for existing weighings, so an insert that does not come through the grid is
    // stopped too.
    Q_Pesagens->beforeInsert = [](db::DataSet &) { throw db::SilentAbort(); };
    Q_Pesagens->beforePost = [this](db::DataSet &) { validaLinha(); };
    // Runs at each open, so the button is set again after every reread. The first row is enough,
    // because all rows belong to one lot and carry the same closing date.
    Q_Pesagens->afterOpen = [this](db::DataSet &d) {
        btnEncerrarLote->setEnabled(d.isEmpty() || d.fieldByName(QStringLiteral("DATA_ENCERRAMENTO"))->isNull());
    };
    // Qt does not support exceptions leaving a slot, so both click handlers run inside
    // ui::guarded.
    connect(B_Confirma, &QToolButton::clicked, this, [this] { ui::guarded([this] { GravaReclassificacao(); }); });
    connect(btnEncerrarLote, &QToolButton::clicked, this, [this] { ui::guarded([this] { btnEncerrarLoteClick(); }); });
    // The row being edited is posted first so that its change counts as pending; otherwise the
    // question could be skipped and the change lost unannounced. The post runs validaLinha, which
    // can throw before the question is reached.
    onCloseQuery = [this](bool &canClose) {
        if (Q_Pesagens->isActive() && Q_Pesagens->isEditing())
            Q_Pesagens->post();
        if (Q_Pesagens->isActive() && Q_Pesagens->updatesPending())
            canClose = ui::dialogs().askYesNo(QStringLiteral("As alterações realizadas não serão salvas. Deseja realmente sair?"));
    };
    onShow = [this] { FormShow(); };
    resize(980, 480);
}

// Read afresh from the caller's price dataset at each call, so that dataset must stay on the same
// row while the window is open.
QVariant TF_ReclassificacaoPesagens::loteAtual() const
{
    return comandos::campo(m_lotePreco, "ID_LOTE_ABATE");
}

// The side B setting comes first because opening the weighings puts a row in edit mode, and
// posting it makes validaLinha use m_bandaB.
void TF_ReclassificacaoPesagens::FormShow()
{
    ConfiguraBandaB();
    AbrePesagens();
}

void TF_ReclassificacaoPesagens::ConfiguraBandaB()
{
    m_bandaB = reclassificacao::utilizaBandaB(EmpresaAtual().toLongLong());
    CXG_Pesagens->setColumns({
        widgets::readOnlyColumn(QStringLiteral("SEQ"), QStringLiteral("Seq.")),
        busca("ESPECIE_A", "Espécie", DS_Especie, "ID_ESPECIE_GADO"),
        busca("TIPIFICACAO_A", "Tipificação", DS_TipificacaoA, "ID_TIPIFICACAO_GADO"),
        busca("QUALIDADE_A", "Qualidade", DS_Qualidade, "ID_QUALIDADE_CARCACA"),
        peso("PESO_A", "Peso Banda A"),
        busca("TIPIFICACAO_B", "Tipificação", DS_TipificacaoB, "ID_TIPIFICACAO_GADO"),
        busca("QUALIDADE_B", "Qualidade", DS_Qualidade, "ID_QUALIDADE_CARCACA"),
        peso("PESO_B", "Peso Banda B"),
        peso("PESO_TOTAL", "Peso Total"),
        [this] {
            widgets::GridColumn c = busca("CLASSIFICACAO", "Classificação Pesagem", DS_Classificacao, "ID_CLASSIFICACAO_PESAGEM");
            // The class is not the user's choice: saving finds it again by weight.
            c.readOnly = true;
            return c;
        }(),
    });
    // Without side B only its typification and finish are hidden; its weight stays visible, as it
    // is part of the total. Columns are found by name, so reordering the list above does not
    // affect this.
    for (int i : {CXG_Pesagens->columnIndex(QStringLiteral("TIPIFICACAO_B")), CXG_Pesagens->columnIndex(QStringLiteral("QUALIDADE_B"))})
        CXG_Pesagens->column(i).visible = m_bandaB;
    CXG_Pesagens->columnsChanged();
}

void TF_ReclassificacaoPesagens::AbrePesagens()
{
    for (db::Query *q : {Q_Especie, Q_TipificacaoA, Q_TipificacaoB, Q_Qualidade}) {
        q->close();
        q->open();
    }
    comandos::reabre(Q_Pesagens, {{"ID_LOTE_ABATE", loteAtual()}});
    // Has to follow the weighings, since the company whose classes are listed is read from their
    // current row.
    comandos::reabre(Q_Classificacao, {{"CODIGO_EMPRESA", comandos::campo(Q_Pesagens, "CODIGO_EMPRESA")}});
    if (!Q_Pesagens->isEmpty())
        Q_Pesagens->edit();
}

// Runs before each post of a weighing. When campoObrigatorioFaltando returns a text, it is shown
// and SilentAbort stops the post, which also ends the caller: GravaReclassificacao then writes
// nothing and btnEncerrarLoteClick does not close the lot.
void TF_ReclassificacaoPesagens::validaLinha()
{
    PesagemReclassificada p;
    p.especie = Q_Pesagens->fieldByName(QStringLiteral("ESPECIE_A"))->value();
    p.tipificacaoA = Q_Pesagens->fieldByName(QStringLiteral("TIPIFICACAO_A"))->value();
    p.qualidadeA = Q_Pesagens->fieldByName(QStringLiteral("QUALIDADE_A"))->value();
    p.tipificacaoB = Q_Pesagens->fieldByName(QStringLiteral("TIPIFICACAO_B"))->value();
    p.qualidadeB = Q_Pesagens->fieldByName(QStringLiteral("QUALIDADE_B"))->value();
    const QString falta = reclassificacao::campoObrigatorioFaltando(p, m_bandaB);
    if (falta.isEmpty())
        return;
    ui::dialogs().showError(falta);
    throw db::SilentAbort();
}

// Passes on every loaded weighing, changed or not. The pending post comes first so that the last
// edited row is validated and collected with its new values.
void TF_ReclassificacaoPesagens::GravaReclassificacao()
{
    if (Q_Pesagens->isEditing())
        Q_Pesagens->post();
    QList<PesagemReclassificada> pesagens;
    qint64 empresa = 0;
    for (int i = 0; i < Q_Pesagens->recordCount(); ++i) {
        // Record numbers start at 1: three weighings are visited as 1, 2 and 3.
        Q_Pesagens->setRecNo(i + 1);
        const auto valor = [this](const char *c) { return Q_Pesagens->fieldByName(QLatin1String(c))->value(); };
        PesagemReclassificada p;
        p.idCarcacaPesagem = valor("ID_CARCACA_PESAGEM").toLongLong();
        p.especie = valor("ESPECIE_A");
        p.descricaoEspecie = valor("DESCRICAO_ESPECIE").toString();
        p.tipificacaoA = valor("TIPIFICACAO_A");
        p.qualidadeA = valor("QUALIDADE_A");
        p.tipificacaoB = valor("TIPIFICACAO_B");
        p.qualidadeB = valor("QUALIDADE_B");
        // The query already added both sides with null as 0, so 120.5 on side A and nothing on
        // side B gives 120.5. It is not recalculated here.
        p.pesoTotal = valor("PESO_TOTAL").toDouble();
        empresa = valor("CODIGO_EMPRESA").toLongLong();
        pesagens.append(p);
    }
    // the grid shows what was written, also after a weighing failed
    const auto relendo = qScopeGuard([this] {
        ui::guarded([this] {
            // The cached edits go before the reread, or the close handler would still find them
            // pending and warn. This also happens when grava throws, so an edit that was not
            // written has to be entered again.
            Q_Pesagens->cancelUpdates();
            AbrePesagens();
        });
    });
    reclassificacao::grava(pesagens, empresa, m_bandaB);
}

void TF_ReclassificacaoPesagens::btnEncerrarLoteClick()
{
    if (!ui::dialogs().askYesNo(QStringLiteral("Deseja Encerrar o Lote?")))
        return;
    if (Q_Pesagens->isEditing())
        Q_Pesagens->post();
    // Checks the date loaded with the rows, not a new read of the lot.
    if (!comandos::campo(Q_Pesagens, "DATA_ENCERRAMENTO").isNull()) {
        ui::dialogs().showWarning(QStringLiteral("Atenção!\rEste Lote já foi encerrado."), QStringLiteral("Atenção"));
        return;
    }
    const auto valor = [this](const char *c) { return comandos::campo(Q_Pesagens, c); };
    bool confirmado = true;
    // With any value other than 1 the counts are skipped and confirmado stays true.
    if (comandos::campo(m_parametros, "INFORMAR_ANIMAIS_MORTOS").toInt() == 1) {
        const auto mortos = ui::createScoped(F_LoteAbateQuantidadeMortos, this);
        mortos->abre(valor("ID_LOTE_ABATE").toLongLong());
        db::Query *m = mortos->MainTable_;
        const auto define = [m](const char *c, const QVariant &v) { m->fieldByName(QLatin1String(c))->setValue(v); };
        // The transport count comes from the lot's pens (QUANTIDADE_MORTO), while the
        // sequestration count and both weights come from the weighings. With 2 dead in the pens
        // and 1 sequestration weighing, the total is 3.
        define("QTDE_MORTOS_VIAGEM", valor("QUANTIDADE_MORTO"));
        define("QTDE_MORTOS_SEQUESTRO", valor("QUANTIDADE_MORTOS_SEQUESTRO"));
        define("TOTAL_MORTOS", valor("QUANTIDADE_MORTO").toDouble() + valor("QUANTIDADE_MORTOS_SEQUESTRO").toDouble());
        define("PESO_MORTOS_VIAGEM", valor("PESO_MORTOS_VIAGEM"));
        define("PESO_MORTOS_SEQUESTRO", valor("PESO_MORTOS_SEQUESTRO"));
        define("PESO_TOTAL_MORTOS", valor("PESO_MORTOS_VIAGEM").toDouble() + valor("PESO_MORTOS_SEQUESTRO").toDouble());
        define("CODIGO_EMPRESA", valor("CODIGO_EMPRESA"));
        define("QTDE_PESADAS", valor("PESADAS"));
        mortos->AlteraRegistro(m);
        // Copied out because the window is destroyed at the end of this block. vConfirmado starts
        // false, so leaving without a save that passed the checks keeps the lot open.
        confirmado = mortos->vConfirmado;
    }
    if (!confirmado)
        return;
    // The bonus update runs before the closing, within one block. If either fails, the exception
    // skips the two lines below, so the window stays open with its edits.
    comandos::executa(kEncerra, {{"p_id_lote_abate", loteAtual()}, {"p_codigo_empresa", valor("CODIGO_EMPRESA")}});
    // With nothing pending, closeForm raises no question about unsaved changes. Re-gradings not
    // confirmed beforehand are discarded here.
    Q_Pesagens->cancelUpdates();
    closeForm();
}
