-- Closed settlements on two of the calendar's received orders, each with its payment forms.
INSERT IGNORE INTO kelmo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo)
VALUES (1, 'A VISTA', 0, 'VI'), (30, '30 DIAS', 30, 'PR'), (99, 'DATA INFORMADA', NULL, 'PR');
INSERT IGNORE INTO kelmo_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro)
VALUES (101, 'COMPRA DE GADO A VISTA', 1, 1), (102, 'COMPRA DE GADO A PRAZO', 1, 1);
UPDATE kelmo_ger.empenho SET codigo_grupo_empenho = 10 WHERE codigo_empenho IN (101, 102);

INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, encerrado, situacao_acerto, data, usuario,
        id_propriedade_rural, valor_bruto, icms_origem, aliquota_funrural, valor_funrural, valor_adiantamento,
        valor_liquido, valor_despesas, data_icms, cidade_icms, especie_icms, serie_icms, documento_icms)
VALUES (7101, 100001, 0, 1, 'C', CURDATE(), 'COMPRAS', 4023, 152340.00, 0, 2.3000, 3503.82, 20000.00,
        128836.18, 0, CURDATE(), 'Goiânia', 'NFP', '1', 'NFP 1201, 1202'),
       (7102, 100003, 0, 1, 'C', CURDATE(), 'COMPRAS', 4003, 98500.00, 0, 2.3000, 2265.50, 0,
        96234.50, 0, CURDATE(), 'Anápolis', 'NFP', '1', 'NFP 1310');
INSERT INTO kelmo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, situacao_pagamento,
        codigo_forma_pagamento, sequencial_especie_titulo, data, percentagem, valor, codigo_empenho)
VALUES (7101, 7101, 'C', 1, 1, CURDATE(), 50, 64418.09, 101),
       (7102, 7101, 'C', 30, 1, ADDDATE(CURDATE(), 30), 50, 64418.09, 102),
       (7103, 7102, 'C', 1, 1, CURDATE(), 100, 96234.50, 101);
