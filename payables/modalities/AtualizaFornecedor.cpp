/*
 * Copies payee data from a modality record into the supplier row, updating just the columns whose
 * text differs. AtualizaCadastroFornecedor first lets AtualizaChavePix pick the column set, then
 * checks the update right, and after that opens the transaction. Inside it the supplier row is
 * locked and read, compared column by column, updated and logged before a single commit. The key
 * check and the refusal both throw before any query runs.
 */
#include "AtualizaFornecedor.h"

#include "frame/DireitosUsuario.h"
#include "frame/SharedRoutines.h"
#include "payables/modalities/ChavePix.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/Variant.h"

#include <QList>

namespace modalidade {

namespace {

// A supplier column and the value the record gives it. The column names are fixed here; nothing
// the user types reaches the statement's text.
struct Coluna
{
    const char *nome;
    QVariant valor;
};

// Null, empty and blank values all become the empty string, so the comparison below sees no
// difference between them.
QString texto(const QVariant &v) { return db::isNull(v) ? QString() : v.toString().trimmed(); }

} // namespace

const QString kFormAuditoria = QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade");
const QString kAcaoAuditoria = QStringLiteral("Atualiza Fornecedor");

bool PodeManterFornecedor()
{
    return !LeDireitosUsuario().NO_Update;
}

// Both conditions must hold: bank 341 with "45" selects the PIX key, while 341 with another
// modality, or "45" at an unlisted bank, selects the bank account.
bool AtualizaChavePix(int bancoModalidade, const QString &modalidade)
{
    const bool banco = bancoModalidade == 341 || bancoModalidade == 237 || bancoModalidade == 41 || bancoModalidade == 637;
    return banco && (modalidade == u"45" || modalidade == u"47");
}

int AtualizaCadastroFornecedor(const db::DataSet &registro, qint64 codigoFornecedor)
{
    auto valor = [&](const char *campo) { return registro.fieldByName(QString::fromLatin1(campo))->value(); };
    QList<Coluna> colunas;
    if (AtualizaChavePix(int(registro.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->asInteger()),
                         registro.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->asString())) {
        const QVariant tipo = valor("TIPO_CHAVE");
        const QString chave = VerificaChavePix(ItemTipoChave(texto(tipo)), texto(valor("CHAVE_PIX")));
        colunas = {{"tipo_chave", tipo}, {"chave_pix", chave}};
    } else {
        colunas = {{"codigo_banco", valor("CODIGO_BANCO_FORNECEDOR")},
                   {"codigo_agencia", valor("CODIGO_AGENCIA_FORNECEDOR")},
                   {"digito_agencia", valor("DIGITO_AGENCIA_FORNECEDOR")},
                   {"conta_corrente_fornecedor", valor("CONTA_CORRENTE_FORNECEDOR")},
                   {"digito_conta_corrente", valor("DIGITO_CONTA_FORNECEDOR")}};
    }
    if (!PodeManterFornecedor())
        throw AtualizacaoRecusada();

    db::Query leitura;
    db::TransactionGuard transacao(*leitura.database());
    QStringList nomes;
    // The names keep the order of colunas, so index i means the same column in the SELECT, in
    // nomes and in colunas.
    for (const Coluna &c : colunas)
        nomes << QString::fromLatin1(c.nome);
    // FOR UPDATE holds the row until the transaction ends, so the old values compared and logged
    // cannot be changed by another session in between.
    leitura.setSql(QStringLiteral("SELECT %1 FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = :codigo FOR UPDATE")
                       .arg(nomes.join(QStringLiteral(", "))));
    leitura.paramByName(QStringLiteral("codigo")).setValue(codigoFornecedor);
    leitura.open();
    if (leitura.eof())
        throw db::Error(QStringLiteral("Fornecedor %1 não encontrado").arg(codigoFornecedor));

    QStringList mudancas;
    for (int i = 0; i < colunas.size(); ++i) {
        const QString novo = texto(colunas[i].valor);
        const QString antigo = texto(leitura.field(i)->value());
        if (novo.isEmpty() || novo == antigo)
            continue;                                  // an empty value never blanks the register
        db::Query update;
        update.setSql(QStringLiteral("UPDATE kelmo_mat.fornecedor SET %1 = :valor WHERE codigo_fornecedor = :codigo")
                          .arg(nomes[i]));
        // The original variant is bound, not the trimmed text used for the comparison.
        update.paramByName(QStringLiteral("valor")).setValue(colunas[i].valor);
        update.paramByName(QStringLiteral("codigo")).setValue(codigoFornecedor);
        update.execSQL();
        // Gives an entry such as "CODIGO_AGENCIA: 0123 > 0456".
        mudancas << QStringLiteral("%1: %2 > %3").arg(nomes[i].toUpper(), antigo, novo);
    }
    // With no difference found there is no audit row, and the function returns 0.
    if (!mudancas.isEmpty())
        GravaLogAuditoriaNaTransacao(QStringLiteral("Fornecedor: %1; ").arg(codigoFornecedor) + mudancas.join(QStringLiteral("; ")),
                                     kAcaoAuditoria, kFormAuditoria);
    leitura.close();
    transacao.commit();
    return int(mudancas.size());
}

} // namespace modalidade
