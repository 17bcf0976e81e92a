/*
 * Counts and copies one bank's rows of kelmo_fin.config_boleto. Both functions build their
 * statements from the same type filter and fill it through bind, so a count taken before a copy
 * covers the same rows the copy then deletes or reads.
 */
#include "payables/banks/CopiaConfigBoleto.h"

#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

namespace CopiaConfigBoleto {

namespace {
// One value under two names: with tipo 0 only rows of type 0 pass, while with 99 the second half
// is true for every row.
const QString porTipo = QStringLiteral(" AND (tipo = :tipo OR :tipo2 = 99)");

void bind(db::Query &q, qint64 banco, int tipo)
{
    q.paramByName(QStringLiteral("banco")).setValue(banco);
    q.paramByName(QStringLiteral("tipo")).setValue(tipo);
    q.paramByName(QStringLiteral("tipo2")).setValue(tipo);
}
} // namespace

int contaLinhas(qint64 banco, int tipo)
{
    db::Query q;
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.config_boleto WHERE codigo_banco = :banco") + porTipo);
    bind(q, banco, tipo);
    q.open();
    return int(q.field(0)->asInteger());
}

// The two banks must differ: with substitui the delete runs first and would leave nothing to read.
int copia(qint64 origem, qint64 destino, int tipo, bool substitui)
{
    db::Query Q_Config;
    // Opened before the delete, so that the delete and the inserts reach the database together at
    // commit.
    db::TransactionGuard transacao(*Q_Config.database());
    if (substitui) {
        db::Query exclui;
        exclui.setSql(QStringLiteral("DELETE FROM kelmo_fin.config_boleto WHERE codigo_banco = :banco") + porTipo);
        bind(exclui, destino, tipo);
        exclui.execSQL();
    }
    // Each row's own tipo is read and written back, because the parameter may be 99, which is a
    // filter and not a stored type.
    Q_Config.setSql(QStringLiteral("SELECT ordem, nome_campo, posicao, tamanho, descricao, tipo"
                                   " FROM kelmo_fin.config_boleto WHERE codigo_banco = :banco")
                    + porTipo + QStringLiteral(" ORDER BY tipo, ordem"));
    bind(Q_Config, origem, tipo);
    Q_Config.open();
    db::Query insere;
    insere.setSql(QStringLiteral("INSERT INTO kelmo_fin.config_boleto"
                                 " (codigo_banco, ordem, nome_campo, posicao, tamanho, descricao, tipo)"
                                 " VALUES (:destino, :ordem, :nome_campo, :posicao, :tamanho, :descricao, :tipo)"));
    int copiadas = 0;
    for (Q_Config.first(); !Q_Config.eof(); Q_Config.next()) {
        insere.paramByName(QStringLiteral("destino")).setValue(destino);
        for (const char *c : {"ordem", "nome_campo", "posicao", "tamanho", "descricao", "tipo"}) {
            const QString name = QString::fromLatin1(c);
            insere.paramByName(name).setValue(Q_Config.fieldByName(name)->value());
        }
        insere.execSQL();
        ++copiadas;
    }
    transacao.commit();
    return copiadas;
}

} // namespace CopiaConfigBoleto
