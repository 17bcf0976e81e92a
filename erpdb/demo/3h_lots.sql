-- The settled lot 1310 of the calendar's order 100003 carries its settlement's expenses and
-- Funrural, and the IRRF and CSLL credited on the settlement's entry invoice; a complementary
-- invoice of the same settlement, whose taxes the lot prices leave out.
INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) VALUES (7301, 7102, 7203);
UPDATE kelmo_pec.acerto SET valor_despesas = 350.00, funrural = 2265.50 WHERE id_acerto = 7102;
INSERT INTO kelmo_mat.nota_entrada (id_nota_entrada, sequencial_nota_entrada, nota_entrada, id_ordem_compra_gado, codigo_empresa, situacao)
VALUES (7301, 7301, 1310, 100003, 1, 'N'), (7302, 7302, 1311, 100003, 1, 'N');
INSERT INTO kelmo_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, id_nota_entrada, tipo_nota)
VALUES (7301, 7102, 7301, 'N'), (7302, 7102, 7302, 'C');
INSERT INTO kelmo_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, codigo_tipo_imposto, codigo_tipo_tributacao,
        imposto_creditado)
VALUES (7301, 7301, 5, 1, 147.75), (7302, 7301, 11, 1, 98.50), (7303, 7302, 5, 1, 50.00);
