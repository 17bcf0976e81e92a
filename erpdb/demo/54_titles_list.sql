-- Payables titles of the demo around today, one or more in every state the title list filters:
-- open and not yet due, overdue, settled, waiting for the bank's electronic-payment return, a
-- dollar title of an exchange contract, a title paid in part through two bank accounts, titles
-- of sales orders, seen and approved ones, another company's and a cheque already requested.
-- The demo users may work with both species; without the employees' view right each sees the
-- titles he created (COMPRAS all but one of the branch's).

INSERT INTO kelmo_fin.especie_titulo_usuario (sequencial_especie_titulo, usuario)
SELECT e.sequencial_especie_titulo, u.usuario
  FROM kelmo_fin.especie_titulo e
 CROSS JOIN (SELECT 'COMPRAS' usuario FROM dual UNION ALL SELECT 'GERENTE' FROM dual UNION ALL SELECT 'KELMO' FROM dual) u
 WHERE e.sequencial_especie_titulo IN (1, 2)
   AND NOT EXISTS (SELECT 1 FROM kelmo_fin.especie_titulo_usuario x
                    WHERE x.sequencial_especie_titulo = e.sequencial_especie_titulo AND x.usuario = u.usuario);

INSERT INTO kelmo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, cgc, tipo_pessoa, endereco, cidade,
                                  uf, fone, codigo_banco, codigo_agencia, digito_agencia, conta_corrente, digito_conta_corrente)
SELECT 5402, 5402, 'TRANSPORTES RIO VERDE LTDA', 'RIO VERDE', '44555666000177', 'J', 'AV. PRESIDENTE VARGAS 300', 'RIO VERDE',
       'GO', '6436220000', 237, '3344', '1', '120044', '9'
  FROM dual WHERE NOT EXISTS (SELECT 1 FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = 5402);
INSERT INTO kelmo_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, cgc, tipo_pessoa, endereco, cidade, uf, fone)
SELECT 5403, 'EXPORT MEAT TRADING LLC', 'EXPORT MEAT', '00000000000000', 'J', '5TH AVENUE 100', 'NEW YORK', 'NY', '12125550100'
  FROM dual WHERE NOT EXISTS (SELECT 1 FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = 5403);

DELIMITER /
DECLARE
    v_hoje DATE := CURDATE();
BEGIN
    INSERT INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, numero_titulo,
           codigo_fornecedor, codigo_indice, sequencial_especie_titulo, data_emissao, data_vencimento, data_vencimento_original,
           data_baixa, valor, valor_pago, usuario_criacao, situacao_aprovacao, numero_titulo_banco, origem, multa, mora_diaria,
           tipo_desconto, desconto, observacao, pedido_cheque, sequencial_nota_entrada, id_conta_corrente_entidade)
    VALUES (540001, 1, 1, 'NF 1201/1', 5001, 1, 1, ADDDATE(v_hoje, -20), ADDDATE(v_hoje, 4), ADDDATE(v_hoje, 4),
            NULL, 18500, 0, 'COMPRAS', 'N', '.', 'T', 0, 5, 'P', 2, 'Compra de sal mineral', 0, NULL, NULL),
           (540002, 1, 1, 'NF 1201/2', 5001, 1, 1, ADDDATE(v_hoje, -20), ADDDATE(v_hoje, 34), ADDDATE(v_hoje, 34),
            NULL, 18500, 0, 'COMPRAS', 'V', '.', 'T', 0, 5, NULL, NULL, 'Compra de sal mineral', 0, NULL, NULL),
           (540003, 1, 1, 'CTE 88120', 5402, 1, 1, ADDDATE(v_hoje, -30), ADDDATE(v_hoje, -6), ADDDATE(v_hoje, -6),
            NULL, 7320.50, 0, 'COMPRAS', 'A', '.', 'T', 150, 12.5, NULL, NULL, 'Frete de gado', 0, NULL, 5401),
           (540004, 1, 1, 'CTE 88121', 5402, 1, 1, ADDDATE(v_hoje, -25), ADDDATE(v_hoje, -2), ADDDATE(v_hoje, -2),
            NULL, 4100, 0, 'COMPRAS', 'R', '.', 'T', 0, 0, 'V', 100, 'Frete de gado', 1, NULL, NULL),
           (540005, 1, 1, 'NF 1180', 5001, 1, 1, ADDDATE(v_hoje, -45), ADDDATE(v_hoje, -15), ADDDATE(v_hoje, -15),
            ADDDATE(v_hoje, -14), 9800, 9800, 'COMPRAS', 'A', '34100001', 'T', 0, 0, NULL, NULL, NULL, 0, NULL, NULL),
           (540006, 1, 1, 'NF 1185', 5001, 1, 2, ADDDATE(v_hoje, -40), ADDDATE(v_hoje, 2), ADDDATE(v_hoje, -8),
            ADDDATE(v_hoje, -1), 12000, 12000, 'COMPRAS', 'A', '.', 'T', 0, 0, NULL, NULL, 'Adiantamento quitado', 0, NULL, NULL),
           (540007, 1, 1, 'BOL 7781', 5402, 1, 1, ADDDATE(v_hoje, -10), ADDDATE(v_hoje, 1), ADDDATE(v_hoje, 1),
            NULL, 2250, 0, 'COMPRAS', 'A', '23790001', 'T', 0, 0, NULL, NULL, 'Aguardando retorno do banco', 0, NULL, NULL),
           (540008, 1, 1, 'BOL 7702', 5402, 1, 1, ADDDATE(v_hoje, -18), ADDDATE(v_hoje, -3), ADDDATE(v_hoje, -3),
            NULL, 3100, 0, 'COMPRAS', 'A', '23790002', 'T', 0, 0, NULL, NULL, 'Remessa sem retorno', 0, NULL, NULL),
           (540009, 1, 1, 'INV 2026/77', 5403, 2, 1, ADDDATE(v_hoje, -12), ADDDATE(v_hoje, 20), ADDDATE(v_hoje, 20),
            NULL, 25000, 0, 'COMPRAS', 'V', '.', 'T', 0, 0, NULL, NULL, 'Comissão de exportação', 0, 5401, NULL),
           (540010, 1, 1, 'NF 1230', 5001, 1, 1, ADDDATE(v_hoje, -8), ADDDATE(v_hoje, 12), ADDDATE(v_hoje, 12),
            NULL, 30000, 0, 'COMPRAS', 'N', '.', 'T', 0, 0, NULL, NULL, 'Pago em parte', 0, NULL, NULL),
           (540011, 2, 2, 'NF 3301', 5402, 1, 1, ADDDATE(v_hoje, -5), ADDDATE(v_hoje, 9), ADDDATE(v_hoje, 9),
            NULL, 5600, 0, 'COMPRAS', 'N', '.', 'T', 0, 0, NULL, NULL, 'Frete da filial', 0, NULL, NULL),
           (540012, 2, 2, 'NF 3288', 5402, 1, 1, ADDDATE(v_hoje, -35), ADDDATE(v_hoje, -20), ADDDATE(v_hoje, -20),
            ADDDATE(v_hoje, -20), 4300, 4300, 'GERENTE', 'A', '.', 'T', 0, 0, NULL, NULL, 'Frete da filial', 0, NULL, NULL);

    INSERT INTO kelmo_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data)
    VALUES (540002, 'V', 'GERENTE', ADDDATE(v_hoje, -1)),
           (540003, 'V', 'GERENTE', ADDDATE(v_hoje, -5)), (540003, 'A', 'KELMO', ADDDATE(v_hoje, -4)),
           (540005, 'A', 'KELMO', ADDDATE(v_hoje, -16)), (540006, 'A', 'KELMO', ADDDATE(v_hoje, -3)),
           (540007, 'A', 'KELMO', ADDDATE(v_hoje, -2)), (540008, 'A', 'KELMO', ADDDATE(v_hoje, -4)),
           (540009, 'V', 'GERENTE', ADDDATE(v_hoje, -2)), (540012, 'A', 'KELMO', ADDDATE(v_hoje, -21));

    INSERT INTO kelmo_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, sequencial_titulo_pagar, retorno)
    VALUES (540007, 540007, NULL), (540008, 540008, NULL), (540005, 540005, 'BD');

    INSERT INTO kelmo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, descricao_modalidade)
    VALUES (540007, 540007, 'BOLETO'), (540008, 540008, 'BOLETO'), (540010, 540010, 'TED'), (540011, 540010, 'CHEQUE');

    -- the settled titles and the part-paid one, through both accounts of the bank register
    INSERT INTO kelmo_fin.movimento_bancario (id_movimento_bancario, sequencial_conta_corrente, especie, documento)
    VALUES (540005, 5001, 'TED', '880011'), (540006, 5001, 'CH', '000412'), (540010, 5001, 'TED', '880090'),
           (540011, 5002, 'CH', '000415'), (540012, 5002, 'TED', '990120');
    INSERT INTO kelmo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto, documento, id_movimento_bancario)
    VALUES (540005, 540005, ADDDATE(v_hoje, -14), 9800, '880011', 540005),
           (540006, 540006, ADDDATE(v_hoje, -1), 12000, '000412', 540006),
           (540010, 540010, ADDDATE(v_hoje, -2), 10000, '880090', 540010),
           (540011, 540010, ADDDATE(v_hoje, -1), 5000, '000415', 540011),
           (540012, 540012, ADDDATE(v_hoje, -20), 4300, '990120', 540012);

    -- the dollar commission: an exchange contract and the day's quote
    INSERT INTO kelmo_fin.contrato_cambio (id_contrato_cambio, sequencial_titulo_pagar, valor_cambio) VALUES (540009, 540009, 5.4120);
    INSERT INTO kelmo_fin.valor_indice_dia (codigo_indice, data, valor)
    SELECT 2, v_hoje, 5.3875 FROM dual
     WHERE NOT EXISTS (SELECT 1 FROM kelmo_fin.valor_indice_dia WHERE codigo_indice = 2 AND data = v_hoje);

    -- sales orders reached through the commission's entry note
    INSERT INTO kelmo_ven.ordem_venda (id_ordem_venda, numero_referencia_frigorifico, numero_referencia_cliente)
    VALUES (5401, 'VS-2026-118', 'EMT-4471'), (5402, 'VS-2026-121', 'EMT-4490');
    INSERT INTO kelmo_ven.invoice (id_invoice, id_ordem_venda) VALUES (5401, 5401), (5402, 5402);
    INSERT INTO kelmo_mat.nota_entrada_invoice (sequencial_nota_entrada, id_invoice) VALUES (5401, 5401), (5401, 5402);

    -- the freight's payee account, of the carrier's own registration
    INSERT INTO kelmo_fin.conta_corrente_entidade (id_conta_corrente_entidade, codigo_banco, id_entidade, agencia, digito_agencia,
           conta, digito_conta, nome, ativa, id_entidade_favorecido)
    VALUES (5401, 237, 5402, '3344', '1', '120044', '9', 'TRANSPORTES RIO VERDE LTDA', 1, 5402);
END;
/
DELIMITER ;
