/*
 * Keeps one PL/SQL block with named parameters for the life of the object: the constructor sets
 * its text, and each call binds a fresh set of values and executes it.
 */
#include "integration/TDMKorvantaAPI.h"

#include "integration/NicePlanetTypes.h"

TDMKorvantaAPI::TDMKorvantaAPI(const QString &alias)
    : Q_InsereLog(alias)
{
    Q_InsereLog.setSql(QStringList{
        QStringLiteral("BEGIN"),
        QStringLiteral("  kelmo_mat.pkg_integracao_log.inserir_log(:p_id_integracao_recurso, :p_identificador, :p_chave,"),
        QStringLiteral("      :p_situacao, :p_jsonenvio, :p_jsonretorno, :p_mensagemretorno,"),
        QStringLiteral("      :p_resolve_pendencia, :p_id_korvantaapi_contingencia);"),
        QStringLiteral("END;"),
    });
}

void TDMKorvantaAPI::inserirLog(qint64 idRecurso, const QString &identificador, const QString &chave,
                                const TResultado &dados)
{
    // Empty and null strings both become an invalid QVariant, so missing text is bound as no value
    // and not as a zero-length string.
    const auto texto = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    // The query object is shared by successive calls, so set every parameter named in the block
    // here; one left out would not get this call's value.
    Q_InsereLog.paramByName(QStringLiteral("p_id_integracao_recurso")).setValue(idRecurso);
    Q_InsereLog.paramByName(QStringLiteral("p_identificador")).setValue(texto(identificador));
    Q_InsereLog.paramByName(QStringLiteral("p_chave")).setValue(texto(chave));
    Q_InsereLog.paramByName(QStringLiteral("p_situacao")).setValue(texto(dados.situacaoIntegracao));
    Q_InsereLog.paramByName(QStringLiteral("p_jsonenvio")).setValue(texto(dados.jsonEnvio));
    Q_InsereLog.paramByName(QStringLiteral("p_jsonretorno")).setValue(texto(dados.jsonRetorno));
    Q_InsereLog.paramByName(QStringLiteral("p_mensagemretorno")).setValue(texto(dados.mensagemRetorno));
    Q_InsereLog.paramByName(QStringLiteral("p_resolve_pendencia")).setValue(0);
    Q_InsereLog.paramByName(QStringLiteral("p_id_korvantaapi_contingencia")).setValue(0);
    Q_InsereLog.execSQL();
}
