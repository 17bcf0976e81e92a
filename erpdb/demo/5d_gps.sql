-- A social-security guide paid through Unibanco with its GPS code and document type, and a
-- cashier's cheque drawn at a Citibank branch.
INSERT INTO kelmo_fin.titulo_pagar_modalidade
       (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco_modalidade, modalidade_pagamento,
        descricao_modalidade, valor, tipo_contribuinte, id_contribuinte, nome_contribuinte, codigo_receita_tributo,
        tipo_documento, exercicio, finalidade_doc, valor_outras_entidades, codigo_filial, codigo_indice, pagamento_fgts)
VALUES (591301, 540005, 409, '07', 'Tributo - GPS', 1200, '1', '11222333000181', 'KELMO ALIMENTOS S/A', '2100',
        '3', '202611', '22', 0, NULL, 1, 0),
       (591302, 540006, 745, '073', 'Cheque administrativo', 3000, NULL, NULL, NULL, NULL,
        NULL, NULL, NULL, 0, '010', 1, 0);
