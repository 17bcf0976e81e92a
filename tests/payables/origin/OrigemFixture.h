/*
 * Inserts linked rows under keys chosen by the test and deletes them again by key range. The links
 * are just the numbers passed in: a due date joins a note to a title because both keys are given
 * to it. A title is written in two steps, first through the base fixture's addTitulo and then by
 * an update that sets origin, note and approval, and the advance helper builds on that. Rows that
 * a test inserts by itself must also use keys inside the ranges deleted here, or they stay behind
 * for the next test.
 */
#pragma once
// The documents a title is related to, as test rows on the stand-in: entry notes (keys from
// 99900), their due dates (from 990000) and the titles' origins, with the other rows the origin
// tests insert; all removed before and after each test.

#include "TituloPagarFixture.h"

// Base is a parameter so that tests of plain statements and tests that open windows share these
// helpers. It has to derive from TituloPagarTest, whose cleanUp is called by name, and its members
// need this-> because they depend on the template argument.
template <class Base>
class OrigemFixture : public Base
{
protected:
    void cleanUp() override
    {
        // A test that starts writing to another table needs a line here. The commitment is matched
        // by its one fixed key, the other rows by a lower limit.
        for (const char *sql : {
                 "DELETE FROM kelmo_mat.vencimentos_nota WHERE id_vencimentos_nota >= 990000",
                 "DELETE FROM kelmo_mat.nota_entrada WHERE id_nota_entrada >= 99900",
                 "DELETE FROM kelmo_mat.nota_entrada_anexos WHERE id_nota_entrada_anexos >= 99900",
                 "DELETE FROM kelmo_mat.categoria_nota_entrada WHERE categoria >= 99900",
                 "DELETE FROM kelmo_mat.ordem_compra_entregue WHERE id_ordem_compra_entregue >= 99900",
                 "DELETE FROM kelmo_fin.titulo_pagar_anexos WHERE sequencial_titulo_pagar >= 990000",
                 "DELETE FROM kelmo_fin.custo_titulo_pagar WHERE id_custo_titulo_pagar >= 990000",
                 "DELETE FROM kelmo_ger.empenho WHERE codigo_empenho = 99901",
                 "DELETE FROM kelmo_fin.pagamento_tit_com_adiantamento WHERE id_pagamento_tit_com_adiantamento >= 99900",
                 "DELETE FROM kelmo_fin.adiantamento_fornecedor WHERE id_adiantamento_fornecedor >= 99900",
                 "DELETE FROM kelmo_fin.adiantamento_resarcimento WHERE id_adiantamento_resarcimento >= 99900",
                 "DELETE FROM kelmo_fin.titulo_receber WHERE sequencial_titulo_receber >= 99900",
                 "DELETE FROM kelmo_fin.recebimento_titulo WHERE id_recebimento_titulo >= 99900",
                 "DELETE FROM kelmo_ven.adiantamento_viagem WHERE id_adiantamento_viagem >= 99900",
                 "DELETE FROM kelmo_pec.acerto WHERE id_acerto >= 99900",
                 "DELETE FROM kelmo_pec.acerto_nota_fiscal WHERE id_acerto_nota_fiscal >= 99900",
                 "DELETE FROM kelmo_pec.acerto_forma_pagamento WHERE id_acerto_forma_pagamento >= 99900",
                 "DELETE FROM kelmo_fin.item_conversao_pagar WHERE id_item_conversao_pagar >= 99900",
                 "DELETE FROM kelmo_fin.conversao_titulo_pagar WHERE sequencial_conversao >= 99900",
             })
            this->session->exec(QString::fromLatin1(sql));
        // The list above has no line for titulo_pagar itself: rows that refer to titles go first
        // and the base's own cleaning comes last.
        TituloPagarTest::cleanUp();
    }
    void nota(int seq, double total, const char *dataEmissao = "2026-01-10")
    {
        // One number serves as both keys, and the printed note number is derived from it: 99901
        // gives 501. The category is fixed at 99901, so a test that reads its description has to
        // insert that category.
        this->session->exec(QStringLiteral("INSERT INTO kelmo_mat.nota_entrada (id_nota_entrada, sequencial_nota_entrada, nota_entrada,"
                                           " especie, serie, data_entrada, data_emissao, categoria, valor_total) VALUES (%1, %1,"
                                           " %1 - 99400, 'NFE', '1', DATE '2026-01-12', DATE '%3', 99901, %2)")
                                .arg(seq).arg(total).arg(QString::fromLatin1(dataEmissao)));
    }
    void vencimento(int id, int nota, int titulo, double pago)
    {
        this->session->exec(QStringLiteral("INSERT INTO kelmo_mat.vencimentos_nota (id_vencimentos_nota, sequencial_nota_entrada,"
                                           " sequencial_titulo_pagar, valor_pago) VALUES (%1, %2, %3, %4)")
                                .arg(id).arg(nota).arg(titulo).arg(pago));
    }
    // An advance title of the value, with a cost line of a budget commitment (its compensation
    // counts only then), and a loose title of 150 it may pay.
    void adiantamento(int chave, double valor)
    {
        // Takes two keys, chave and the one after it, so a caller that passes 990001 must leave
        // 990002 free.
        titulo(chave, "ADT-1", valor, "A");
        titulo(chave + 1, "D-1", 150, "D");
        this->session->exec(QStringLiteral("INSERT INTO kelmo_ger.empenho (codigo_empenho) VALUES (99901)"));
        this->session->exec(QStringLiteral("INSERT INTO kelmo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar,"
                                           " codigo_empenho, valor) VALUES (%1, %1, 99901, %2)").arg(chave).arg(valor));
    }
    // A title of supplier 99501 due in 5 days, of this origin and entry note.
    void titulo(int chave, const char *numero, double valor, const char *origem, const QString &nota = QStringLiteral("NULL"),
                const char *situacao = "N")
    {
        this->addTitulo(chave, QString::fromLatin1(numero), 99501, 5, valor);
        // The note is put into the statement without quotes, so the default text NULL becomes an
        // SQL null and "99901" a number. The three texts go in with one arg call, so a marker
        // inside one of them is not replaced by the next.
        this->session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET origem = '%2', sequencial_nota_entrada = %3,"
                                           " situacao_aprovacao = '%4' WHERE sequencial_titulo_pagar = %1")
                                .arg(chave)
                                .arg(QString::fromLatin1(origem), nota, QString::fromLatin1(situacao)));
    }
};
