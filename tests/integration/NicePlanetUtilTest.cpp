// Text routines of the monitoring client and of the registry consult, without network or database.

#include "integration/ConsultaCadastro.h"
#include "integration/NicePlanetUtil.h"

#include "platform/db/DatabaseError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <functional>
#include <gtest/gtest.h>

using namespace niceplanet;

namespace {

// The cut falls at the last closing brace of the text, wherever that is, with no parsing: in the
// first case both closing braces of the nested object survive and the line break and trailing
// markup go. A reply without a brace yields nothing, so plain words such as FALSE never reach the
// JSON parser as if they were a document.
TEST(NicePlanetUtil, repliesAreCutAfterTheirLastBrace)
{
    struct Case { const char *tag; QString in; QString out; };
    const Case cases[] = {
        {"debris-after-document", QStringLiteral("{\"a\":{\"b\":1}}\n<!-- fim -->"), QStringLiteral("{\"a\":{\"b\":1}}")},
        {"no-brace-gives-nothing", QStringLiteral("FALSE"), QString()},
        {"already-clean", QStringLiteral("{}"), QStringLiteral("{}")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(copiarAteUltimaChave(c.in), c.out);
    }
    // Positions count from zero, so the second closing brace of four characters is at 3; -1 means
    // not found and must not be used as an index.
    EXPECT_EQ(ultimaPosicao(QStringLiteral("}"), QStringLiteral("{}{}")), 3);
    EXPECT_EQ(ultimaPosicao(QStringLiteral("}"), QStringLiteral("abc")), -1);
}

// Two readers take the same input: converterDataIso only rearranges text, while lerDataServico has
// to recognise a date and answers nullopt when it can't.
TEST(NicePlanetUtil, serviceDatesConvertOrStayUnset)
{
    struct Case { const char *tag; QString in; QString iso; std::optional<QDateTime> read; };
    // The last case shows that converterDataIso cuts by position and validates nothing. Of the six
    // letters, characters 1 to 4 become the year "aman", the fifth is dropped as a separator, the
    // sixth becomes the month and nothing is left for the day, hence "/ã/aman". Text that may not
    // be a date therefore needs lerDataServico.
    const Case cases[] = {
        {"date-and-time", QStringLiteral("2024-03-09 08:05:00"), QStringLiteral("09/03/2024 08:05:00"),
         QDateTime(QDate(2024, 3, 9), QTime(8, 5))},
        {"date-alone", QStringLiteral("2024-12-31"), QStringLiteral("31/12/2024"), QDateTime(QDate(2024, 12, 31), QTime(0, 0))},
        {"empty-stays-empty", QString(), QString(), std::nullopt},
        {"not-a-date", QStringLiteral("amanhã"), QStringLiteral("/ã/aman"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(converterDataIso(c.in), c.iso);
        EXPECT_EQ(lerDataServico(c.in), c.read);
    }
    // This reader takes the form with a T between date and time and returns a bare QDateTime, so a
    // caller learns of a failure only through isValid().
    EXPECT_EQ(lerDataDireta(QStringLiteral("2024-03-10T10:00:00")), QDateTime(QDate(2024, 3, 10), QTime(10, 0)));
    EXPECT_FALSE(lerDataDireta(QStringLiteral("10 de março")).isValid());
}

// Requests and monitoring share the same codes but not their meanings: "2" is an answered request
// and also a monitoring alert. Codes are compared as text, so "01" isn't taken for "1", and an
// unknown code such as "4" gets no description.
TEST(NicePlanetUtil, statusDescriptions)
{
    struct Case { const char *status; const char *solicitacao; const char *monitoramento; };
    const Case cases[] = {
        {"0", "Em Aberto", "Em Aberto"},
        {"1", "Em Análise", "Liberado"},
        {"2", "Respondida", "Alerta"},
        {"3", "Dados Insuficientes", "Bloqueado"},
        {"4", "", ""},
        {"", "", ""},
        {"01", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(descricaoStatusSolicitacao(QLatin1String(c.status)), QString::fromUtf8(c.solicitacao));
        EXPECT_EQ(descricaoStatusMonitoramento(QLatin1String(c.status)), QString::fromUtf8(c.monitoramento));
    }
}

TEST(NicePlanetUtil, documentsAndAddresses)
{
    EXPECT_EQ(montarJsonErro(QStringLiteral("falhou")), "{\"Erro\":\"falhou\"}");
    // A base address without a scheme gets https; the slash that ends the base is the only one
    // between it and the service name.
    EXPECT_EQ(enderecoServico(QStringLiteral("api.example/v1/"), QStringLiteral("auth")), "https://api.example/v1/auth");
    EXPECT_EQ(enderecoServico(QStringLiteral("http://api.example/"), QStringLiteral("auth")), "http://api.example/auth")
        << "an explicit scheme stays";
    // Only the names of the outer object are returned, in document order, which a QJsonObject
    // would lose by sorting its keys. The brace inside the string value must not end the nested
    // object, or "mé" would be missed; its escaped letter comes back decoded.
    EXPECT_EQ(chavesEmOrdem("{\"z\":1, \"a\":{\"x\":[1,{\"y\":\"}\"}]}, \"m\\u00e9\":\"v\"}"),
              (QStringList{QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("mé")}));
    EXPECT_TRUE(chavesEmOrdem("[1]").isEmpty());
    // The extension is matched without regard to case, and a name without one falls back to the
    // generic binary type.
    EXPECT_EQ(tipoMidia(QStringLiteral("mapa.KMZ")), "application/vnd.google-earth.kmz");
    EXPECT_EQ(tipoMidia(QStringLiteral("sem-extensao")), "application/octet-stream");
}

// A member of the wrong kind fails the call, naming the member; it never reads as "no error",
// a zero or its JSON text.
TEST(NicePlanetUtil, membersThatDecideAReplyAreReadByTheirKind)
{
    // One member for each JSON kind, picked by name in the table below. 31.0 and 1.5 are both JSON
    // numbers, but only the first is whole.
    const QJsonObject o = QJsonDocument::fromJson(
        R"({"n":123,"f":31.0,"s":" 45 ","neg":"-7","frac":1.5,"txt":"12abc","b":true,"sb":"true","one":1,
            "obj":{"a":1},"arr":[1],"nul":null,"id":"F77"})").object();
    // The call is stored and not its result, so that a reader that throws does so inside the loop,
    // under its own trace, and not while the table is being built.
    struct Case { const char *member; std::function<QString()> read; const char *value; };   // value nullptr: refused
    const auto flag = [](const QJsonObject &x) { return lerFlagErro(x) ? QStringLiteral("true") : QStringLiteral("false"); };
    // Copies a member of the sample under the name "error", the one lerFlagErro reads.
    const auto with = [&](const char *name) { QJsonObject x; x.insert(QStringLiteral("error"), o.value(QLatin1String(name))); return x; };
    // The three readers differ in what they let through. inteiroDecimal takes whole numbers, also
    // as text with spaces around them, so 31.0 gives 31 and " 45 " gives 45. lerCodigo also takes
    // text that is no number, such as F77. lerTexto refuses even the number 123. Null and absent
    // members are no error for inteiroDecimal.
    const Case cases[] = {
        {"error:true", [&] { return flag(with("b")); }, "true"},
        {"error:absent", [&] { return flag(QJsonObject()); }, "false"},
        {"error:null", [&] { return flag(with("nul")); }, "false"},
        {"error:\"true\"", [&] { return flag(with("sb")); }, nullptr},
        {"error:1", [&] { return flag(with("one")); }, nullptr},
        {"error:{}", [&] { return flag(with("obj")); }, nullptr},
        {"n", [&] { return inteiroDecimal(o, "n"); }, "123"},
        {"f", [&] { return inteiroDecimal(o, "f"); }, "31"},
        {"s", [&] { return inteiroDecimal(o, "s"); }, "45"},
        {"neg", [&] { return inteiroDecimal(o, "neg"); }, "-7"},
        {"nul", [&] { return inteiroDecimal(o, "nul"); }, ""},
        {"absent", [&] { return inteiroDecimal(o, "falta"); }, ""},
        {"frac", [&] { return inteiroDecimal(o, "frac"); }, nullptr},
        {"txt", [&] { return inteiroDecimal(o, "txt"); }, nullptr},
        {"b", [&] { return inteiroDecimal(o, "b"); }, nullptr},
        {"obj", [&] { return inteiroDecimal(o, "obj"); }, nullptr},
        {"code-id", [&] { return lerCodigo(o, "id"); }, "F77"},
        {"code-number", [&] { return lerCodigo(o, "one"); }, "1"},
        {"code-frac", [&] { return lerCodigo(o, "frac"); }, nullptr},
        {"code-bool", [&] { return lerCodigo(o, "b"); }, nullptr},
        {"code-array", [&] { return lerCodigo(o, "arr"); }, nullptr},
        {"token-number", [&] { return lerTexto(o, "n"); }, nullptr},
        {"token-absent", [&] { return lerTexto(o, "falta"); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.member);
        if (c.value) {
            EXPECT_EQ(c.read(), QString::fromUtf8(c.value));
            continue;
        }
        // Caught by hand because the message matters too. The compared beginning stops at the
        // opening quote, before the member's name.
        try {
            c.read();
            ADD_FAILURE() << "accepted";
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Resposta inválida do serviço de monitoramento: o campo \""))) << e.message().toStdString();
        }
    }
    // A first element that isn't an object is an error, while an array without elements is a valid
    // reply with nothing in it.
    EXPECT_THROW(primeiroObjeto(QJsonDocument::fromJson("[7]").array()), db::Error);
    EXPECT_TRUE(primeiroObjeto(QJsonArray()).isEmpty());
}

TEST(RegistryConsultText, tagsEntitiesAndErrorReplies)
{
    struct TagCase { const char *tag; QString name; QString xml; QString value; };
    // The search is for the literal opening and closing tags, not for XML elements: an opening tag
    // with attributes isn't found, and the closing tag has to come after the opening one.
    const TagCase tags[] = {
        {"found", QStringLiteral("cStat"), QStringLiteral("<a><cStat>111</cStat></a>"), QStringLiteral("111")},
        {"first-occurrence", QStringLiteral("IE"), QStringLiteral("<IE>1</IE><IE>2</IE>"), QStringLiteral("1")},
        {"missing-close", QStringLiteral("IE"), QStringLiteral("<IE>1"), QString()},
        {"close-first", QStringLiteral("IE"), QStringLiteral("</IE><IE>1"), QString()},
        {"attributes-not-matched", QStringLiteral("IE"), QStringLiteral("<IE a=\"1\">1</IE>"), QString()},
    };
    for (const TagCase &c : tags) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(sefaz::GetValueTag(c.name, c.xml), c.value);
    }
    // Named, decimal and hexadecimal references are all decoded, 227 being ã and hexadecimal 41
    // being A; an unknown name stays as written, so no text is lost.
    EXPECT_EQ(sefaz::decodificaEntidades(QStringLiteral("Agropecu&aacute;ria S&atilde;o Jo&#227;o &amp; Cia &#x41; &bogus;")),
              QStringLiteral("Agropecuária São João & Cia A &bogus;"));
    // The exception name up to the bar and the closing semicolon are dropped, leaving the part
    // meant for the user.
    EXPECT_EQ(sefaz::limpaMensagemErro(QStringLiteral("EspdManNFeException|Certificado vencido;")), "Certificado vencido");
    EXPECT_EQ(sefaz::formataCep(QStringLiteral("74000000")), "74000-000");
    EXPECT_EQ(sefaz::formataCep(QString()), "");
    // Spaces around the host are trimmed and https is assumed when no scheme is given; the port is
    // always appended, even 80 for http.
    EXPECT_EQ(sefaz::enderecoBase(QStringLiteral(" edoc.local "), QStringLiteral("8443")), "https://edoc.local:8443");
    EXPECT_EQ(sefaz::enderecoBase(QStringLiteral("http://edoc.local"), QStringLiteral("80")), "http://edoc.local:80");
}

} // namespace
