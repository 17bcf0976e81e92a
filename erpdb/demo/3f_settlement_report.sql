-- The settlement statement of the two settled calendar orders: company 1 prints layout A,
-- company 2 layout B; two lots on the first order, one on the second, with their lot prices.
UPDATE kelmo_pec.parametros SET layout_acerto = 'A', descricao_funrural = NVL(descricao_funrural, 'Funrural') WHERE codigo_empresa = 1;
UPDATE kelmo_pec.parametros SET layout_acerto = 'B' WHERE codigo_empresa = 2;

INSERT IGNORE INTO kelmo_pec.especie_gado (id_especie_gado, descricao) VALUES (7201, 'BOI'), (7202, 'VACA');
INSERT IGNORE INTO kelmo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, graxaria, desconto, id_especie_gado)
VALUES (7201, 'NOVILHO PRECOCE', 'NP', 0, 0, 7201), (7202, 'VACA GORDA', 'VG', 0, 2, 7202),
       (7203, 'CONDENADO GRAXARIA', 'GX', 1, 0, 7201);

INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data_inicio, observacoes_acerto)
VALUES (7201, 100001, 1201, 1, CURDATE(), 'Acerto conforme romaneio de abate.'),
       (7202, 100001, 1202, 2, CURDATE(), NULL),
       (7203, 100003, 1310, 1, CURDATE(), NULL);
INSERT INTO kelmo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_tipificacao_gado, tipo_peso, quantidade,
        peso, peso_liquido, valor_unitario)
VALUES (7201, 7201, 7201, 'M', 18, 5580, 5400, 305.00),
       (7202, 7201, 7202, 'M', 6, 1560, 1500, 285.00),
       (7203, 7202, 7201, 'M', 12, 3660, 3570, 305.00),
       (7204, 7202, 7203, 'M', 1, 250, 240, 80.00),
       (7205, 7203, 7201, 'M', 16, 4980, 4845, 305.00);

-- The settlement e-mail's sender and text (notification process 8) and a personal e-mail of
-- the first order's producer.
INSERT INTO kelmo.processo_notificacao (id_processo_notificacao, descricao, remetente_default)
VALUES (8, 'Acerto de Gado', 'compras@frigorifico.example');
INSERT INTO kelmo.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)
VALUES (8, 8, 'Acerto do abate de <DATA_ABATE> - <NOME_FANTASIA_EMPRESA>',
        'Prezado(a) <NOME_PECUARISTA>, segue o acerto do abate de <DATA_ABATE>. <NOME_FANTASIA_EMPRESA> - <CIDADE_EMPRESA>/<UF_EMPRESA>');
