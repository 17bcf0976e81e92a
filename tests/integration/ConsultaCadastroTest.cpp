// The taxpayer-registry consult against a loopback NF-e document manager (HTTPS, basic
// authentication) and its cache in the stand-in.

#include "MonitoringSupport.h"

#include "integration/TF_SEFAZ.h"
#include "integration/TF_CEP.h"

#include <QRadioButton>
#include <QUrlQuery>

using namespace monitoringtest;

namespace {

// All four values go in through one multi-argument arg(), so a %1 inside a value is not filled in
// again. They are not escaped either: markup or an entity such as &aacute; reaches the client as
// written. The CNPJ in the block is fixed and differs from the ones the tests consult, so no
// expectation here may rely on the two matching.
QString bloco(const QString &ie, const QString &cSit, const QString &nome, const QString &ender = QString())
{
    return QStringLiteral("<infCad><IE>%1</IE><CNPJ>22333444000105</CNPJ><UF>GO</UF><cSit>%2</cSit><xNome>%3</xNome>"
                          "<xRegApur>NORMAL</xRegApur><CNAE>1011201</CNAE>%4</infCad>")
        .arg(ie, cSit, nome, ender);
}

// The default municipality code equals the IBGE code of the city row that SetUp() inserts. A
// caller that passes "-" as xMun therefore leaves the code as the only way to the city's name. The
// CEP is dotted on purpose of the format check: "74.000-000" has to come out as 74000-000.
QString endereco(const QString &xMun, const QString &cMun = QStringLiteral("5208707"))
{
    return QStringLiteral("<ender><xLgr>Rodovia GO-060</xLgr><xCpl>Km 12</xCpl><nro>S/N</nro><xBairro>Zona Rural</xBairro>"
                          "<cMun>%2</cMun><xMun>%1</xMun><CEP>74.000-000</CEP></ender>").arg(xMun, cMun);
}

// Several registrations are sent by concatenating their blocks into `blocos`. The xMotivo text is
// the same for each status, so a test that checks it learns that the text was read, not which
// status was sent.
QString retorno(const QString &cStat, const QString &blocos)
{
    return QStringLiteral("<retConsCad versao=\"2.00\"><infCons><verAplic>GO1</verAplic><cStat>%1</cStat>"
                          "<xMotivo>Consulta cadastro com uma ocorrência</xMotivo>%2</infCons></retConsCad>").arg(cStat, blocos);
}

// The replies, the hit counters and the cache rows are keyed by the CNPJ consulted, so a new case
// needs a CNPJ of its own or an earlier case's cache row may answer it. New CNPJs must begin with
// 9900, because cleanUp() deletes the cache rows by that prefix.
class ConsultaCadastroTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // When the base SetUp() returns before it has created the session, only that function ends
        // and this one goes on. Without the check, exec() below would use a null session.
        if (!session)
            return;
        manager = std::make_unique<RouteServer>(true);
        // The guard returns an answer in both branches, so RouteServer's own routes are not
        // reached. They are matched without the query, and here the query is what tells the
        // replies apart: the CNPJ asked about travels in CNPJConsCad. Requests for a CNPJ without
        // a prepared reply are counted too, then get a 404.
        manager->guard = [this](const testhttp::Recorded &r) -> std::optional<testhttp::Answer> {
            const QUrlQuery q(QString::fromUtf8(r.path.mid(r.path.indexOf('?') + 1)));
            const QString cnpj = q.queryItemValue(QStringLiteral("CNPJConsCad"));
            ++hitsPorCnpj[cnpj];
            if (respostas.contains(cnpj))
                return respostas.value(cnpj);
            return testhttp::Answer{404, "Not Found", {}, {}};
        };
        // The limit outlives the test that sets it, which is why cleanUp() writes 12000 back.
        ConsultaCadastro::tempoLimiteMs() = 3000;
        // Company 1 may already have a parameter row. It is parked under company -1 before the
        // test's own row is inserted, and the flag tells cleanUp() whether there is one to bring
        // back. column() returns one entry per row even if the host is null, so its size counts
        // rows.
        m_parametros = column(QStringLiteral("SELECT edoc_host FROM kelmo_nfe.parametros WHERE codigo_empresa = 1")).size() > 0;
        if (m_parametros)
            exec(QStringLiteral("UPDATE kelmo_nfe.parametros SET codigo_empresa = -1 WHERE codigo_empresa = 1"));
        // The space in the group and the '@' and ':' in the password are test data in themselves:
        // the request test checks how each travels in the address and in the headers. The port is
        // the one the loopback server is listening on, so the server has to be started first.
        exec(QStringLiteral("INSERT INTO kelmo_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha)"
                            " VALUES (1, 'https://localhost', %1, 'grupo 1', 'edoc', 'p@ss:w')").arg(manager->server.serverPort()));
        exec(QStringLiteral("INSERT INTO kelmo_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)"
                            " VALUES (991001, 991001, 'Goiânia', 'GO', 5208707)"));
    }

    // Called by the base TearDown() after the open transaction is rolled back and while the
    // session still exists. The test's parameter row has to be deleted before the parked one gets
    // its number back; the other way round the DELETE would take both.
    void cleanUp() override
    {
        ConsultaCadastro::tempoLimiteMs() = 12000;
        exec(QStringLiteral("DELETE FROM kelmo_nfe.parametros WHERE codigo_empresa = 1"));
        if (m_parametros)
            exec(QStringLiteral("UPDATE kelmo_nfe.parametros SET codigo_empresa = 1 WHERE codigo_empresa = -1"));
        exec(QStringLiteral("DELETE FROM kelmo.cache_cadastro WHERE cnpj LIKE '9900%'"));
        exec(QStringLiteral("DELETE FROM kelmo_fin.cidade WHERE id_cidade = 991001"));
        exec(QStringLiteral("DELETE FROM kelmo_fin.cliente WHERE codigo_cliente = 991001"));
    }

public:
    // The reply goes out with status 200 and an application/json content type although the body is
    // XML, so the client has to judge it by its text. A second call for the same CNPJ replaces the
    // reply for the consults that follow.
    void responde(const QString &cnpj, const QString &xml) { respostas[cnpj] = RouteServer::json(xml.toUtf8()); }
    // Counts the rows of all states together; a test that needs one state adds the uf itself.
    int cacheRows(const QString &cnpj)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM kelmo.cache_cadastro WHERE cnpj = '%1'").arg(cnpj)).toInt();
    }

    std::unique_ptr<RouteServer> manager;
    QHash<QString, testhttp::Answer> respostas;
    QHash<QString, int> hitsPorCnpj;

private:
    bool m_parametros = false;
};

const QString kDoctypeRecusado = QStringLiteral("Resposta XML recusada: contém declaração DOCTYPE (Manager eDoc, consulta de cadastro).");

// One consult and what it must leave behind. `prepara` runs in the loop right before its own
// consult and not when the table is built, so it may change shared state such as the time limit or
// the parameter row, provided the loop puts it back.
struct ConsultaCase
{
    const char *tag;
    QString cnpj;
    std::function<void(ConsultaCadastroTest &)> prepara;
    // 0 when the registration chosen is active, 1 when it is not, -1 when the consult failed or
    // brought another status.
    int resultado;
    QString motivo;                        // expected MotivoRetorno; empty: not checked
    QString ie;                            // registration chosen; empty: not checked
    int cacheRows;
};

// One window serves all the cases, so a value left over from the previous consult would show up as
// a wrong reason or registration in the next one.
TEST_F(ConsultaCadastroTest, resultCodesByReply)
{
    // The name alone has 4000 characters, so the whole reply is well over the cache's limit.
    const QString longo = retorno(QStringLiteral("111"), bloco(QStringLiteral("1"), QStringLiteral("1"), QString(4000, u'x')));
    // replies of exactly the cache's 4000 characters and of one more
    const auto comTamanho = [](qsizetype tamanho) {
        // The filler is the wanted size less the size of the same reply with an empty name, so the
        // total is exact whatever the envelope measures. Sizes are in characters, not bytes: the
        // "ê" of the reason takes two bytes in UTF-8, so the reply of 4000 characters is 4001
        // bytes long and must still be cached.
        const qsizetype resto = tamanho - retorno(QStringLiteral("111"), bloco(QStringLiteral("1"), QStringLiteral("1"), QString())).size();
        return retorno(QStringLiteral("111"), bloco(QStringLiteral("1"), QStringLiteral("1"), QString(resto, u'x')));
    };
    const QString noLimite = comTamanho(4000), umAMais = comTamanho(4001);
    // The content is an ordinary active registration. Its case sets the limit to 300 ms, so a
    // result of -1 can only come from the time, not from the reply.
    testhttp::Answer lenta = RouteServer::json(retorno(QStringLiteral("111"), bloco(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("A"))).toUtf8());
    lenta.trickleMs = 50;
    // With several registrations the customer's own one wins, then the first active one, and with
    // none active the last. Traced: 100 inactive and 200 active gives 200 and result 0; 100 with
    // situation 0 and 200 with situation 2 gives 200 and result 1.
    const ConsultaCase cases[] = {
        {"111-active", QStringLiteral("99000000000101"),
         [](ConsultaCadastroTest &t) { t.responde(QStringLiteral("99000000000101"), retorno(QStringLiteral("111"), bloco(QStringLiteral("283"), QStringLiteral("1"), QStringLiteral("A"), endereco(QStringLiteral("Goi&acirc;nia"))))); },
         0, QStringLiteral("Consulta cadastro com uma ocorrência"), QStringLiteral("283"), 1},
        {"111-inactive", QStringLiteral("99000000000102"),
         [](ConsultaCadastroTest &t) { t.responde(QStringLiteral("99000000000102"), retorno(QStringLiteral("111"), bloco(QStringLiteral("283"), QStringLiteral("0"), QStringLiteral("A")))); },
         1, {}, {}, 1},
        {"112-inactive-then-active", QStringLiteral("99000000000103"),
         [](ConsultaCadastroTest &t) { t.responde(QStringLiteral("99000000000103"), retorno(QStringLiteral("112"),
              bloco(QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("A")) + bloco(QStringLiteral("200"), QStringLiteral("1"), QStringLiteral("B"), endereco(QStringLiteral("-"))))); },
         0, {}, QStringLiteral("200"), 1},
        {"112-first-is-the-customers-own", QStringLiteral("99000000000104"),
         [](ConsultaCadastroTest &t) {
             // The customer is stored formatted and has to be matched by digits:
             // '99.000.000/0001-04' is the CNPJ consulted and '10.0' is registration 100. That
             // registration is inactive, so the result is 1 although 200 is active.
             t.exec(QStringLiteral("INSERT INTO kelmo_fin.cliente (codigo_cliente, cgc, inscricao_estadual) VALUES (991001, '99.000.000/0001-04', '10.0')"));
             t.responde(QStringLiteral("99000000000104"), retorno(QStringLiteral("112"),
              bloco(QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("A")) + bloco(QStringLiteral("200"), QStringLiteral("1"), QStringLiteral("B")))); },
         1, {}, QStringLiteral("100"), 1},
        {"112-none-active", QStringLiteral("99000000000105"),
         [](ConsultaCadastroTest &t) { t.responde(QStringLiteral("99000000000105"), retorno(QStringLiteral("112"),
              bloco(QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("A")) + bloco(QStringLiteral("200"), QStringLiteral("2"), QStringLiteral("B")))); },
         1, {}, QStringLiteral("200"), 1},
        {"error-reply", QStringLiteral("99000000000106"),
         [](ConsultaCadastroTest &t) { t.responde(QStringLiteral("99000000000106"), QStringLiteral("EspdManNFeException|Certificado digital vencido;")); },
         -1, QStringLiteral("Certificado digital vencido"), {}, 0},
        {"long-reply-used-not-cached", QStringLiteral("99000000000107"),
         [&](ConsultaCadastroTest &t) { t.responde(QStringLiteral("99000000000107"), longo); }, 0, {}, {}, 0},
        {"reply-of-4000-characters-cached", QStringLiteral("99000000000115"),
         [&](ConsultaCadastroTest &t) { t.responde(QStringLiteral("99000000000115"), noLimite); }, 0, {}, {}, 1},
        {"reply-of-4001-characters-used-not-cached", QStringLiteral("99000000000116"),
         [&](ConsultaCadastroTest &t) { t.responde(QStringLiteral("99000000000116"), umAMais); }, 0, {}, {}, 0},
        {"no-cStat", QStringLiteral("99000000000108"),
         [](ConsultaCadastroTest &t) { t.responde(QStringLiteral("99000000000108"), QStringLiteral("<retConsCad><xMotivo>?</xMotivo></retConsCad>")); },
         -1, QStringLiteral("?"), {}, 0},
        {"other-status", QStringLiteral("99000000000109"),
         [](ConsultaCadastroTest &t) { t.responde(QStringLiteral("99000000000109"), retorno(QStringLiteral("259"), QString())); },
         -1, {}, {}, 1},
        {"http-500", QStringLiteral("99000000000110"),
         [](ConsultaCadastroTest &t) { t.respostas[QStringLiteral("99000000000110")] = RouteServer::json("<erro/>", 500); },
         -1, QStringLiteral("HTTP 500 Internal Server Error"), {}, 0},
        {"slower-than-the-time-out", QStringLiteral("99000000000111"),
         [&](ConsultaCadastroTest &t) { ConsultaCadastro::tempoLimiteMs() = 300; t.respostas[QStringLiteral("99000000000111")] = lenta; },
         -1, {}, {}, 0},
        {"doctype-refused-not-cached", QStringLiteral("99000000000113"),
         [](ConsultaCadastroTest &t) { t.responde(QStringLiteral("99000000000113"), QStringLiteral("<!DOCTYPE r [<!ENTITY e \"x\">]>")
              + retorno(QStringLiteral("111"), bloco(QStringLiteral("283"), QStringLiteral("1"), QStringLiteral("&e;")))); },
         -1, kDoctypeRecusado, {}, 0},
        {"cached-doctype-refused", QStringLiteral("99000000000114"),
         [](ConsultaCadastroTest &t) {
             // The service has a good answer ready, so the expected -1 shows that a cached text
             // with a DOCTYPE ends the consult instead of being passed over. The row also stays in
             // the cache.
             t.responde(QStringLiteral("99000000000114"), retorno(QStringLiteral("111"), bloco(QStringLiteral("283"), QStringLiteral("1"), QStringLiteral("A"))));
             t.exec(QStringLiteral("INSERT INTO kelmo.cache_cadastro (cnpj, uf, xml) VALUES ('99000000000114', 'GO', '<!DOCTYPE r><retConsCad>"
                                   "<cStat>111</cStat></retConsCad>')")); },
         -1, kDoctypeRecusado, {}, 1},
        {"no-parameters", QStringLiteral("99000000000112"),
         [](ConsultaCadastroTest &t) { t.exec(QStringLiteral("UPDATE kelmo_nfe.parametros SET codigo_empresa = 2 WHERE codigo_empresa = 1")); },
         -1, QStringLiteral("Parametros NFE não configurado para a empresa"), {}, 0},
    };
    TF_SEFAZ janela;
    for (const ConsultaCase &c : cases) {
        SCOPED_TRACE(c.tag);
        c.prepara(*this);
        const int resultado = janela.ConsultaCNPJ(1, c.cnpj, QStringLiteral("GO"));
        EXPECT_EQ(resultado, c.resultado) << janela.XMLCadastro.MotivoRetorno.toStdString();
        if (!c.motivo.isEmpty())
            EXPECT_EQ(janela.XMLCadastro.MotivoRetorno, c.motivo);
        if (!c.ie.isEmpty())
            EXPECT_EQ(janela.XMLCadastro.IE, c.ie);
        // A result of -1 does not mean that nothing was cached. Status 259 is a well-formed
        // registry answer and is kept, while error texts, HTTP errors, time-outs and replies
        // without cStat are not.
        EXPECT_EQ(cacheRows(c.cnpj), c.cacheRows);
        // Undoes what a case may have changed: the 300 ms limit and the parameter row moved to
        // company 2. cleanUp() deletes by company 1 only, so a row left under 2 would survive the
        // test.
        ConsultaCadastro::tempoLimiteMs() = 3000;
        exec(QStringLiteral("UPDATE kelmo_nfe.parametros SET codigo_empresa = 1 WHERE codigo_empresa = 2"));
    }
}

// The consult is made for company 7 while SetUp() writes the parameters under company 1. The
// group, user and password expected below are those of that row.
TEST_F(ConsultaCadastroTest, activeRegistrationIsReadWithItsAddress)
{
    const QString cnpj = QStringLiteral("99000000000201");
    responde(cnpj, retorno(QStringLiteral("111"), bloco(QStringLiteral("283"), QStringLiteral("1"),
                                                         QStringLiteral("Agropecu&aacute;ria Santa Helena"), endereco(QStringLiteral("-")))));
    TF_SEFAZ janela;
    ASSERT_EQ(janela.ConsultaCNPJ(7, cnpj, QStringLiteral("GO")), 0);
    const TXMLCadastro &r = janela.XMLCadastro;
    EXPECT_EQ(r.Nome, QStringLiteral("Agropecuária Santa Helena"));
    // The street and its complement are joined with a comma. The number is not part of this field
    // and appears only in the label checked below.
    EXPECT_EQ(r.Endereco, QStringLiteral("Rodovia GO-060, Km 12"));
    EXPECT_EQ(r.CEP, "74000-000") << "digits only, then the dash";
    EXPECT_EQ(r.Cidade, QStringLiteral("Goiânia")) << "looked up by the IBGE code when the name is a dash";
    EXPECT_EQ(r.RegimeApuracao, "NORMAL");
    EXPECT_EQ(janela.R_endereco1->text(), QStringLiteral("Rodovia GO-060, Km 12 S/N Zona Rural Goiânia-GO"));

    const auto sent = manager->server.requests;
    // Has to be an ASSERT: with no request recorded, sent[0] would index an empty list.
    ASSERT_EQ(sent.size(), 1);
    // The two CNPJs have different roles: cnpj is the company that asks, CNPJConsCad the one asked
    // about. The space of the group is percent-encoded here but goes unchanged in the header.
    EXPECT_EQ(sent[0].path, "/ManagerAPIWeb/nfe/conscad?grupo=grupo%201&cnpj=11222333000181&CNPJConsCad=99000000000201&UF=GO");
    EXPECT_EQ(sent[0].header("encode"), "true");
    EXPECT_EQ(sent[0].header("cnpj"), "11222333000181");
    EXPECT_EQ(sent[0].header("grupo"), "grupo 1");
    // In basic authentication the user ends at the first colon, so the password "p@ss:w" may
    // contain one and still arrive whole.
    EXPECT_EQ(sent[0].header("Authorization"), "Basic " + QByteArray("edoc:p@ss:w").toBase64());
}

// The hit counter tells where an answer came from, since it rises only when the service is called.
// Through the test it must read 1, 1, 2, 2, 3 and 4.
TEST_F(ConsultaCadastroTest, aFreshAnswerComesFromTheCacheForOneDay)
{
    const QString cnpj = QStringLiteral("99000000000301");
    responde(cnpj, retorno(QStringLiteral("111"), bloco(QStringLiteral("283"), QStringLiteral("1"), QStringLiteral("A"))));
    TF_SEFAZ janela;
    EXPECT_EQ(janela.ConsultaCNPJ(1, cnpj, QStringLiteral("GO")), 0);
    EXPECT_EQ(janela.ConsultaCNPJ(1, cnpj, QStringLiteral("GO")), 0);
    EXPECT_EQ(hitsPorCnpj.value(cnpj), 1) << "the second consult sends nothing";
    // The cache is keyed by CNPJ and state together, so from here on this CNPJ has two rows.
    EXPECT_EQ(janela.ConsultaCNPJ(1, cnpj, QStringLiteral("TO")), 0);
    EXPECT_EQ(hitsPorCnpj.value(cnpj), 2) << "another state is another answer";

    // a minute short of a day the answer still comes from the cache
    exec(QStringLiteral("UPDATE kelmo.cache_cadastro SET data = SYSDATE - INTERVAL '1439' MINUTE WHERE cnpj = '%1' AND uf = 'GO'")
             .arg(cnpj));
    EXPECT_EQ(janela.ConsultaCNPJ(1, cnpj, QStringLiteral("GO")), 0);
    EXPECT_EQ(hitsPorCnpj.value(cnpj), 2);

    // a minute past a day the service is asked again and the row replaced
    exec(QStringLiteral("UPDATE kelmo.cache_cadastro SET data = SYSDATE - INTERVAL '1441' MINUTE WHERE cnpj = '%1'").arg(cnpj));
    // The service now reports the registration as inactive. A result of 1 therefore proves a fresh
    // answer, where the old row would still give 0.
    responde(cnpj, retorno(QStringLiteral("111"), bloco(QStringLiteral("283"), QStringLiteral("0"), QStringLiteral("A"))));
    EXPECT_EQ(janela.ConsultaCNPJ(1, cnpj, QStringLiteral("GO")), 1);
    EXPECT_EQ(hitsPorCnpj.value(cnpj), 3);
    // Counted for GO alone because the row for TO is still there.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM kelmo.cache_cadastro WHERE cnpj = '%1' AND uf = 'GO'").arg(cnpj)).toInt(), 1);

    // a cached row without cStat is not an answer
    exec(QStringLiteral("UPDATE kelmo.cache_cadastro SET xml = '<retConsCad/>' WHERE cnpj = '%1'").arg(cnpj));
    EXPECT_EQ(janela.ConsultaCNPJ(1, cnpj, QStringLiteral("GO")), 1);
    EXPECT_EQ(hitsPorCnpj.value(cnpj), 4);

    // the cache belongs to the caller's transaction
    exec(QStringLiteral("DELETE FROM kelmo.cache_cadastro WHERE cnpj = '%1'").arg(cnpj));
    // The row was deleted first, so this consult has to ask the service and write the cache anew.
    // If the consult committed on its own, the row would survive the rollback and the count would
    // be 1.
    session->database().startTransaction();
    EXPECT_EQ(janela.ConsultaCNPJ(1, cnpj, QStringLiteral("GO")), 1);
    session->database().rollback();
    EXPECT_EQ(cacheRows(cnpj), 0);
}

// A reply that is not a registry answer says so and is never cached; a row of the cache that is
// none is passed over and the service asked again.
TEST_F(ConsultaCadastroTest, aReplyThatIsNoRegistryAnswerIsToldAndNotCached)
{
    const QString umBloco = bloco(QStringLiteral("283"), QStringLiteral("1"), QStringLiteral("A"));
    const QString completa = retorno(QStringLiteral("111"), umBloco);
    struct Case { const char *tag; QString resposta; QString defeito; };
    // Several defects still hold a readable cStat of 111, so a reader that merely searched for the
    // element would take them as answers. The cut reply loses 30 characters: the 23 of the last
    // two closing tags and 7 of </infCad>, which leaves the registration itself complete.
    const Case cases[] = {
        {"html-page-of-a-proxy", QStringLiteral("<html><head><title>502</title></head><body><p>cStat</p><hr></body></html>"),
         QStringLiteral("não é um XML bem formado")},
        {"xhtml-page", QStringLiteral("<html><body><cStat>111</cStat></body></html>"), QStringLiteral("não traz <retConsCad>")},
        {"cut-mid-body", completa.left(completa.size() - 30), QStringLiteral("não é um XML bem formado")},
        {"two-status-codes", QStringLiteral("<retConsCad><infCons><cStat>259</cStat><cStat>111</cStat>%1</infCons></retConsCad>").arg(umBloco),
         QStringLiteral("o elemento <cStat> aparece mais de uma vez")},
        {"registration-with-two-situations",
         retorno(QStringLiteral("111"), QStringLiteral("<infCad><IE>1</IE><cSit>0</cSit><cSit>1</cSit></infCad>")),
         QStringLiteral("o elemento <cSit> aparece mais de uma vez")},
        {"status-that-only-begins-with-digits", retorno(QStringLiteral("111x"), umBloco), QStringLiteral("<cStat> \"111x\" não é um código")},
        {"empty-body", QString(), QStringLiteral("não é um XML bem formado")},
    };
    TF_SEFAZ janela;
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // The counter is padded to two digits, so the cases consult 99000000000501, 99000000000502
        // and so on, each with 14 digits and a cache key of its own.
        const QString cnpj = QStringLiteral("990000000005%1").arg(++n, 2, 10, QLatin1Char('0'));
        responde(cnpj, c.resposta);
        EXPECT_EQ(janela.ConsultaCNPJ(1, cnpj, QStringLiteral("GO")), -1);
        EXPECT_TRUE(janela.XMLCadastro.MotivoRetorno.startsWith(QStringLiteral("resposta inválida do serviço: ") + c.defeito))
            << janela.XMLCadastro.MotivoRetorno.toStdString();
        EXPECT_TRUE(janela.XMLCadastro.SituacaoRetorno.isEmpty());
        EXPECT_EQ(cacheRows(cnpj), 0);
    }

    // a cut answer left in the cache by an earlier version is no answer: the service is asked
    const QString cnpj = QStringLiteral("99000000000599");
    // The first 90 characters end inside the reason, "<xMotivo>Cons", after a complete cStat of
    // 111. Finding the status is thus not enough to accept a cached row.
    exec(QStringLiteral("INSERT INTO kelmo.cache_cadastro (cnpj, uf, xml) VALUES ('%1', 'GO', '%2')")
             .arg(cnpj, retorno(QStringLiteral("111"), bloco(QStringLiteral("283"), QStringLiteral("0"), QStringLiteral("A"))).left(90)));
    responde(cnpj, completa);
    EXPECT_EQ(janela.ConsultaCNPJ(1, cnpj, QStringLiteral("GO")), 0) << janela.XMLCadastro.MotivoRetorno.toStdString();
    EXPECT_EQ(hitsPorCnpj.value(cnpj), 1);
    // The cut row is replaced by the service's text as received, and no second row appears.
    EXPECT_EQ(column(QStringLiteral("SELECT xml FROM kelmo.cache_cadastro WHERE cnpj = '%1'").arg(cnpj)), QStringList{completa});
}

TEST_F(ConsultaCadastroTest, aBareHostIsCalledOverHttps)
{
    // The host has blanks around it and no scheme. The loopback server speaks TLS, so a result of
    // 0 means that the blanks were dropped and https was assumed; the port still comes from its
    // own column.
    exec(QStringLiteral("UPDATE kelmo_nfe.parametros SET edoc_host = ' localhost ' WHERE codigo_empresa = 1"));
    const QString cnpj = QStringLiteral("99000000000401");
    responde(cnpj, retorno(QStringLiteral("111"), bloco(QStringLiteral("283"), QStringLiteral("1"), QStringLiteral("A"))));
    TF_SEFAZ janela;
    EXPECT_EQ(janela.ConsultaCNPJ(1, cnpj, QStringLiteral("GO")), 0) << janela.XMLCadastro.MotivoRetorno.toStdString();
}

} // namespace
