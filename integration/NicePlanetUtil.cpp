/*
 * Turns the raw text and JSON of the monitoring service into the strings, dates and messages its
 * client works with. A reply is first parsed into an object or a list, with a readable error when
 * that fails, and its members are then read by type. The member readers share one rule: absent or
 * null gives an empty value, while a wrong type raises db::Error naming the field. The date and
 * status helpers do not raise; they answer unknown input with an empty value. No state is kept
 * between calls.
 */
#include "integration/NicePlanetUtil.h"

#include "platform/db/DatabaseError.h"
#include "platform/http/JsonValues.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <cmath>

namespace niceplanet {

// Zero-based, -1 when not found. The empty search text is handled apart because lastIndexOf would
// report a match for it.
int ultimaPosicao(const QString &sub, const QString &text)
{
    if (sub.isEmpty())
        return -1;
    return int(text.lastIndexOf(sub));
}

// Drops trailing text after a JSON object: {"id":1}xyz becomes {"id":1}. Without a brace the
// result is empty, which motivoRespostaInvalida then reports as no reply.
QString copiarAteUltimaChave(const QString &text)
{
    const int pos = ultimaPosicao(QStringLiteral("}"), text);
    return pos < 0 ? QString() : text.left(pos + 1);
}

// Works by position and checks nothing: "2024-03-15 10:20:30.500" gives "15/03/2024 10:20:30". The
// last piece is the separator plus eight characters of time, so fractions and zone are dropped; a
// bare date simply has no such piece.
QString converterDataIso(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.mid(8, 2) + QLatin1Char('/') + text.mid(5, 2) + QLatin1Char('/') + text.mid(0, 4) + text.mid(10, 9);
}

// Empty text and text that fits no format both give nullopt, so a caller cannot tell them apart.
std::optional<QDateTime> lerDataServico(const QString &text)
{
    const QString convertida = converterDataIso(text).trimmed();
    if (convertida.isEmpty())
        return std::nullopt;
    // Each format must match the whole text, so a date without seconds or without a time needs its
    // own entry.
    for (const char *formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(convertida, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

// Unlike lerDataServico, it parses the text as it stands and returns a null QDateTime on failure.
// Slashed dates are day first: "03/04/2024" is 3 April.
QDateTime lerDataDireta(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (d.isValid())
        return d;
    for (const char *formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy"}) {
        d = QDateTime::fromString(t, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

QString montarJsonErro(const QString &mensagem)
{
    return QStringLiteral("{\"Erro\":\"") + mensagem + QStringLiteral("\"}");
}

namespace {

// The array reference fixes the size at four, which is what makes the range 0 to 3 valid as an
// index.
QString descricao(const QString &status, const char *const (&textos)[4])
{
    bool ok = false;
    const int n = status.toInt(&ok);
    // Comparing with the number written back accepts only the plain form: "2" passes, "02", "+2"
    // and " 2" do not, though toInt converts them.
    if (!ok || n < 0 || n > 3 || status != QString::number(n))
        return {};
    return QString::fromUtf8(textos[n]);
}

} // namespace

QString descricaoStatusSolicitacao(const QString &status)
{
    static const char *const textos[4] = {"Em Aberto", "Em Análise", "Respondida", "Dados Insuficientes"};
    return descricao(status, textos);
}

QString descricaoStatusMonitoramento(const QString &status)
{
    static const char *const textos[4] = {"Em Aberto", "Liberado", "Alerta", "Bloqueado"};
    return descricao(status, textos);
}

namespace {

QString tipoJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool: return QStringLiteral("verdadeiro/falso");
    case QJsonValue::Double: return QStringLiteral("número");
    case QJsonValue::String: return QStringLiteral("texto");
    case QJsonValue::Array: return QStringLiteral("lista");
    case QJsonValue::Object: return QStringLiteral("objeto");
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("nulo");
}

// Being noreturn, it lets the readers below end on this call without a return statement.
[[noreturn]] void tipoInvalido(const char *nome, const QJsonValue &value, const char *esperado)
{
    // The four texts go into one arg call, which replaces in a single pass; a "%1" inside the
    // received value is therefore not taken for a placeholder. The value is cut to 80 characters.
    throw db::Error(QStringLiteral("Resposta inválida do serviço de monitoramento: o campo \"%1\" deveria ser %2 e veio "
                                   "como %3 (%4).")
                        .arg(QLatin1String(nome), QString::fromUtf8(esperado), tipoJson(value), http::jsonText(value).left(80)));
}

// Accepts whole numbers, written as a number or as text, and returns them in plain decimal form:
// 12.0 gives "12", " 007 " gives "7"; 12.5 and "+5" give nullopt.
std::optional<QString> inteiro(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double v = value.toDouble();
        // The limit lies below 2^53, up to which a double holds every integer exactly, so the
        // conversion to qint64 neither rounds nor overflows.
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15)
            return QString::number(qint64(v));
        return std::nullopt;
    }
    if (value.isString()) {
        bool ok = false;
        const QString t = value.toString().trimmed();
        const qint64 n = t.toLongLong(&ok);
        if (ok && !t.startsWith(QLatin1Char('+')))
            return QString::number(n);
    }
    return std::nullopt;
}

} // namespace

// A missing or null flag means no error. The text "true" or the number 1 raises instead of being
// interpreted.
bool lerFlagErro(const QJsonObject &objeto)
{
    const QJsonValue v = objeto.value(QLatin1String("error"));
    if (v.isUndefined() || v.isNull())
        return false;
    if (!v.isBool())
        tipoInvalido("error", v, "verdadeiro ou falso");
    return v.toBool();
}

QString inteiroDecimal(const QJsonObject &objeto, const char *nome)
{
    const QJsonValue v = objeto.value(QLatin1String(nome));
    if (v.isUndefined() || v.isNull())
        return {};
    if (const std::optional<QString> n = inteiro(v))
        return *n;
    tipoInvalido(nome, v, "um número inteiro");
}

// Text is returned untouched, so "007" keeps its zeros, where inteiroDecimal would give "7". A
// fractional number falls through to the error.
QString lerCodigo(const QJsonObject &objeto, const char *nome)
{
    const QJsonValue v = objeto.value(QLatin1String(nome));
    if (v.isUndefined() || v.isNull())
        return {};
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        if (const std::optional<QString> n = inteiro(v))
            return *n;
    }
    tipoInvalido(nome, v, "um texto ou um número inteiro");
}

QString lerTexto(const QJsonObject &objeto, const char *nome)
{
    const QJsonValue v = objeto.value(QLatin1String(nome));
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isString())
        tipoInvalido(nome, v, "um texto");
    return v.toString();
}

// An empty list gives an empty object, from which the member readers then get empty strings. Only
// the first element is checked.
QJsonObject primeiroObjeto(const QJsonArray &lista)
{
    if (lista.isEmpty())
        return {};
    if (!lista.at(0).isObject())
        throw db::Error(QStringLiteral("Resposta inválida do serviço de monitoramento: a lista traz %1 em lugar de um objeto (%2).")
                            .arg(tipoJson(lista.at(0)), http::jsonText(lista.at(0)).left(80)));
    return lista.at(0).toObject();
}

QString enderecoServico(const QString &host, const QString &servico)
{
    const QString base = host.trimmed();
    // A scheme already in the host is kept; otherwise https is put in front. No slash is added
    // between the two parts, so one of them has to bring it.
    if (base.isEmpty() || base.contains(QLatin1String("://")))
        return base + servico;
    return QStringLiteral("https://") + base + servico;
}

// Makes no type check, which suits messages: lerTexto would raise on a value that is not text.
QString membro(const QJsonObject &objeto, const char *nome)
{
    return http::jsonText(objeto.value(QLatin1String(nome)));
}

// Goes from the most specific cause to the least: blank reply, repeated member, anything else. The
// transport failure in falha is used only for a blank reply.
QString motivoRespostaInvalida(const QString &resposta, const QString &falha)
{
    if (resposta.trimmed().isEmpty())
        return QStringLiteral("Sem resposta do serviço de monitoramento: %1")
            .arg(falha.isEmpty() ? QStringLiteral("resposta vazia.") : falha);
    const QString repetido = http::repeatedMember(resposta.toUtf8());
    if (!repetido.isEmpty())
        return QStringLiteral("Resposta inválida do serviço de monitoramento: o campo \"%1\" aparece mais de uma vez.")
            .arg(repetido);
    return QStringLiteral("Resposta inesperada do serviço de monitoramento: %1").arg(resposta.left(200));
}

QJsonObject objetoDaResposta(const QString &resposta, const QString &falha)
{
    const std::optional<QJsonObject> obj = http::parseObject(resposta.toUtf8());
    if (!obj)
        throw db::Error(motivoRespostaInvalida(resposta, falha));
    return *obj;
}

QJsonArray listaDaResposta(const QString &resposta, const QString &falha)
{
    const std::optional<QJsonArray> lista = http::parseArray(resposta.toUtf8());
    if (!lista)
        throw db::Error(motivoRespostaInvalida(resposta, falha));
    return *lista;
}

QString enderecoDoRegistro(const QString &servicoHost, const QString &id)
{
    // Encoding keeps the id a single path segment: "12/3" becomes "12%2F3".
    return servicoHost + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// Scans the bytes itself because QJsonObject does not keep the order of the document. Only
// top-level keys count: {"b":1,"a":{"c":2}} gives b, a. It is no validator, though a missing colon
// or an unquoted key empties the result.
QStringList chavesEmOrdem(const QByteArray &json)
{
    QStringList keys;
    int i = 0;
    const int n = int(json.size());
    auto skipBlanks = [&] {
        while (i < n && (json[i] == ' ' || json[i] == '\t' || json[i] == '\r' || json[i] == '\n'))
            ++i;
    };
    // reads a string starting at its opening quote; returns its raw text
    auto readString = [&]() -> QByteArray {
        const int start = ++i;
        // A backslash skips the next character too, so an escaped quote does not end the string.
        while (i < n && json[i] != '"')
            i += json[i] == '\\' ? 2 : 1;
        const QByteArray raw = json.mid(start, i - start);
        ++i;
        return raw;
    };
    skipBlanks();
    if (i >= n || json[i] != '{')
        return {};
    ++i;
    while (i < n) {
        skipBlanks();
        if (i >= n || json[i] == '}')
            break;
        if (json[i] == ',') {
            ++i;
            continue;
        }
        if (json[i] != '"')
            return {};
        const QByteArray raw = readString();
        // the key's escapes are resolved by the JSON reader itself
        const QJsonDocument one = QJsonDocument::fromJson("[\"" + raw + "\"]");
        keys << (one.isArray() ? one.array().at(0).toString() : QString::fromUtf8(raw));
        skipBlanks();
        if (i >= n || json[i] != ':')
            return {};
        ++i;
        // Skips the value. In {"a":[1,2],"b":3} the comma inside the list is at depth 1 and is
        // passed over; the one after it, at depth 0, ends the value and is left for the outer
        // loop.
        int depth = 0;
        while (i < n) {
            const char c = json[i];
            // Strings are consumed whole, so braces and commas inside them do not disturb the
            // depth.
            if (c == '"') {
                readString();
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if (c == '}' || c == ']') {
                if (depth == 0)
                    break;
                --depth;
            } else if (c == ',' && depth == 0)
                break;
            ++i;
        }
    }
    return keys;
}

// Judges by the last suffix alone, never by the content; an unknown or missing one gives the
// generic binary type.
QByteArray tipoMidia(const QString &fileName)
{
    struct Tipo { const char *sufixo; const char *midia; };
    static const Tipo tipos[] = {
        {"pdf", "application/pdf"},       {"jpg", "image/jpeg"},          {"jpeg", "image/jpeg"},
        {"png", "image/png"},             {"gif", "image/gif"},           {"bmp", "image/bmp"},
        {"tif", "image/tiff"},            {"tiff", "image/tiff"},         {"txt", "text/plain"},
        {"csv", "text/csv"},              {"xml", "application/xml"},     {"json", "application/json"},
        {"zip", "application/zip"},       {"rar", "application/vnd.rar"}, {"kml", "application/vnd.google-earth.kml+xml"},
        {"kmz", "application/vnd.google-earth.kmz"}, {"shp", "application/octet-stream"},
        {"doc", "application/msword"},    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"}, {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    };
    // Lower-cased because the table is: "MAPA.PDF" finds "pdf". New entries need lower case and no
    // dot.
    const QString sufixo = QFileInfo(fileName).suffix().toLower();
    for (const Tipo &t : tipos) {
        if (sufixo == QLatin1String(t.sufixo))
            return t.midia;
    }
    return "application/octet-stream";
}

} // namespace niceplanet
