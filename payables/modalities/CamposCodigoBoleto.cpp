/*
 * Links a modality record to the bank-slip configuration in v_config_boleto. The record's
 * ID_TIPO_CODBAR and the chosen layout select the configuration rows; from them one path builds
 * grid rows out of the current field values, and another cuts a slip code into pieces and writes
 * them to the named fields. Each grid row carries its field name, which is how a typed value gets
 * back to the record. Nothing is cached between calls, and the changed record is left unposted for
 * the caller.
 */
#include "CamposCodigoBoleto.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QVariant>

#include <algorithm>

namespace modalidade {

namespace {

bool pontoFlutuante(const db::Field &campo)
{
    return campo.kind() == db::FieldKind::Float || campo.kind() == db::FieldKind::Decimal;
}

QString textoCampo(const db::Field &campo)
{
    if (pontoFlutuante(campo))
        return FormataValor(campo.asFloat());
    const QString texto = campo.asString();
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

// One configured cut of the code. Several cuts may name the same field, which then joins them.
struct Peca
{
    QString nome;
    int posicao;
    int tamanho;
};

} // namespace

std::optional<QList<CampoGrade>> MontaGradeCamposBoleto(const db::DataSet &registro, Leiaute leiaute)
{
    const db::Field *tipo = registro.fieldByName(QStringLiteral("ID_TIPO_CODBAR"));
    if (tipo->asString().isEmpty())
        return std::nullopt;
    db::Query q;
    // DISTINCT because a field filled from several pieces has a configuration row for each of
    // them, while the grid shows it once as long as the description is the same.
    q.setSql(QStringLiteral("SELECT /*PRG #6018 */ DISTINCT descricao, nome_campo FROM kelmo_fin.v_config_boleto"
                            " WHERE NVL(id_tipo_codbar, 0) = :id_tipo_codbar AND tipo = :tipo"));
    q.paramByName(QStringLiteral("id_tipo_codbar")).setValue(tipo->asInteger());
    // The enum value itself is the key in the view, 0 for the bar code and 1 for the typeable
    // line, so renumbering Leiaute would select the wrong rows.
    q.paramByName(QStringLiteral("tipo")).setValue(int(leiaute));
    q.open();
    QList<CampoGrade> linhas;
    for (; !q.eof(); q.next()) {
        const QString nome = q.field(1)->asString();
        linhas.append({q.field(0)->asString(), textoCampo(*registro.fieldByName(nome)), nome});
    }
    return linhas;
}

void SetarCodBarraBoleto(db::DataSet &registro, Leiaute leiaute, const QString &codigo)
{
    // Leaving here, before the clearing below, keeps what the fields already hold.
    if (codigo.isEmpty() || codigo == u"!")
        return;
    db::Query q;
    q.setSql(QStringLiteral("SELECT /*PRG #6018 */ nome_campo, posicao, tamanho FROM kelmo_fin.v_config_boleto"
                            " WHERE id_tipo_codbar = :id_tipo_codbar AND tipo = :tipo ORDER BY ordem"));
    q.paramByName(QStringLiteral("id_tipo_codbar")).setValue(registro.fieldByName(QStringLiteral("ID_TIPO_CODBAR"))->asInteger());
    q.paramByName(QStringLiteral("tipo")).setValue(int(leiaute));
    q.open();
    QList<Peca> pecas;
    int posicaoMaxima = 0;
    for (; !q.eof(); q.next()) {
        const Peca p{q.field(0)->asString(), int(q.field(1)->asInteger()), int(q.field(2)->asInteger())};
        // Last character this piece needs: position 34 with size 14 ends at 34 + 14 - 1 = 47, so a
        // 44-digit bar code would be refused.
        posicaoMaxima = std::max(posicaoMaxima, p.posicao + p.tamanho - 1);
        pecas.append(p);
    }
    if (pecas.isEmpty())
        return;
    if (codigo.size() < posicaoMaxima)
        throw CodigoRecusado(CodigoRecusado::Motivo::Tamanho,
                             QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
                                            "parametrização desse banco!\rExistem campos parametrizados que vão até a "
                                            "posição %1 e o código de barras informado possui apenas %2 posições.")
                                 .arg(posicaoMaxima)
                                 .arg(codigo.size()));

    // Every named field is looked up before anything changes; the old values come back when a
    // piece does not fit its field, so a refused code costs the user nothing.
    QHash<QString, QVariant> antes;
    for (const Peca &p : pecas) {
        const db::Field *campo = registro.fieldByName(p.nome);
        if (!antes.contains(campo->name()))
            antes.insert(campo->name(), campo->value());
    }
    try {
        // All fields are emptied before the first piece is written because the next loop takes a
        // null field to mean "first piece"; clearing inside that loop would wipe the earlier
        // pieces of a field named twice.
        for (const Peca &p : pecas)
            registro.fieldByName(p.nome)->clear();
        for (const Peca &p : pecas) {
            db::Field *campo = registro.fieldByName(p.nome);
            // a first position below 1 counts from the first character; no size, no piece
            const QString peca = p.tamanho > 0 ? codigo.mid(std::max(p.posicao, 1) - 1, p.tamanho) : QString();
            if (campo->isNull() && campo->name() == u"VALOR_DOCUMENTO") {
                // the value is digits in cents: a sign, a point or an exponent is no value of a slip
                const QString digitos = peca.trimmed();
                // all_of accepts an empty range, hence the separate test for a blank piece. For
                // example, "0000012345" gives 12345 cents and is stored as "123,45".
                bool ok = !digitos.isEmpty() && std::all_of(digitos.cbegin(), digitos.cend(), [](QChar c) {
                    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                });
                const double centavos = ok ? digitos.toDouble(&ok) : 0;
                if (!ok)
                    throw CodigoRecusado(CodigoRecusado::Motivo::Valor,
                                         QStringLiteral("Atenção! O valor do documento no Código de Barra não é "
                                                        "numérico: \"%1\".")
                                             .arg(peca));
                campo->setAsString(FormataValor(centavos / 100.0));
            } else if (campo->isNull()) {
                campo->setAsString(peca);
            } else {
                // A later piece is appended as text: a numeric field holding 12 that takes "34" is
                // set to "1234".
                campo->setAsString((pontoFlutuante(*campo) ? FormataValor(campo->asFloat()) : campo->asString()) + peca);
            }
        }
    } catch (...) {
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            registro.fieldByName(it.key())->setValue(it.value());
        throw;
    }
}

void SetaValorCampoBoleto(db::DataSet &registro, const CampoGrade &linha)
{
    if (!registro.isEditing() || linha.nome.isEmpty())
        return;
    registro.fieldByName(linha.nome)->setAsString(linha.valor);
}

int TipoCodBarPadrao(int banco)
{
    // The sort makes the choice repeatable: with types 3 and 7 both marked as default, 3 is
    // returned.
    db::Query q;
    q.setSql(QStringLiteral("SELECT /*PRG #6018 */ id_tipo_codbar FROM kelmo_fin.tipo_codbar"
                            " WHERE codigo_banco = :banco AND codigo_barra_padrao = 1 ORDER BY id_tipo_codbar"));
    q.paramByName(QStringLiteral("banco")).setValue(banco);
    q.open();
    return q.eof() ? 0 : int(q.field(0)->asInteger());
}

} // namespace modalidade
