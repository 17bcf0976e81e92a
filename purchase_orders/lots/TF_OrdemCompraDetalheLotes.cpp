// Slaughter lots of the order detail window and the prices of the focused lot.

#include "purchase_orders/lots/TF_OrdemCompraDetalheLotes.h"

#include "frame/SharedRoutines.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "purchase_orders/schedule/TF_OrdemCompraAlteraEscalaAbate.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "purchase_orders/lots/LoteAbateRegras.h"
#include "purchase_orders/lots/LotePrecoColunas.h"
#include "purchase_orders/lots/LotePrecoSql.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLiberacao.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheNegociacaoLote.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalhePrecos.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/FieldRow.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/weighings/TF_OrdemCompraDetalhePesagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

const char *const kCampoHabilitadoUE = "HABILITADO_UE";

// A carcass-weight order hides a started lot none of whose allocated heads are left; a lot with
// no corral allocation at all (QUANTIDADE null) stays listed.
const char *const kSqlLoteAbate =
    "SELECT /*PRG# 3362*/ * FROM (\n"
    "SELECT L.ID_LOTE_ABATE, L.NUMERO_LOTE, L.SEQUENCIA, L.DATA, L.DATA_INICIO, L.DATA_FIM, L.ID_ORDEM_COMPRA_GADO,\n"
    "       SUBSTR(KELMO_PEC.PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE), 1, 40) CURRAL,\n"
    "       O.PESO_MORTO, O.SITUACAO SITUACAO_OC,\n"
    "       SUBSTR(KELMO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(O.ID_ORDEM_COMPRA_GADO, L.ID_LOTE_ABATE, NULL), 1, 200) ESPECIE,\n"
    "       NVL(SUBSTR(KELMO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE), 1, 200),\n"
    "           CASE WHEN O.ID_ENTIDADE_PROPRIETARIO IS NULL THEN ASS.NOME ELSE PEC.NOME END) PECUARISTA,\n"
    "       ASS.NOME ASSESSOR,\n"
    "       NVL(KELMO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE),\n"
    "           KELMO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL(O.ID_ORDEM_COMPRA_GADO)) PROCEDENCIA,\n"
    "       (SELECT MAX(CI.DESCRICAO) FROM KELMO_PEC.LOTE_ABATE_CURRAL C\n"
    "          JOIN KELMO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
    "          JOIN KELMO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = IR.ID_RECEBIMENTO_GADO\n"
    "          JOIN KELMO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL\n"
    "          JOIN KELMO_FIN.CEP CE ON CE.CEP = P.CEP\n"
    "          JOIN KELMO_FIN.CIDADE CI ON CI.CODIGO = CE.CODIGO_CIDADE\n"
    "         WHERE C.ID_LOTE_ABATE_CURRAL = (SELECT MIN(C2.ID_LOTE_ABATE_CURRAL) FROM KELMO_PEC.LOTE_ABATE_CURRAL C2\n"
    "                                          WHERE C2.ID_LOTE_ABATE = L.ID_LOTE_ABATE)) CIDADE,\n"
    "       (SELECT MAX(P.DESCRICAO) FROM KELMO_PEC.LOTE_ABATE_CURRAL C\n"
    "          JOIN KELMO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
    "          JOIN KELMO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = IR.ID_RECEBIMENTO_GADO\n"
    "          JOIN KELMO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL\n"
    "         WHERE C.ID_LOTE_ABATE_CURRAL = (SELECT MIN(C2.ID_LOTE_ABATE_CURRAL) FROM KELMO_PEC.LOTE_ABATE_CURRAL C2\n"
    "                                          WHERE C2.ID_LOTE_ABATE = L.ID_LOTE_ABATE)) PROPRIEDADE_RURAL,\n"
    "       (SELECT SUM(IR.QUANTIDADE) FROM KELMO_PEC.LOTE_ABATE_CURRAL C\n"
    "          JOIN KELMO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
    "          JOIN KELMO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = IR.ID_RECEBIMENTO_GADO\n"
    "         WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND R.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO) QUANTIDADE,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM KELMO_PEC.CARCACA_PESAGEM CP WHERE CP.ID_LOTE_ABATE = L.ID_LOTE_ABATE)\n"
    "            THEN 'ABATIDO' ELSE 'CURRAL' END SITUACAO,\n"
    "       (SELECT SUM(I.QUANTIDADE) FROM KELMO_PEC.ITEM_ORDEM_COMPRA_GADO I\n"
    "         WHERE I.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO) QUANTIDADE_PREVISTA,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM KELMO_PEC.ACERTO_LOTE AL JOIN KELMO_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO\n"
    "                          WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND A.ENCERRADO = 1 AND NVL(A.CANCELADO, 0) = 0)\n"
    "            THEN 1 ELSE 0 END EXISTE_ACERTO,\n"
    "       L.DATA_ENCERRAMENTO, L.USUARIO_ENCERRAMENTO, NVL(L.DATA_LIBERACAO_FAT, L.DATA_LIBERACAO_FAT_WF) DATA_LIBERACAO_FAT,\n"
    "       L.OBSERVACOES_ACERTO, L.HABILITADO_UE,\n"
    "       NVL((SELECT MAX(P.HABILITADO_UE) FROM KELMO_PEC.LOTE_ABATE_CURRAL C\n"
    "              JOIN KELMO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
    "              JOIN KELMO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = IR.ID_RECEBIMENTO_GADO\n"
    "              JOIN KELMO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL\n"
    "             WHERE C.ID_LOTE_ABATE_CURRAL = (SELECT MIN(C2.ID_LOTE_ABATE_CURRAL) FROM KELMO_PEC.LOTE_ABATE_CURRAL C2\n"
    "                                              WHERE C2.ID_LOTE_ABATE = L.ID_LOTE_ABATE)),\n"
    "           PO.HABILITADO_UE) PROPRIEDADE_HABILITADO_UE,\n"
    "       KELMO_PEC.PKG_LOTE_ABATE.QUANTIDADE_GRAXARIA(L.ID_LOTE_ABATE) QUANTIDADE_GRAXARIA,\n"
    "       NVL(L.SITUACAO, 'A') SITUACAO_LOTE,\n"
    "       CASE WHEN NVL(L.SITUACAO, 'A') = 'C' THEN 'Sim' ELSE 'Não' END SITUACAO_LOTE_DESCRICAO\n"
    "  FROM KELMO_PEC.LOTE_ABATE L\n"
    "  JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
    "  LEFT JOIN KELMO_VEN.ENTIDADE ASS ON ASS.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
    "  LEFT JOIN KELMO_VEN.ENTIDADE PEC ON PEC.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
    "  LEFT JOIN KELMO_PEC.PROPRIEDADE_RURAL PO ON PO.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
    " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA\n"
    ") LOTES\n"
    " WHERE NOT (NVL(PESO_MORTO, 0) = 1 AND DATA_INICIO IS NOT NULL AND NVL(QUANTIDADE, 1) <= 0)\n"
    " ORDER BY SEQUENCIA";

// Sums VALOR_ADIANTAMENTO over the lot's settlements, leaving out the cancelled ones. There is no
// GROUP BY, so one row comes back even for a lot without settlements, and NVL turns the empty sum
// into 0. onLotesFocusedRecordChanged() hands the result to the price query as ADIANTAMENTO.
const char *const kSqlAdiantamentoAcerto =
    "SELECT /*PRG# 3362*/ NVL(SUM(A.VALOR_ADIANTAMENTO), 0) ADIANTAMENTO\n"
    "  FROM KELMO_PEC.ACERTO A JOIN KELMO_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO\n"
    " WHERE AL.ID_LOTE_ABATE = :ID_LOTE_ABATE AND NVL(A.CANCELADO, 0) = 0";

// Heads and weight of the lot over the price rows of the order's own weight kind, whatever tab is
// showing. DECODE gives 'M' for PESO_MORTO 1 and 'V' for anything else, null included. Rows whose
// weight is 0 or null drop out. QUANTIDADE sums the settlement heads and QUANTIDADE_TOTAL the
// weighed ones: rows of 10 and 12 weighed heads settled as 10 and 11 give 21 and 22.
const char *const kSqlTotalLoteAbatePreco =
    "SELECT /*PRG# 3362*/ NVL(SUM(P.QUANTIDADE_ACERTO), 0) QUANTIDADE, NVL(SUM(P.PESO), 0) PESO,\n"
    "       NVL(SUM(P.QUANTIDADE), 0) QUANTIDADE_TOTAL\n"
    "  FROM KELMO_PEC.LOTE_ABATE_PRECO P\n"
    "  JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
    " WHERE P.ID_LOTE_ABATE = :ID_LOTE_ABATE AND P.PESO <> 0\n"
    "   AND P.TIPO_PESO = DECODE(O.PESO_MORTO, 1, 'M', 'V')";

// Sets one display format on the named fields. A name the data set lacks is skipped without an
// error, so a mistyped name shows up as an unformatted column and nothing else.
void formata(db::DataSet &dados, std::initializer_list<const char *> campos, const char *formato)
{
    for (const char *nome : campos)
        if (db::Field *f = dados.findField(QString::fromUtf8(nome)))
            f->displayFormat = QString::fromUtf8(formato);
}

// "Espécie Nota": the species of the order's producer invoices; "Espécie Pauta": those of the
// order's lot-price classifications.
const char *const kSqlEspecieGado =
    "SELECT /*PRG# 3362*/ DISTINCT E.ID_ESPECIE_GADO, E.DESCRICAO\n"
    "  FROM KELMO_PEC.ESPECIE_GADO E\n"
    "  JOIN KELMO_PEC.ITEM_ORDEM_COMPRA_GADO I ON I.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO\n"
    " WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
    " ORDER BY E.DESCRICAO";

const char *const kSqlEspecieGadoPauta =
    "SELECT /*PRG# 3362*/ DISTINCT E.ID_ESPECIE_GADO, E.DESCRICAO\n"
    "  FROM KELMO_PEC.ESPECIE_GADO E\n"
    "  JOIN KELMO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO\n"
    "  JOIN KELMO_PEC.LOTE_ABATE_PRECO P ON P.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM\n"
    "  JOIN KELMO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE\n"
    " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
    " ORDER BY E.DESCRICAO";

// The lot grid: only the EU check box is edited (and written at once); the lot's key and its
// billing situation, which colours a cancelled lot red, are not shown.
struct ColunaLote
{
    const char *campo;
    const char *titulo;
    int largura;                                            // in pixels
    bool visivel = true;
};

// The order here is the order on screen. SITUACAO tells whether carcasses of the lot were weighed
// ('ABATIDO') or not ('CURRAL'), while SITUACAO_LOTE is the billing situation; the two are easily
// confused.
const ColunaLote kColunasLote[] = {
    {"ID_LOTE_ABATE", "ID_LOTE_ABATE", 60, false},
    {"NUMERO_LOTE", "Lote", 50},
    {"PECUARISTA", "Pecuarista", 180},
    {"PROCEDENCIA", "Procedência", 160},
    {"ESPECIE", "Espécie(s)", 54},
    {"QUANTIDADE", "Qtde Recebida", 80},
    {"QUANTIDADE_GRAXARIA", "Graxaria", 60},
    {"DATA", "Data Abate", 80},
    {"SEQUENCIA", "Sequência", 60},
    {"SITUACAO", "Situação", 70},
    {kCampoHabilitadoUE, "Habilitado União Européia", 60},
    {"SITUACAO_LOTE_DESCRICAO", "Cancelado", 60},
    {"SITUACAO_LOTE", "Situação  Faturamento", 60, false},
};

// Closes each column first and then reopens HABILITADO_UE as a check box that stores "1" or "0".
// Captions go through fromUtf8 because they carry accents. Alignment and date format are picked by
// field name, so a renamed field falls back to the defaults.
QList<widgets::GridColumn> colunasLote()
{
    QList<widgets::GridColumn> colunas;
    for (const ColunaLote &c : kColunasLote) {
        widgets::GridColumn coluna = widgets::gridColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        coluna.visible = c.visivel;
        coluna.readOnly = true;
        const QString campo = coluna.fieldName;
        if (campo == QLatin1String(kCampoHabilitadoUE)) {
            // Just the starting value: onLotesFocusedRecordChanged() sets it again for each
            // focused lot.
            coluna.readOnly = false;
            coluna.checkedValue = QStringLiteral("1");
            coluna.uncheckedValue = QStringLiteral("0");
            coluna.alignment = Qt::AlignCenter;
        } else if (campo == u"QUANTIDADE" || campo == u"QUANTIDADE_GRAXARIA" || campo == u"SEQUENCIA" || campo == u"NUMERO_LOTE") {
            coluna.alignment = Qt::AlignRight | Qt::AlignVCenter;
        } else if (campo == u"DATA") {
            coluna.displayFormat = QStringLiteral("dd/mm/yyyy");
        }
        colunas << coluna;
    }
    return colunas;
}

widgets::SpeedButton *botao(QWidget *pai, const char *nome, const char *legenda)
{
    auto *b = new widgets::SpeedButton(QString::fromUtf8(legenda), pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

} // namespace

using comandos::reabre;

// The order of the steps matters. criaDados() comes first because criaPagina() binds the price
// grid and the totals to data sources created there. The parts are collected in a PaginaLotes once
// the widgets exist, and precos precedes liberacao, which receives its pointer. The data events
// are installed before negociacao and liberacao are created, which is why those handlers test the
// pointers.
TF_OrdemCompraDetalheLotes::TF_OrdemCompraDetalheLotes(TF_OrdemCompraDetalhe *janela, QWidget *pagina)
    : QObject(janela), m_janela(janela)
{
    setObjectName(QStringLiteral("LotesAbate"));
    criaDados();
    criaPagina(pagina);
    PaginaLotes partes;
    partes.janela = janela;
    partes.Q_LoteAbatePreco = Q_LoteAbatePreco;
    partes.Q_TotalLoteAbatePreco = Q_TotalLoteAbatePreco;
    partes.grdLotes = grdLotes;
    partes.grdPrecosLote = grdPrecosLote;
    partes.btnPrecos = btnPrecos;
    partes.b_LiberaFaturamento = b_LiberaFaturamento;
    partes.btnCancelaLote = btnCancelaLote;
    partes.btnRetornaLote = btnRetornaLote;
    partes.pgcPrecosLote = pgcPrecosLote;
    partes.tabPesoVivo = tabPesoVivo;
    partes.quantidade_inicial = &quantidade_inicial;
    partes.reabreTotais = [this] { reabreTotais(); };
    partes.habilitaValorComissao = [this](bool habilita) { HabilitaValorComissao(habilita); };
    partes.DBE_Comissao = DBE_Comissao;
    precos = new TF_OrdemCompraDetalhePrecos(partes, this);
    liberacao = new TF_OrdemCompraDetalheLiberacao(partes, precos, this);
    negociacao = new TF_OrdemCompraDetalheNegociacaoLote(this, janela->TabPesoVivoLote);
    // The bundle is filled by position, so its entries must follow the field order of the
    // structure it initialises. It carries the address of id_lote_abate, which onLotesCellClick()
    // maintains, and a callback that refreshes the page after weighings are generated.
    pesagens = new TF_OrdemCompraDetalhePesagens({janela, Q_LoteAbatePreco, grdLotes, btnGeraPesagens, btnImprimeRomaneio,
                                                  btnReclassifica, btnRelatorioAcerto, btnAcerto, cbxReciboUnico, &id_lote_abate,
                                                  [this] { aposGeracaoPesagens(); }},
                                                 this);
}

db::DataSet &TF_OrdemCompraDetalheLotes::ordem() const
{
    return *m_janela->MainTable;
}

QVariant TF_OrdemCompraDetalheLotes::valorOrdem(const char *campo) const
{
    return comandos::campo(m_janela->MainTable, campo);
}

QVariant TF_OrdemCompraDetalheLotes::loteAtual(const char *campo) const
{
    return comandos::campo(m_janela->Q_LoteAbate, campo);
}

// Creates the queries and data sources and installs the events that keep them in step. The chain
// runs from the lots down: opening or scrolling Q_LoteAbate refreshes advances, prices and totals
// of the focused lot, and posting a lot writes it, re-reads the totals and recalculates the daily
// budget.
void TF_OrdemCompraDetalheLotes::criaDados()
{
    db::Query *lotes = m_janela->Q_LoteAbate;
    lotes->setSql(QString::fromUtf8(kSqlLoteAbate));
    lotes->cachedUpdates = true;
    // Writes the three lot columns this page may change, finding the row by the key as it was
    // read. The field SITUACAO_LOTE goes back into the column SITUACAO; the query reads it through
    // NVL with 'A', so posting a lot whose column is null stores 'A' there.
    Upd_LoteAbate_obsAcerto.modifySql = {
        QStringLiteral("UPDATE /*PRG# 3362*/ KELMO_PEC.LOTE_ABATE"),
        QStringLiteral("   SET OBSERVACOES_ACERTO = :OBSERVACOES_ACERTO, HABILITADO_UE = :HABILITADO_UE, SITUACAO = :SITUACAO_LOTE"),
        QStringLiteral(" WHERE ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE")};
    lotes->updateObject = &Upd_LoteAbate_obsAcerto;

    Q_LoteAbatePreco = comandos::consulta(this, "Q_LoteAbatePreco", LotePrecoSql::precos());
    Q_AdiantamentoAcerto = comandos::consulta(this, "Q_AdiantamentoAcerto", QString::fromUtf8(kSqlAdiantamentoAcerto));
    Q_TotalLoteAbatePreco = comandos::consulta(this, "Q_TotalLoteAbatePreco", QString::fromUtf8(kSqlTotalLoteAbatePreco));
    DS_LoteAbatePreco = comandos::fonte(this, "DS_LoteAbatePreco", Q_LoteAbatePreco);
    Q_EspecieGado = comandos::consulta(this, "Q_EspecieGado", QString::fromUtf8(kSqlEspecieGado));
    Q_EspecieGadoPauta = comandos::consulta(this, "Q_EspecieGadoPauta", QString::fromUtf8(kSqlEspecieGadoPauta));
    DS_EspecieGado = comandos::fonte(this, "DS_EspecieGado", Q_EspecieGado);
    DS_EspecieGadoPauta = comandos::fonte(this, "DS_EspecieGadoPauta", Q_EspecieGadoPauta);
    Q_TotalLAPreco = comandos::consulta(this, "Q_TotalLAPreco", LotePrecoSql::totais());
    DS_TotalLAPreco = comandos::fonte(this, "DS_TotalLAPreco", Q_TotalLAPreco);
    Q_TotalLAPreco->afterOpen = [](db::DataSet &totais) {
        formata(totais, {"TOTAL_GERAL", "BONUS_FIDELIDADE", "BONUS_UE", "BONUS_QUALIDADE", "PERC_BONUS_FIDELIDADE", "PERC_BONUS_UE",
                         "PERC_BONUS_QUALIDADE", "VALOR_LIQUIDO", "VALOR_FUNRURAL"}, "##,###,##0.00");
    };

    // Opening runs the same refresh as scrolling and then passes negociacao the order number the
    // lots were opened with.
    lotes->afterOpen = [this](db::DataSet &) {
        onLotesFocusedRecordChanged();
        if (negociacao)
            negociacao->abre(m_janela->Q_LoteAbate->paramByName(QStringLiteral("ID_ORDEM_COMPRA")).value);
    };
    lotes->afterScroll = [this](db::DataSet &) { onLotesFocusedRecordChanged(); };
    // The key is drawn from the sequence at insert time, so the new row has its ID_LOTE_ABATE
    // before it is posted.
    lotes->afterInsert = [this](db::DataSet &lote) {
        lote.fieldByName(QStringLiteral("ID_LOTE_ABATE"))->setValue(qint64(ProximaSequencia(QStringLiteral("KELMO_PEC.SQ_LOTE_ABATE"))));
        lote.fieldByName(QStringLiteral("DATA"))->setValue(valorOrdem("Data Abate"));
    };
    // The steps build on each other: applyUpdates() sends the cached change, commitUpdates()
    // empties the cache so that it is not sent again, and then the totals and the budget can work
    // on the stored lot. A tick in the EU box ends up here, and the totals take that flag as a
    // parameter.
    lotes->afterPost = [this](db::DataSet &lote) {
        lote.applyUpdates();
        lote.commitUpdates();
        reabreTotais();
        reprocessaAlcada();
    };
    lotes->afterDelete = [this](db::DataSet &) { reprocessaAlcada(); };

    Q_LoteAbatePreco->cachedUpdates = true;
    // Saves an edited price row by its key. The column DESCONTO receives the applied discount from
    // the field "DESCONTO EFETUADO", and not the field called DESCONTO, which holds the
    // typification's discount. A null Funrural is stored as 0.
    Upd_LoteAbatePreco.modifySql = {
        QStringLiteral("UPDATE /*PRG# 3362*/ KELMO_PEC.LOTE_ABATE_PRECO"),
        QStringLiteral("   SET QUANTIDADE = :QUANTIDADE, DESCONTO = :DESCONTO_EFETUADO, PESO_LIQUIDO = :PESO_LIQUIDO,"),
        QStringLiteral("       ID_ESPECIE_GADO_NOTA = :ID_ESPECIE_GADO_NOTA, ESPECIE_PAUTA = :ESPECIE_PAUTA,"),
        QStringLiteral("       VALOR_UNITARIO = :VALOR_UNITARIO, QUANTIDADE_ACERTO = :QUANTIDADE_ACERTO, PESO = :PESO,"),
        QStringLiteral("       VALOR_DESCONTO_FUNRURAL = NVL(:VALOR_DESCONTO_FUNRURAL, 0),"),
        QStringLiteral("       PERCENTUAL_APROVEITAMENTO = :PERCENTUAL_APROVEITAMENTO, ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM,"),
        QStringLiteral("       ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA,"),
        QStringLiteral("       VALOR_UNITARIO_ORIGINAL = :VALOR_UNITARIO_ORIGINAL,"),
        QStringLiteral("       JUSTIFICATIVA_ALTERACAO_VALOR = :JUSTIFICATIVA_ALTERACAO_VALOR"),
        QStringLiteral(" WHERE ID_LOTE_ABATE_PRECO = :OLD_ID_LOTE_ABATE_PRECO")};
    // A parameter name cannot contain the space in "DESCONTO EFETUADO", so the parameter is
    // spelled with an underscore and mapped to its field here.
    Upd_LoteAbatePreco.paramFields = {{QStringLiteral("DESCONTO_EFETUADO"), QStringLiteral("DESCONTO EFETUADO")}};
    Q_LoteAbatePreco->updateObject = &Upd_LoteAbatePreco;
    // Takes the weight kind from the active tab at each opening, 'M' for the carcass tab and 'V'
    // otherwise, so the methods that reopen the query need not pass TIPO_PESO.
    Q_LoteAbatePreco->beforeOpen = [this](db::DataSet &) {
        const bool morto = pgcPrecosLote && pgcPrecosLote->currentWidget() == tabPesoMorto;
        Q_LoteAbatePreco->paramByName(QStringLiteral("TIPO_PESO")).setValue(morto ? QStringLiteral("M") : QStringLiteral("V"));
    };
    // prices come from the weighing; nobody adds one by hand
    Q_LoteAbatePreco->beforeInsert = [](db::DataSet &) { throw db::SilentAbort(); };
    // These formats change the display and not the values. A unit value shows at least two and at
    // most eight decimals, while the total shows four.
    Q_LoteAbatePreco->afterOpen = [](db::DataSet &precos) {
        formata(precos, {"QUANTIDADE"}, "##,###,##0.0");
        formata(precos, {"VALOR_UNITARIO"}, "##,########,##0.00######");
        formata(precos, {"TOTAL"}, "##,###,##0.0000");
        formata(precos, {"PESO", "TOTAL_GERAL", "DESPESAS", "VALOR_TOTAL_GERAL", "VALOR_IRRF", "VALOR_CSLL", "VALOR_ADIANTAMENTO", "DESCONTO", "DESCONTO_CLASSIFICACAO", "PERCENTUAL_APROVEITAMENTO", "PESO_LIQUIDO",
                         "DESCONTO EFETUADO", "VALOR_DESCONTO_FUNRURAL", "VALOR_BONUS", "VALOR_UNITARIO_ORIGINAL", "UNITARIO_CALCULADO",
                         "DESCONTO_PESO"}, "##,###,##0.00");
    };

}

void TF_OrdemCompraDetalheLotes::criaPagina(QWidget *pagina)
{
    auto *layout = new QVBoxLayout(pagina);
    auto *barra = new QHBoxLayout;
    btnEscalaAbate = botao(pagina, "SpeedButton39", "Cadastrar Escala de Abate");
    btnPrecos = botao(pagina, "SpeedButton1", "Altera Preços do Lote ");
    btnGeraPesagens = botao(pagina, "SpeedButton2", "Gerar Pesagens");
    btnImprimeRomaneio = botao(pagina, "SpeedButton3", "Imprimir Romaneio");
    btnReclassifica = botao(pagina, "SpeedButton4", "Reclassificar");
    btnRelatorioAcerto = botao(pagina, "SpeedButton5", "Relatório Acerto");
    btnAcerto = botao(pagina, "btnAcerto", "Acerto");
    btnAcerto->setEnabled(false);                           // the order's state enables it
    b_LiberaFaturamento = botao(pagina, "b_LiberaFaturamento", "Liberar Faturamento");
    btnCancelaLote = botao(pagina, "btnCancelaLote", "Cancelar o Lote para o faturamento");
    btnRetornaLote = botao(pagina, "btnRetornaLote", "Retornar o Lote para o faturamento");
    cbxReciboUnico = new QCheckBox(QStringLiteral("Impimir recibo único"), pagina);
    cbxReciboUnico->setObjectName(QStringLiteral("cbxReciboUnico"));
    lb_Comissao = new QLabel(QStringLiteral("Valor Comissão"), pagina);
    lb_Comissao->setObjectName(QStringLiteral("lb_Comissao"));
    DBE_Comissao = new widgets::DBEdit(pagina);
    DBE_Comissao->setObjectName(QStringLiteral("DBE_Comissao"));
    DBE_Comissao->setDataSource(m_janela->contexto().fonteOrdem);
    DBE_Comissao->setDataField(QStringLiteral("VALOR_COMISSAO"));
    DBE_Comissao->setMaximumWidth(120);
    for (QWidget *w : std::initializer_list<QWidget *>{btnEscalaAbate, btnPrecos, btnGeraPesagens, btnImprimeRomaneio, btnReclassifica,
                                                       btnRelatorioAcerto, btnAcerto, b_LiberaFaturamento, btnCancelaLote, btnRetornaLote, cbxReciboUnico})
        barra->addWidget(w);
    barra->addStretch(1);
    barra->addWidget(lb_Comissao);
    barra->addWidget(DBE_Comissao);
    lb_Comissao->hide();                                    // for an adviser paid a fixed value
    DBE_Comissao->hide();
    layout->addLayout(barra);
    // shown with the daily purchase budget, by the lot's billing situation
    btnCancelaLote->hide();
    btnRetornaLote->hide();

    grdLotes = new widgets::DBGrid(pagina);
    grdLotes->setObjectName(QStringLiteral("cxGrid2"));
    grdLotes->setDataSource(m_janela->DS_LoteAbate);
    grdLotes->setColumns(colunasLote());
    grdLotes->allowInsert = false;
    grdLotes->allowDelete = false;
    // several lots are picked for one settlement receipt
    grdLotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLotes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdLotes->onCheckWritten() = [this](int) { onHabilitadoUEValueChanged(); };
    layout->addWidget(grdLotes, 2);

    layout->addWidget(new QLabel(QStringLiteral("Observação para o Acerto"), pagina));
    memObservacaoAcerto = new widgets::DBMemo(pagina);
    memObservacaoAcerto->setObjectName(QStringLiteral("DBMemo2"));
    memObservacaoAcerto->setDataSource(m_janela->DS_LoteAbate);
    memObservacaoAcerto->setDataField(QStringLiteral("OBSERVACOES_ACERTO"));
    memObservacaoAcerto->setMaximumHeight(60);
    layout->addWidget(memObservacaoAcerto);

    pgcPrecosLote = new QTabWidget(pagina);
    pgcPrecosLote->setObjectName(QStringLiteral("PageControlPrecosLote"));
    tabPesoMorto = new QWidget(pgcPrecosLote);
    tabPesoMorto->setObjectName(QStringLiteral("TabSheetPesoMorto"));
    tabPesoVivo = new QWidget(pgcPrecosLote);
    tabPesoVivo->setObjectName(QStringLiteral("TabSheetPesoVivo"));
    // The tabs are added before currentChanged is connected, so the signal the first addTab()
    // emits goes unheard while there is no grid to move; the grid is placed under the carcass tab
    // by hand further down.
    pgcPrecosLote->addTab(tabPesoMorto, QStringLiteral("Carcaças Abatidas"));
    pgcPrecosLote->addTab(tabPesoVivo, QStringLiteral("Peso Vivo"));
    // one grid under both tabs: the active tab picks the kind of weight listed and holds the grid
    for (QWidget *tab : {tabPesoMorto, tabPesoVivo})
        (new QVBoxLayout(tab))->setContentsMargins(0, 0, 0, 0);
    // A tab change moves the shared grid, since adding it to the other tab's layout reparents it
    // there. The columns are rebuilt before the query reopens, and the reopening makes beforeOpen
    // bind the new weight kind. A query that was closed stays closed. The database work runs
    // inside ui::guarded because an exception must not leave a Qt slot.
    connect(pgcPrecosLote, &QTabWidget::currentChanged, this, [this] {
        if (grdPrecosLote)
            pgcPrecosLote->currentWidget()->layout()->addWidget(grdPrecosLote);
        ui::guarded([this] {
            aplicaColunasPreco();
            if (Q_LoteAbatePreco->isActive()) {
                Q_LoteAbatePreco->close();
                Q_LoteAbatePreco->open();
            }
        });
    });
    layout->addWidget(pgcPrecosLote, 2);
    grdPrecosLote = new widgets::BandedGrid(tabPesoMorto);
    grdPrecosLote->setObjectName(QStringLiteral("cxGrid1"));
    grdPrecosLote->setDataSource(DS_LoteAbatePreco);
    grdPrecosLote->setBands(LotePrecoColunas::bandas());
    grdPrecosLote->table()->allowInsert = false;
    grdPrecosLote->table()->allowDelete = false;
    aplicaColunasPreco();
    grdPrecosLote->setControlReadOnly(true);
    tabPesoMorto->layout()->addWidget(grdPrecosLote);

    // the lot's totals with the producer's bonuses
    auto *totais = new QFormLayout;
    // Adds one labelled read-only field. Without a source it shows the totals row of
    // DS_TotalLAPreco; the settlement amounts further down pass DS_LoteAbatePreco and so show what
    // the current price row carries.
    auto total = [&](const char *legenda, const char *campo, const char *nome, db::DataSource *fonte = nullptr) {
        auto *e = widgets::addFieldRow<widgets::DBEdit>(totais, QString::fromUtf8(legenda), fonte ? fonte : DS_TotalLAPreco,
                                                        QString::fromUtf8(campo), nome);
        e->setReadOnly(true);
        return e;
    };
    total("Total", "TOTAL_GERAL", "edtTotalGeral");
    total("Funrural", "VALOR_FUNRURAL", "edtValorFunrural");
    total("Bônus Fidelidade (%)", "PERC_BONUS_FIDELIDADE", "edtPercBonusFidelidade");
    total("Bônus Fidelidade", "BONUS_FIDELIDADE", "edtBonusFidelidade");
    total("Bônus União Européia (%)", "PERC_BONUS_UE", "edtPercBonusUE");
    total("Bônus União Européia", "BONUS_UE", "edtBonusUE");
    total("Bônus Qualidade (%)", "PERC_BONUS_QUALIDADE", "edtPercBonusQualidade");
    total("Bônus Qualidade", "BONUS_QUALIDADE", "edtBonusQualidade");
    total("Valor Líquido", "VALOR_LIQUIDO", "edtValorLiquido");
    // what the lot's settlements take off its prices
    total("Despesas", "DESPESAS", "edtDespesas", DS_LoteAbatePreco);
    total("Adiantamento", "VALOR_ADIANTAMENTO", "edtAdiantamento", DS_LoteAbatePreco);
    total("IRRF", "VALOR_IRRF", "edtValorIRRF", DS_LoteAbatePreco);
    total("CSLL", "VALOR_CSLL", "edtValorCSLL", DS_LoteAbatePreco);
    total("Total a Pagar", "VALOR_TOTAL_GERAL", "edtValorTotalGeral", DS_LoteAbatePreco);
    layout->addLayout(totais);

    // a lot cancelled for billing shows in red
    grdLotes->onRowStyle() = [this](int linha, widgets::CellStyle &estilo) {
        // The style is asked for by row number, so the value is taken from that row with valueAt()
        // and not from the current record, which belongs to the focused lot. When the field is
        // missing the row stays black.
        db::Query *lotes = m_janela->Q_LoteAbate;
        const db::Field *f = lotes->findField(QStringLiteral("SITUACAO_LOTE"));
        estilo.foreground = f && lotes->valueAt(linha, f->index()).toString() == u"C" ? QColor(Qt::red) : QColor(Qt::black);
    };
    connect(grdLotes, &QAbstractItemView::clicked, this, [this] { onLotesCellClick(); });
    btnEscalaAbate->onClick = [this](QObject *) { onEscalaAbateClick(); };
    // A double click does not pass through the button, so onEscalaAbateClick() tests for itself
    // whether the button is enabled.
    grdLotes->onDblClick = [this](QObject *) { onEscalaAbateClick(); };
}

void TF_OrdemCompraDetalheLotes::botoesLote(bool habilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{btnPrecos, btnGeraPesagens, btnImprimeRomaneio, btnReclassifica, b_LiberaFaturamento})
        w->setEnabled(habilita);
}

// Brings the page in line with the focused lot. It runs after an opening and after a scroll of
// Q_LoteAbate, and it copes with closed or empty lots: the lot buttons are disabled, the prices
// stay closed when the lots are closed, and the last steps are skipped.
void TF_OrdemCompraDetalheLotes::onLotesFocusedRecordChanged()
{
    db::Query *lotes = m_janela->Q_LoteAbate;
    const QVariant lote = loteAtual("ID_LOTE_ABATE");
    const QVariant idOrdem = lotes->isActive() ? lotes->paramByName(QStringLiteral("ID_ORDEM_COMPRA")).value : QVariant();

    // Has to come before the prices, whose query takes this sum as a parameter.
    reabre(Q_AdiantamentoAcerto, {{"ID_LOTE_ABATE", lote}});

    // Closing first keeps the previous lot's prices from staying on screen when the lots are
    // closed and the reopening below is skipped.
    Q_LoteAbatePreco->close();
    if (lotes->isActive()) {
        reabre(Q_LoteAbatePreco, {{"ID_LOTE_ABATE", lote},
                                  {"ADIANTAMENTO", comandos::campo(Q_AdiantamentoAcerto, "ADIANTAMENTO")},
                                  {"ID_ORDEM_COMPRA_GADO", idOrdem},
                                  {"CODIGO_EMPRESA", valorOrdem("Empresa")}});
    }

    // a lot of a closed settlement that is not cancelled keeps its prices and weighings; its
    // papers still print
    const bool temLotes = lotes->isActive() && !lotes->isEmpty();
    // EXISTE_ACERTO is 1 for a settlement that is closed and not cancelled. With a settlement
    // still open the buttons are left to AtualizaBotoesLote(), which tests a released lot through
    // temAcerto().
    const bool acertado = temLotes && loteAtual("EXISTE_ACERTO").toInt() == 1;
    // A coarse first pass: AtualizaBotoesLote() then narrows it, for example by disabling
    // btnPrecos again for a released lot. It does not touch the generate and reclassify buttons,
    // which depend on this line.
    botoesLote(temLotes && !acertado);
    if (temLotes && !acertado && liberacao)
        liberacao->AtualizaBotoesLote();
    else
        HabilitaValorComissao(false);

    reabre(Q_TotalLoteAbatePreco, {{"ID_LOTE_ABATE", lote}, {"ID_ORDEM_COMPRA_GADO", idOrdem}});
    reabreTotais();
    peso_inicial = comandos::campo(Q_TotalLoteAbatePreco, "PESO").toDouble();
    if (Q_LoteAbatePreco->isActive() && comandos::campo(Q_TotalLoteAbatePreco, "QUANTIDADE_TOTAL").toDouble() > 0)
        quantidade_inicial = comandos::campo(Q_TotalLoteAbatePreco, "QUANTIDADE_TOTAL").toDouble();

    if (liberacao)
        liberacao->HabilitaBotoesLoteAlcada();
    if (!temLotes)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{btnImprimeRomaneio, btnRelatorioAcerto, cbxReciboUnico})
        w->setEnabled(true);
    // read by the grid at each click, so no reset that would drop the picked lots
    const int ue = grdLotes->columnIndex(QLatin1String(kCampoHabilitadoUE));
    // The EU box can be ticked just where the property is EU-enabled. PROPRIEDADE_HABILITADO_UE
    // comes from the lot's first corral allocation, or from the order's property when that gives
    // nothing; null or 0 closes the column.
    if (ue >= 0)
        grdLotes->column(ue).readOnly = loteAtual("PROPRIEDADE_HABILITADO_UE").toInt() == 0;
}

// A call that would change nothing returns early, so columnsChanged() is not sent without need,
// and a missing column ends the call the same way. The 54 pixels repeat the width of the species
// in kColunasLote, so the two have to change together.
void TF_OrdemCompraDetalheLotes::mostraHabilitadoUE(bool mostra)
{
    const int ue = grdLotes->columnIndex(QLatin1String(kCampoHabilitadoUE));
    const int especie = grdLotes->columnIndex(QStringLiteral("ESPECIE"));
    if (ue < 0 || especie < 0 || grdLotes->columns().at(ue).visible == mostra)
        return;
    grdLotes->column(ue).visible = mostra;
    // the species take the room the EU column leaves
    grdLotes->column(especie).width = mostra ? 54 : 154;
    grdLotes->columnsChanged();
}

bool TF_OrdemCompraDetalheLotes::habilitadoUEEditavel() const
{
    const int ue = grdLotes->columnIndex(QLatin1String(kCampoHabilitadoUE));
    return ue >= 0 && grdLotes->columns().at(ue).visible && !grdLotes->columns().at(ue).readOnly;
}

// The callback pesagens receives for the time after it generates weighings. Just the price rows
// are re-read; the lot rows keep the values already loaded, so the button states come from those
// closing and release dates.
void TF_OrdemCompraDetalheLotes::aposGeracaoPesagens()
{
    db::Query *lotes = m_janela->Q_LoteAbate;
    reabre(Q_LoteAbatePreco, {{"ID_LOTE_ABATE", loteAtual("ID_LOTE_ABATE")},
                              {"ID_ORDEM_COMPRA_GADO", valorOrdem("Número Ordem Compra")},
                              {"CODIGO_EMPRESA", valorOrdem("Empresa")}});
    // AtualizaBotoesLote() must not be reached without a lot: on a live-weight order its first
    // test passes without a closing date and could enable the price and release buttons.
    if (!lotes->isActive() || lotes->isEmpty()) {
        for (QWidget *w : std::initializer_list<QWidget *>{btnPrecos, btnGeraPesagens, btnImprimeRomaneio, btnReclassifica, b_LiberaFaturamento})
            w->setEnabled(false);
        HabilitaValorComissao(false);
        return;
    }
    // the order's negotiation stays as it was: generating weighings releases nothing
    liberacao->AtualizaBotoesLote(false);
    btnGeraPesagens->setEnabled(true);
    btnImprimeRomaneio->setEnabled(true);
}

// Keeps the lot that pesagens sees through the address of id_lote_abate. With two or more rows
// picked, the stored lot stays the one of the last single selection.
void TF_OrdemCompraDetalheLotes::onLotesCellClick()
{
    if (grdLotes->selectionModel() && grdLotes->selectionModel()->selectedRows().size() == 1)
        id_lote_abate = loteAtual("ID_LOTE_ABATE").toLongLong();
}

// Posting starts the chain in afterPost, which writes the lot, re-reads the totals and
// recalculates the budget. The state test keeps a row that is not being edited from being posted.
void TF_OrdemCompraDetalheLotes::onHabilitadoUEValueChanged()
{
    db::Query *lotes = m_janela->Q_LoteAbate;
    if (lotes->state() == db::DataSetState::Edit || lotes->state() == db::DataSetState::Insert)
        lotes->post();
}

// Opens the slaughter schedule for the order. An order being edited is saved first, so that the
// schedule finds it stored, and goes straight back into edit mode so that the user can carry on
// afterwards.
void TF_OrdemCompraDetalheLotes::onEscalaAbateClick()
{
    if (!btnEscalaAbate->isEnabled())
        return;
    db::DataSet &row = ordem();
    if (row.state() == db::DataSetState::Edit || row.state() == db::DataSetState::Insert) {
        m_janela->Grava();
        row.edit();
    }
    // the schedule may have added, deleted or moved lots of this order, also when it failed
    const auto relendo = qScopeGuard([this] {
        // This runs from a destructor, where an escaping exception would end the program, hence
        // ui::guarded. Locals are destroyed in reverse order, so escala, declared later, is gone
        // before the lots are read again.
        ui::guarded([this] {
            reabre(m_janela->Q_LoteAbate, {});
            reabre(Q_LoteAbatePreco, {});
        });
    });
    const auto escala = ui::createScoped(F_OrdemCompraAlteraEscalaAbate, m_janela, m_janela->contexto(), m_janela->Q_LoteAbate);
    escala->showModal();
}

// Passes the ATIVA_ALCADA_COMPRA flag and the order's situation along instead of testing them, so
// the decision whether to recalculate rests with LoteAbateRegras. Runs after a lot is posted or
// deleted.
void TF_OrdemCompraDetalheLotes::reprocessaAlcada()
{
    LoteAbateRegras::reprocessaAlcada(comandos::campo(m_janela->Q_Parametros, "ATIVA_ALCADA_COMPRA").toInt(),
                                      valorOrdem("Situação").toString(), valorOrdem("Empresa"), valorOrdem("Número Ordem Compra"));
}

// Rebuilds the price columns for the active tab and attaches the two species lists, which keep
// ID_ESPECIE_GADO in the row and show DESCRICAO. Since colunas() returns read-only columns, a
// rebuild also closes a column that had been opened for editing.
void TF_OrdemCompraDetalheLotes::aplicaColunasPreco()
{
    QList<widgets::GridColumn> colunas = LotePrecoColunas::colunas(pgcPrecosLote->currentWidget() == tabPesoVivo);
    for (widgets::GridColumn &c : colunas) {
        if (c.fieldName == u"ESPECIE_PAUTA") {
            c.lookupSource = DS_EspecieGadoPauta;
        } else if (c.fieldName == u"ID_ESPECIE_GADO_NOTA") {
            c.lookupSource = DS_EspecieGado;
        } else {
            continue;
        }
        c.lookupKeyField = QStringLiteral("ID_ESPECIE_GADO");
        c.lookupListField = QStringLiteral("DESCRICAO");
    }
    grdPrecosLote->setColumns(colunas);
}

// Re-reads the totals row with the parameters of its bonuses and Funrural. The lot's own
// HABILITADO_UE is bound to the parameter called PROPRIEDADE_HABILITADO_UE, so the box ticked in
// the grid reaches the statement, and not the property's flag. The price and release parts can
// call this too, through PaginaLotes::reabreTotais.
void TF_OrdemCompraDetalheLotes::reabreTotais()
{
    db::Query *lotes = m_janela->Q_LoteAbate;
    const QVariant idOrdem = lotes->isActive() ? lotes->paramByName(QStringLiteral("ID_ORDEM_COMPRA")).value : QVariant();
    reabre(Q_TotalLAPreco, {{"ID_LOTE_ABATE", loteAtual("ID_LOTE_ABATE")},
                            {"ID_ORDEM_COMPRA_GADO", idOrdem},
                            {"PARTICIPA_PROGRAMA_BONUS", valorOrdem("PARTICIPA_PROGRAMA_BONUS")},
                            {"PROPRIEDADE_HABILITADO_UE", loteAtual("HABILITADO_UE")},
                            {"PROGRAMA_BONUS", comandos::campo(m_janela->contexto().parametroCompra, "PROGRAMA_BONUS")},
                            {"CODIGO_EMPRESA", valorOrdem("Empresa")},
                            {"ALIQUOTA_FUNRURAL", m_janela->v_aliquota_funrural}});
    // The species lists belong to the order and not to the lot; without an order number they are
    // left as they were.
    if (lotes->isActive() && idOrdem.isValid()) {
        reabre(Q_EspecieGado, {{"ID_ORDEM_COMPRA_GADO", idOrdem}});
        reabre(Q_EspecieGadoPauta, {{"ID_ORDEM_COMPRA_GADO", idOrdem}});
    }
}

// Visibility has to be settled before HabilitaValorComissao(), which ignores a hidden field. The
// release click also reads it, to know whether a commission value is asked on the order.
void TF_OrdemCompraDetalheLotes::DigitaValorComissao()
{
    lb_Comissao->setVisible(m_janela->digita_comissao);
    DBE_Comissao->setVisible(m_janela->digita_comissao);
}

// Does nothing while the field is hidden, so a state asked for then is lost and
// mostraValorComissao() works it out again. isHidden() reports an explicit hide, whereas
// isVisible() would also be false while another page of the window is in front.
void TF_OrdemCompraDetalheLotes::HabilitaValorComissao(bool habilita)
{
    if (DBE_Comissao->isHidden())
        return;
    DBE_Comissao->setEnabled(habilita);
    widgets::setBaseColor(DBE_Comissao, habilita ? widgets::editableColor() : widgets::lockedColor());
}

// the commission value is editable exactly while the release button releases the focused lot
void TF_OrdemCompraDetalheLotes::mostraValorComissao()
{
    DigitaValorComissao();
    // Both tests are needed: the button is enabled in its undo mode as well, and it can be in
    // release mode while disabled, as for a carcass lot not closed yet.
    HabilitaValorComissao(b_LiberaFaturamento->isEnabled() && liberacao->liberado_faturamento);
}

void TF_OrdemCompraDetalheLotes::aoExibir()
{
    mostraValorComissao();
}

// Entering the page clears both flags held by precos, so that neither carries over from an earlier
// visit. b_LiberaFaturamentoClick() clears the login flag as well once a lot is released.
void TF_OrdemCompraDetalheLotes::aoEntrarPagina()
{
    mostraValorComissao();
    precos->login_alteracao_LoteAbatePreco = false;
    precos->permite_alterar_precos_lote = false;
}
