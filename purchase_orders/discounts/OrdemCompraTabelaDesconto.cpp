/*
 * Manages the discount rows of a cattle order: loads them for display and percentage edits, and
 * copies, removes and checks them with its own SQL. An instance holds the display query, wired
 * once in the constructor and run for one order by abre; the static functions keep no state and
 * receive the order as an argument. The copy for a species first selects what the order lacks and
 * then passes each row to insereLinha. No commit is issued here, so the caller decides when
 * changes become permanent. The look-up helpers share one array indexed by Codigo.
 */
#include "purchase_orders/discounts/OrdemCompraTabelaDesconto.h"
#include "purchase_orders/order/Comandos.h"

#include "frame/SharedRoutines.h"
#include "platform/db/Variant.h"

namespace {

// PERCENTUAL_DESCONTO comes from OCTD, the order's own copy, so a later change to the company's
// table does not alter what is shown. The outer joins keep a row whose species, typification or
// quality has no match; the company table row, company and classification must exist or the row
// drops out. LPAD turns company 3 into "03 - " plus its name.
const char *const sqlTabelaDesconto =
    "SELECT /*PRG# 3362*/ OCTD.ID_OC_TABELA_DESCONTO, OCTD.ID_ORDEM_COMPRA_GADO, OCTD.ID_TABELA_DESCONTO,\n"
    "       TD.CODIGO_EMPRESA, LPAD(EMP.CODIGO_EMPRESA, 2, '0') || ' - ' || EMP.RAZAO_SOCIAL DESC_EMPRESA,\n"
    "       CP.ID_ESPECIE_GADO, ESP.DESCRICAO DESC_ESPECIE_GADO,\n"
    "       TD.ID_CLASSIFICACAO_PESAGEM, CP.DESCRICAO DESC_CLASSIFICACAO_PESAGEM,\n"
    "       TD.ID_TIPIFICACAO_GADO, TG.DESCRICAO DESC_TIPIFICACAO_GADO,\n"
    "       TD.ID_QUALIDADE_CARCACA, QC.DESCRICAO DESC_QUALIDADE_CARCACA,\n"
    "       CP.PESO_INICIAL, CP.PESO_FINAL, OCTD.PERCENTUAL_DESCONTO,\n"
    "       OCTD.DATA_ALTERACAO, OCTD.USUARIO_ALTERACAO, OCTD.DATA_CRIACAO, OCTD.USUARIO_CRIACAO\n"
    "  FROM KELMO_PEC.ORDEM_COMPRA_TABELA_DESCONTO OCTD\n"
    "  JOIN KELMO_PEC.TABELA_DESCONTO TD ON TD.ID_TABELA_DESCONTO = OCTD.ID_TABELA_DESCONTO\n"
    "  JOIN KELMO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = TD.CODIGO_EMPRESA\n"
    "  JOIN KELMO_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = TD.ID_CLASSIFICACAO_PESAGEM\n"
    "  LEFT JOIN KELMO_PEC.ESPECIE_GADO ESP ON ESP.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
    "  LEFT JOIN KELMO_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = TD.ID_TIPIFICACAO_GADO\n"
    "  LEFT JOIN KELMO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = TD.ID_QUALIDADE_CARCACA\n"
    " WHERE OCTD.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
    " ORDER BY CP.ID_ESPECIE_GADO, TD.ID_CLASSIFICACAO_PESAGEM, TD.ID_TIPIFICACAO_GADO, TD.ID_QUALIDADE_CARCACA";

// With TIPO 'I' the company's rows of the species the order lacks; with 'D' the order's rows of
// the species while another item of the order still has it.
const char *const sqlConsultaTabelaDesconto =
    "SELECT /*PRG# 3362*/ TD.ID_TABELA_DESCONTO, TD.PERCENTUAL_DESCONTO\n"
    "  FROM KELMO_PEC.TABELA_DESCONTO TD\n"
    "  JOIN KELMO_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = TD.ID_CLASSIFICACAO_PESAGEM\n"
    " WHERE CP.ID_ESPECIE_GADO = :ID_ESPECIE_GADO\n"
    "   AND TD.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND ((:TIPO = 'I'\n"
    "         AND NOT EXISTS (SELECT 1 FROM KELMO_PEC.ORDEM_COMPRA_TABELA_DESCONTO OCTD\n"
    "                          WHERE OCTD.ID_TABELA_DESCONTO = TD.ID_TABELA_DESCONTO\n"
    "                            AND OCTD.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO))\n"
    "     OR (:TIPO = 'D'\n"
    "         AND EXISTS (SELECT 1 FROM KELMO_PEC.ORDEM_COMPRA_TABELA_DESCONTO OCTD\n"
    "                      WHERE OCTD.ID_TABELA_DESCONTO = TD.ID_TABELA_DESCONTO\n"
    "                        AND OCTD.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)\n"
    "         AND EXISTS (SELECT 1 FROM KELMO_PEC.ITEM_ORDEM_COMPRA_GADO I\n"
    "                      WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
    "                        AND I.ID_ESPECIE_GADO = :ID_ESPECIE_GADO\n"
    "                        AND I.ID_ITEM_ORDEM_COMPRA_GADO <> :ID_ITEM_ORDEM_COMPRA_GADO)))\n"
    " ORDER BY TD.ID_TABELA_DESCONTO";

// Runs the shared species query in one of its two modes. The item matters only in mode "D", where
// a null would make the <> comparison unknown for every item and the species would look unused.
// Binding 0 instead makes each item with a non-zero id count as another item.
std::unique_ptr<db::Query> consultaEspecie(const char *tipo, const QVariant &item, const QVariant &ordem, const QVariant &especie,
                                           const QVariant &empresa)
{
    return comandos::abre(QString::fromUtf8(sqlConsultaTabelaDesconto),
                          {{"ID_ESPECIE_GADO", especie}, {"CODIGO_EMPRESA", empresa}, {"ID_ORDEM_COMPRA_GADO", ordem},
                           {"ID_ITEM_ORDEM_COMPRA_GADO", item.isNull() ? QVariant(0) : item}, {"TIPO", QString::fromUtf8(tipo)}});
}

} // namespace

// Sets up the query, its update statement and its field display, but opens nothing; abre supplies
// the order and runs it.
OrdemCompraTabelaDesconto::OrdemCompraTabelaDesconto(QObject *parent) : QObject(parent)
{
    Q_TabelaDesconto = comandos::consulta(this, "Q_TabelaDesconto", QString::fromUtf8(sqlTabelaDesconto));
    DS_TabelaDesconto = comandos::fonte(this, "DS_TabelaDesconto", Q_TabelaDesconto);
    // The stand-in has no bare USER: the database user is bound instead.
    UDT_TabelaDesconto.modifySql = {QStringLiteral("UPDATE KELMO_PEC.ORDEM_COMPRA_TABELA_DESCONTO SET"),
                                    QStringLiteral("  PERCENTUAL_DESCONTO = :PERCENTUAL_DESCONTO,"),
                                    QStringLiteral("  DATA_ALTERACAO = SYSDATE,"),
                                    QStringLiteral("  USUARIO_ALTERACAO = :USUARIO_ALTERACAO"),
                                    QStringLiteral("WHERE ID_OC_TABELA_DESCONTO = :OLD_ID_OC_TABELA_DESCONTO")};
    // The update statement sets only the percentage and the change stamp, and finds the row by the
    // old key value. The other columns come from joined tables or from the original insert and
    // have no place in the SET list.
    Q_TabelaDesconto->cachedUpdates = true;
    Q_TabelaDesconto->updateObject = &UDT_TabelaDesconto;
    // The update binds :USUARIO_ALTERACAO, so the user has to be in the row before it is posted.
    // The date needs no such step because the statement takes SYSDATE from the database.
    Q_TabelaDesconto->beforePost = [](db::DataSet &linha) {
        linha.fieldByName(QStringLiteral("USUARIO_ALTERACAO"))->setValue(UsuarioBanco());
    };
    // Field settings are applied after each opening, when the fields can be looked up by name.
    Q_TabelaDesconto->afterOpen = [](db::DataSet &linhas) {
        linhas.fieldByName(QStringLiteral("PERCENTUAL_DESCONTO"))->displayFormat = QStringLiteral("##,###,##0.00");
        for (const char *peso : {"PESO_INICIAL", "PESO_FINAL"})
            linhas.fieldByName(QString::fromUtf8(peso))->displayFormat = QStringLiteral("##,###,##0.000");
        // Only the columns listed here are shown, under these captions. A name added here must
        // also be in the SELECT, since the loop below looks each one up and uses the field
        // straight away.
        const std::pair<const char *, const char *> rotulos[] = {
            {"DESC_ESPECIE_GADO", "Espécie"},           {"DESC_CLASSIFICACAO_PESAGEM", "Classificação"},
            {"ID_TIPIFICACAO_GADO", "Tipificação"},     {"DESC_TIPIFICACAO_GADO", "Descrição Tipificação"},
            {"DESC_QUALIDADE_CARCACA", "Qualidade"},    {"PESO_INICIAL", "Peso Inicial"},
            {"PESO_FINAL", "Peso Final"},               {"PERCENTUAL_DESCONTO", "% Desconto"},
            {"DATA_ALTERACAO", "Data Alteração"},       {"USUARIO_ALTERACAO", "Usuário Alteração"},
            {"DATA_CRIACAO", "Data Criação"},           {"USUARIO_CRIACAO", "Usuário Criação"}};
        // Everything is hidden first and the listed columns are shown afterwards. In the opposite
        // order nothing would remain visible, and a column newly added to the SELECT stays hidden
        // until it gets a caption.
        for (const QString &nome : linhas.fieldNames())
            linhas.fieldByName(nome)->visible = false;
        for (const auto &[campo, rotulo] : rotulos) {
            db::Field *f = linhas.fieldByName(QString::fromUtf8(campo));
            f->displayLabel = QString::fromUtf8(rotulo);
            f->visible = true;
        }
    };
}

void OrdemCompraTabelaDesconto::abre(const QVariant &ordem)
{
    comandos::reabre(Q_TabelaDesconto, {{"ID_ORDEM_COMPRA_GADO", ordem}});
}

// Adds one row with a key from the sequence and stamps only the creation columns; the change
// columns stay out of the INSERT. It does not look for an existing row, so callers pass table ids
// taken from a query that already excludes those the order has.
void OrdemCompraTabelaDesconto::insereLinha(const QVariant &idTabelaDesconto, const QVariant &ordem, const QVariant &percentual)
{
    comandos::executa(QStringLiteral("INSERT /*PRG# 8968*/ INTO KELMO_PEC.ORDEM_COMPRA_TABELA_DESCONTO (\n"
                                     "       ID_OC_TABELA_DESCONTO, ID_TABELA_DESCONTO, ID_ORDEM_COMPRA_GADO, PERCENTUAL_DESCONTO,\n"
                                     "       DATA_CRIACAO, USUARIO_CRIACAO)\n"
                                     "VALUES (KELMO_PEC.SQ_ORDEM_COMPRA_TABELA_DESCONT.NEXTVAL, :ID_TABELA_DESCONTO,\n"
                                     "        :ID_ORDEM_COMPRA_GADO, :PERCENTUAL_DESCONTO, SYSDATE, :USUARIO)"),
                      {{"ID_TABELA_DESCONTO", idTabelaDesconto}, {"ID_ORDEM_COMPRA_GADO", ordem},
                       {"PERCENTUAL_DESCONTO", percentual}, {"USUARIO", UsuarioBanco()}});
}

// Running it twice for the same order, species and company copies nothing the second time, because
// the query skips table rows already present in the order. The result is then 0.
int OrdemCompraTabelaDesconto::InsereTabelaDescontoEspecie(const QVariant &ordem, const QVariant &especie, const QVariant &empresa)
{
    // The item is null because mode "I" never reads it; that parameter only serves the removal
    // check.
    const auto faltam = consultaEspecie("I", QVariant(), ordem, especie, empresa);
    int copiadas = 0;
    // The counter advances together with the cursor, after insereLinha has returned. Three missing
    // rows give 3, and an empty result gives 0 without entering the loop.
    for (faltam->first(); !faltam->eof(); faltam->next(), ++copiadas)
        insereLinha(faltam->fieldByName(QStringLiteral("ID_TABELA_DESCONTO"))->value(), ordem,
                    faltam->fieldByName(QStringLiteral("PERCENTUAL_DESCONTO"))->value());
    return copiadas;
}

// Call it with the item that is leaving or changing species, so that this item does not keep the
// rows alive by itself. With a null item, any item of the order that has the species blocks the
// removal.
int OrdemCompraTabelaDesconto::ExcluiTabelaDescontoEspecie(const QVariant &item, const QVariant &ordem, const QVariant &especie,
                                                           const QVariant &empresa)
{
    // Mode "D" returns rows only when both conditions hold: the order has rows of the species and
    // another item has it too. An empty result can therefore also mean there is nothing to remove,
    // in which case the DELETE below affects 0 rows.
    if (!consultaEspecie("D", item, ordem, especie, empresa)->isEmpty())
        return 0;                                           // another item still has the species
    db::Query q;
    // The order's table does not store the species, so it is reached through the table row and its
    // classification. The company condition matches the one in the check above; both must select
    // the same set of rows.
    q.setSql(QStringLiteral("DELETE FROM KELMO_PEC.ORDEM_COMPRA_TABELA_DESCONTO\n"
                            " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                            "   AND ID_TABELA_DESCONTO IN (SELECT TD.ID_TABELA_DESCONTO\n"
                            "                                FROM KELMO_PEC.TABELA_DESCONTO TD\n"
                            "                                JOIN KELMO_PEC.CLASSIFICACAO_PESAGEM CP\n"
                            "                                  ON CP.ID_CLASSIFICACAO_PESAGEM = TD.ID_CLASSIFICACAO_PESAGEM\n"
                            "                               WHERE CP.ID_ESPECIE_GADO = :ID_ESPECIE_GADO\n"
                            "                                 AND TD.CODIGO_EMPRESA = :CODIGO_EMPRESA)"));
    comandos::vincula(q, {{"ID_ORDEM_COMPRA_GADO", ordem}, {"ID_ESPECIE_GADO", especie}, {"CODIGO_EMPRESA", empresa}});
    q.execSQL();
    return int(q.rowsAffected());
}

// Each DECODE compares the column with itself when the parameter is 0, which turns that filter
// off; any other value must match exactly. With species 2 and the rest 0, only the species narrows
// the list. The company is always required, and the NOT EXISTS keeps rows the order already has
// from being copied again.
QString OrdemCompraTabelaDesconto::sqlConsulta()
{
    return QStringLiteral("SELECT /*PRG# 8968*/ TD.*\n"
                          "  FROM KELMO_PEC.TABELA_DESCONTO TD\n"
                          "  JOIN KELMO_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = TD.ID_CLASSIFICACAO_PESAGEM\n"
                          " WHERE CP.ID_ESPECIE_GADO = DECODE(:ID_ESPECIE_GADO, 0, CP.ID_ESPECIE_GADO, :ID_ESPECIE_GADO)\n"
                          "   AND TD.ID_CLASSIFICACAO_PESAGEM = DECODE(:ID_CLASSIFICACAO_PESAGEM, 0, TD.ID_CLASSIFICACAO_PESAGEM, :ID_CLASSIFICACAO_PESAGEM)\n"
                          "   AND TD.ID_TIPIFICACAO_GADO = DECODE(:ID_TIPIFICACAO_GADO, 0, TD.ID_TIPIFICACAO_GADO, :ID_TIPIFICACAO_GADO)\n"
                          "   AND TD.ID_QUALIDADE_CARCACA = DECODE(:ID_QUALIDADE_CARCACA, 0, TD.ID_QUALIDADE_CARCACA, :ID_QUALIDADE_CARCACA)\n"
                          "   AND TD.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                          "   AND NOT EXISTS (SELECT 1 FROM KELMO_PEC.ORDEM_COMPRA_TABELA_DESCONTO OCTD\n"
                          "                    WHERE OCTD.ID_TABELA_DESCONTO = TD.ID_TABELA_DESCONTO\n"
                          "                      AND OCTD.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)\n"
                          " ORDER BY TD.CODIGO_EMPRESA, CP.ID_ESPECIE_GADO, TD.ID_CLASSIFICACAO_PESAGEM, TD.ID_TIPIFICACAO_GADO,\n"
                          "          TD.ID_QUALIDADE_CARCACA");
}

// Classification, typification and quality must match together in one order row. If a lot is
// priced for 4/2/1 and the order only has 4/2/3, the combination 4/2/1 is reported. DISTINCT lists
// a combination once even when several lots share it, and the outer joins still report a row whose
// description cannot be found.
std::unique_ptr<db::Query> OrdemCompraTabelaDesconto::VerificaTabelaDesconto(const QVariant &ordem)
{
    return comandos::abre(
        QStringLiteral("SELECT /*PRG# 3362*/ DISTINCT ESP.DESCRICAO ESPECIE, CP.DESCRICAO CLASSIFICACAO, TG.DESCRICAO TIPIFICACAO,\n"
                       "       QC.DESCRICAO QUALIDADE\n"
                       "  FROM KELMO_PEC.LOTE_ABATE L\n"
                       "  JOIN KELMO_PEC.LOTE_ABATE_PRECO LP ON LP.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
                       "  LEFT JOIN KELMO_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = LP.ID_CLASSIFICACAO_PESAGEM\n"
                       "  LEFT JOIN KELMO_PEC.ESPECIE_GADO ESP ON ESP.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO\n"
                       "  LEFT JOIN KELMO_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = LP.ID_TIPIFICACAO_GADO\n"
                       "  LEFT JOIN KELMO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = LP.ID_QUALIDADE_CARCACA\n"
                       " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                       "   AND NOT EXISTS (SELECT 1\n"
                       "                     FROM KELMO_PEC.ORDEM_COMPRA_TABELA_DESCONTO OCTD\n"
                       "                     JOIN KELMO_PEC.TABELA_DESCONTO TD ON TD.ID_TABELA_DESCONTO = OCTD.ID_TABELA_DESCONTO\n"
                       "                    WHERE OCTD.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                       "                      AND TD.ID_CLASSIFICACAO_PESAGEM = LP.ID_CLASSIFICACAO_PESAGEM\n"
                       "                      AND TD.ID_TIPIFICACAO_GADO = LP.ID_TIPIFICACAO_GADO\n"
                       "                      AND TD.ID_QUALIDADE_CARCACA = LP.ID_QUALIDADE_CARCACA)\n"
                       " ORDER BY ESP.DESCRICAO, CP.DESCRICAO, TG.DESCRICAO, QC.DESCRICAO"),
        {{"ID_ORDEM_COMPRA_GADO", ordem}});
}

bool OrdemCompraTabelaDesconto::botoesHabilitados(const QString &situacao, const QVariant &idModificaOc, bool direitoAlterar,
                                                  bool loteLiberado)
{
    // A released lot overrides everything else, including the user's right, so this test has to
    // come first.
    if (loteLiberado)
        return false;
    // In these situations the buttons are enabled for everyone; the right is not consulted.
    if (situacao == u"PE" || situacao == u"CA" || situacao == u"AC")
        return true;
    if (situacao == u"AP" || situacao == u"RE")
        return direitoAlterar;
    // For FE the modification id decides whether the right counts at all. Null or 12 leaves the
    // answer to direitoAlterar, while 0 or -1 falls through to false even for a user who has the
    // right.
    if (situacao == u"FE" && (db::isNull(idModificaOc) || idModificaOc.toLongLong() > 0))
        return direitoAlterar;
    return false;                                           // the design's state
}

// MAX without GROUP BY returns one row even when no employee matches, and NVL turns its null into
// 0, so an unknown user has no right. If several rows match, a single 1 among them is enough,
// provided none holds a larger value.
bool OrdemCompraTabelaDesconto::direitoAlterar()
{
    return comandos::valor(QStringLiteral("SELECT NVL(MAX(altera_tab_desconto_gado), 0) FROM kelmo_rh.funcionario WHERE username LIKE :USUARIO"),
                           {{"USUARIO", UsuarioBanco()}})
               .toInt()
        == 1;
}

namespace {

// The order must follow the Codigo enum, because tabelaDe and chaveDe index this array with its
// values. The index is not checked: it has to be from 0 to 3.
const std::pair<const char *, const char *> codigos[] = {{"KELMO_PEC.ESPECIE_GADO", "ID_ESPECIE_GADO"},
                                                         {"KELMO_PEC.CLASSIFICACAO_PESAGEM", "ID_CLASSIFICACAO_PESAGEM"},
                                                         {"KELMO_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO"},
                                                         {"KELMO_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA"}};

} // namespace

QString OrdemCompraTabelaDesconto::tabelaDe(int codigo) { return QString::fromUtf8(codigos[codigo].first); }

QString OrdemCompraTabelaDesconto::chaveDe(int codigo) { return QString::fromUtf8(codigos[codigo].second); }

// Every code gets the key and description columns in the same order, so the search window can
// treat them alike. Classifications also show their weight range. The pieces must be joined as
// SELECT, FROM, WHERE, optional AND, ORDER BY.
QString OrdemCompraTabelaDesconto::sqlPesquisa(int codigo, const char *programa, qint64 empresa, qint64 especie)
{
    QString sql = QStringLiteral("SELECT /*PRG# %1*/ %2 \"Código\", DESCRICAO \"Descrição\"").arg(QString::fromUtf8(programa), chaveDe(codigo));
    // Only this branch uses empresa and especie. For company 5 and species 2 it ends in "WHERE
    // CODIGO_EMPRESA = 5 AND ID_ESPECIE_GADO = 2"; with species 0 the second condition is left out
    // and all of the company's classifications are listed.
    if (codigo == Classificacao) {
        sql += QStringLiteral(", PESO_INICIAL \"Peso Inicial\", PESO_FINAL \"Peso Final\"\n  FROM %1\n WHERE CODIGO_EMPRESA = %2")
                   .arg(tabelaDe(codigo))
                   .arg(empresa);
        if (especie != 0)
            sql += QStringLiteral(" AND ID_ESPECIE_GADO = %1").arg(especie);
    } else {
        sql += QStringLiteral("\n  FROM ") + tabelaDe(codigo);
    }
    return sql + QStringLiteral("\n ORDER BY DESCRICAO");
}
