-- The branch (company 2) controls discounts: its weighing classifications of species 1, its
-- typifications and carcass qualities, its discount table, and each of its orders with the
-- table copied for the species of its item.
UPDATE kelmo_pec.parametro_ordem_compra_gado SET controle_desconto = 1 WHERE codigo_empresa = 2;

INSERT INTO kelmo_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, codigo_empresa, descricao, peso_inicial, peso_final)
VALUES (2101, 1, 2, 'Boi até 16@', 0, 240),
       (2102, 1, 2, 'Boi 16@ a 20@', 240.001, 300),
       (2103, 1, 2, 'Boi acima de 20@', 300.001, 999);

INSERT INTO kelmo_pec.tipificacao_gado (id_tipificacao_gado, descricao)
VALUES (2101, 'Macho Castrado'), (2102, 'Macho Inteiro');

INSERT INTO kelmo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao)
VALUES (2101, 'Acabamento Uniforme'), (2102, 'Acabamento Escasso');

INSERT INTO kelmo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado,
                                       id_qualidade_carcaca, percentual_desconto)
SELECT 2100 + (c.id_classificacao_pesagem - 2100) * 10 + (t.id_tipificacao_gado - 2100) * 2 + (q.id_qualidade_carcaca - 2101),
       2, c.id_classificacao_pesagem, t.id_tipificacao_gado, q.id_qualidade_carcaca,
       CASE c.id_classificacao_pesagem WHEN 2101 THEN 3 WHEN 2102 THEN 1.5 ELSE 0 END
           + CASE t.id_tipificacao_gado WHEN 2102 THEN 1 ELSE 0 END
           + CASE q.id_qualidade_carcaca WHEN 2102 THEN 0.5 ELSE 0 END
  FROM kelmo_pec.classificacao_pesagem c, kelmo_pec.tipificacao_gado t, kelmo_pec.qualidade_carcaca q
 WHERE c.id_classificacao_pesagem BETWEEN 2101 AND 2103
   AND t.id_tipificacao_gado BETWEEN 2101 AND 2102
   AND q.id_qualidade_carcaca BETWEEN 2101 AND 2102;

INSERT INTO kelmo_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto, id_ordem_compra_gado,
                                                    percentual_desconto, data_criacao, usuario_criacao)
SELECT kelmo_pec.sq_ordem_compra_tabela_descont.NEXTVAL, td.id_tabela_desconto, o.id_ordem_compra_gado,
       td.percentual_desconto, o.data_emissao, 'COMPRAS'
  FROM kelmo_pec.ordem_compra_gado o
  JOIN kelmo_pec.tabela_desconto td ON td.codigo_empresa = o.codigo_empresa
 WHERE o.codigo_empresa = 2
   AND EXISTS (SELECT 1 FROM kelmo_pec.item_ordem_compra_gado i
                JOIN kelmo_pec.classificacao_pesagem c ON c.id_especie_gado = i.id_especie_gado
               WHERE i.id_ordem_compra_gado = o.id_ordem_compra_gado
                 AND c.id_classificacao_pesagem = td.id_classificacao_pesagem);

-- The branch also checks its items against the daily purchase quota: a quota for every slaughter
-- day of its orders in the states its producers sell from, and price releases for a few orders.
UPDATE kelmo_pec.parametro_ordem_compra_gado
   SET validar_cota_oc = 1, validar_cota_metodo = 'F', cota_abate_data_digitacao = 0
 WHERE codigo_empresa = 2;

INSERT INTO kelmo_pec.cota_compra_gado (id_cota_compra_gado, codigo_empresa, data)
SELECT 2000 + ROW_NUMBER() OVER (ORDER BY d.data_abate), 2, d.data_abate
  FROM (SELECT DISTINCT data_abate FROM kelmo_pec.ordem_compra_gado WHERE codigo_empresa = 2) d;

INSERT INTO kelmo_pec.item_cota_compra_gado (id_item_cota_compra_gado, id_cota_compra_gado, id_especie_gado, uf,
                                             preco_avista, preco_aprazo)
SELECT c.id_cota_compra_gado * 10 + u.n, c.id_cota_compra_gado, 1, u.uf,
       312 + MOD(c.id_cota_compra_gado, 4) * 2.5, 326 + MOD(c.id_cota_compra_gado, 4) * 2.5
  FROM kelmo_pec.cota_compra_gado c
 CROSS JOIN (SELECT 1 n, 'GO' uf FROM DUAL UNION ALL SELECT 2, 'MS' FROM DUAL UNION ALL SELECT 3, 'MT' FROM DUAL
             UNION ALL SELECT 4, 'TO' FROM DUAL UNION ALL SELECT 5, 'PA' FROM DUAL) u
 WHERE c.codigo_empresa = 2;

INSERT INTO kelmo_pec.liberacao_cota (id_liberacao_cota, codigo_empresa, id_ordem_compra_gado, id_especie_gado,
                                      forma_pagamento, data_vencimento, valor_arroba_liberado)
SELECT o.id_ordem_compra_gado, 2, o.id_ordem_compra_gado, 1, 'VI', o.data_abate, 330
  FROM kelmo_pec.ordem_compra_gado o
 WHERE o.codigo_empresa = 2 AND MOD(o.id_ordem_compra_gado, 3) = 0;
