-- The payment history of the demo titles: the settled titles' payments get their amounts and
-- who made them; the part-paid title also has an invoice payment, one awaiting approval and a
-- reversed payment; one earlier settlement of it was cancelled.
UPDATE kelmo_fin.pagamento_titulo
   SET acrescimo1 = 0, acrescimo2 = 0, desconto1 = 0, desconto2 = 0, valor_liquido = valor_bruto, codigo_indice = 1,
       valor_cotacao = 0, usuario = 'KELMO', data_criacao = data
 WHERE id_pagamento_titulo BETWEEN 540001 AND 540099 AND valor_liquido IS NULL;
UPDATE kelmo_fin.movimento_bancario SET situacao = 'C', usuario = 'KELMO', data_criacao = CURDATE() - INTERVAL 14 DAY
 WHERE id_movimento_bancario = 540005;
INSERT IGNORE INTO kelmo_fin.movimento_bancario (id_movimento_bancario, sequencial_conta_corrente, especie, documento, data, valor,
                                                 situacao, usuario, data_criacao)
VALUES (5791, 5001, 'TED', '880150', CURDATE() - INTERVAL 6 DAY, 1500, 'N', 'COMPRAS', CURDATE() - INTERVAL 6 DAY),
       (5792, 5001, 'EST', '880150', CURDATE() - INTERVAL 5 DAY, -1500, 'N', 'GERENTE', CURDATE() - INTERVAL 5 DAY);
INSERT IGNORE INTO kelmo_fin.estorno_pagamento (id_estorno_pagamento, data, id_movimento_estornado, id_movimento_gerado, usuario,
                                                data_criacao)
VALUES (5791, CURDATE() - INTERVAL 5 DAY, 5791, 5792, 'GERENTE', CURDATE() - INTERVAL 5 DAY);
INSERT IGNORE INTO kelmo_fin.estorno_pagamento_titulo (id_estorno_pagamento, sequencial_titulo_pagar) VALUES (5791, 540012);
INSERT IGNORE INTO kelmo_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, data, valor, codigo_tipo_baixa,
                                               acrescimo1, acrescimo2, desconto1, desconto2, valor_liquido, usuario, data_criacao)
VALUES (5791, 540012, CURDATE() - INTERVAL 10 DAY, 700, 1, 0, 0, 0, 0, 700, 'COMPRAS', CURDATE() - INTERVAL 10 DAY);
INSERT IGNORE INTO kelmo_ger.pagamento_fatura_wf (id_pagamento_fatura_wf, sequencial_titulo_pagar, situacao, data, codigo_tipo_baixa,
                                                  acrescimo1, acrescimo2, desconto1, desconto2, valor, valor_liquido, usuario,
                                                  data_criacao)
VALUES (5791, 540012, 'P', CURDATE(), 1, 0, 0, 0, 0, 500, 500, 'COMPRAS', CURDATE());
INSERT IGNORE INTO kelmo_fin.historico_cancelamento_liquida (id_historico_cancelamento_liquida, tipo, id_documento, data, usuario,
                                                             valor, data_criacao)
VALUES (5791, 'P', 540012, CURDATE() - INTERVAL 25 DAY, 'GERENTE', 4300, CURDATE() - INTERVAL 22 DAY);
-- an electronic payment of the bank-slip title, sent and then cancelled
INSERT IGNORE INTO kelmo_fin.pagamento_eletronico (id_pagamento_eletronico, numero_pagamento, data_pagamento)
VALUES (5791, 1207, CURDATE() - INTERVAL 3 DAY);
INSERT IGNORE INTO kelmo_fin.historico_cancelamento_pagfor (id_historico_cancelamento_pagfor, sequencial_titulo_pagar,
                                                            id_pagamento_eletronico, id_titulo_pagar_modalidade, retorno, usuario,
                                                            data_cancelamento, data_baixa)
VALUES (5791, 540007, 5791, 540007, 'E', 'GERENTE', NOW() - INTERVAL 2 DAY, NULL);
