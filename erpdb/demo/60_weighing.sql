-- Weighed lots on two of the calendar's orders, so the weighing slips print from the demo: lot
-- 70031 of order 7003 (24 carcasses of steers and cows, two sides each, one sanitary slaughter)
-- and lot 70041 of order 7004 (30 steers); the 13th carcass of each is condemned with a discount.
-- The catalogues of species, classes, typifications and carcass qualities are shared with other
-- windows: rows already there are kept.

INSERT IGNORE INTO kelmo_pec.especie_gado (id_especie_gado, descricao, pesagem, ativo)
VALUES (1, 'BOI', 'D', 1), (2, 'VACA', 'D', 1), (3, 'NOVILHA', 'D', 1);
UPDATE kelmo_pec.especie_gado SET pesagem = 'D' WHERE id_especie_gado IN (1, 2, 3) AND pesagem IS NULL;

-- Classes by carcass weight (kg, both sides).
INSERT IGNORE INTO kelmo_pec.classificacao_pesagem
       (id_classificacao_pesagem, id_especie_gado, codigo_empresa, descricao, peso_inicial, peso_final, ativo)
VALUES (101, 1, 1, 'BOI LEVE', 0, 239.99, 1), (102, 1, 1, 'BOI MEDIO', 240, 289.99, 1), (103, 1, 1, 'BOI PESADO', 290, 999.99, 1),
       (201, 2, 1, 'VACA LEVE', 0, 199.99, 1), (202, 2, 1, 'VACA PESADA', 200, 999.99, 1),
       (301, 3, 1, 'NOVILHA', 0, 999.99, 1);

INSERT IGNORE INTO kelmo_pec.tipificacao_gado (id_tipificacao_gado, sigla, descricao, condenacao, desconto)
VALUES (54, 'N', 'NORMAL', 0, 0), (55, 'C', 'CASTRADO', 0, 0), (56, 'I', 'INTEIRO', 0, 0), (57, 'T', 'TF', 1, 10);
UPDATE kelmo_pec.tipificacao_gado SET sigla = 'N', descricao = 'NORMAL' WHERE id_tipificacao_gado = 54 AND sigla IS NULL;

INSERT IGNORE INTO kelmo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao)
VALUES (24, 'BOA'), (25, 'REGULAR'), (26, 'FRACA');

UPDATE kelmo_pec.lote_abate
   SET numero_lote = 1, sequencia = 1, data_inicio = (SELECT o.data_abate + INTERVAL '7' HOUR FROM kelmo_pec.ordem_compra_gado o
                                                       WHERE o.id_ordem_compra_gado = 7003),
       observacoes = 'LOTE DE DEMONSTRACAO'
 WHERE id_lote_abate = 70031;
UPDATE kelmo_pec.lote_abate
   SET numero_lote = 1, sequencia = 2, data_inicio = (SELECT o.data_abate + INTERVAL '9' HOUR + INTERVAL '30' MINUTE
                                                        FROM kelmo_pec.ordem_compra_gado o WHERE o.id_ordem_compra_gado = 7004)
 WHERE id_lote_abate = 70041;
UPDATE kelmo_pec.item_recebimento_gado SET id_especie_gado = 1 WHERE id_item_recebimento_gado IN (700311, 700411);

-- The lots' existing weighing rows get their weights; the rest are added after them. Side A
-- weighs between 110 and 150 kg, side B a little less.
DELETE FROM kelmo_pec.carcaca_pesagem WHERE id_lote_abate IN (70031, 70041);
INSERT INTO kelmo_pec.carcaca_pesagem
       (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_classificacao_pesagem,
        id_tipificacao_gado, id_tipificacao_gado_b, id_qualidade_carcaca, id_qualidade_carcaca_b, origem, modificado)
SELECT x.id, x.lote, x.especie, 2 * x.n - 1, x.peso1, 2 * x.n, x.peso2,
       CASE WHEN x.especie = 2 THEN CASE WHEN x.peso1 + x.peso2 < 200 THEN 201 ELSE 202 END
            WHEN x.peso1 + x.peso2 < 240 THEN 101 WHEN x.peso1 + x.peso2 < 290 THEN 102 ELSE 103 END,
       CASE WHEN x.n = 13 THEN 57 WHEN MOD(x.n, 5) = 0 THEN 55 ELSE 54 END, CASE WHEN MOD(x.n, 7) = 0 THEN 56 END,
       CASE WHEN MOD(x.n, 6) = 0 THEN 25 ELSE 24 END, CASE WHEN MOD(x.n, 9) = 0 THEN 26 END, 'B', 0
  FROM (SELECT CASE WHEN s.n <= 24 THEN 700300 + s.n ELSE 700400 + s.n - 24 END id,
               CASE WHEN s.n <= 24 THEN 70031 ELSE 70041 END lote,
               CASE WHEN s.n <= 24 THEN s.n ELSE s.n - 24 END n,
               CASE WHEN s.n <= 24 AND MOD(s.n, 4) = 0 THEN 2 ELSE 1 END especie,
               110 + MOD(s.n * 37, 81) / 2 peso1,
               106 + MOD(s.n * 53, 77) / 2 peso2
          FROM (WITH RECURSIVE seq (n) AS (SELECT 1 FROM DUAL UNION ALL SELECT n + 1 FROM seq WHERE n < 54)
                SELECT n FROM seq) s) x;

INSERT IGNORE INTO kelmo_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, id_especie_gado, id_tipificacao_gado,
                                              id_qualidade_carcaca, peso_medio)
VALUES (70031, 70031, 2, 54, 25, 185);

-- The weighed lots' receipts belong to their orders' owners, whom the slips name as producers.
UPDATE kelmo_pec.recebimento_gado r
   SET id_entidade_proprietario = (SELECT o.id_entidade_proprietario FROM kelmo_pec.ordem_compra_gado o
                                    WHERE o.id_ordem_compra_gado = r.id_ordem_compra_gado)
 WHERE r.id_recebimento_gado IN (70031, 70041) AND r.id_entidade_proprietario IS NULL;
