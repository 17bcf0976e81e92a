// The documents a title is related to, read on the stand-in: an advance's compensation with each
// of its parts, the three kinds of entry note of a title, and the titles of an entry note with
// what is open and paid on each.
#include "OrigemFixture.h"

#include "payables/origin/DocumentosOrigem.h"

namespace {

// Flattens the result of a statement into one string, so that a whole result set, the order of its
// rows included, is compared with a single literal.
class DocumentosOrigemTest : public OrigemFixture<TituloPagarTest>
{
protected:
    // The rows of a statement with its key parameter, their columns joined by ":", rows by " | ".
    static QString linhas(const QString &sql, const char *parametro, const QVariant &valor, const QStringList &colunas)
    {
        db::Query q;
        q.setSql(sql);
        origem::reabre(q, parametro, valor);
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList l;
            for (const QString &c : colunas) {
                const QVariant v = q.fieldByName(c)->value();
                l << (v.typeId() == QMetaType::Double || c.startsWith(QLatin1String("VALOR")) || c.startsWith(QLatin1String("T_"))
                              || c == QLatin1String("SALDO") || c == QLatin1String("ADIANTAMENTO")
                          ? QString::number(v.toDouble())
                          : q.fieldByName(c)->asString());
            }
            out << l.join(QLatin1Char(':'));
        }
        // No rows give an empty string, which cases below use to say that the statement must find
        // nothing.
        return out.join(QStringLiteral(" | "));
    }
};

// Each case starts from the same advance and adds its own statements, so the expected line shows
// what that change does to the four amounts. Where a row comes back, the balance is the value less
// what was compensated and what was reimbursed, as in 1000 - 500 - 100 = 400.
TEST_F(DocumentosOrigemTest, AnAdvancesCompensationSumsEachOfItsParts)
{
    struct Caso
    {
        const char *tag;
        std::vector<const char *> sql;                      // on top of the advance of 1000 with two due dates of 300 and 200
        const char *esperado;                               // VALOR_ADIANTAMENTO:T_COMPENSADO:T_RESARCIDO:SALDO
    };
    // The two due dates give 300 + 200 = 500, and a title paid with the advance adds its 150 for
    // 650. Of a reimbursement title of 400 just the 100 received counts. In the last case the note
    // of 1200 exceeds the advance, so the compensation stops at 1000 and the balance at 0 instead
    // of going to -200.
    const Caso casos[] = {
        {"two-due-dates", {}, "1000:500:0:500"},
        {"a-title-paid-with-the-advance",
         {"INSERT INTO kelmo_fin.pagamento_tit_com_adiantamento (id_pagamento_tit_com_adiantamento, sequencial_titulo_pagar,"
          " sequencial_titulo_adiantamento, valor_pago) VALUES (99901, 990002, 990001, 150)"},
         "1000:650:0:350"},
        {"a-reimbursement-received-in-part",
         {"INSERT INTO kelmo_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, sequencial_titulo_pagar, valor_adiantamento)"
          " VALUES (99901, 990001, 1000)",
          "INSERT INTO kelmo_fin.titulo_receber (sequencial_titulo_receber, valor) VALUES (99901, 400)",
          "INSERT INTO kelmo_fin.recebimento_titulo (id_recebimento_titulo, sequencial_titulo_receber, data, valor)"
          " VALUES (99901, 99901, SYSDATE - INTERVAL '1' DAY, 100)",
          "INSERT INTO kelmo_fin.adiantamento_resarcimento (id_adiantamento_resarcimento, id_adiantamento_fornecedor,"
          " sequencial_titulo_receber) VALUES (99901, 99901, 99901)"},
         "1000:500:100:400"},
        {"rejected-advance-has-no-compensation", {"UPDATE kelmo_fin.titulo_pagar SET situacao_aprovacao = 'R' WHERE sequencial_titulo_pagar = 990001"}, ""},
        {"without-commitment-no-compensation", {"DELETE FROM kelmo_fin.custo_titulo_pagar WHERE id_custo_titulo_pagar >= 990000"}, ""},
        {"trip-advance-left-out",
         {"INSERT INTO kelmo_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, sequencial_titulo_pagar) VALUES (99901, 990001)",
          "INSERT INTO kelmo_ven.adiantamento_viagem (id_adiantamento_viagem, id_adiantamento_fornecedor) VALUES (99901, 99901)"},
         ""},
        {"bare-advance", {"DELETE FROM kelmo_mat.vencimentos_nota WHERE id_vencimentos_nota >= 990000"}, "1000:0:0:1000"},
        {"own-note-counts-up-to-the-advance",
         {"DELETE FROM kelmo_mat.vencimentos_nota WHERE id_vencimentos_nota >= 990000",
          "UPDATE kelmo_fin.titulo_pagar SET sequencial_nota_entrada = 99902 WHERE sequencial_titulo_pagar = 990001"},
         "1000:1000:0:0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        // The cases share the same keys, so the rows of the one before have to go first or they
        // would enter these sums.
        cleanUp();
        // Also creates title 990002 of 150, which the second case pays with the advance.
        adiantamento(990001, 1000);
        nota(99901, 700);
        nota(99902, 1200);
        vencimento(990001, 99901, 990001, 300);
        vencimento(990002, 99901, 990001, 200);
        for (const char *sql : c.sql)
            session->exec(QString::fromLatin1(sql));
        EXPECT_EQ(linhas(origem::sql::totalAdiantamento, "CHAVE", 990001,
                         {QStringLiteral("VALOR_ADIANTAMENTO"), QStringLiteral("T_COMPENSADO"), QStringLiteral("T_RESARCIDO"),
                          QStringLiteral("SALDO")})
                      .toStdString(),
                  c.esperado);
    }
}

// The statement reaches a note by three routes, and the titles here are set up to cover them. The
// number printed is the note's key less 99400, so 99901 shows as 501, 99902 as 502 and 99903 as
// 503.
TEST_F(DocumentosOrigemTest, ATitlesEntryNotesComeFromItsNoteItsDueDatesOrItsSettlement)
{
    session->exec(QStringLiteral("INSERT INTO kelmo_mat.categoria_nota_entrada (categoria, descricao) VALUES (99901, 'INSUMOS')"));
    nota(99901, 900);
    nota(99902, 1000);
    nota(99903, 2500);
    // Order 72 is inserted before 71 while the expected text is "71, 72", so the order within the
    // list must come from the statement and not from the inserts.
    session->exec(QStringLiteral("INSERT INTO kelmo_mat.ordem_compra_entregue (id_ordem_compra_entregue, sequencial_nota_entrada,"
                                 " numero_ordem_compra) VALUES (99901, 99901, 72), (99902, 99901, 71)"));
    titulo(990001, "M-1", 900, "M", QStringLiteral("99901"));
    // a note's due dates: one paid by a title, one by an advance
    titulo(990002, "M-2", 600, "M");
    titulo(990003, "ADT-3", 400, "A");
    vencimento(990001, 99902, 990002, 600);
    vencimento(990002, 99902, 990003, 400);
    // a cattle settlement's note paid by a title
    titulo(990004, "G-4", 2500, "M");
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, data, valor_adiantamento)"
                                 " VALUES (99901, 4455, DATE '2026-02-03', 300)"));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, id_nota_entrada)"
                                 " VALUES (99901, 99901, 99903)"));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto,"
                                 " sequencial_titulo_pagar) VALUES (99901, 99901, 990004)"));

    const QStringList colunas{QStringLiteral("NOTA_ENTRADA"), QStringLiteral("DESC_CATEGORIA"), QStringLiteral("VALOR_TOTAL"),
                              QStringLiteral("VALOR_PAGO"), QStringLiteral("ADIANTAMENTO"), QStringLiteral("ORDEM_COMPRA")};
    struct Caso
    {
        const char *tag;
        int titulo;
        const char *esperado;
    };
    // Note 502 totals 1000. Title 990002 shows its own 600 as paid beside the 400 of the advance,
    // while seen from the advance, 990003, the same note shows 400 in both columns.
    const Caso casos[] = {
        {"own-note-with-its-orders", 990001, "501:99901 - INSUMOS:900:900:0:71, 72"},
        {"due-date-with-the-advance-paid-on-the-note", 990002, "502:99901 - INSUMOS:1000:600:400:"},
        {"advance-paying-a-due-date", 990003, "502:99901 - INSUMOS:1000:400:400:"},
        {"settlement-note-with-order-and-date", 990004, "503:99901 - INSUMOS:2500:2500:300:4455 - 03/02/2026"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(linhas(origem::sql::notasEntrada, "CHAVE", c.titulo, colunas).toStdString(), c.esperado);
    }
    // the title's own note gives way once the note has due dates
    vencimento(990003, 99901, 990002, 10);
    // The new due date names title 990002 and not 990001, so it is enough that the note has one,
    // whichever title pays it.
    EXPECT_EQ(linhas(origem::sql::notasEntrada, "CHAVE", 990001, colunas).toStdString(), "");
}

TEST_F(DocumentosOrigemTest, AnEntryNotesTitlesShowWhatIsOpenAndPaid)
{
    nota(99902, 1000);
    addTitulo(990001, QStringLiteral("M-1"), 99501, 5, 600);
    addTitulo(990002, QStringLiteral("ADT-2"), 99501, 9, 400);
    addTitulo(990003, QStringLiteral("T-3"), 99501, 12, 80);
    // DECODE gives M to the first title, A to the second and T to whatever is left; the key limit
    // keeps the update off rows below the tests' range.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET origem = DECODE(sequencial_titulo_pagar, 990001, 'M', 990002, 'A', 'T')"
                                 " WHERE sequencial_titulo_pagar >= 990000"));
    vencimento(990001, 99902, 990001, 600);
    vencimento(990002, 99902, 990002, 400);
    // Of the 600 of M-1, 250 is now paid, which leaves the 350 expected as open.
    addPagamento(990001, 990001, 250);
    // created for the note without a due date: listed too
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET sequencial_nota_entrada = 99902 WHERE sequencial_titulo_pagar = 990003"));
    // ORIGEM comes back as a caption and not as the stored letter, and the order of the rows is
    // part of the comparison.
    EXPECT_EQ(linhas(origem::sql::vencimentosNotaEntrada, "SEQUENCIAL_NOTA_ENTRADA", 99902,
                     {QStringLiteral("ORIGEM"), QStringLiteral("NUMERO_TITULO"), QStringLiteral("CODIGO_ESPECIE"),
                      QStringLiteral("VALOR"), QStringLiteral("VALOR_ABERTO"), QStringLiteral("VALOR_LIQUIDADO")})
                  .toStdString(),
              "Notas de Entradas:M-1:TDP:600:350:250 | Adiantamentos:ADT-2:TDP:400:400:0 | Contatos:T-3:TDP:80:80:0");
}

} // namespace
