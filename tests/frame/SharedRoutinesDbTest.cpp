// Shared routines against the stand-in database, on a host-like connection under "Data_Base".
// Every test puts back what it changed.
#include "frame/SharedRoutines.h"

#include "platform/db/HostConnection.h"
#include "platform/db/Statement.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

namespace {

// Runs the call and returns the text of the std::exception it throws, decoded as UTF-8 so that
// accented messages compare correctly. A call that throws nothing gives a null QString, which
// differs from every non-empty message, so a missing exception fails the comparison too.
QString messageOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// Gives each test its own session, opened in SetUp and dropped with the fixture object. The
// routines under test receive no connection argument; they find theirs by the alias, so the
// session must exist before a test calls them.
class SharedRoutinesDb : public ::testing::Test
{
protected:
    // GTEST_SKIP leaves SetUp before the session is made, and the test body is then not run.
    void SetUp() override
    {
        if (!testdb::available())
            GTEST_SKIP() << "stand-in database not configured (run erpdb/erpdb.sh env)";
        session = std::make_unique<testdb::Session>();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a skip in SetUp, when session is still null.
        if (!session)
            return;
        // Goes before the clean-up: a test that stops at a failed ASSERT can leave its transaction
        // open, and the DELETE must not become part of it.
        session->rollbackOpen();
        // Keys 9900 to 9999 of clausula_in are set aside for these tests. A new test must take its
        // keys from this range, or its committed rows stay behind.
        session->exec("DELETE FROM kelmo.clausula_in WHERE chave BETWEEN 9900 AND 9999");
    }
    // For statements that give one number, such as SELECT COUNT(*). A value that does not convert
    // reads as 0, so an expected count of 0 should come from a real COUNT(*).
    qint64 count(const QString &sql) { return session->value(sql).toLongLong(); }

    std::unique_ptr<testdb::Session> session;
};

// --- Session and look-ups ------------------------------------------------------------------

TEST_F(SharedRoutinesDb, SessionValues)
{
    // The difference is taken without its sign, so the server's clock may be up to five seconds
    // ahead of or behind the local one.
    EXPECT_LE(qAbs(DataHoraServidor().secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(UsuarioBanco(), qEnvironmentVariable("BRELVEX_DB_USER").toUpper());
    const qint64 id = CodigoUsuarioBanco();
    EXPECT_NE(id, 0);
    // A second call must give the same code, whether it is read again or remembered.
    EXPECT_EQ(CodigoUsuarioBanco(), id);

    // The current company is state of the database session, not of a row, so no rollback resets
    // it. The value is fetched first, company 1 is put back, and only then is the result checked.
    session->exec("BEGIN kelmo.pkg_kelmo.set_empresa(2); END;");
    const QVariant company = EmpresaAtual();
    session->exec("BEGIN kelmo.pkg_kelmo.set_empresa(1); END;");
    EXPECT_EQ(company.typeId(), QMetaType::LongLong);
    EXPECT_EQ(company.toLongLong(), 2);
}

// Counts how often the user query really goes to the server. Each change of connection costs one
// read, and going back to the first connection costs another, so only the latest connection's user
// is remembered.
TEST_F(SharedRoutinesDb, SessionUserIsReadOncePerConnectionAndAgainForAnotherOne)
{
    const QString userSql = session->database().dialect().sessionUserSql();
    int reads = 0;
    // The hook sees the text of the statements sent and adds 1 for an exact match with the
    // dialect's user query; other statements add 0. It holds references to the local variables of
    // this test.
    db::Statement::onSend = [&](const QString &sql) { reads += sql == userSql; };
    const QString first = UsuarioBanco();
    // The call above may or may not have read from the server, depending on what ran earlier.
    // Starting again from 0 here makes the counts below independent of that.
    reads = 0;
    EXPECT_EQ(UsuarioBanco(), first);
    EXPECT_EQ(reads, 0) << "the same connection asks the server again";
    {
        // Opens a second connection under the same alias, which the routines use until the block
        // ends and the session is destroyed.
        testdb::Session other(QStringLiteral("Data_Base"), true);   // the host lends another connection
        EXPECT_EQ(UsuarioBanco(), qEnvironmentVariable("BRELVEX_DB_USER2").toUpper());
        EXPECT_EQ(reads, 1);
    }
    // The first session is in use again. Its user was replaced by the other connection's, so it is
    // read once more and the count goes from 1 to 2.
    EXPECT_EQ(UsuarioBanco(), first);
    EXPECT_EQ(reads, 2);
    // Must be cleared before the test returns, because the lambda refers to reads and userSql on
    // this stack frame.
    db::Statement::onSend = nullptr;
}

TEST_F(SharedRoutinesDb, LeConfiguracao)
{
    // The column name is accepted in lower case here and in upper case on the next line.
    EXPECT_EQ(LeConfiguracao("ativa_log_auditoria").toInt(), 1);
    EXPECT_EQ(LeConfiguracao("MASCARA_CPF").toString(), QStringLiteral("999.999.999-99"));
    // A column that is Null gives Null, the same answer as a missing row below. A column that does
    // not exist is an error instead.
    EXPECT_TRUE(db::isNull(LeConfiguracao("layout_romaneio_ordem_compra")));
    EXPECT_THROW(LeConfiguracao("coluna_que_nao_existe"), db::DatabaseError);

    // The configuration is emptied inside a transaction, so the rollback brings it back for the
    // other tests.
    session->database().startTransaction();
    session->exec("DELETE FROM kelmo.config_kelmo");
    EXPECT_TRUE(db::isNull(LeConfiguracao("ativa_log_auditoria"))) << "no configuration row gives Null";
    session->database().rollback();
}

// One look-up: value is compared with the key column, and condition, when not empty, narrows the
// search further. An invalid QVariant in expected stands for a Null result.
struct LookupCase { const char *tag; QString table; QString column; QString key; QVariant value; QString condition; QVariant expected; };

TEST_F(SharedRoutinesDb, BuscaCampoTable)
{
    // The column may be an SQL expression and not just a name, as in the DECODE row. Entity 5003
    // shows the condition at work: with "ativa = 1" added, the look-up gives Null. A Null key
    // gives Null and no error.
    const LookupCase cases[] = {
        {"number-key",            "KELMO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", qint64(5001), "",
         QStringLiteral("João Batista Ferreira")},
        {"text-key-on-number",    "KELMO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", QStringLiteral("5002"), "",
         QStringLiteral("Agropecuária Santa Helena Ltda")},
        {"expression-column",     "KELMO_VEN.ENTIDADE", "DECODE(ATIVA,1,'Ativa','Inativa')", "ID_ENTIDADE", qint64(103), "",
         QStringLiteral("Inativa")},
        {"condition-matches",     "KELMO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", qint64(5001), "ativa = 1",
         QStringLiteral("João Batista Ferreira")},
        {"condition-filters-out", "KELMO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", qint64(5003), "ativa = 1", QVariant()},
        {"no-row-gives-null",     "KELMO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", qint64(-7), "", QVariant()},
        {"null-key-gives-null",   "KELMO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", QVariant(), "", QVariant()},
    };
    for (const LookupCase &c : cases) {
        const QVariant value = BuscaCampo(c.table, c.column, c.key, c.value, c.condition);
        // Null is compared apart from the text, because a Null value and an empty text both turn
        // into an empty string in the next check.
        EXPECT_EQ(db::isNull(value), db::isNull(c.expected)) << c.tag;
        EXPECT_EQ(value.toString(), c.expected.toString()) << c.tag;
    }
    // An unknown key column raises the database's error; it is not treated as "no row found".
    EXPECT_THROW(BuscaCampo("KELMO_VEN.ENTIDADE", "NOME", "COLUNA_NENHUMA", 1), db::DatabaseError);
}

TEST_F(SharedRoutinesDb, BuscaCampoKeepsTheKeysType)
{
    // A date key compared with a date column: bound as text it would never match.
    const QDateTime when(QDate(2024, 3, 15), QTime(10, 30, 0));
    session->exec("INSERT INTO kelmo.clausula_in (chave, data) VALUES (9901, TIMESTAMP '2024-03-15 10:30:00')");
    EXPECT_EQ(BuscaCampo("KELMO.CLAUSULA_IN", "CHAVE", "DATA", when).toLongLong(), 9901);
    // Adding a condition must not change how the date key is passed.
    EXPECT_EQ(BuscaCampo("KELMO.CLAUSULA_IN", "CHAVE", "DATA", when, "CHAVE = 9901").toLongLong(), 9901);
}

TEST_F(SharedRoutinesDb, BuscaCampoWithTwoRowsTakesTheFirstTheServerGives)
{
    // Neither side orders the rows, so the expected name is not written down as a constant. It is
    // what the server itself returns first for the same filter.
    const QString first = session->value("SELECT NOME FROM KELMO_VEN.ENTIDADE WHERE ATIVA = 1").toString();
    EXPECT_EQ(BuscaCampo("KELMO_VEN.ENTIDADE", "NOME", "ATIVA", 1).toString(), first);
}

// BuscaRegistro returns the columns of one row as named parameters that already hold text, so
// callers get formatted values and not the database's types.
TEST_F(SharedRoutinesDb, BuscaRegistro)
{
    session->exec("INSERT INTO kelmo.clausula_in (chave, numero, data, caracter) "
                  "VALUES (9902, 12.5, TIMESTAMP '2024-03-15 00:00:00', NULL)");
    const auto row = BuscaRegistro("KELMO.CLAUSULA_IN", "CHAVE, NUMERO, DATA, CARACTER", "CHAVE", 9902);
    // ASSERT and not EXPECT, because the lines below dereference the pointer and read by position.
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->count(), 4);
    EXPECT_EQ(row->param(0).name.toUpper(), QStringLiteral("CHAVE"));
    EXPECT_EQ(row->asString("chave"), QStringLiteral("9902"));
    // Compared as a number, so that trailing zeros in the text, such as 12.50, would make no
    // difference.
    EXPECT_EQ(row->asString("NUMERO").toDouble(), 12.5);
    // The date is formatted as day/month/year. The next check shows that the stored value itself
    // is text, not a date that asString formats on request.
    EXPECT_EQ(row->asString("DATA"), QStringLiteral("15/03/2024"));
    EXPECT_EQ(row->paramByName("DATA").value.typeId(), QMetaType::QString);
    EXPECT_EQ(row->asString("CARACTER"), QString()) << "Null reads as empty text";
    // The two ways to find a column differ on an unknown name: findParam returns a null pointer,
    // paramByName throws.
    EXPECT_EQ(row->findParam("NENHUM"), nullptr);
    EXPECT_THROW(row->paramByName("NENHUM"), db::Error);

    // No matching row gives a null pointer, not an empty record, so callers must test it before
    // use.
    EXPECT_EQ(BuscaRegistro("KELMO.CLAUSULA_IN", "CHAVE", "CHAVE", 9903), nullptr) << "no row";
}

// One company code and the name expected for it; a null QString means that an empty name is
// expected.
struct CompanyCase { const char *tag; qint64 code; QString expected; };

TEST_F(SharedRoutinesDb, RazaoSocialEmpresaTable)
{
    // Codes of 0 and below mean all companies and give the fixed text "<Todas>". A positive code
    // without a row gives an empty name and no error.
    const CompanyCase cases[] = {
        {"name-upper-cased",      1,  QStringLiteral("FRIGORÍFICO VALE DO SERRADO LTDA")},
        {"zero-is-all",           0,  QStringLiteral("<Todas>")},
        {"negative-is-all",       -1, QStringLiteral("<Todas>")},
        {"unknown-is-empty",      99, QString()},
    };
    for (const CompanyCase &c : cases)
        EXPECT_EQ(RazaoSocialEmpresa(c.code).toStdString(), c.expected.toStdString()) << c.tag;
}

// LogotipoEmpresa takes no company; it follows the one set in the session. In the cases without a
// usable picture it returns a null image and does not throw.
TEST_F(SharedRoutinesDb, LogotipoEmpresa)
{
    const QImage logo = LogotipoEmpresa();
    ASSERT_FALSE(logo.isNull()) << "company 1 has a PNG logo";
    EXPECT_EQ(logo.size(), QSize(24, 12));

    session->exec("BEGIN kelmo.pkg_kelmo.set_empresa(3); END;");
    EXPECT_TRUE(LogotipoEmpresa().isNull()) << "company without a logo";
    session->exec("BEGIN kelmo.pkg_kelmo.set_empresa(99); END;");
    EXPECT_TRUE(LogotipoEmpresa().isNull()) << "company without a row";
    // Company 1 must be current again before the next step, which damages the logo of company 1
    // and expects the routine to read that row.
    session->exec("BEGIN kelmo.pkg_kelmo.set_empresa(1); END;");

    session->database().startTransaction();
    // Four bytes in no image format stand in for a broken logo. The rollback below restores the
    // real one.
    session->exec("UPDATE kelmo_fis.empresa SET logotipo = x'00010203' WHERE codigo_empresa = 1");
    EXPECT_TRUE(LogotipoEmpresa().isNull()) << "bytes that are no picture";
    session->database().rollback();
}

TEST_F(SharedRoutinesDb, EntidadeAtivaAndIntegrationLookups)
{
    EXPECT_EQ(EntidadeAtiva(101), 1);
    EXPECT_EQ(EntidadeAtiva(103), 0);
    // A missing entity and an inactive one both give 0, so the result alone does not tell them
    // apart.
    EXPECT_EQ(EntidadeAtiva(987654), 0) << "missing entity";

    // Two APIs, each with one resource, are set up for this test only. The first has a URL and a
    // name with words around the part searched for; the second differs in having a Null URL.
    session->database().startTransaction();
    session->exec("INSERT INTO kelmo_mat.integracao_api (id_integracao_api, nome, url) "
                  "VALUES (99901, 'Hooks KorvantaWebhooks Teste', 'https://127.0.0.1:1')");
    session->exec("INSERT INTO kelmo_mat.integracao_api (id_integracao_api, nome, url) "
                  "VALUES (99902, 'SemUrlWebhooks', NULL)");
    session->exec("INSERT INTO kelmo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso) "
                  "VALUES (99901, 99901, 'OrdemCompraAnimais')");
    session->exec("INSERT INTO kelmo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso) "
                  "VALUES (99902, 99902, 'SemUrl')");
    // "korvantawebhooks" is found inside "Hooks KorvantaWebhooks Teste", because case is ignored
    // and a part of the API name is enough.
    EXPECT_TRUE(ExisteIntegracaoApi("korvantawebhooks", "ORDEMCOMPRAANIMAIS")) << "names compared upper-cased, API by part";
    EXPECT_FALSE(ExisteIntegracaoApi("KorvantaWebhooks", "OutroRecurso"));
    EXPECT_FALSE(ExisteIntegracaoApi("SemUrlWebhooks", "SemUrl")) << "an API without URL does not count";
    session->database().rollback();
}

TEST_F(SharedRoutinesDb, ProximaSequencia)
{
    // Sequence numbers are not given back, so the test compares two draws with each other and
    // expects no fixed value. Another session drawing between the two calls would break the "+ 1".
    const double first = ProximaSequencia("kelmo.sq_log_kelmo");
    EXPECT_EQ(ProximaSequencia("  KELMO.SQ_LOG_KELMO "), first + 1) << "name trimmed, next value";
    // The message carries the trimmed name but keeps the caller's letter case.
    EXPECT_EQ(messageOf([] { ProximaSequencia(" kelmo.sq_nenhuma "); }),
              QStringLiteral("Sequence kelmo.sq_nenhuma não existe!"));
    // The name belongs to a table, which cannot be drawn from, yet the text is the same as for a
    // name that does not exist.
    EXPECT_EQ(messageOf([] { ProximaSequencia("kelmo.config_kelmo"); }),
              QStringLiteral("Sequence kelmo.config_kelmo não existe!")) << "any failure, same message";
    // EXPECT_THROW with db::Error could not show that the narrower db::DatabaseError stays inside
    // the routine. The handlers are therefore written out with the narrower one first; arriving in
    // the last, empty one is the success case. FAIL() returns from the test.
    try {
        ProximaSequencia("kelmo.sq_nenhuma");
        FAIL() << "no error";
    } catch (const db::DatabaseError &) {
        FAIL() << "the database's error must not reach the caller";
    } catch (const db::Error &) {
    }
}

TEST_F(SharedRoutinesDb, AbreQuery)
{
    std::unique_ptr<db::Query> holder;
    db::Query *query = AbreQuery(holder, "SELECT codigo_empresa FROM kelmo_fis.empresa WHERE codigo_empresa <= 3 ORDER BY 1");
    // The pointer returned is the object held by holder, so the caller must not delete it and may
    // use it only while holder keeps it.
    ASSERT_EQ(query, holder.get());
    EXPECT_TRUE(query->isActive());
    EXPECT_EQ(query->recordCount(), 3);
    EXPECT_EQ(AbreQuery("SELECT 1 UM FROM DUAL")->field(0)->asInteger(), 1);
    // Parameters are given as pairs of name and value, and the query comes back already open.
    EXPECT_EQ(AbreQuery("SELECT codigo_empresa FROM kelmo_fis.empresa WHERE codigo_empresa = :CODIGO", {{"CODIGO", 2}})
                  ->field(0)->asInteger(), 2);
    EXPECT_THROW(AbreQuery("SELECT * FROM kelmo.tabela_nenhuma"), db::DatabaseError);
}

// --- Audit log --------------------------------------------------------------------------

class AuditSetting
{
public:
    // Reads the previous setting in the initializer list, before the UPDATE overwrites it. The
    // value goes into the statement unquoted, so the text "NULL" sets the column to Null.
    AuditSetting(testdb::Session &s, const char *value)
        : m_session(s), m_previous(s.value("SELECT ativa_log_auditoria FROM kelmo.config_kelmo"))
    {
        m_session.exec(QStringLiteral("UPDATE kelmo.config_kelmo SET ativa_log_auditoria = %1").arg(value));
    }
    // Undoes the setting even when an ASSERT ends the test early. A previous Null has to be
    // written as the word NULL, since its text would be empty and the UPDATE incomplete.
    ~AuditSetting()
    {
        m_session.exec(QStringLiteral("UPDATE kelmo.config_kelmo SET ativa_log_auditoria = %1")
                           .arg(db::isNull(m_previous) ? QStringLiteral("NULL") : m_previous.toString()));
        // Audit rows are committed and survive a rollback, so they are deleted by form name. Tests
        // must use form names that begin with F_Teste.
        m_session.exec("DELETE FROM kelmo.log_kelmo WHERE form LIKE 'F_Teste%'");
        // PermiteLogAuditoria is global and would otherwise stay set for the tests that follow.
        PermiteLogAuditoria = false;
    }
private:
    // Only a reference: the session must outlive this object, because the destructor still sends
    // statements through it.
    testdb::Session &m_session;
    QVariant m_previous;
};

// The setting is SQL text, so "NULL" is possible. browseWindow is the value given to
// PermiteLogAuditoria, and rows is how many log rows the call must leave.
struct AuditDbCase { const char *tag; const char *setting; bool browseWindow; int rows; };

TEST_F(SharedRoutinesDb, GravaLogAuditoriaGatingTable)
{
    const AuditDbCase cases[] = {
        {"setting-1-writes-nothing",      "1",    true,  0},
        {"setting-null-writes-nothing",   "NULL", true,  0},
        {"no-browse-window-yet",          "0",    false, 0},
        {"setting-0-after-browse-window", "0",    true,  1},
    };
    for (const AuditDbCase &c : cases) {
        // Lives for one pass of the loop. Its destructor deletes the log rows, so each case starts
        // counting from 0.
        AuditSetting setting(*session, c.setting);
        PermiteLogAuditoria = c.browseWindow;
        GravaLogAuditoria("Qtde: 10 -> 12", "update", "F_TesteItens");
        EXPECT_EQ(count("SELECT COUNT(*) FROM kelmo.log_kelmo WHERE form = 'F_TesteItens'"), c.rows) << c.tag;
    }
    // Setting 0 and an open gate would allow writing, so in the step below the missing
    // configuration row is the only thing that can stop it.
    AuditSetting setting(*session, "0");
    PermiteLogAuditoria = true;
    session->database().startTransaction();
    session->exec("DELETE FROM kelmo.config_kelmo");
    GravaLogAuditoria("x", "update", "F_TesteSemConfig");
    session->database().rollback();
    // Counted after the rollback on purpose: the audit write commits, so a row written by mistake
    // would still be here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kelmo.log_kelmo WHERE form = 'F_TesteSemConfig'"), 0) << "no configuration row";
}

TEST_F(SharedRoutinesDb, GravaLogAuditoriaWritesTheRowAndCommitsPendingWork)
{
    AuditSetting setting(*session, "0");
    PermiteLogAuditoria = true;
    // Opens a transaction with one pending insert, to see what the audit call does to it. The
    // rollback after the call finds nothing left to undo, which is why row 9904 is still there.
    // Callers must therefore expect GravaLogAuditoria to end their transaction.
    session->database().startTransaction();
    session->exec("INSERT INTO kelmo.clausula_in (chave, numero) VALUES (9904, 1)");
    GravaLogAuditoria("Preço: 10,00 -> 11,00", "update", "F_TesteItens");
    session->database().rollback();

    EXPECT_EQ(count("SELECT COUNT(*) FROM kelmo.clausula_in WHERE chave = 9904"), 1)
        << "the audit block commits what was pending on the connection";
    std::unique_ptr<db::Query> row;
    AbreQuery(row, "SELECT usuario, data, form, action, observacao FROM kelmo.log_kelmo WHERE form = 'F_TesteItens'");
    // Exactly one row is needed before its fields are read below.
    ASSERT_EQ(row->recordCount(), 1);
    EXPECT_EQ(row->fieldByName("USUARIO")->asString(), qEnvironmentVariable("BRELVEX_DB_USER").toUpper());
    EXPECT_EQ(row->fieldByName("ACTION")->asString(), QStringLiteral("update"));
    EXPECT_EQ(row->fieldByName("OBSERVACAO")->asString(), QStringLiteral("Preço: 10,00 -> 11,00"));
    EXPECT_LE(qAbs(row->fieldByName("DATA")->asDateTime().secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(SharedRoutinesDb, GravaLogAuditoriaSkipsTheOwnerKelmo)
{
    const QString password = qEnvironmentVariable("BRELVEX_DB_OWNER_PASSWORD");
    if (password.isEmpty())
        GTEST_SKIP() << "the owner's password is not in the environment";
    // Setting and gate both allow writing, so the user name is the only reason left for no row.
    AuditSetting setting(*session, "0");
    PermiteLogAuditoria = true;
    {
        // Declared before the Database that borrows its handle, so it is destroyed after it and
        // the handle stays valid throughout.
        db::HostConnection owner(qEnvironmentVariable("BRELVEX_ODBC_BASE") + ";UID=kelmo;PWD=" + password);
        db::Database database;
        database.setAlias("Data_Base");                      // registered last: the routines use it
        database.attach(owner.handle());
        EXPECT_EQ(UsuarioBanco(), QStringLiteral("KELMO"));
        GravaLogAuditoria("x", "update", "F_TesteDono");
        // Gives the handle back before the connection that owns it closes at the end of the block.
        database.detach();
    }
    // Counted on the fixture's own session, once the owner's connection is gone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kelmo.log_kelmo WHERE form = 'F_TesteDono'"), 0);
}

// --- IN-list work table -------------------------------------------------------------------

struct InListCase { const char *tag; QVariant value; const char *column; QString stored; };

// The type of the value alone decides which of the columns numero, data and caracter is filled.
// The test writes one row per case and asks the database which column holds it and with what
// content.
TEST_F(SharedRoutinesDb, GravaClausulaInTypeTable)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; passing through one would store a
    // number ending in 992. Decimal(123456789, 4) is 12345.6789. The byte 7 must arrive as a
    // number, not as a character. The last text has a quote, a semicolon and dashes, and must be
    // stored unchanged.
    const InListCase cases[] = {
        {"int-to-numero",          QVariant(int(42)),                         "numero",   "42"},
        {"int64-to-numero",        QVariant(qint64(9007199254740993LL)),      "numero",   "9007199254740993"},
        {"double-to-numero",       QVariant(2.5),                             "numero",   "2.5"},
        {"decimal-to-numero",      QVariant::fromValue(db::Decimal(123456789, 4)), "numero", "12345.6789"},
        {"byte-to-numero",         QVariant::fromValue<uchar>(7),             "numero",   "7"},
        {"date-to-data",           QVariant(QDate(2024, 2, 29)),              "data",     "2024-02-29 00:00:00"},
        {"datetime-keeps-time",    QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10))), "data", "2024-02-29 13:45:10"},
        {"text-to-caracter",       QVariant(QStringLiteral("O'Brien; --")),   "caracter", "O'Brien; --"},
    };
    // Each case gets its own key, 9910 to 9917, inside the range that TearDown clears.
    int key = 9910;
    for (const InListCase &c : cases) {
        LimpaClausulaIn(key);
        GravaClausulaIn(key, c.value);
        const QString where = QStringLiteral(" FROM kelmo.clausula_in WHERE chave = %1").arg(key);
        EXPECT_EQ(count("SELECT COUNT(*)" + where), 1) << c.tag;
        // Names the column that is not Null, trying numero first, then data. With both Null it
        // answers 'caracter'.
        const QString text = session->value(QStringLiteral("SELECT CASE WHEN numero IS NOT NULL THEN 'numero' "
                                                           "WHEN data IS NOT NULL THEN 'data' ELSE 'caracter' END") + where).toString();
        EXPECT_EQ(text, QString::fromLatin1(c.column)) << c.tag;
        // Brings the three columns to one text. The number loses its trailing zeros and then a
        // bare point, so 42.0000 becomes "42." and then "42"; COALESCE goes on to the date and the
        // text when numero is Null.
        const QString stored = session->value(QStringLiteral("SELECT COALESCE(TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM "
                                                             "CAST(numero AS CHAR))), DATE_FORMAT(data, '%Y-%m-%d %H:%i:%s'), caracter)") + where).toString();
        EXPECT_EQ(stored.toStdString(), c.stored.toStdString()) << c.tag;
        ++key;
    }
}

TEST_F(SharedRoutinesDb, GravaClausulaInRefusesOtherTypes)
{
    // A bool is refused although C++ would convert it to a number, and so is Null. The byte array
    // is refused too, even though it holds plain letters.
    const QVariant refused[] = {QVariant(true), QVariant(), QVariant(QByteArray("abc")), QVariant(QTime(10, 0)),
                                QVariant(QStringList{"a"})};
    for (const QVariant &value : refused) {
        EXPECT_EQ(messageOf([&] { GravaClausulaIn(9920, value); }), QStringLiteral("Tipo de dado inválido!"))
            << value.typeName();
    }
    // The type is refused before anything is sent, so not even an empty row remains under the key.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kelmo.clausula_in WHERE chave = 9920"), 0) << "nothing written";
}

TEST_F(SharedRoutinesDb, LimpaClausulaInClearsOnlyItsKeyAndNeitherCommits)
{
    // An open transaction makes a hidden commit visible: if one of the calls committed, the row of
    // key 9931 would survive the rollback and the last count would be 1.
    session->database().startTransaction();
    GravaClausulaIn(9930, 1);
    GravaClausulaIn(9930, 2);
    GravaClausulaIn(9931, 3);
    LimpaClausulaIn(9930);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kelmo.clausula_in WHERE chave = 9930"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kelmo.clausula_in WHERE chave = 9931"), 1);
    session->database().rollback();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kelmo.clausula_in WHERE chave IN (9930, 9931)"), 0) << "nothing committed";
}

// --- SQL texts on a query ------------------------------------------------------------------

TEST_F(SharedRoutinesDb, AtivaCriterioSqlChangesTheParameters)
{
    // The block sits inside an SQL comment, so the server ignores it, and the doubled colon keeps
    // ::EMPRESA from being counted as a parameter. The query therefore opens without values and
    // gives all three companies.
    const QString original = QStringLiteral("SELECT codigo_empresa FROM kelmo_fis.empresa\n"
                                            "WHERE codigo_empresa <= 3\n"
                                            "/*EMP(R) AND codigo_empresa = ::EMPRESA EMP(R)*/\n"
                                            "ORDER BY 1");
    db::Query query;
    query.setSql(original);
    EXPECT_EQ(query.paramCount(), 0);
    query.open();
    EXPECT_EQ(query.recordCount(), 3);

    // Activating the block rewrites the query's text, and the parameter list follows it: :EMPRESA
    // now exists and needs a value before the next open.
    AtivaCriterioSQL(query, {"EMP"}, true);
    ASSERT_EQ(query.paramCount(), 1);
    EXPECT_EQ(query.param(0).name.toUpper(), QStringLiteral("EMPRESA"));
    query.paramByName("EMPRESA").setValue(2);
    query.open();
    EXPECT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.field(0)->asInteger(), 2);

    // Deactivating restores the text character for character and the parameter disappears again.
    AtivaCriterioSQL(query, {"EMP"}, false);
    EXPECT_EQ(query.sqlText(), original);
    EXPECT_EQ(query.paramCount(), 0);
}

TEST_F(SharedRoutinesDb, SubstituiNoSqlWorksLineByLine)
{
    db::Query query;
    // Given as a list, the text keeps its lines, which are then read by an index that starts at 0.
    query.setSql(QStringList{"SELECT razao_social FROM kelmo_fis.empresa", "WHERE codigo_empresa = #EMP#", "ORDER BY 1"});
    SubstituiNoSQL(query, "#EMP#", ":empresa");
    EXPECT_EQ(query.sqlLineCount(), 3);
    EXPECT_EQ(query.sqlLine(1), QStringLiteral("WHERE codigo_empresa = :empresa"));
    // The parameter exists only since the replacement put ":empresa" into the text.
    query.paramByName("empresa").setValue(3);
    query.open();
    EXPECT_EQ(query.field(0)->asString(), QStringLiteral("Curtume Serrado Couros S.A."));
    SubstituiNoSQL(query, "codigo_empresa\nWHERE", "x");   // never spans two lines
    EXPECT_EQ(query.sqlLine(0), QStringLiteral("SELECT razao_social FROM kelmo_fis.empresa"));
}

// --- Records ------------------------------------------------------------------------------

TEST_F(SharedRoutinesDb, RegistroAlteradoCases)
{
    EXPECT_FALSE(RegistroAlterado(nullptr)) << "no query";
    db::Query query;
    // The four columns cover a key, plain text fields and a large object, since the routine has to
    // notice changes in each kind.
    query.setSql("SELECT codigo_empresa, razao_social, cep, logotipo FROM kelmo_fis.empresa WHERE codigo_empresa = :e");
    query.paramByName("e").setValue(1);
    EXPECT_FALSE(RegistroAlterado(&query)) << "closed";
    query.open();
    EXPECT_FALSE(RegistroAlterado(&query)) << "browse";

    query.edit();
    EXPECT_FALSE(RegistroAlterado(&query)) << "edit without a change";
    // Assigning a field is not a change in itself. The value is compared with the old one, and
    // here both are equal.
    query.fieldByName("razao_social")->setValue(query.fieldByName("razao_social")->value());
    EXPECT_FALSE(RegistroAlterado(&query)) << "same value written back";
    query.fieldByName("cep")->setValue(QStringLiteral("74000001"));
    EXPECT_TRUE(RegistroAlterado(&query)) << "a field differs from its old value";
    // Drops the edit, so the next case starts from the stored row.
    query.cancel();

    query.edit();
    // The length is given explicitly, so exactly four bytes are written whatever they contain.
    query.fieldByName("logotipo")->setValue(QByteArray("\x89PNG", 4));
    EXPECT_TRUE(RegistroAlterado(&query)) << "large object modified";
    query.cancel();

    // A new row has no stored values to compare with, so it counts as changed once a field is not
    // Null.
    query.append();
    EXPECT_FALSE(RegistroAlterado(&query)) << "new row with every field Null";
    query.fieldByName("cep")->setValue(QStringLiteral("01000000"));
    EXPECT_TRUE(RegistroAlterado(&query)) << "new row with a value";
    query.cancel();

    query.close();
    // No company has the code -5, so the query is open but has no row to look at.
    query.paramByName("e").setValue(-5);
    query.open();
    EXPECT_FALSE(RegistroAlterado(&query)) << "no current row";
}

// --- Host hand-over -----------------------------------------------------------------------

TEST_F(SharedRoutinesDb, ParametrosConexaoHost)
{
    // The rows are inserted out of order, because n_value, not the order of insertion, must decide
    // the sequence of the lines.
    session->exec("INSERT INTO kelmo.kelmo_session (name, c_value, n_value) VALUES ('*BDE*USER NAME', 'COMPRAS', 3)");
    session->exec("INSERT INTO kelmo.kelmo_session (name, c_value, n_value) VALUES ('*BDE*SERVER NAME', 'ERP', 1)");
    // The marker stands on both sides of this name, and both are removed: the line must read
    // "LANGUAGE=2".
    session->exec("INSERT INTO kelmo.kelmo_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE*BDE*', '2', 2)");
    session->exec("INSERT INTO kelmo.kelmo_session (name, c_value, n_value) VALUES ('OUTRO', 'fica', 0)");
    // The marker in lower case does not count, so this row must be neither returned nor deleted.
    session->exec("INSERT INTO kelmo.kelmo_session (name, c_value, n_value) VALUES ('*bde*MINUSCULO', 'fica', 4)");

    const QStringList lines = ParametrosConexaoHost();
    // Sorted by n_value 1, 2, 3, each line is the name without its markers, "=" and c_value.
    EXPECT_EQ(lines, (QStringList{"SERVER NAME=ERP", "LANGUAGE=2", "USER NAME=COMPRAS"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM kelmo.kelmo_session WHERE name LIKE '*BDE*%'"), 0) << "hand-over rows consumed";
    // Exactly the two foreign rows are left, which also requires the table to be empty when the
    // test starts.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kelmo.kelmo_session"), 2) << "other rows stay";
    EXPECT_TRUE(ParametrosConexaoHost().isEmpty()) << "a second read finds nothing";
    // TearDown clears only clausula_in, so the two remaining rows are removed here.
    session->exec("DELETE FROM kelmo.kelmo_session WHERE name IN ('OUTRO', '*bde*MINUSCULO')");
}

} // namespace
