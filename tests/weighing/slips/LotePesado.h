/*
 * Puts a small, fixed set of rows into the database when an object is built and deletes it when
 * the object goes, so that slip tests can rely on known ids and texts. The constructor clears
 * leftovers first and then runs its inserts in order; acerta lays a settlement on top, and
 * desfazAcerto takes it off again, on its own or as the first deletes of limpa. Most deletes go by
 * the id range 9600000 to 9699999, so they need no record of what was inserted. TesteLotePesado
 * opens the session before the fixture and drops both in reverse.
 */
#pragma once
// A weighed slaughter lot of its own on the stand-in: company 96, a producer, a property in
// Campo Grande/MS, an order slaughtering on 02/03/2026, lot 9600001 (number 7, sequence 3) with
// six heads in its pen (received from the producer's property) and five weighed carcasses of two species (the second with its own side-B
// typification and quality, the fourth registered at slaughter sequence 12), plus one sanitary
// slaughter; the lot prices the PESADO class at 312.50 a arroba. The order plans 20 heads; its second lot 9600002 has no weighing yet. Steers are
// classed by carcass weight (MEDIO up to 239.99 kg, PESADO from 240 kg, and an inactive class
// covering everything); user GERADOR may generate weighings, SEMDIREITO may not. Everything goes
// away when the object does.

#include "support/QtApp.h"
#include "support/TestDb.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace lote_pesado {

// These constants repeat literals inside the SQL texts below, which do not use them; a value
// changed here must be changed there too.
constexpr qint64 empresa = 96;
constexpr qint64 ordem = 9600001;
constexpr qint64 lote = 9600001;
constexpr qint64 loteVazio = 9600002;
// Equals the quantity of the order's only item row, not the six heads received nor the five
// weighed.
constexpr int cabecasPrevistas = 20;
// The same number serves as a key in several tables: 9600001 is the order, the lot and this
// species, so a mixed-up argument can still find a row.
constexpr qint64 boi = 9600001, vaca = 9600002, suino = 9600003;
// The five weighings have consecutive ids from here to 9600015, so the fourth one, for example, is
// primeiraPesagem + 3.
constexpr qint64 primeiraPesagem = 9600011;

// Only one object at a time can use a database: building a second one runs limpa and so deletes
// the rows of the first.
class LotePesado
{
public:
    // If a statement throws here, the destructor does not run; rows already stored then stay until
    // the next object is built and clears them.
    explicit LotePesado(testdb::Session &s) : m_s(s)
    {
        // A run that was aborted leaves its rows behind, and the inserts below reuse the same
        // fixed ids.
        limpa();
        // Each entry is one statement. Literals with no comma between them are joined, so a lost
        // comma would melt two statements into one. The class of each weighing is stored, not
        // computed, and must fit the sum of its two sides: 120.5 + 130.0 = 250.5 kg is PESADO,
        // 110.0 + 112.5 = 222.5 kg is MEDIO, and the cows with 192.5 and 199.5 kg are LEVE. Only
        // PESADO has a price, so two of the five weighings are priced.
        const char *const linhas[] = {
            "INSERT INTO kelmo_fis.empresa (codigo_empresa, razao_social) VALUES (96, 'Frigorifico Pesagem de Teste Ltda')",
            "INSERT INTO kelmo_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (9600001, 9600001, 'JOAO DA BALANCA')",
            "INSERT INTO kelmo_fin.cidade (id_cidade, descricao, uf) VALUES (9600001, 'CAMPO GRANDE', 'MS')",
            "INSERT INTO kelmo_fin.cep (cep, codigo_cidade) VALUES ('79096-000', 9600001)",
            "INSERT INTO kelmo_pec.propriedade_rural (id_propriedade_rural, descricao, cep) VALUES (9600001, 'FAZENDA BOA PESAGEM', '79096-000')",
            "INSERT INTO kelmo_pec.destino_abate (id_destino_abate, descricao) VALUES (9600001, 'ABATE NORMAL')",
            "INSERT INTO kelmo_pec.especie_gado (id_especie_gado, descricao, pesagem) VALUES (9600001, 'BOI GORDO', 'D'), "
            "(9600002, 'VACA', 'D'), (9600003, 'SUINO', 'U')",
            "INSERT INTO kelmo_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, codigo_empresa, descricao, "
            "peso_inicial, peso_final, ativo) VALUES (9600001, 9600001, 96, 'PESADO', 240, 999.99, 1), "
            "(9600002, 9600002, 96, 'LEVE', 0, 999.99, 1), (9600003, 9600001, 96, 'MEDIO', 0, 239.99, 1), "
            "(9600004, 9600001, 96, 'ANTIGA', 0, 999.99, 0)",
            "INSERT INTO kelmo_rh.funcionario (codigo_funcionario, nome, username, gera_pesagem_carcaca) "
            "VALUES (9600001, 'GERADOR DE TESTE', 'GERADOR', 1), (9600002, 'SEM DIREITO', 'SEMDIREITO', 0)",
            "INSERT INTO kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, "
            "quantidade) VALUES (9600001, 9600001, 9600001, 20)",
            "INSERT INTO kelmo_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao) VALUES (9600001, 'N', 'NORMAL'), "
            "(9600002, 'C', 'CASTRADO')",
            "INSERT INTO kelmo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (9600001, 'BOA'), (9600002, 'REGULAR')",
            "INSERT INTO kelmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_entidade_proprietario, "
            "id_propriedade_rural, id_destino_abate, data_abate) VALUES (9600001, 96, 9600001, 9600001, 9600001, DATE '2026-03-02')",
            "INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data_inicio, "
            "observacoes, id_entidade_pecuarista, id_propriedade_rural) VALUES (9600001, 9600001, 7, 3, "
            "TIMESTAMP '2026-03-02 07:45:00', 'CHEGOU CEDO', 9600001, 9600001), (9600002, 9600001, 8, 4, NULL, NULL, 9600001, 9600001)",
            "INSERT INTO kelmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario, "
            "id_propriedade_rural) VALUES (9600001, 9600001, 9600001, 9600001)",
            "INSERT INTO kelmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade) "
            "VALUES (9600001, 9600001, 9600001, 6)",
            "INSERT INTO kelmo_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, curral) "
            "VALUES (9600001, 9600001, 9600001, 'C-1')",
            "INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, peso1, carcaca2, "
            "peso2, id_classificacao_pesagem, id_tipificacao_gado, id_tipificacao_gado_b, id_qualidade_carcaca, id_qualidade_carcaca_b) VALUES "
            "(9600011, 9600001, 9600001, 1, 120.5, 2, 130.0, 9600001, 9600001, NULL, 9600001, NULL), "
            "(9600012, 9600001, 9600001, 3, 110.0, 4, 112.5, 9600003, 9600002, 9600001, 9600001, 9600002), "
            "(9600013, 9600001, 9600002, 5, 95.0, 6, 97.5, 9600002, 9600001, NULL, 9600002, NULL), "
            "(9600014, 9600001, 9600001, 7, 125.0, 8, 125.5, 9600001, 9600001, NULL, 9600001, NULL), "
            "(9600015, 9600001, 9600002, 9, 100.0, 10, 99.5, 9600002, 9600002, NULL, 9600001, NULL)",
            "INSERT INTO kelmo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_classificacao_pesagem, valor_unitario) "
            "VALUES (9600001, 9600001, 9600001, 312.5)",
            "INSERT INTO kelmo_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, sequencia_abate) "
            "VALUES (9600001, 9600001, 9600014, 12)",
            "INSERT INTO kelmo_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, id_especie_gado, id_tipificacao_gado, "
            "id_qualidade_carcaca, peso_medio) VALUES (9600001, 9600001, 9600002, 9600001, 9600002, 180)",
        };
        for (const char *sql : linhas)
            m_s.exec(QString::fromUtf8(sql));
    }
    ~LotePesado() { limpa(); }
    // A copy would delete the shared rows when it went out of scope, while the other object still
    // counts on them.
    LotePesado(const LotePesado &) = delete;
    LotePesado &operator=(const LotePesado &) = delete;

    // Settles the lot with an entry invoice of MARIA DA NOTA for SITIO DO ACERTO (same city);
    // situacaoNota 'C' cancels the invoice, cancelado the settlement.
    void acerta(char situacaoNota, bool cancelado)
    {
        // Name and property differ from those of the lot, so a printed text shows whether it came
        // from the settlement or from the lot. The ids are fixed: call desfazAcerto before
        // settling a second time.
        m_s.exec(QStringLiteral("INSERT INTO kelmo_ven.entidade (id_entidade, codigo_entidade, nome) "
                                "VALUES (9600002, 9600002, 'MARIA DA NOTA')"));
        m_s.exec(QStringLiteral("INSERT INTO kelmo_pec.propriedade_rural (id_propriedade_rural, descricao, cep) "
                                "VALUES (9600002, 'SITIO DO ACERTO', '79096-000')"));
        m_s.exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, id_propriedade_rural) "
                                "VALUES (9600001, 9600001, %1, 9600002)").arg(cancelado ? 1 : 0));
        // Only lot 9600001 is settled; loteVazio belongs to the same order but gets no link.
        m_s.exec(QStringLiteral("INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) "
                                "VALUES (9600001, 9600001, 9600001)"));
        // The supplier is the new entity 9600002, not the lot's producer. The invoice's status is
        // independent of the settlement's flag, so acerta('C', false) gives a standing settlement
        // with a cancelled invoice.
        m_s.exec(QStringLiteral("INSERT INTO kelmo_mat.nota_entrada (id_nota_entrada, id_ordem_compra_gado, codigo_fornecedor, "
                                "situacao) VALUES (9600001, 9600001, 9600002, '%1')").arg(QLatin1Char(situacaoNota)));
        m_s.exec(QStringLiteral("INSERT INTO kelmo_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, id_nota_entrada, "
                                "tipo_nota) VALUES (9600001, 9600001, 9600001, 'N')"));
    }
    // Returns the lot to its unsettled state, so one test can try several combinations of acerta.
    // It may run with nothing settled, since a DELETE that matches no row does nothing.
    void desfazAcerto()
    {
        // Link rows go before the invoice and the settlement they point to. The last two deletes
        // name the exact id, because a range would also take the lot's own property and producer,
        // 9600001.
        const char *const linhas[] = {
            "DELETE FROM kelmo_pec.acerto_nota_fiscal WHERE id_acerto_nota_fiscal BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_mat.nota_entrada WHERE id_nota_entrada BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.acerto_lote WHERE id_acerto_lote BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.acerto WHERE id_acerto BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.propriedade_rural WHERE id_propriedade_rural = 9600002",
            "DELETE FROM kelmo_ven.entidade WHERE id_entidade = 9600002",
        };
        for (const char *sql : linhas)
            m_s.exec(QString::fromUtf8(sql));
    }

    // Every row of the fixture and any weighing a test added to its lot.
    void limpa()
    {
        // Comes before the deletes, so that they do not run inside a transaction a test left open.
        m_s.rollbackOpen();
        // The settlement rows refer to the order, the lot and the property deleted below, so they
        // have to go first.
        desfazAcerto();
        // Rows that refer to others are deleted before their targets: registro_abate before
        // carcaca_pesagem, lote_abate before ordem_compra_gado, cep before cidade. Weighings,
        // slaughter registrations, sanitary slaughters and generation records are found by their
        // lot, so those a test created go too, whatever their own ids. The constructor inserts no
        // geracao_pesagem_carcaca row; that delete serves the tests alone. A table added to the
        // inserts needs its delete here, at the right place in this order.
        const char *const linhas[] = {
            "DELETE FROM kelmo_pec.abate_sanitario WHERE id_lote_abate BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.lote_abate_preco WHERE id_lote_abate_preco BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.registro_abate WHERE id_lote_abate BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.carcaca_pesagem WHERE id_lote_abate BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.lote_abate_curral WHERE id_lote_abate_curral BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.recebimento_gado WHERE id_recebimento_gado BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.geracao_pesagem_carcaca WHERE id_lote_abate BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.item_ordem_compra_gado WHERE id_item_ordem_compra_gado BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_rh.funcionario WHERE codigo_funcionario BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.lote_abate WHERE id_lote_abate BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.qualidade_carcaca WHERE id_qualidade_carcaca BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.tipificacao_gado WHERE id_tipificacao_gado BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.classificacao_pesagem WHERE id_classificacao_pesagem BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.especie_gado WHERE id_especie_gado BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.destino_abate WHERE id_destino_abate BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_pec.propriedade_rural WHERE id_propriedade_rural BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_fin.cep WHERE cep = '79096-000'",
            "DELETE FROM kelmo_fin.cidade WHERE id_cidade BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_ven.entidade WHERE id_entidade BETWEEN 9600000 AND 9699999",
            "DELETE FROM kelmo_fis.empresa WHERE codigo_empresa = 96",
        };
        for (const char *sql : linhas)
            m_s.exec(QString::fromUtf8(sql));
    }

private:
    // Not owned; the session must outlive this object, because the destructor still sends its
    // deletes through it.
    testdb::Session &m_s;
};

// A test on the weighed lot, with numbers written the Brazilian way; skipped without the stand-in.
class TesteLotePesado : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stands first, so that a skipped test has neither session nor fixture; TearDown runs all
        // the same and copes with the empty pointers.
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        // Sets the default for the whole process: a QLocale built without arguments now writes
        // 120.5 as 120,5.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        session = std::make_unique<testdb::Session>();
        // Needs the open session, as its constructor runs the inserts at once.
        fixture = std::make_unique<LotePesado>(*session);
    }
    void TearDown() override
    {
        // The fixture goes first, since its destructor deletes the rows through the session that
        // the next line closes.
        fixture.reset();
        session.reset();
        // Goes back to the C locale, not to whatever was set before, so that later tests in the
        // same process do not get decimal commas.
        QLocale::setDefault(QLocale::c());
    }

    // Declared before fixture: members are destroyed in reverse order, so the rows would be
    // deleted before the session ends even without TearDown.
    std::unique_ptr<testdb::Session> session;
    std::unique_ptr<LotePesado> fixture;
};

} // namespace lote_pesado
