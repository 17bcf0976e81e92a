-- Payment modalities demo: bar-code types of four banks, their slip field rows, and modality
-- records of several paying banks on the calendar's demo titles.
INSERT INTO kelmo_fin.tipo_codbar (id_tipo_codbar, descricao, codigo_banco, codigo_barra_padrao)
VALUES (55001, 'BOLETO PADRAO BB', 1, 1),
       (55002, 'BOLETO BRADESCO CARTEIRA 09', 237, 1),
       (55003, 'BOLETO ITAU', 341, 1),
       (55004, 'BOLETO SANTANDER', 33, 0);

-- The slip's standard positions: bar code (tipo 0) and typeable line (tipo 1), whose free field
-- comes in three pieces around the field check digits.
INSERT INTO kelmo_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo, id_tipo_codbar)
SELECT 5500 + t.id_tipo_codbar MOD 100 * 20 + c.ordem, t.codigo_banco, c.nome_campo, c.posicao, c.tamanho, c.descricao,
       c.tipo, t.id_tipo_codbar
  FROM kelmo_fin.tipo_codbar t
  CROSS JOIN (SELECT 1 ordem, 0 tipo, 'CODIGO_BANCO' nome_campo, 1 posicao, 3 tamanho, 'BANCO' descricao FROM dual
              UNION ALL SELECT 2, 0, 'MOEDA', 4, 1, 'MOEDA' FROM dual
              UNION ALL SELECT 3, 0, 'DIGITO_CODIGO_BARRA', 5, 1, 'DIGITO GERAL' FROM dual
              UNION ALL SELECT 4, 0, 'FATOR_VENCIMENTO', 6, 4, 'FATOR DE VENCIMENTO' FROM dual
              UNION ALL SELECT 5, 0, 'VALOR_DOCUMENTO', 10, 10, 'VALOR DO DOCUMENTO' FROM dual
              UNION ALL SELECT 6, 0, 'CAMPO_LIVRE', 20, 25, 'CAMPO LIVRE' FROM dual
              UNION ALL SELECT 7, 1, 'CODIGO_BANCO', 1, 3, 'BANCO' FROM dual
              UNION ALL SELECT 8, 1, 'MOEDA', 4, 1, 'MOEDA' FROM dual
              UNION ALL SELECT 9, 1, 'CAMPO_LIVRE', 5, 5, 'CAMPO LIVRE' FROM dual
              UNION ALL SELECT 10, 1, 'CAMPO_LIVRE', 11, 10, 'CAMPO LIVRE' FROM dual
              UNION ALL SELECT 11, 1, 'CAMPO_LIVRE', 22, 10, 'CAMPO LIVRE' FROM dual
              UNION ALL SELECT 12, 1, 'DIGITO_CODIGO_BARRA', 33, 1, 'DIGITO GERAL' FROM dual
              UNION ALL SELECT 13, 1, 'FATOR_VENCIMENTO', 34, 4, 'FATOR DE VENCIMENTO' FROM dual
              UNION ALL SELECT 14, 1, 'VALOR_DOCUMENTO', 38, 10, 'VALOR DO DOCUMENTO' FROM dual) c;
-- Bradesco's own number sits in the free field (positions 26-36 of the bar code).
INSERT INTO kelmo_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo, id_tipo_codbar)
VALUES (5599, 237, 'NOSSO_NUMERO', 26, 11, 'NOSSO NUMERO', 0, 55002);

-- A bank-slip bar code already spread (Banco do Brasil), a Bradesco slip by its typeable line, an
-- Itaú slip and a Santander utility bill.
INSERT INTO kelmo_fin.titulo_pagar_modalidade
       (id_titulo_pagar_modalidade, sequencial_titulo_pagar, descricao_modalidade, codigo_banco_modalidade,
        modalidade_pagamento, valor, codigo_banco_fornecedor, id_tipo_codbar, codigo_banco, moeda, digito_codigo_barra,
        fator_vencimento, valor_documento, campo_livre, nosso_numero, codigo_barra_boleto, linha_digitavel_boleto,
        data_vencimento_boleto)
VALUES (55001, 970031, 'LIQUIDACAO DE TITULOS (BLOQUETOS) DO PROPRIO BANCO', 1, '30', 1234.56, 1, 55001, 1, '9', '5',
        '9842', 1234.56, '0000002845678900012345617', NULL, '00195984200001234560000002845678900012345617', NULL, NULL),
       (55002, 970041, 'LIQUIDACAO DE TITULOS DE OUTROS BANCOS', 237, '31', 500, 237, 55002, 237, '9', '5', '1000', 500,
        '1234091234567890100098760', '09123456789', '23795100000000500001234091234567890100098760',
        '23791234059123456789801000987600510000000050000', NULL),
       (55003, 970042, 'LIQUIDACAO DE TITULOS DE OUTROS BANCOS', 341, '31', 19.99, 341, 55003, 341, '9', '6', '9999',
        19.99, '1090000012345676543210000', NULL, '34196999900000019991090000012345676543210000', NULL, NULL),
       (55004, 970043, 'PAGAMENTO DE CONTAS DE CONSUMO', 33, '11', 123.45, NULL, NULL, NULL, NULL, NULL, NULL, 123.45,
        NULL, NULL, '82650000001234501232026123112345678901234567',
        '826500000011234501232024612311234563789012345672', {d '2026-12-31'});

UPDATE kelmo_fin.titulo_pagar_modalidade
   SET tipo_chave = '02', chave_pix = 'FINANCEIRO@BOAVISTA.COM.BR', codigo_agencia_fornecedor = 1234,
       digito_agencia_fornecedor = '5', conta_corrente_fornecedor = 98765, digito_conta_fornecedor = '0'
 WHERE id_titulo_pagar_modalidade = 55003;

INSERT INTO kelmo_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao)
VALUES (55001, 2100, 'EMPRESAS EM GERAL - CNPJ'),
       (55002, 2208, 'EMPRESAS EM GERAL - CNPJ - RECLAMATORIA TRABALHISTA'),
       (55003, 1007, 'CONTRIBUINTE INDIVIDUAL - RECOLHIMENTO MENSAL - NIT/PIS/PASEP');
