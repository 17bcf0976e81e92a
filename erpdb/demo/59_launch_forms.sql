-- The paying banks registered for electronic payments, with their payment-file layouts.
INSERT INTO kelmo_fin.banco (codigo_banco, nome)
SELECT b.codigo_banco, b.nome
  FROM (SELECT 33 codigo_banco, 'BANCO SANTANDER' nome FROM dual UNION ALL
        SELECT 41, 'BANRISUL' FROM dual UNION ALL
        SELECT 341, 'ITAU UNIBANCO' FROM dual UNION ALL
        SELECT 356, 'BANCO REAL' FROM dual UNION ALL
        SELECT 399, 'HSBC' FROM dual UNION ALL
        SELECT 409, 'UNIBANCO' FROM dual UNION ALL
        SELECT 422, 'BANCO SAFRA' FROM dual UNION ALL
        SELECT 637, 'BANCO SOFISA' FROM dual UNION ALL
        SELECT 745, 'CITIBANK' FROM dual UNION ALL
        SELECT 756, 'SICOOB' FROM dual) b
 WHERE NOT EXISTS (SELECT 1 FROM kelmo_fin.banco x WHERE x.codigo_banco = b.codigo_banco);
UPDATE kelmo_fin.banco SET remessa_pagamento_eletronico = 'PAGFOR',
       leiaute_pagfor = CASE WHEN codigo_banco IN (399, 409, 422, 745) THEN 'PROPRIO' ELSE 'CNAB 240' END
 WHERE codigo_banco IN (1, 33, 41, 237, 341, 356, 399, 409, 422, 637, 745, 756);

INSERT INTO kelmo_fin.modalidade_pagamento_banco (codigo_banco, modalidade_pagamento, descricao_modalidade, tipo, eviar_observacao)
VALUES (41, '01', 'Crédito em Conta Corrente', 'CC', 1),
       (41, '03', 'DOC', 'CC', 1),
       (41, '05', 'Crédito em Conta Poupança', 'CC', 1),
       (41, '10', 'Ordem de Pagamento', 'CC', 0),
       (41, '41', 'TED - Outra Titularidade', 'CC', 1),
       (41, '43', 'TED - Mesma Titularidade', 'CC', 1),
       (41, '45', 'Transferências via PIX', 'PIX', 0),
       (41, '20', 'Pagamento com Autenticação', 'TT', 0),
       (41, '30', 'Liquidação de Títulos do Próprio Banco', 'TT', 0),
       (41, '31', 'Pagamento de Títulos de Outros Bancos', 'TT', 0),
       (41, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'CB', 0),
       (41, '16', 'Tributo - DARF Normal', 'TR', 0),
       (41, '17', 'Tributo - GPS', 'TR', 0),
       (41, '18', 'Tributo - DARF Simples', 'TR', 0),
       (422, 'CC', 'Crédito em Conta Corrente', 'CC', 0),
       (422, 'DOC', 'DOC', 'CC', 0),
       (422, 'TED', 'TED', 'CC', 0),
       (422, 'CHQ', 'Cheque Administrativo', 'CC', 0),
       (422, 'CAB', 'Cobrança Outros Bancos', 'TT', 0),
       (422, 'COB', 'Cobrança Safra', 'TT', 0),
       (637, '01', 'Crédito em Conta Corrente', 'CC', 1),
       (637, '03', 'DOC', 'CC', 1),
       (637, '41', 'TED - Outra Titularidade', 'CC', 1),
       (637, '43', 'TED - Mesma Titularidade', 'CC', 1),
       (637, '44', 'TED para Conta Investimento', 'CC', 1),
       (637, '30', 'Liquidação de Títulos do Próprio Banco', 'TT', 0),
       (637, '31', 'Pagamento de Títulos de Outros Bancos', 'TT', 0),
       (637, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'CB', 0),
       (637, '16', 'Tributo - DARF Normal', 'TR', 0),
       (637, '45', 'Pix Transferência', 'PIX', 0),
       (637, '47', 'Pix QR-CODE', 'PIX', 0),
       (756, '01', 'Crédito em Conta Corrente', 'CC', 1),
       (756, '03', 'DOC', 'CC', 1),
       (756, '41', 'TED - Outra Titularidade', 'CC', 1),
       (756, '43', 'TED - Mesma Titularidade', 'CC', 1),
       (756, '30', 'Liquidação de Títulos do Próprio Banco', 'TT', 0),
       (756, '31', 'Pagamento de Títulos de Outros Bancos', 'TT', 0),
       (756, '11', 'Pagamento de Contas e Tributos com Código de Barras', 'CB', 0),
       (756, '16', 'Tributo - DARF Normal', 'TR', 0);

INSERT INTO kelmo_fin.vocabulario_pagamento_banco (codigo_banco, campo, codigo, descricao)
SELECT b.codigo_banco, v.campo, v.codigo, v.descricao
  FROM (SELECT 41 codigo_banco FROM dual UNION ALL SELECT 422 FROM dual UNION ALL SELECT 637 FROM dual UNION ALL
       SELECT 756 FROM dual) b
 CROSS JOIN (SELECT 'FINALIDADE_DOC' campo, '20' codigo, 'Pagamento Fornecedor' descricao FROM dual UNION ALL
             SELECT 'FINALIDADE_DOC', '3', 'Pagamento de Títulos' FROM dual UNION ALL
             SELECT 'FINALIDADE_DOC', '98', 'Pagamentos Diversos' FROM dual UNION ALL
             SELECT 'COMP_TIPO_SERVICO', '01', 'Crédito em Conta Corrente' FROM dual UNION ALL
             SELECT 'COMP_TIPO_SERVICO', '02', 'Pagamento de Aluguel' FROM dual UNION ALL
             SELECT 'FINALIDADE_TED', '5', 'Pagamento a Fornecedores' FROM dual UNION ALL
             SELECT 'FINALIDADE_TED', '10', 'Crédito em Conta' FROM dual) v;

-- Modality records in the forms of launch their banks offer: a Santander utility bill with bar
-- code and a Banco do Brasil DARF on one title, a Sofisa PIX transfer and a Safra cashier's cheque.
INSERT INTO kelmo_fin.titulo_pagar_modalidade
       (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco_modalidade, modalidade_pagamento,
        descricao_modalidade, valor, finalidade_doc, tipo_contribuinte, codigo_receita_tributo, tipo_chave, chave_pix,
        codigo_compensacao, tipo_documento, indicativo_forma_pagamento, razao_social_favorecido, tipo_pessoa_favorecido,
        codigo_indice, valor_receita_bruta_acumulada, pagamento_fgts, valor_outras_entidades)
VALUES (59001, 540002, 33, '11', 'Pagamento de Contas e Tributos com Código de Barras', 420.35, '98', NULL, NULL, NULL,
        NULL, NULL, NULL, NULL, 'COMPANHIA DE ENERGIA', 'J', 1, 0, 0, 0),
       (59002, 540002, 1, '16', 'Tributo - DARF Normal', 1280.00, '98', '2', '0561', NULL, NULL, NULL, NULL, NULL,
        NULL, NULL, 1, 0, 0, 0),
       (59003, 540003, 637, '45', 'Pix Transferência', 650.00, '01', NULL, NULL, '03', '11222333000181', NULL, NULL, NULL,
        'TRANSPORTADORA RIO VERDE LTDA', 'J', 1, 0, 0, 0),
       (59004, 540001, 422, 'CHQ', 'Cheque Administrativo', 900.00, NULL, NULL, NULL, NULL, NULL, '03', 'OUT', '01',
        NULL, NULL, 1, 0, 0, 0);
