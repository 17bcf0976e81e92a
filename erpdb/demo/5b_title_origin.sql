-- Demo titles of each origin with the documents they are related to: an entry note's title, a
-- title paying a due date of another note, an advance compensated by a due date and by a title
-- it paid, loose and forecast titles, and a conversion of two titles into one.
INSERT IGNORE INTO kelmo_mat.categoria_nota_entrada (categoria, descricao) VALUES (11, 'INSUMOS'), (12, 'SERVICOS');
INSERT IGNORE INTO kelmo_mat.nota_entrada (id_nota_entrada, sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_fornecedor,
                                           especie, serie, data_entrada, data_emissao, categoria, valor_total)
VALUES (5811, 5811, 40211, 1, 5001, 'NFE', '1', ADDDATE(CURDATE(), -15), ADDDATE(CURDATE(), -16), 11, 12000),
       (5812, 5812, 40212, 1, 5001, 'NFE', '1', ADDDATE(CURDATE(), -12), ADDDATE(CURDATE(), -13), 12, 7000);
INSERT IGNORE INTO kelmo_mat.ordem_compra_entregue (id_ordem_compra_entregue, sequencial_nota_entrada, numero_ordem_compra)
VALUES (5811, 5811, 7301), (5812, 5811, 7302), (5813, 5812, 7310);

INSERT IGNORE INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, numero_titulo,
       codigo_fornecedor, codigo_indice, sequencial_especie_titulo, data_emissao, data_vencimento, data_vencimento_original,
       valor, valor_pago, usuario_criacao, situacao_aprovacao, numero_titulo_banco, origem, sequencial_nota_entrada, observacao)
VALUES (581001, 1, 1, 'NF 40211', 5001, 1, 1, ADDDATE(CURDATE(), -15), ADDDATE(CURDATE(), 15), ADDDATE(CURDATE(), 15),
        12000, 0, 'COMPRAS', 'N', '.', 'M', 5811, 'Nota de insumos'),
       (581002, 1, 1, 'NF 40212/1', 5001, 1, 1, ADDDATE(CURDATE(), -12), ADDDATE(CURDATE(), 18), ADDDATE(CURDATE(), 18),
        3000, 0, 'COMPRAS', 'N', '.', 'M', NULL, 'Primeira parcela da nota de serviços'),
       (581003, 1, 1, 'ADT 581003', 5001, 1, 1, ADDDATE(CURDATE(), -30), ADDDATE(CURDATE(), -25), ADDDATE(CURDATE(), -25),
        10000, 10000, 'COMPRAS', 'A', '.', 'A', NULL, 'Adiantamento ao fornecedor'),
       (581004, 1, 1, 'DESP 0415', 5402, 1, 1, ADDDATE(CURDATE(), -5), ADDDATE(CURDATE(), 10), ADDDATE(CURDATE(), 10),
        850, 0, 'COMPRAS', 'N', '.', 'D', NULL, 'Despesa avulsa'),
       (581005, 1, 1, 'DESP 0416', 5001, 1, 1, ADDDATE(CURDATE(), -8), ADDDATE(CURDATE(), 2), ADDDATE(CURDATE(), 2),
        1500, 1500, 'COMPRAS', 'N', '.', 'D', NULL, 'Despesa paga com o adiantamento'),
       (581006, 1, 1, 'CONV-O1', 5402, 1, 1, ADDDATE(CURDATE(), -40), ADDDATE(CURDATE(), -10), ADDDATE(CURDATE(), -10),
        2000, 0, 'COMPRAS', 'N', '.', 'D', NULL, 'Convertido'),
       (581007, 1, 1, 'CONV-O2', 5402, 1, 1, ADDDATE(CURDATE(), -38), ADDDATE(CURDATE(), -8), ADDDATE(CURDATE(), -8),
        1000, 0, 'COMPRAS', 'N', '.', 'D', NULL, 'Convertido'),
       (581008, 1, 1, 'CONV-D1', 5402, 1, 1, ADDDATE(CURDATE(), -7), ADDDATE(CURDATE(), 23), ADDDATE(CURDATE(), 23),
        3000, 0, 'COMPRAS', 'N', '.', 'O', NULL, 'Título da conversão'),
       (581009, 1, 1, 'PREV 12', 5402, 1, 1, ADDDATE(CURDATE(), -1), ADDDATE(CURDATE(), 40), ADDDATE(CURDATE(), 40),
        4200, 0, 'COMPRAS', 'N', '.', 'P', NULL, 'Previsão de despesa');
INSERT IGNORE INTO kelmo_mat.vencimentos_nota (id_vencimentos_nota, sequencial_nota_entrada, sequencial_titulo_pagar, data_vencimento,
                                               valor, valor_pago)
VALUES (5811, 5812, 581002, ADDDATE(CURDATE(), 18), 3000, 3000),
       (5812, 5812, 581003, ADDDATE(CURDATE(), 48), 4000, 4000);
INSERT IGNORE INTO kelmo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, codigo_objeto_custo, valor)
VALUES (5811, 581003, 5701, 5711, 10000);
INSERT IGNORE INTO kelmo_fin.pagamento_tit_com_adiantamento (id_pagamento_tit_com_adiantamento, sequencial_titulo_pagar,
                                                             sequencial_titulo_adiantamento, valor_pago, data)
VALUES (5811, 581005, 581003, 1500, ADDDATE(CURDATE(), -3));
INSERT IGNORE INTO kelmo_fin.conversao_titulo_pagar (sequencial_conversao, codigo_empresa, data, valor)
VALUES (5811, 1, ADDDATE(CURDATE(), -7), 3000);
INSERT IGNORE INTO kelmo_fin.item_conversao_pagar (id_item_conversao_pagar, sequencial_conversao, sequencial_titulo_origem,
                                                   sequencial_titulo_destino, valor_convertido)
VALUES (5811, 5811, 581006, 581008, 2000), (5812, 5811, 581007, 581008, 1000);
-- A scanned document of the insumos note and one attached to the title paying the services note.
INSERT IGNORE INTO kelmo_mat.nota_entrada_anexos (id_nota_entrada_anexos, sequencial_nota_entrada, descricao, nome_arquivo, arquivo)
VALUES (5811, 5811, 'DANFE da nota de insumos', 'danfe_40211.txt', 'DANFE 40211 - INSUMOS - VALOR 12.000,00');
INSERT IGNORE INTO kelmo_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar, descricao, nome_arquivo, arquivo)
VALUES (5811, 581002, 'Boleto da primeira parcela', 'boleto_40212_1.txt', 'BOLETO NF 40212/1 - VALOR 3.000,00');
