/*
 * Checks the JSON writer and the readers of JSON replies against literal texts. The writer tests
 * build a document through chained calls, then compare its bytes or read it back with
 * QJsonDocument as an independent judge. The reader tests go the other way: they parse a literal
 * and ask for members by kind, expecting an empty optional where the kind, the name or the whole
 * text does not fit. No state is shared, so the tests can run in any order.
 */
#include "platform/http/JsonValues.h"
#include "platform/http/JsonWriter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

TEST(JsonWriterTest, KeepsMemberOrderAndNesting)
{
    http::JsonWriter w;
    // key() leaves the value open, so a null, object or array call must follow it. Commas come
    // from the writer, also after a nested container closes.
    w.beginObject()
        .member("errorCode", QStringLiteral("404"))
        .member("status", "Erro")
        .key("dados").beginObject()
            .member("z", qint64(1))
            .key("a").null()
            .key("itens").beginArray().beginObject().member("q", 2.5).endObject().beginObject().endObject().endArray()
            .member("ok", true)
        .endObject()
        .key("vazio").beginArray().endArray()
    .endObject();
    // Compared as bytes because QJsonObject sorts its names: after parsing, "z" before "a" could
    // no longer be seen.
    EXPECT_EQ(w.text(), QByteArray(R"({"errorCode":"404","status":"Erro","dados":{"z":1,"a":null,"itens":[{"q":2.5},{}],"ok":true},"vazio":[]})"));
    EXPECT_FALSE(QJsonDocument::fromJson(w.text()).isNull());
}

TEST(JsonWriterTest, EscapesTextsSoTheyReadBack)
{
    // The space after \x01 ends the hex escape; without it the c would be taken in as a further
    // digit. The last text, written unescaped, would close its string and add a second member
    // "status" in still valid JSON.
    const QString texts[] = {
        QStringLiteral("aspas \" e barra \\"), QStringLiteral("linha\nnova\tcom\r\x01 controle"),
        QStringLiteral("Integração Concluida"), QStringLiteral("}\",\"status\":\"OK"),
    };
    for (const QString &text : texts) {
        http::JsonWriter w;
        w.beginObject().member("message", text).endObject();
        const QJsonObject back = QJsonDocument::fromJson(w.text()).object();
        EXPECT_EQ(back.value("message").toString(), text) << w.text().constData();
        // One member shows that no text broke out of its string.
        EXPECT_EQ(back.size(), 1);
    }
}

TEST(JsonWriterTest, NumbersAreShortestAndRawNumbersChecked)
{
    struct Case { const char *tag; double value; const char *text; };
    // Shortest means the fewest digits that read back as the same double: 0.1 and not
    // 0.1000000000000000055. JSON has no NaN, hence null.
    const Case cases[] = {
        {"two-decimals", 291.64, "291.64"}, {"integral-double", 12.0, "12"}, {"tenth", 0.1, "0.1"},
        {"negative", -3.5, "-3.5"}, {"nan-is-null", std::nan(""), "null"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(http::JsonWriter::number(c.value), QByteArray(c.text)) << c.tag;

    struct Raw { const char *text; bool valid; };
    // The refusals follow the JSON grammar: no leading zero, a digit after the point, no blank, no
    // decimal comma, nothing behind the number.
    const Raw raws[] = {
        {"123", true}, {"-0.5", true}, {"1e10", true}, {"0", true},
        {"", false}, {"abc", false}, {"012", false}, {"1.", false}, {" 1", false}, {"1,5", false}, {"1}", false},
    };
    for (const Raw &r : raws) {
        EXPECT_EQ(http::JsonWriter::isNumber(r.text), r.valid) << r.text;
        http::JsonWriter w;
        w.beginArray();
        if (r.valid) {
            w.rawNumber(r.text);
            // The array is still open here, so the text is "[123" without a closing bracket.
            EXPECT_EQ(w.text(), QByteArray("[") + r.text);
        } else {
            EXPECT_THROW(w.rawNumber(r.text), std::invalid_argument);
        }
    }
}

TEST(JsonValuesTest, MembersOfTheWrongKindReadAsMissing)
{
    const auto obj = http::parseObject(R"({"b":true,"sb":"true","n":12,"sn":"12","s":"x","nul":null,"o":{"k":[1,"a"]}})");
    ASSERT_TRUE(obj.has_value());
    EXPECT_EQ(http::boolMember(*obj, "b"), std::optional<bool>(true));
    // Nothing is converted: the text "true" is no bool, and "12" below is no number.
    EXPECT_EQ(http::boolMember(*obj, "sb"), std::nullopt);
    EXPECT_EQ(http::numberMember(*obj, "n"), std::optional<double>(12));
    EXPECT_EQ(http::numberMember(*obj, "sn"), std::nullopt);
    EXPECT_EQ(http::stringMember(*obj, "s"), std::optional<QString>("x"));
    EXPECT_EQ(http::stringMember(*obj, "n"), std::nullopt);
    EXPECT_EQ(http::stringMember(*obj, "falta"), std::nullopt);

    // jsonText, unlike the readers above, takes a value of whatever kind: strings lose their
    // quotes, objects become compact JSON.
    EXPECT_EQ(http::jsonText(obj->value("s")), QStringLiteral("x"));
    EXPECT_EQ(http::jsonText(obj->value("n")), QStringLiteral("12"));
    EXPECT_EQ(http::jsonText(obj->value("b")), QStringLiteral("true"));
    EXPECT_EQ(http::jsonText(obj->value("nul")), QStringLiteral("null"));
    EXPECT_EQ(http::jsonText(obj->value("o")), QStringLiteral(R"({"k":[1,"a"]})"));
    EXPECT_EQ(http::jsonText(obj->value("falta")), QString());

    // Valid JSON, but its top level is an array.
    EXPECT_FALSE(http::parseObject("[1]").has_value());
    EXPECT_FALSE(http::parseObject("{\"a\":").has_value());
    EXPECT_FALSE(http::parseObject("").has_value());
}

// The reader keeps one of two members of the same name without a word: such a reply is refused.
TEST(JsonValuesTest, AMemberNamedTwiceAtAnyDepthRefusesTheReply)
{
    struct Case { const char *text; const char *repeated; };
    const Case cases[] = {
        {R"({"status":"ERRO","status":"OK"})", "status"},
        {R"({"a":1,"b":{"x":1,"y":[{"k":1},{"k":2,"k":3}]}})", "k"},
        {R"({"error":false,"\u0065rror":true})", "error"},
        {R"({"s":"\"status\":1,","status":"OK"})", ""},      // the name inside a value is no member
        {R"([{"id":1},{"id":2}])", ""},                        // the same name in two objects
        {R"({"a":{"a":1}})", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(http::repeatedMember(c.text), QString::fromUtf8(c.repeated));
        const QByteArray text(c.text);
        const bool ok = *c.repeated == '\0';
        // The first character picks the parser; both must refuse a text exactly when a repeated
        // name is expected.
        EXPECT_EQ(text.startsWith('{') ? http::parseObject(text).has_value() : http::parseArray(text).has_value(), ok);
    }
    EXPECT_FALSE(http::parseArray("{}").has_value());
}

} // namespace
