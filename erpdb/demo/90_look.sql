-- The calendar's orders of the plant's first line and of the branch around today with something
-- on every page of the order window: for the approved, received and calculated orders of the three
-- days before and after today, two payment forms, an advance, a receipt with the cattle received
-- by species, a slaughter lot over the receipt's pens with its prices by class, a payee account of
-- a third party and the export contract the cattle are bought for. The lots of the received and
-- calculated orders have their carcasses weighed (both sides, class and typification of the lot's
-- prices), and the calculated orders their closed settlement, which deducts the advance. The
-- pending orders of the days after have payment forms adding up to 100 %, so they can be closed.
-- The branch settles with the payee accounts the order names (its discount tables are on
-- already), so both of those pages show there. Keys lie in 900000..909999, the settlements' in
-- 8001..8099 and the carcasses' in 9300000..9399999.

UPDATE kelmo_pec.parametro_ordem_compra_gado SET conta_bancaria_favorecido = 1 WHERE codigo_empresa = 2;

INSERT INTO kelmo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_pessoa, cpf_cnpj, ativa, tipo_entidade, uf)
SELECT 9001, 9001, 'AGROPECUARIA BOA VISTA LTDA', 'J', '12345678000190', 1, 'F', 'GO'
  FROM dual WHERE NOT EXISTS (SELECT 1 FROM kelmo_ven.entidade WHERE id_entidade = 9001);
INSERT INTO kelmo_fin.conta_corrente_entidade (id_conta_corrente_entidade, codigo_banco, id_entidade, conta, agencia, nome,
                                               ativa, tipo, cnpj_cpf_favorecido, tipo_pessoa_favorecido, digito_agencia,
                                               digito_conta, tipo_conta)
SELECT 9001, 1, 9001, '45210', '3344', 'AGROPECUARIA BOA VISTA LTDA', 1, 'CONTA', '12345678000190', 'J', '1', '7', 1
  FROM dual WHERE NOT EXISTS (SELECT 1 FROM kelmo_fin.conta_corrente_entidade WHERE id_conta_corrente_entidade = 9001);
INSERT INTO kelmo_pcp.contrato (id_contrato, descricao, data_contrato, valor, situacao_contrato, tipo)
SELECT 9001, 'CORTES TRASEIROS - UNIAO EUROPEIA 2026/12', CURDATE() - INTERVAL '20' DAY, 1250000, 2, 'E'
  FROM dual WHERE NOT EXISTS (SELECT 1 FROM kelmo_pcp.contrato WHERE id_contrato = 9001);

DELIMITER /
DECLARE
    v_n NUMBER := 0;
    v_id NUMBER;
    v_bruto NUMBER;
    v_funrural NUMBER;
BEGIN
    FOR o IN (SELECT x.* FROM (
                  SELECT g.id_ordem_compra_gado, g.codigo_empresa, g.id_propriedade_rural, g.id_entidade_proprietario,
                         g.data_abate, g.situacao, g.valor_total, CASE WHEN g.situacao = 'PE' THEN 1 ELSE 0 END pendente,
                         ROW_NUMBER() OVER (PARTITION BY g.id_linha_producao, CASE WHEN g.situacao = 'PE' THEN 1 ELSE 0 END
                                            ORDER BY g.data_abate, g.id_ordem_compra_gado) rn
                    FROM kelmo_pec.ordem_compra_gado g
                   WHERE g.id_linha_producao IN (11, 21)
                     AND ((g.situacao IN ('AP', 'RE', 'AC')
                           AND g.data_abate BETWEEN TRUNC(SYSDATE) - INTERVAL '3' DAY AND TRUNC(SYSDATE) + INTERVAL '3' DAY)
                          OR (g.situacao = 'PE'
                              AND g.data_abate BETWEEN TRUNC(SYSDATE) + INTERVAL '4' DAY AND TRUNC(SYSDATE) + INTERVAL '10' DAY))
                     AND NOT EXISTS (SELECT 1 FROM kelmo_pec.lote_abate l WHERE l.id_ordem_compra_gado = g.id_ordem_compra_gado)
                     AND NOT EXISTS (SELECT 1 FROM kelmo_pec.forma_pagamento_ordem_compra f
                                      WHERE f.id_ordem_compra_gado = g.id_ordem_compra_gado)) x
               ORDER BY x.pendente, x.codigo_empresa, x.rn) LOOP
        v_n := v_n + 1;
        v_id := 900000 + v_n * 10;
        -- half at sight, half in 30 days: a pending order closes with them
        INSERT INTO kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,
               codigo_forma_pagamento, sequencial_especie_titulo, data, porcentagem, valor_parcela, forma_pagamento)
        VALUES (v_id + 1, o.id_ordem_compra_gado, 1, 1, o.data_abate + INTERVAL '2' DAY, 50, ROUND(o.valor_total * 0.5, 2), 'A VISTA'),
               (v_id + 2, o.id_ordem_compra_gado, 30, 1, o.data_abate + INTERVAL '30' DAY, 50, ROUND(o.valor_total * 0.5, 2), '30 DIAS');
        CONTINUE WHEN o.pendente = 1;
        INSERT INTO kelmo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, data_pagamento, valor,
               tipo, favorecido, codigo_banco, agencia, digito_agencia, conta_corrente, digito_conta_corrente,
               deduz_acerto_final, sequencial_especie_titulo, codigo_empresa_local, tipo_conta, tipo_pessoa_favorecido,
               cnpj_cpf_favorecido)
        VALUES (v_id + 1, o.id_ordem_compra_gado, o.data_abate - INTERVAL '5' DAY, 2000 + 500 * v_n,
                CASE MOD(v_n, 2) WHEN 0 THEN 'FRETE' ELSE 'COMPRA' END, 'AGROPECUARIA BOA VISTA LTDA', 1, '3344', '1',
                '45210', '7', 1, 2, o.codigo_empresa, 1, 'J', '12345678000190');
        INSERT INTO kelmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural,
               id_entidade_proprietario, pecuarista_principal, numero_recebimento, data_recebimento, procedencia,
               placa_caminhao, conferente, observacao, cabecas)
        VALUES (v_id + 1, o.id_ordem_compra_gado, o.id_propriedade_rural, o.id_entidade_proprietario, 1, 4100 + v_n,
                o.data_abate - INTERVAL '1' DAY, 'RIO VERDE - GO', CONCAT('KGT', 1000 + v_n), 'JOSE ALVES',
                'Chegada sem ocorrências', 36);
        INSERT INTO kelmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade,
               quantidade_graxaria)
        VALUES (v_id + 1, v_id + 1, 1, 24, 0), (v_id + 2, v_id + 1, 2, 12, 0);
        INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data, data_inicio,
               situacao, id_entidade_pecuarista, id_propriedade_rural, peso_fazenda, rendimento_negociado,
               qtde_mortos_viagem, qtde_mortos_sequestro, habilitado_ue)
        VALUES (v_id + 1, o.id_ordem_compra_gado, 900 + v_n, 1, o.data_abate, o.data_abate, 'A', o.id_entidade_proprietario,
                o.id_propriedade_rural, 36 * 520, 53.5, 0, 0, 1);
        INSERT INTO kelmo_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado)
        VALUES (v_id + 1, v_id + 1, v_id + 1), (v_id + 2, v_id + 1, v_id + 2);
        INSERT INTO kelmo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_classificacao_pesagem, id_tipificacao_gado,
               tipo_peso, quantidade, peso, desconto_peso, peso_liquido, valor_unitario, valor_unitario_original,
               id_especie_gado_nota, especie_pauta, rastreado)
        VALUES (v_id + 1, v_id + 1, 102, 55, 'M', 24, 24 * 289, 24 * 2, 24 * 287, 305.00, 305.00, 1, 1, 'N'),
               (v_id + 2, v_id + 1, 202, 54, 'M', 12, 12 * 230, 12 * 2, 12 * 228, 285.00, 285.00, 2, 2, 'N');
        IF o.situacao IN ('RE', 'AC') THEN
            -- the carcasses the prices of the lot add up: 24 steers of 289 kg and 12 cows of 230 kg
            FOR k IN 1 .. 36 LOOP
                INSERT INTO kelmo_pec.carcaca_pesagem
                       (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, peso1, carcaca2, peso2,
                        id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, origem, modificado)
                VALUES (9300000 + v_n * 100 + k, v_id + 1, CASE WHEN k <= 24 THEN 1 ELSE 2 END, 2 * k - 1,
                        CASE WHEN k <= 24 THEN 145 ELSE 115 END, 2 * k, CASE WHEN k <= 24 THEN 144 ELSE 115 END,
                        CASE WHEN k <= 24 THEN 102 ELSE 202 END, CASE WHEN k <= 24 THEN 55 ELSE 54 END, 24, 'B', 0);
            END LOOP;
        END IF;
        IF o.situacao = 'AC' THEN
            -- the closed settlement of the lot, by the arroba of 15 kg (24 x 287 kg at 305.00 and
            -- 12 x 228 kg at 285.00), Funrural 2.3 %, the advance deducted
            v_bruto := 192040.00;
            v_funrural := ROUND(v_bruto * 0.023, 2);
            INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, encerrado, situacao_acerto, data, usuario,
                   id_propriedade_rural, valor_bruto, icms_origem, aliquota_funrural, valor_funrural, valor_adiantamento,
                   valor_liquido, valor_despesas)
            VALUES (8000 + v_n, o.id_ordem_compra_gado, 0, 1, 'C', o.data_abate, 'COMPRAS', o.id_propriedade_rural, v_bruto, 0,
                    2.3, v_funrural, 2000 + 500 * v_n, v_bruto - v_funrural - (2000 + 500 * v_n), 0);
            INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) VALUES (8000 + v_n, 8000 + v_n, v_id + 1);
            INSERT INTO kelmo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, situacao_pagamento,
                   codigo_forma_pagamento, sequencial_especie_titulo, data, percentagem, valor, codigo_empenho)
            VALUES (8000 + v_n, 8000 + v_n, 'C', 1, 1, o.data_abate + INTERVAL '2' DAY, 100, v_bruto - v_funrural - (2000 + 500 * v_n), 101);
        END IF;
        INSERT INTO kelmo_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado, id_conta_corrente_entidade)
        VALUES (v_id + 1, o.id_ordem_compra_gado, 9001);
        INSERT INTO kelmo_pec.ordem_compra_gado_contrato (id_ordem_compra_gado_contrato, id_ordem_compra_gado, id_contrato)
        VALUES (v_id + 1, o.id_ordem_compra_gado, 9001);
    END LOOP;
END;
/
DELIMITER ;

-- An open title keeps in its portfolio value the part not yet given to payment-modality records,
-- as the title window works it out when it opens: the demo's titles carry no charges, so it is
-- their value less the rebate plus the slip fee, and opening one changes nothing.
UPDATE kelmo_fin.titulo_pagar t
   SET t.valor_carteira = NVL(t.valor, 0) - GREATEST(NVL(t.abatimento, 0), 0) + NVL(t.taxa_boleto, 0)
 WHERE t.data_baixa IS NULL
   AND NVL(t.multa, 0) = 0 AND NVL(t.mora_diaria, 0) = 0 AND NVL(t.valor_juros, 0) = 0
   AND NVL(t.desconto, 0) = 0 AND NVL(t.desconto_diario, 0) = 0
   AND NOT EXISTS (SELECT 1 FROM kelmo_fin.titulo_pagar_modalidade m WHERE m.sequencial_titulo_pagar = t.sequencial_titulo_pagar);
