-- Tax modalities on demo titles of registered suppliers: freight paid to HSBC as a federal tax
-- with its INSS payment code, and an export commission's DARF paid through Itaú.
INSERT INTO kelmo_fin.banco (codigo_banco, nome)
SELECT 399, 'HSBC BANK BRASIL' FROM dual WHERE NOT EXISTS (SELECT 1 FROM kelmo_fin.banco WHERE codigo_banco = 399);

INSERT INTO kelmo_fin.titulo_pagar_modalidade
       (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco_modalidade, modalidade_pagamento,
        descricao_modalidade, valor, codigo_banco_fornecedor, tipo_conta, finalidade_doc, id_parametro_pagamento_inss,
        tipo_contribuinte, id_contribuinte, nome_contribuinte, codigo_receita_tributo, exercicio,
        numero_referencia_tributo, razao_social_favorecido, tipo_pessoa_favorecido, codigo_indice,
        valor_receita_bruta_acumulada, pagamento_fgts, valor_outras_entidades)
VALUES (59501, 540004, 399, '34', 'Arrecadação de Tributos Federais', 4000, 399, '1', '95', 55001,
        NULL, NULL, NULL, NULL, NULL, NULL, 'TRANSPORTADORA RIO VERDE LTDA', 'J', 1, 0, 0, 0),
       (59502, 540009, 341, '16', 'DARF NORMAL', 25000, NULL, NULL, '22', 55001,
        '2', '11222333000181', 'KELMO ALIMENTOS S/A', '0220', '31122026', '0012345678', NULL, NULL, 1, 0, 0, 0);
