-- Modality records on demo titles of registered suppliers: one title paid through two banks (an
-- Itaú account credit and a Bradesco PIX), a Banco do Brasil DOC/TED and a SICOOB credit.
INSERT INTO kelmo_fin.banco (codigo_banco, nome)
SELECT 341, 'ITAU UNIBANCO' FROM dual WHERE NOT EXISTS (SELECT 1 FROM kelmo_fin.banco WHERE codigo_banco = 341);
INSERT INTO kelmo_fin.banco (codigo_banco, nome)
SELECT 756, 'SICOOB' FROM dual WHERE NOT EXISTS (SELECT 1 FROM kelmo_fin.banco WHERE codigo_banco = 756);
INSERT INTO kelmo_fin.banco (codigo_banco, nome)
SELECT 104, 'CAIXA ECONOMICA FEDERAL' FROM dual WHERE NOT EXISTS (SELECT 1 FROM kelmo_fin.banco WHERE codigo_banco = 104);
UPDATE kelmo_fin.banco SET leiaute_pagfor = 'CNAB 240' WHERE codigo_banco = 237;

INSERT INTO kelmo_fin.titulo_pagar_modalidade
       (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco_modalidade, modalidade_pagamento,
        descricao_modalidade, valor, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor,
        conta_corrente_fornecedor, digito_conta_fornecedor, tipo_conta, finalidade_doc, tipo_chave, chave_pix,
        razao_social_favorecido, tipo_pessoa_favorecido, cnpj_cpf_favorecido, codigo_indice,
        valor_receita_bruta_acumulada, pagamento_fgts, valor_outras_entidades)
VALUES (58001, 540001, 341, '01', 'Crédito Conta Corrente', 10000, 341, 1234, '0', 56789, '1', '1', NULL, NULL, NULL,
        NULL, NULL, NULL, 1, 0, 0, 0),
       (58002, 540001, 237, '45', 'Transferência via PIX', 8500, NULL, NULL, NULL, NULL, NULL, '01', '22', '02',
        'FINANCEIRO@SALMINERAL.COM.BR', NULL, NULL, NULL, 1, 0, 0, 0),
       (58003, 540003, 1, '03', 'DOC/TED', 7320.50, 104, 2201, '3', 44871, '7', '1', '01', NULL, NULL,
        'TRANSPORTADORA RIO VERDE LTDA', 'J', '11222333000181', 1, 0, 0, 0),
       (58004, 540002, 756, '01', 'Crédito Conta Corrente', 18500, 756, 3090, NULL, 120045, '2', '1', NULL, NULL, NULL,
        NULL, NULL, NULL, 1, 0, 0, 0);
