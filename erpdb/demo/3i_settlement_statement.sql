-- The first settled calendar order's statement (company 1, layout A) with everything under its
-- totals: the settlement of both lots with its entry invoice's IRRF, CSLL and funds, the
-- adviser's commission and the freight, the bonus program and the producer's bank accounts (which
-- the statement prints only where the company settles with payee accounts: company 1 does not).
UPDATE kelmo_pec.parametros
   SET impr_frete_comiss_despesa_gta = 1, descricao_campo_fundepec = 'Fundepec', imprime_inss = 1
 WHERE codigo_empresa = 1;
UPDATE kelmo_pec.parametro_ordem_compra_gado SET programa_bonus = 1 WHERE codigo_empresa = 1;
UPDATE kelmo_pec.ordem_compra_gado SET participa_programa_bonus = 1 WHERE id_ordem_compra_gado = 100001;
UPDATE kelmo_pec.lote_abate SET habilitado_ue = 1 WHERE id_lote_abate = 7201;

UPDATE kelmo_pec.acerto SET aliquota_fundepec = 0.2, aliquota_fundeinfra = 0.1, valor_fundesa_cabeca = 0 WHERE id_acerto = 7101;
INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) VALUES (71011, 7101, 7201), (71012, 7101, 7202);

INSERT INTO kelmo_mat.nota_entrada (id_nota_entrada, sequencial_nota_entrada, nota_entrada, id_ordem_compra_gado, codigo_empresa,
        desconto_tfsa)
VALUES (71011, 71011, 5501, 100001, 1, 0);
INSERT INTO kelmo_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, id_nota_entrada, tipo_nota) VALUES (71011, 7101, 71011, 'N');
INSERT INTO kelmo_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, codigo_tipo_imposto, codigo_tipo_tributacao,
        imposto_creditado)
VALUES (71011, 71011, 5, 1, 210.50), (71012, 71011, 11, 1, 126.30);
INSERT INTO kelmo_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade,
        valor_unit_pauta_fundepec, valor_unit_pauta_fundeinfra)
VALUES (71011, 71011, 7201, 30, 2500, 2500), (71012, 71011, 7202, 6, 1900, 1900);

INSERT INTO kelmo_fin.especie_comissao (id_especie_comissao, descricao, operacao)
VALUES (1, 'COMISSAO ASSESSOR', 'C'), (2, 'ESTORNO COMISSAO', 'D'), (3, 'FRETE GADO', 'C');
INSERT INTO kelmo_ven.conta_corrente_entidade (id_conta_corrente_entidade, id_acerto, tipo_entidade, tipo, id_especie_comissao,
        documento, sequencial_nota_saida, valor)
VALUES (71011, 7101, 10, 'CG', 1, NULL, NULL, 1450.00), (71012, 7101, 10, 'CG', 2, NULL, NULL, 200.00),
       (71013, 7101, 7, 'FG', 3, '5501', NULL, 980.00);

INSERT INTO kelmo_pec.bonus_pecuarista (id_bonus_pecuarista, bonus_fidelidade, bonus_ue, bonus_peso, bonus_acabamento, bonus_idade)
VALUES (7201, 0.5, 1, 0.25, 0.25, 0);
INSERT INTO kelmo_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista, id_lote_abate) VALUES (7201, 7201, 7201);

-- the producer's accounts, the second one chosen for the order's settlement
INSERT INTO kelmo_fin.conta_corrente_entidade (id_conta_corrente_entidade, codigo_banco, id_entidade, agencia, digito_agencia, conta,
        digito_conta, tipo_conta, nome, cnpj_cpf_favorecido, tipo_pessoa_favorecido, ativa)
SELECT 7201, 1, o.id_entidade_proprietario, '1820', '4', '45012', '7', 1, e.nome, e.cpf_cnpj, 'F', 1
  FROM kelmo_pec.ordem_compra_gado o JOIN kelmo_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario
 WHERE o.id_ordem_compra_gado = 100001;
INSERT INTO kelmo_fin.conta_corrente_entidade (id_conta_corrente_entidade, codigo_banco, id_entidade, agencia, digito_agencia, conta,
        digito_conta, tipo_conta, nome, cnpj_cpf_favorecido, tipo_pessoa_favorecido, ativa)
SELECT 7202, 237, o.id_entidade_proprietario, '0911', '2', '230017', '3', 2, e.nome, e.cpf_cnpj, 'F', 1
  FROM kelmo_pec.ordem_compra_gado o JOIN kelmo_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario
 WHERE o.id_ordem_compra_gado = 100001;
INSERT INTO kelmo_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado, id_conta_corrente_entidade)
VALUES (7201, 100001, 7202);

-- the order's cattle receipt with its transit guides' charge
INSERT INTO kelmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural, id_entidade_proprietario,
        pecuarista_principal)
SELECT 71011, o.id_ordem_compra_gado, o.id_propriedade_rural, o.id_entidade_proprietario, 1
  FROM kelmo_pec.ordem_compra_gado o WHERE o.id_ordem_compra_gado = 100001;
INSERT INTO kelmo_pec.gta (id_gta, id_recebimento_gado, numero_gta, valor_gta) VALUES (71011, 71011, 'GO-118204', 96.40);

-- The lots' heads in their pens, from the order's cattle receipt.
INSERT INTO kelmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade)
VALUES (71011, 71011, 24), (71012, 71011, 13), (71013, 71011, 16);
INSERT INTO kelmo_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, curral)
VALUES (71011, 7201, 71011, 'C-07'), (71012, 7202, 71012, 'C-08'), (71013, 7203, 71013, 'C-09');
