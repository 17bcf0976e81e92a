-- Cost objects, histories, expense commitments and a rate table for the demo titles; the first
-- demo title apportioned over two cost objects, a freight title over one.
INSERT IGNORE INTO kelmo_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo, codigo_empresa) VALUES (57, 'DESPESAS OPERACIONAIS', 'D', 1);
UPDATE kelmo_ger.grupo_empenho SET tipo = 'D', codigo_empresa = 1 WHERE codigo_grupo_empenho = 57;
INSERT IGNORE INTO kelmo_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho)
VALUES (5701, 'INSUMOS DE CONFINAMENTO', 1, 1, 57), (5702, 'FRETES DE GADO', 1, 1, 57), (5703, 'MANUTENCAO DE CURRAIS', 1, 1, 57);
INSERT IGNORE INTO kelmo_ger.objeto_custo (id_objeto_custo, descricao, ativo)
VALUES (5711, 'CONFINAMENTO NORTE', 1), (5712, 'CONFINAMENTO SUL', 1), (5713, 'ABATE', 1);
INSERT IGNORE INTO kelmo_fis.historico (id_historico, codigo_historico, descricao)
VALUES (5721, 301, 'PAGAMENTO A FORNECEDOR'), (5722, 302, 'PAGAMENTO DE FRETE');
INSERT IGNORE INTO kelmo_ger.tabela_rateio (id_tabela_rateio, descricao) VALUES (5731, 'CONFINAMENTOS 60/40');
INSERT IGNORE INTO kelmo_ger.tabela_rateio_item (id_tabela_rateio_item, id_tabela_rateio, codigo_empenho, codigo_objeto_custo, percentual)
VALUES (5741, 5731, 5701, 5711, 60), (5742, 5731, 5701, 5712, 40);
INSERT IGNORE INTO kelmo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, codigo_objeto_custo,
                                                valor, observacao, id_historico)
VALUES (5751, 540001, 5701, 5711, 11100, 'Sal mineral do confinamento norte', 5721),
       (5752, 540001, 5701, 5712, 7400, 'Sal mineral do confinamento sul', 5721),
       (5753, 540003, 5702, 5713, 7320.50, NULL, 5722);
-- The company's commitments reach the cost objects through its expense group; KELMO works with
-- every object and may change apportionments (the tests' users keep their own employee rows).
INSERT IGNORE INTO kelmo_ger.empenho_conta (codigo_empenho, id_objeto_custo, codigo_grupo_empenho)
VALUES (5701, 5711, 57), (5701, 5712, 57), (5702, 5713, 57), (5703, 5711, 57), (5703, 5712, 57);
INSERT IGNORE INTO kelmo_rh.funcionario (codigo_funcionario, nome, username, permite_excluir_distrib_fin)
VALUES (5761, 'Administrador Kelmo', 'KELMO', 1);
INSERT IGNORE INTO kelmo_ger.objeto_custo_funcionario (id_objeto_custo, codigo_funcionario)
VALUES (5711, 5761), (5712, 5761), (5713, 5761);
INSERT IGNORE INTO kelmo_fis.parametro_contabil (nome, valor_n) VALUES ('p$_visualiza_historico_titulo_pagar', 1);
