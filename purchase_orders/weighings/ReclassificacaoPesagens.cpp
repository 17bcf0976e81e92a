/*
 * Rewrites the species, typification and quality of weighed carcasses, on the weighing and on its
 * slaughter record alike. The weight class is not taken from the caller but looked up from
 * species, company and total weight. Each weighing is handled in its own transaction, covering the
 * lookup and both updates. Second-half values are written only when the caller says that the
 * halves are graded separately. The check for missing fields is separate and is not run by the
 * writing step, so callers must run it beforehand.
 */
#include "purchase_orders/weighings/ReclassificacaoPesagens.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/TransactionGuard.h"
#include "purchase_orders/order/Comandos.h"

#include <QLocale>

namespace reclassificacao {

namespace {

// Text made only of spaces counts as empty, but a numeric 0 does not, since its text is "0".
bool vazio(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// Replication mode is on only while the statement runs, also when it fails.
QString emModoReplicacao(const QString &comando)
{
    // The command goes in without its final semicolon, which the template adds. RAISE passes the
    // error on after the mode is switched off; without it a failed update would look successful
    // and the caller would go on to commit.
    return QStringLiteral("BEGIN\n"
                          "  kelmo.pkg_rpl.enable_replication_mode;\n"
                          "  %1;\n"
                          "  kelmo.pkg_rpl.disable_replication_mode;\n"
                          "EXCEPTION WHEN OTHERS THEN\n"
                          "  kelmo.pkg_rpl.disable_replication_mode;\n"
                          "  RAISE;\n"
                          "END;").arg(comando);
}

// With BANDA_B at 0 each CASE assigns the column its own value, so the second half's stored
// grading survives whatever the B parameters carry.
const QString kPesagem = emModoReplicacao(QStringLiteral(
    "UPDATE kelmo_pec.carcaca_pesagem\n"
    "     SET id_classificacao_pesagem = :ID_CLASSIFICACAO_PESAGEM, id_qualidade_carcaca = :QUALIDADE_A,\n"
    "         id_tipificacao_gado = :TIPIFICACAO_A, id_especie_gado = :ESPECIE,\n"
    "         id_tipificacao_gado_b = CASE WHEN :BANDA_B = 1 THEN :TIPIFICACAO_B ELSE id_tipificacao_gado_b END,\n"
    "         id_qualidade_carcaca_b = CASE WHEN :BANDA_B = 1 THEN :QUALIDADE_B ELSE id_qualidade_carcaca_b END,\n"
    "         modificado = 1\n"
    "   WHERE id_carcaca_pesagem = :ID_CARCACA_PESAGEM"));

// Keyed by the weighing id, not by the slaughter record's own, so it reaches the record tied to
// the weighing updated just before.
const QString kRegistro = emModoReplicacao(QStringLiteral(
    "UPDATE kelmo_pec.registro_abate\n"
    "     SET id_especie = :ESPECIE, id_qualidade = :QUALIDADE_A, id_tipificacao = :TIPIFICACAO_A,\n"
    "         id_qualidade_b = CASE WHEN :BANDA_B = 1 THEN :QUALIDADE_B ELSE id_qualidade_b END,\n"
    "         id_tipificacao_b = CASE WHEN :BANDA_B = 1 THEN :TIPIFICACAO_B ELSE id_tipificacao_b END\n"
    "   WHERE id_carcaca_pesagem = :ID_CARCACA_PESAGEM"));

} // namespace

// Answers the first missing field's message, or an empty text when the record is complete. The
// second half's fields are looked at only with bandaB set, as they are not written otherwise.
QString campoObrigatorioFaltando(const PesagemReclassificada &p, bool bandaB)
{
    if (vazio(p.especie))
        return QStringLiteral("Espécie é um campo obrigatório. Por favor, verifique!");
    if (vazio(p.tipificacaoA))
        return QStringLiteral("Tipificação é um campo obrigatório. Por favor, verifique!");
    if (vazio(p.qualidadeA))
        return QStringLiteral("Qualidade é um campo obrigatório. Por favor, verifique!");
    if (bandaB && vazio(p.tipificacaoB))
        return QStringLiteral("Tipificação é campo obrigatório. Por favor, verifique!");
    if (bandaB && vazio(p.qualidadeB))
        return QStringLiteral("Qualidade é um campo obrigatório. Por favor, verifique!");
    return {};
}

qint64 classificacao(const PesagemReclassificada &p, qint64 codigoEmpresa)
{
    // MIN without grouping returns a row even when nothing matches, so a null id is the sign of no
    // class. BETWEEN includes both ends: with ranges 200 to 240 and 240 to 280, a weight of 240
    // fits both and the lower id wins.
    const QVariant id = comandos::valor(
        QStringLiteral("SELECT MIN(k.id_classificacao_pesagem) FROM kelmo_pec.classificacao_pesagem k\n"
                       " WHERE k.id_especie_gado = :ESPECIE AND k.codigo_empresa = :CODIGO_EMPRESA AND k.ativo = 1\n"
                       "   AND :PESO BETWEEN k.peso_inicial AND k.peso_final"),
        {{"ESPECIE", p.especie}, {"CODIGO_EMPRESA", codigoEmpresa}, {"PESO", p.pesoTotal}});
    // Throwing, not answering 0, keeps grava from storing a weighing without a valid class.
    if (id.isNull())
        throw db::Error(QStringLiteral("Atenção! Classificação Pesagem não localizada! Espécie: %1 Peso: %2 Empresa: %3")
                            .arg(p.descricaoEspecie, QLocale().toString(p.pesoTotal, 'g', 15), QString::number(codigoEmpresa)));
    return id.toLongLong();
}

bool utilizaBandaB(qint64 codigoEmpresa)
{
    // Only the value 1 turns the option on; a null converts to 0 and reads as off.
    return comandos::valor(QStringLiteral("SELECT utiliza_desclassificacao_banda FROM kelmo_pec.parametros\n"
                                          " WHERE codigo_empresa = :CODIGO_EMPRESA"),
                           {{"CODIGO_EMPRESA", codigoEmpresa}})
               .toInt() == 1;
}

void grava(const QList<PesagemReclassificada> &pesagens, qint64 codigoEmpresa, bool bandaB)
{
    for (const PesagemReclassificada &p : pesagens) {
        // One transaction per weighing: if the third of five throws, the first two stay stored and
        // the last two are not attempted.
        db::TransactionGuard transacao(*db::Query().database());
        // Looked up before the updates, so a weight outside the ranges stops this weighing with
        // neither table touched.
        const qint64 classe = classificacao(p, codigoEmpresa);
        comandos::executa(kPesagem, {{"ID_CLASSIFICACAO_PESAGEM", classe}, {"QUALIDADE_A", p.qualidadeA},
                                     {"TIPIFICACAO_A", p.tipificacaoA}, {"ESPECIE", p.especie}, {"BANDA_B", bandaB ? 1 : 0},
                                     {"TIPIFICACAO_B", p.tipificacaoB}, {"QUALIDADE_B", p.qualidadeB},
                                     {"ID_CARCACA_PESAGEM", p.idCarcacaPesagem}});
        comandos::executa(kRegistro, {{"QUALIDADE_A", p.qualidadeA}, {"TIPIFICACAO_A", p.tipificacaoA}, {"ESPECIE", p.especie},
                                      {"BANDA_B", bandaB ? 1 : 0}, {"TIPIFICACAO_B", p.tipificacaoB},
                                      {"QUALIDADE_B", p.qualidadeB}, {"ID_CARCACA_PESAGEM", p.idCarcacaPesagem}});
        // Reached only after both updates succeed, so the weighing and its slaughter record are
        // committed with the same grading.
        transacao.commit();
    }
}

} // namespace reclassificacao
