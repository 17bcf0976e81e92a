-- Occurrence types of payable titles and a few occurrences on the demo titles: a new due date,
-- a corrected number and a plain note; KELMO may delete them.
INSERT IGNORE INTO kelmo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, tipo_complemento, campo_modificacao, complemento,
                                               atualiza_titulo)
VALUES (5771, 'ALTERACAO DE VENCIMENTO', 'D', NULL, 1, 1),
       (5772, 'CORRECAO DO NUMERO DO TITULO', 'C', 'U', 1, 0),
       (5773, 'PROTESTO SUSTADO', 'V', NULL, 0, 0);
INSERT IGNORE INTO kelmo_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar, sequencial_titulo_pagar, data,
                                                   usuario, complemento, observacao, data_criacao)
VALUES (5781, 5771, 540003, CURDATE() - INTERVAL 2 DAY, 'COMPRAS', '10012027', 'Fornecedor concordou com a prorrogação',
        NOW() - INTERVAL 2 DAY),
       (5782, 5772, 540001, CURDATE() - INTERVAL 1 DAY, 'GERENTE', 'NF 1201/1', 'Número conferido com a nota', NOW() - INTERVAL 1 DAY),
       (5783, 5773, 540001, CURDATE(), 'KELMO', '.', NULL, NOW());
UPDATE kelmo_rh.funcionario SET permite_excluir_ocorrencia = 1 WHERE codigo_funcionario = 5761;
