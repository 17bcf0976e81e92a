-- The demo's chart of accounts for the commitments of the demo titles (the account a commitment
-- books to shows on a cost line; the fences' account has no cost centre), and the apportionment
-- of entry note 5401 that its titles' lines are drawn from once a cost-system date is set.
INSERT IGNORE INTO kelmo_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, descricao, possui_centro_custo)
VALUES (5781, 5701, 1, 'INSUMOS DE CONFINAMENTO', 1), (5782, 5702, 1, 'FRETES DE GADO', 1),
       (5783, 5703, 1, 'MANUTENCAO DE CURRAIS', 0);
INSERT IGNORE INTO kelmo_fis.conta_contabil_objeto_custo (codigo_conta_contabil, id_objeto_custo)
VALUES (5781, 5711), (5781, 5712), (5782, 5713);
UPDATE kelmo_ger.empenho_conta SET conta_contabil = codigo_empenho WHERE codigo_empenho IN (5701, 5702, 5703);
INSERT IGNORE INTO kelmo_mat.custo_nota_entrada (id_custo_nota_entrada, sequencial_nota_entrada, codigo_empenho,
                                                 codigo_objeto_custo, id_historico, valor)
VALUES (5771, 5401, 5702, 5713, 5722, 600), (5772, 5401, 5701, 5711, 5721, 400);
