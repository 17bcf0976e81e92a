#pragma once
// Text routines of the monitoring client: reply trimming, the service's date forms, the error
// document, the description of status codes and the addresses of the service.

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

namespace niceplanet {

// 0-based index of the last occurrence of sub in text; -1 when none.
int ultimaPosicao(const QString &sub, const QString &text);
// The text up to and including its last "}"; nothing when there is none. Some replies of the
// service carry trailing debris after the document.
QString copiarAteUltimaChave(const QString &text);
// "YYYY-MM-DD hh:mm:ss" -> "DD/MM/YYYY hh:mm:ss"; empty stays empty.
QString converterDataIso(const QString &text);
// The service's own dates ("YYYY-MM-DD hh:mm:ss" or a date alone); nullopt when not a date.
std::optional<QDateTime> lerDataServico(const QString &text);
// A date-time member read as it stands (ISO 8601, with a space or a "T", or "dd/mm/yyyy hh:mm:ss");
// a null QDateTime (the zero date) when it does not convert.
QDateTime lerDataDireta(const QString &text);
// {"Erro":"<message>"}: the message goes in unchanged, as the service's own error documents do.
QString montarJsonErro(const QString &mensagem);

QString descricaoStatusSolicitacao(const QString &status);   // "0".."3"; empty otherwise
QString descricaoStatusMonitoramento(const QString &status);

// Readers of the members that decide what a reply means. A member of the wrong JSON kind fails
// the call (db::Error naming the member and what came), so that a refusal written as "true" or
// 1, or an identifier sent as a flag, is never read as a success, a zero or a text.
// The error flag: absent or null is no error; otherwise true or false.
bool lerFlagErro(const QJsonObject &objeto);
// A whole number written as a number or as a text of digits, in decimal ("12", 12 or 12.0 give
// "12"); "" when absent or null.
QString inteiroDecimal(const QJsonObject &objeto, const char *nome);
// An identifier or a status code: a text as itself, a whole number in decimal; "" when absent or null.
QString lerCodigo(const QJsonObject &objeto, const char *nome);
// A text member (a session token); "" when absent or null.
QString lerTexto(const QJsonObject &objeto, const char *nome);
// The first element of a reply's list, which must be an object; an empty object for an empty list.
QJsonObject primeiroObjeto(const QJsonArray &lista);

// Base address and service path joined as stored (no separator added). A base written without
// a scheme gets https, so the login's password never travels in the clear by accident.
QString enderecoServico(const QString &host, const QString &servico);

// A member of a reply as text (a string as itself, other kinds as their JSON text, "" when absent).
QString membro(const QJsonObject &objeto, const char *nome);
// Why a reply that had to be a JSON object or array is of no use: the request's failure when
// nothing came, a member named twice, the reply's beginning otherwise.
QString motivoRespostaInvalida(const QString &resposta, const QString &falha);
// A reply that must be one JSON object, or one JSON array; db::Error with the reason otherwise.
QJsonObject objetoDaResposta(const QString &resposta, const QString &falha);
QJsonArray listaDaResposta(const QString &resposta, const QString &falha);

// The address of one record of a service: the identifier goes percent-encoded as one path
// segment, so an identifier that a reply or a caller brings cannot reach another path or add a
// query.
QString enderecoDoRegistro(const QString &servicoHost, const QString &id);

// The names of the top-level members of a JSON object text in the order they are written
// (QJsonObject keeps them sorted). Empty when the text is not an object.
QStringList chavesEmOrdem(const QByteArray &json);

// Media type of an uploaded file by its name's suffix.
QByteArray tipoMidia(const QString &fileName);

} // namespace niceplanet
