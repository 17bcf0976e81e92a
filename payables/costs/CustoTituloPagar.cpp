/*
 * Manages the cost lines that split one payable title among commitments and cost objects. The
 * constructor puts the SQL and event handlers on a line query owned by the caller, and title
 * values are read by column name through the m_titulo callback. New lines get a key and the amount
 * still undistributed; before a post, the line passes a table of rules, then the due-date, account
 * and entry-note checks. A refusal shows a message and throws db::SilentAbort, which stops the
 * post or delete. Totals are read from the database, and lines can also be regenerated from the
 * entry note.
 */
#include "payables/costs/CustoTituloPagar.h"

#include "frame/SharedRoutines.h"
#include "payables/detail/TituloPagarRegras.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/report/Format.h"
#include "platform/ui/Dialogs.h"

namespace custos {

// The rule table below holds the addresses of these texts and reads them only when a rule refuses,
// so the order in which the static objects are initialised does not matter to it.
const QString CustoTituloPagar::msgEmpenhoUsuario = QStringLiteral("Empenho Inexistente ou não permitido para o usuário!");
const QString CustoTituloPagar::msgObjetoUsuario = QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!");
const QString CustoTituloPagar::msgEmpenhoObjeto =
    QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!");
const QString CustoTituloPagar::msgObjetoCadastro = QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!");
const QString CustoTituloPagar::msgGrupoEmpenho =
    QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !");
const QString CustoTituloPagar::msgNotaEntrada =
    QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, "
                   "é necessário ajustar a Distribuição Financeira da Nota!");
const QString CustoTituloPagar::msgEmpenhoVazio = QStringLiteral("Cadastre um empenho válido!");

// These texts speak of accounts instead of commitments. They belong to the unified chart, either
// as a rule's second message or in verificaContaContabil.
const QString CustoTituloPagar::msgContaUsuario = QStringLiteral("Conta Contábil Inexistente ou não permitida para o usuário!");
const QString CustoTituloPagar::msgObjetoContaUsuario =
    QStringLiteral("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, verifique no Plano "
                   "de Contas Unificado, aba Objeto Custo!");
const QString CustoTituloPagar::msgContaObjeto =
    QStringLiteral("Conta Contábil não cadastrada ou não permitida para o objeto de custo!");
const QString CustoTituloPagar::msgObjetoConta =
    QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
const QString CustoTituloPagar::msgContaInvalida =
    QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano "
                   "de Contas! ");

QString CustoTituloPagar::msgPrazoMinimo(int dias)
{
    return QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(dias);
}

namespace {

// The cost object X is one of the session user's.
#define DO_USUARIO(X)                                                                                                         \
    "EXISTS (SELECT 1 FROM KELMO_GER.OBJETO_CUSTO_FUNCIONARIO OCF\n"                                                       \
    "         JOIN KELMO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO\n"                                \
    "        WHERE OCF.ID_OBJETO_CUSTO = " X " AND F.USERNAME = :usuario)"
// The cost object X is linked to the line's commitment for the title's company.
#define DO_EMPENHO(X)                                                                                                         \
    "EXISTS (SELECT 1 FROM KELMO_GER.EMPENHO_CONTA EC\n"                                                                   \
    "         JOIN KELMO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = EC.CODIGO_GRUPO_EMPENHO\n"                          \
    "        WHERE EC.CODIGO_EMPENHO = :empenho AND EC.ID_OBJETO_CUSTO = " X " AND G.CODIGO_EMPRESA = :empresa)"

// Chooses only the kind of dialog in recusa; both kinds stop the operation.
enum class Tipo { Aviso, Erro };

// The cost object X is configured for an account of the chart whose CONTA is the line's commitment.
#define DA_CONTA(X)                                                                                                          \
    "EXISTS (SELECT 1 FROM KELMO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\n"                                                    \
    "         JOIN KELMO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL\n"                   \
    "        WHERE CO.ID_OBJETO_CUSTO = " X " AND CC.CONTA = :empenho)"

// The line rules in their order; each counts the rows that let the line pass. Under the unified
// chart a rule with a statement of its own uses it and refuses only when the commitment's account
// has more than one cost object configured.
struct Regra
{
    bool permissaoUsuario;                                 // skipped when invoicing runs METODO_C
    // Without this flag a rule that compares with :objeto would count zero for a line without a
    // cost object, since nothing equals null, and would refuse it.
    bool soComObjeto;                                       // only for a line with a cost object
    const char *sql;
    const QString *mensagem;
    Tipo tipo;
    // Null means the rule has no variant for the unified chart: sql is used there too, and a count
    // of zero always refuses. When this is set, mensagemUnificado must be set as well, because
    // antesDeGravar dereferences it.
    const char *sqlUnificado = nullptr;
    const QString *mensagemUnificado = nullptr;
};

// The first rule that fails ends the check, so the order decides which message the user sees. The
// EXISTS macros are joined by literal concatenation, so their argument must be a string literal,
// either a column or a parameter such as ":objeto". In the first unified statement, NVL(CC.CONTA,
// :empenho) also accepts a cost object with no account configured. The third rule also runs for a
// line without a cost object. The last one has no unified variant and applies under both charts.
const Regra regras[] = {
    {true, false,
     "SELECT COUNT(*) FROM KELMO_GER.OBJETO_CUSTO O\n"
     " WHERE " DO_USUARIO("O.ID_OBJETO_CUSTO") " AND " DO_EMPENHO("O.ID_OBJETO_CUSTO") "\n"
     "   AND EXISTS (SELECT 1 FROM KELMO_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = :empenho)",
     &CustoTituloPagar::msgEmpenhoUsuario, Tipo::Aviso,
     "SELECT COUNT(*) FROM KELMO_GER.OBJETO_CUSTO O\n"
     "  LEFT JOIN KELMO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO ON CO.ID_OBJETO_CUSTO = O.ID_OBJETO_CUSTO\n"
     "  LEFT JOIN KELMO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL\n"
     " WHERE O.ATIVO = 1 AND " DO_USUARIO("O.ID_OBJETO_CUSTO") "\n"
     "   AND NVL(CC.CONTA, :empenho) = :empenho AND EXISTS (SELECT 1 FROM KELMO_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = :empenho)",
     &CustoTituloPagar::msgContaUsuario},
    {true, true,
     "SELECT COUNT(*) FROM KELMO_GER.OBJETO_CUSTO O\n"
     " WHERE O.ID_OBJETO_CUSTO = :objeto AND O.ATIVO = 1 AND " DO_USUARIO("O.ID_OBJETO_CUSTO") " AND " DO_EMPENHO(
         "O.ID_OBJETO_CUSTO"),
     &CustoTituloPagar::msgObjetoUsuario, Tipo::Aviso,
     "SELECT COUNT(*) FROM KELMO_GER.OBJETO_CUSTO O\n"
     " WHERE O.ID_OBJETO_CUSTO = :objeto AND O.ATIVO = 1 AND " DO_USUARIO("O.ID_OBJETO_CUSTO") " AND " DA_CONTA("O.ID_OBJETO_CUSTO"),
     &CustoTituloPagar::msgObjetoContaUsuario},
    {false, false,
     "SELECT COUNT(*) FROM KELMO_GER.EMPENHO_CONTA EC\n"
     "  JOIN KELMO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = EC.CODIGO_GRUPO_EMPENHO\n"
     "  JOIN KELMO_GER.EMPENHO E ON E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO\n"
     " WHERE EC.CODIGO_EMPENHO = :empenho AND EC.ID_OBJETO_CUSTO = :objeto AND G.CODIGO_EMPRESA = :empresa\n"
     "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1",
     &CustoTituloPagar::msgEmpenhoObjeto, Tipo::Aviso, "SELECT COUNT(*) FROM DUAL WHERE " DA_CONTA(":objeto"),
     &CustoTituloPagar::msgContaObjeto},
    {false, true, "SELECT COUNT(*) FROM DUAL WHERE " DO_USUARIO(":objeto") " AND " DO_EMPENHO(":objeto"),
     &CustoTituloPagar::msgObjetoCadastro, Tipo::Aviso,
     "SELECT COUNT(*) FROM KELMO_GER.OBJETO_CUSTO O\n"
     " WHERE O.ID_OBJETO_CUSTO = :objeto AND O.ATIVO = 1 AND " DO_USUARIO("O.ID_OBJETO_CUSTO") "\n"
     "   AND EXISTS (SELECT 1 FROM KELMO_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :empenho)",
     &CustoTituloPagar::msgObjetoCadastro},
    {false, false,
     "SELECT COUNT(*) FROM KELMO_GER.EMPENHO E\n"
     "  JOIN KELMO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
     " WHERE E.CODIGO_EMPENHO = :empenho AND G.TIPO IN ('D', 'I')",
     &CustoTituloPagar::msgGrupoEmpenho, Tipo::Erro},
};

#undef DO_USUARIO
#undef DO_EMPENHO
#undef DA_CONTA

// The message is shown before the throw, and the exception then leaves the beforePost or
// beforeDelete handler, so the row is neither posted nor deleted. Callers rely on it not returning
// and write no else branch.
[[noreturn]] void recusa(const QString &texto, Tipo tipo)
{
    if (tipo == Tipo::Aviso)
        ui::dialogs().showWarning(texto);
    else
        ui::dialogs().showError(texto);
    throw db::SilentAbort();
}

// A count with the parameters its statement names, out of those given.
qint64 conta(const char *sql, const QList<std::pair<QString, QVariant>> &valores)
{
    db::Query q;
    q.setSql(QString::fromUtf8(sql));
    // One list of values serves statements that name different parameters. A value whose name the
    // statement lacks is skipped; a parameter missing from the list stays unset, so names must
    // match exactly.
    for (const auto &[nome, valor] : valores)
        if (db::Param *p = q.findParam(nome))
            p->setValue(valor);
    q.open();
    // COUNT(*) without GROUP BY returns one row even when nothing matches, so the field can be
    // read without testing for an empty result.
    return q.field(0)->asInteger();
}

QVariant campo(const db::DataSet &linha, const char *nome)
{
    return linha.fieldByName(QString::fromLatin1(nome))->value();
}

} // namespace

// The query is only referenced and must outlive this object, whose handlers capture this; the
// destructor takes them off again.
CustoTituloPagar::CustoTituloPagar(db::Query &linhas, CampoTitulo titulo)
    : Q_Custo_Titulo_Pagar(linhas), m_titulo(std::move(titulo))
{
    // The commitment is joined strictly, so a line is listed only if its commitment exists, while
    // cost object and history may be absent. The CASE keeps the cost object's label null in that
    // case, where the concatenation would otherwise give "() ".
    linhas.setSql(QStringLiteral(
        "SELECT /*PRG #4044*/ C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO,\n"
        "       C.VALOR, C.OBSERVACAO, C.ID_HISTORICO, C.ORIGEM,\n"
        "       CASE WHEN O.ID_OBJETO_CUSTO IS NULL THEN NULL\n"
        "            ELSE '(' || TRIM(O.ID_OBJETO_CUSTO) || ') ' || TRIM(O.DESCRICAO) END DESCRICAO_OBJETO_CUSTO,\n"
        "       '(' || TRIM(E.CODIGO_EMPENHO) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,\n"
        "       H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO\n"
        "  FROM KELMO_FIN.CUSTO_TITULO_PAGAR C\n"
        "  JOIN KELMO_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
        "  LEFT JOIN KELMO_GER.OBJETO_CUSTO O ON O.ID_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"
        "  LEFT JOIN KELMO_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO\n"
        " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        " ORDER BY C.CODIGO_OBJETO_CUSTO"));
    linhas.cachedUpdates = true;
    linhas.updateObject = &Upd_Custo_Titulo_Pagar;
    // The joined descriptions are not written, and neither is CODIGO_HISTORICO; only ID_HISTORICO
    // is, which antesDeGravar derives from it. A null amount is inserted as 0, whereas the update
    // statement stores the amount as it stands.
    Upd_Custo_Titulo_Pagar.insertSql = {QStringLiteral(
        "INSERT INTO KELMO_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR,\n"
        "       ID_CUSTO_TITULO_PAGAR, OBSERVACAO, ID_HISTORICO)\n"
        "VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, NVL(:VALOR, 0), :ID_CUSTO_TITULO_PAGAR,\n"
        "        :OBSERVACAO, :ID_HISTORICO)")};
    Upd_Custo_Titulo_Pagar.modifySql = {QStringLiteral(
        "UPDATE KELMO_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR,\n"
        "       CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = :VALOR,\n"
        "       OBSERVACAO = :OBSERVACAO, ID_HISTORICO = :ID_HISTORICO\n"
        " WHERE ID_CUSTO_TITULO_PAGAR = :ID_CUSTO_TITULO_PAGAR")};
    Upd_Custo_Titulo_Pagar.deleteSql = {
        QStringLiteral("DELETE FROM KELMO_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR")};
    // Display formats are set after each open, on the fields the result has. aoAbrir is optional
    // and runs last, when the lines can already be read.
    linhas.afterOpen = [this](db::DataSet &q) {
        if (db::Field *f = q.findField(QStringLiteral("VALOR")))
            f->displayFormat = QStringLiteral("##,###,##0.00");
        if (aoAbrir)
            aoAbrir();
    };
    linhas.afterInsert = [this](db::DataSet &q) { novaLinha(q); };
    linhas.beforePost = [this](db::DataSet &q) { antesDeGravar(q); };
    linhas.beforeDelete = [this](db::DataSet &q) { antesDeExcluir(q); };

    // Both sides come from stored rows: a title of 1000 with lines of 300 and 200 gives 500
    // distributed and 500 to distribute. Because of the GROUP BY, a title with no stored lines
    // gives no row at all, not a row of zeros, and callers must test for that. Lines still waiting
    // in the cache are not counted.
    Q_Total_Custo.setSql(QStringLiteral(
        "SELECT SUM(C.VALOR) VALOR_DISTRIBUIDO, T.VALOR - SUM(C.VALOR) A_DISTRIBUIR\n"
        "  FROM KELMO_FIN.CUSTO_TITULO_PAGAR C\n"
        "  JOIN KELMO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR\n"
        " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        " GROUP BY T.VALOR"));
    Q_Total_Custo.readOnly = true;
    Q_Total_Custo.afterOpen = [](db::DataSet &q) {
        for (const char *nome : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
            if (db::Field *f = q.findField(QString::fromLatin1(nome)))
                f->displayFormat = QStringLiteral("##,###,##0.00");
    };
    DS_Total_Custo.setDataSet(&Q_Total_Custo);
}

// The line query lives on after this object. The update object is detached only if it is still
// this one's, and the four handlers are cleared because they would otherwise call into a destroyed
// object.
CustoTituloPagar::~CustoTituloPagar()
{
    if (Q_Custo_Titulo_Pagar.updateObject == &Upd_Custo_Titulo_Pagar)
        Q_Custo_Titulo_Pagar.updateObject = nullptr;
    for (db::DataSet::Event *e : {&Q_Custo_Titulo_Pagar.afterOpen, &Q_Custo_Titulo_Pagar.afterInsert,
                                  &Q_Custo_Titulo_Pagar.beforePost, &Q_Custo_Titulo_Pagar.beforeDelete})
        *e = nullptr;
}

// Closes and reopens on each call, so the totals follow lines stored since the last one. The
// result stays open, and avisoFaltante depends on that.
void CustoTituloPagar::abreTotal()
{
    Q_Total_Custo.close();
    Q_Total_Custo.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(m_titulo("SEQUENCIAL_TITULO_PAGAR"));
    Q_Total_Custo.open();
}

// With no stored lines the whole amount is open, and it is taken from the title in memory, not
// from the stored title that the query uses. A title of 1000 with no lines returns 1000; with
// lines totalling 600 it returns 400.
double CustoTituloPagar::aDistribuir()
{
    abreTotal();
    if (Q_Total_Custo.isEmpty())
        return m_titulo("VALOR").toDouble();
    return Q_Total_Custo.fieldByName(QStringLiteral("A_DISTRIBUIR"))->asFloat();
}

double CustoTituloPagar::distribuido()
{
    abreTotal();
    return Q_Total_Custo.isEmpty() ? 0 : Q_Total_Custo.fieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))->asFloat();
}

QString CustoTituloPagar::avisoFaltante()
{
    const double falta = aDistribuir();
    // aDistribuir has just reopened Q_Total_Custo, so isEmpty here tells whether the title has
    // stored lines. With lines and nothing left, the result is an empty string; without lines the
    // warning is given whatever the amount. For a title of 1000 with 900 distributed, it reports
    // 100 missing.
    if (!Q_Total_Custo.isEmpty() && falta <= 0)
        return {};
    return QStringLiteral("Atenção! Faltam %1 a serem distribuídos na apuração dos custos!!!")
        .arg(report::formatNumber(QStringLiteral("##,###,##0.00"), falta));
}

// Runs right after an insert. The amount defaults to what is left, so a single line covers the
// whole title, and a second one after 600 of 1000 is stored starts at 400. The key is drawn from
// the sequence here, so a cancelled line leaves a gap in the numbers.
void CustoTituloPagar::novaLinha(db::DataSet &linha)
{
    linha.fieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR"))
        ->setValue(qint64(ProximaSequencia(QStringLiteral("KELMO_FIN.SQ_CUSTO_TITULO_PAGAR"))));
    linha.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->setValue(m_titulo("SEQUENCIAL_TITULO_PAGAR"));
    linha.fieldByName(QStringLiteral("VALOR"))->setValue(aDistribuir());
}

// Tells whether the lines should be generated again from the entry note. That needs a title with a
// note and a key, and an issue date on or after the configured start date; a missing date on
// either side gives false. After that, a title without stored lines always qualifies, and one with
// lines only if its amount has changed.
bool CustoTituloPagar::regeracaoDevida() const
{
    const QVariant chave = m_titulo("SEQUENCIAL_TITULO_PAGAR");
    if (db::isNull(m_titulo("SEQUENCIAL_NOTA_ENTRADA")) || db::isNull(chave))
        return false;
    const QVariant dataSistema = LeConfiguracao(QStringLiteral("DATA_SISTEMA_CUSTO_NE"));
    const QDate emissao = m_titulo("DATA_EMISSAO").toDate();
    if (db::isNull(dataSistema) || !emissao.isValid() || dataSistema.toDate() > emissao)
        return false;
    auto gravado = AbreQuery(QStringLiteral("SELECT T.VALOR, (SELECT COUNT(*) FROM KELMO_FIN.CUSTO_TITULO_PAGAR C\n"
                                            "                  WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                                            "  FROM KELMO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :chave"),
                             {{QStringLiteral("chave"), chave}});
    // a title not stored yet has neither lines nor a stored value
    if (gravado->isEmpty() || gravado->field(1)->asInteger() == 0)
        return true;
    // Compares whole cents, so tiny floating-point differences do not count as a change: 100.10
    // against 100.10 gives 10010 on both sides and false, while 100.11 gives 10011 and true.
    return qRound64(gravado->field(0)->asFloat() * 100) != qRound64(m_titulo("VALOR").toDouble() * 100);
}

// Writes the amount straight to the stored title, outside any cache. Q_Total_Custo and
// regeracaoDevida read the stored amount, so until this runs they still work with the old one.
void CustoTituloPagar::gravaValor()
{
    db::Query q;
    q.setSql(QStringLiteral("UPDATE KELMO_FIN.TITULO_PAGAR SET VALOR = :valor WHERE SEQUENCIAL_TITULO_PAGAR = :chave"));
    q.paramByName(QStringLiteral("valor")).setValue(m_titulo("VALOR"));
    q.paramByName(QStringLiteral("chave")).setValue(m_titulo("SEQUENCIAL_TITULO_PAGAR"));
    q.execSQL();
}

void CustoTituloPagar::geraDaNota(const QVariant &vencimento)
{
    db::Query q;
    // The block ends with a COMMIT, which in Oracle ends the session's whole transaction. Other
    // uncommitted work on the same connection becomes permanent with it, so this must not be
    // called halfway through something that may have to be rolled back.
    q.setSql(QStringLiteral("BEGIN\n"
                            "  KELMO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA, :SEQUENCIAL_TITULO_PAGAR,\n"
                            "                                                           :DATA_VENCIMENTO);\n"
                            "  COMMIT;\n"
                            "END;"));
    q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(m_titulo("SEQUENCIAL_NOTA_ENTRADA"));
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(m_titulo("SEQUENCIAL_TITULO_PAGAR"));
    q.paramByName(QStringLiteral("DATA_VENCIMENTO")).setValue(vencimento);
    q.execSQL();
    // The procedure writes the lines in the database, so the query is reopened to show them; this
    // also fires afterOpen and with it aoAbrir.
    Q_Custo_Titulo_Pagar.close();
    Q_Custo_Titulo_Pagar.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(m_titulo("SEQUENCIAL_TITULO_PAGAR"));
    Q_Custo_Titulo_Pagar.open();
}

// True when the lines belong to the entry note: title and note both have ORIGEM 'M', and the
// note's entry date is on or after the configured start date. A missing note, a missing start date
// or a note without an entry date leaves the title unlocked. regeracaoDevida uses the same start
// date but compares it with the title's issue date.
bool CustoTituloPagar::travadoPelaNota()
{
    const QVariant nota = m_titulo("SEQUENCIAL_NOTA_ENTRADA");
    if (db::isNull(nota) || m_titulo("ORIGEM").toString() != QLatin1String("M"))
        return false;
    const QVariant dataSistema = LeConfiguracao(QStringLiteral("DATA_SISTEMA_CUSTO_NE"));
    if (db::isNull(dataSistema))
        return false;
    return conta("SELECT COUNT(*) FROM KELMO_MAT.NOTA_ENTRADA\n"
                 " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND ORIGEM = 'M' AND DATA_ENTRADA IS NOT NULL\n"
                 "   AND :data_sistema <= DATA_ENTRADA",
                 {{QStringLiteral("nota"), nota}, {QStringLiteral("data_sistema"), dataSistema}})
           > 0;
}

void CustoTituloPagar::antesDeGravar(db::DataSet &linha)
{
    const QVariant empenho = campo(linha, "CODIGO_EMPENHO");
    const QVariant objeto = campo(linha, "CODIGO_OBJETO_CUSTO");
    // One list for all rules; conta picks from it the parameters each statement names.
    const QList<std::pair<QString, QVariant>> valores{{QStringLiteral("empenho"), empenho},
                                                      {QStringLiteral("objeto"), objeto},
                                                      {QStringLiteral("empresa"), m_titulo("CODIGO_EMPRESA")},
                                                      {QStringLiteral("usuario"), UsuarioBanco()}};
    const bool metodoC = LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C");
    const int plano = LeConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt();
    const bool unificado = plano != 0;
    // Read once before the loop because each rule with a unified variant needs it. It is a count,
    // not a yes or no.
    const int objetosDaConta = unificado ? ContaContabil::le(empenho, m_titulo("CODIGO_EMPRESA")).possuiObjetoCusto : 0;
    for (const Regra &r : regras) {
        if ((r.permissaoUsuario && metodoC) || (r.soComObjeto && db::isNull(objeto)))
            continue;
        const bool propria = unificado && r.sqlUnificado;
        // A rule's ordinary statement refuses on a count of zero. Its unified statement refuses
        // only if the account also has more than one cost object configured: with a count of zero,
        // an account with one object passes and an account with two is refused.
        if (conta(propria ? r.sqlUnificado : r.sql, valores) == 0 && (!propria || objetosDaConta > 1))
            recusa(propria ? *r.mensagemUnificado : *r.mensagem, r.tipo);
    }
    verificaPrazo(empenho);
    // Narrower than unificado: any value other than 0 selects the unified statements, but only 1
    // adds the account check. With 2, for example, the rules use their unified variants and this
    // step is skipped.
    if (plano == 1)
        verificaContaContabil(linha);
    // an amount alone may change; where the line points to belongs to the note
    if (travadoPelaNota()) {
        // Compared after verificaContaContabil, which may have cleared the cost object, so a
        // change made there counts as well. A new line is refused outright, because it has no
        // earlier commitment or object to keep.
        const db::Field *fEmpenho = linha.fieldByName(QStringLiteral("CODIGO_EMPENHO"));
        const db::Field *fObjeto = linha.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
        if (linha.state() == db::DataSetState::Insert || fEmpenho->oldValue() != fEmpenho->value()
            || fObjeto->oldValue() != fObjeto->value())
            recusa(msgNotaEntrada, Tipo::Erro);
    }
    // The line carries the history's code, but the table stores its id, so the id is looked up
    // again on each post. An empty code clears the id, so that the old one is not kept.
    const QVariant codigoHistorico = campo(linha, "CODIGO_HISTORICO");
    linha.fieldByName(QStringLiteral("ID_HISTORICO"))
        ->setValue(db::isNull(codigoHistorico)
                       ? QVariant()
                       : BuscaCampo(QStringLiteral("KELMO_FIS.HISTORICO"), QStringLiteral("ID_HISTORICO"),
                                    QStringLiteral("CODIGO_HISTORICO"), codigoHistorico));
}

// The company's minimum days between issue and due date (none once the title is paid), replaced
// by the commitment's own minimum when it has one; a shorter term needs the due date released
// for this user.
void CustoTituloPagar::verificaPrazo(const QVariant &empenho)
{
    auto empresa = AbreQuery(QStringLiteral("SELECT NVL(DIAS_MINIMO_VENCIMENTO, 0) FROM KELMO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :local"),
                             {{QStringLiteral("local"), m_titulo("CODIGO_EMPRESA_LOCAL")}});
    // The company minimum is looked up by CODIGO_EMPRESA_LOCAL, while the commitment's minimum
    // below uses CODIGO_EMPRESA. No parameter row, or a payment date on the title, gives 0.
    int minimo = empresa->isEmpty() || !db::isNull(m_titulo("DATA_BAIXA")) ? 0 : int(empresa->field(0)->asInteger());
    auto doEmpenho = AbreQuery(QStringLiteral("SELECT MIN(E.DIAS_MINIMO_VENCIMENTO) FROM KELMO_FIN.PARAMETROS_EMPENHO E\n"
                                              "  JOIN KELMO_FIN.PARAMETROS P ON P.ID_PARAMETRO = E.ID_PARAMETRO\n"
                                              " WHERE P.CODIGO_EMPRESA = :empresa AND E.CODIGO_EMPENHO = :empenho"),
                               {{QStringLiteral("empresa"), m_titulo("CODIGO_EMPRESA")}, {QStringLiteral("empenho"), empenho}});
    // MIN returns one row even without matches, with null in it, so no test for an empty result is
    // needed. A stored 0 counts as a minimum of its own: with 5 days for the company and 0 for the
    // commitment, no term is required. A negative value is ignored.
    if (!doEmpenho->field(0)->isNull() && doEmpenho->field(0)->asInteger() >= 0)
        minimo = int(doEmpenho->field(0)->asInteger());
    const QDate emissao = m_titulo("DATA_EMISSAO").toDate();
    const QDate vencimento = m_titulo("DATA_VENCIMENTO").toDate();
    // With a minimum of 10 and an issue date of 1 March, a due date of 11 March is 10 days away
    // and passes; 10 March gives 9 and needs a release. Without a valid issue or due date there is
    // nothing to measure, and the line passes.
    if (minimo <= 0 || !emissao.isValid() || !vencimento.isValid() || emissao.daysTo(vencimento) >= minimo)
        return;
    const int liberado = ConsultaLiberacaoVencimento(m_titulo("CODIGO_EMPRESA").toLongLong(), m_titulo("CODIGO_FORNECEDOR").toLongLong(),
                                                     m_titulo("NUMERO_TITULO").toString(), UsuarioBanco().trimmed().toUpper(),
                                                     QDateTime(vencimento, QTime()));
    // Zero means not released; any other answer lets the line through. The throw is written out
    // here because recusa offers only warnings and errors, and this message is shown as
    // information.
    if (liberado == 0) {
        ui::dialogs().showInformation(msgPrazoMinimo(minimo));
        throw db::SilentAbort();
    }
}

// The account of the line's commitment: its configured cost objects bind the line's, an account
// without cost centre takes none, and only a leaf account visible to payables may be used.
void CustoTituloPagar::verificaContaContabil(db::DataSet &linha)
{
    const QVariant empenho = campo(linha, "CODIGO_EMPENHO");
    // An optional check supplied by the owner; it runs before the account is read and can stop the
    // post by throwing.
    if (verificaConta)
        verificaConta(empenho);
    const ContaContabil c = ContaContabil::le(empenho, m_titulo("CODIGO_EMPRESA"));
    db::Field *objeto = linha.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    // A line without a cost object also fails here, because a null parameter matches no row. An
    // account with at least one configured object therefore requires the line to name one of them,
    // and an active one.
    if (c.possuiObjetoCusto >= 1
        && conta("SELECT COUNT(*) FROM KELMO_GER.OBJETO_CUSTO O\n"
                 "  JOIN KELMO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO ON CO.ID_OBJETO_CUSTO = O.ID_OBJETO_CUSTO\n"
                 " WHERE O.ID_OBJETO_CUSTO = :objeto AND O.ATIVO = 1 AND CO.CODIGO_CONTA_CONTABIL = :conta",
                 {{QStringLiteral("objeto"), objeto->value()}, {QStringLiteral("conta"), c.codigoContaContabil}})
               == 0)
        recusa(msgObjetoConta, Tipo::Erro);
    if (c.possuiCentroCusto == 0)
        objeto->clear();
    // Without a commitment there is no account left to check, so the line passes this step.
    if (db::isNull(empenho))
        return;
    // daEmpresa is called without a parameter name here, so its default must match the name
    // empresa bound below.
    const QString folha = QStringLiteral("SELECT COUNT(*) FROM KELMO_FIS.CONTA_CONTABIL CC\n"
                                         "  JOIN KELMO_GER.EMPENHO E ON E.CODIGO_EMPENHO = CC.CONTA\n"
                                         "  JOIN KELMO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
                                         " WHERE CC.CONTA = :empenho AND KELMO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0\n"
                                         "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I') AND ")
                            + daEmpresa("CC");
    // The temporary byte array lives until the whole expression has been evaluated, so the pointer
    // stays valid throughout conta, which decodes the text as UTF-8 again.
    if (conta(folha.toUtf8().constData(), {{QStringLiteral("empenho"), empenho}, {QStringLiteral("empresa"), m_titulo("CODIGO_EMPRESA")}})
        == 0)
        recusa(msgContaInvalida, Tipo::Erro);
}

// Builds a condition that accepts accounts of the company itself or of a company that has it as a
// branch. For ("CC", "codigo_empresa") it begins with CC.CODIGO_EMPRESA = :codigo_empresa. The
// outer parentheses keep the OR together when the text follows an AND. Alias and parameter name
// become part of the SQL text, so they must be fixed names and not data.
QString daEmpresa(const char *conta, const char *parametro)
{
    return QStringLiteral("(%1.CODIGO_EMPRESA = :%2 OR %1.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KELMO_FIS.FILIAL F\n"
                          "                                          WHERE F.CODIGO_EMPRESA_FILIAL = :%2))")
        .arg(QLatin1String(conta), QLatin1String(parametro));
}

// Reads the account whose CONTA equals the commitment code. A null commitment or an account not
// found returns the default-constructed value, so callers get no separate sign that nothing was
// found.
ContaContabil ContaContabil::le(const QVariant &empenho, const QVariant &empresa)
{
    ContaContabil c;
    if (db::isNull(empenho))
        return c;
    // The subquery counts the cost objects per account. MAX only serves to pick the single one:
    // with one object, its code and description come back; with two or more, both are null and
    // only the count tells. If several accounts match, only the first row is read, the one with
    // the lowest CODIGO_CONTA_CONTABIL.
    auto q = AbreQuery(
        QStringLiteral("SELECT /*PRG #4046*/ E.CODIGO_EMPENHO, NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,\n"
                       "       NVL(OB.N, 0) POSSUI_OBJETO_CUSTO, CASE WHEN OB.N = 1 THEN OB.UNICO END CODIGO_OBJETO_CUSTO,\n"
                       "       CC.CODIGO_CONTA_CONTABIL, CC.CONTA, O.DESCRICAO\n"
                       "  FROM KELMO_FIS.CONTA_CONTABIL CC\n"
                       "  LEFT JOIN KELMO_GER.EMPENHO E ON E.CODIGO_EMPENHO = CC.CONTA\n"
                       "  LEFT JOIN (SELECT X.CODIGO_CONTA_CONTABIL, COUNT(*) N, MAX(X.ID_OBJETO_CUSTO) UNICO\n"
                       "               FROM KELMO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X GROUP BY X.CODIGO_CONTA_CONTABIL) OB\n"
                       "         ON OB.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL\n"
                       "  LEFT JOIN KELMO_GER.OBJETO_CUSTO O ON O.ID_OBJETO_CUSTO = OB.UNICO AND OB.N = 1\n"
                       " WHERE CC.CONTA = :codigo_empenho AND ")
            + daEmpresa("CC", "codigo_empresa") + QStringLiteral("\n ORDER BY CC.CODIGO_CONTA_CONTABIL"),
        {{QStringLiteral("codigo_empenho"), empenho}, {QStringLiteral("codigo_empresa"), empresa}});
    if (q->isEmpty())
        return c;
    c.possuiCentroCusto = int(q->fieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->asInteger());
    // Holds the number of configured cost objects, not a flag. antesDeGravar tests it for more
    // than one and verificaContaContabil for at least one, so it must not be reduced to 0 or 1.
    c.possuiObjetoCusto = int(q->fieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->asInteger());
    c.objetoUnico = q->fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->value();
    c.codigoContaContabil = q->fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->value();
    c.conta = q->fieldByName(QStringLiteral("CONTA"))->value();
    c.descricaoObjeto = q->fieldByName(QStringLiteral("DESCRICAO"))->value();
    return c;
}

// Runs before the row is removed, so the exception from recusa keeps the line. Unlike a post,
// where a change of amount alone is allowed, a deletion on a locked title is refused in every
// case.
void CustoTituloPagar::antesDeExcluir(db::DataSet &)
{
    if (travadoPelaNota())
        recusa(msgNotaEntrada, Tipo::Erro);
}

} // namespace custos
