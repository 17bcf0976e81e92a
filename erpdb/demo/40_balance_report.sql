-- A month of cattle buying at the plant of company 1, around today, for the balance-by-due-date
-- report: quiet days, orders bought and not billed, orders partly and fully billed, closed
-- settlements whose titles are open, partly paid or paid, and pending or cancelled orders that
-- the report leaves out.

INSERT INTO kelmo_fis.empresa (codigo_empresa, razao_social)
SELECT 1, 'FRIGORIFICO KELMO LTDA' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM kelmo_fis.empresa WHERE codigo_empresa = 1);
INSERT INTO kelmo.usuario_empresa (usuario, codigo_empresa)
SELECT 'COMPRAS', 1 FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM kelmo.usuario_empresa WHERE usuario = 'COMPRAS' AND codigo_empresa = 1);

INSERT INTO kelmo_ven.entidade (id_entidade, codigo_entidade, nome) VALUES
    (90001, 90001, 'JOSE CARLOS PEREIRA'),
    (90002, 90002, 'AGROPECUARIA SANTA FE LTDA'),
    (90003, 90003, 'MARIA APARECIDA RIBEIRO'),
    (90004, 90004, 'FAZENDA BOA VISTA S/A'),
    (90005, 90005, 'ANTONIO FERREIRA NETO'),
    (90006, 90006, 'PECUARIA TRES RIOS LTDA');

DELIMITER /
DECLARE
    v_hoje DATE := CURDATE();
    i NUMBER := -14;
    v_dia DATE;
BEGIN
    WHILE i <= 16 LOOP
        v_dia := ADDDATE(v_hoje, i);
        INSERT INTO kelmo_pec.alcada_compra_diaria
               (id_alcada_compra_diaria, codigo_empresa, data, caixa_previsto, valor_comprado, valor_faturado, caixa_disponivel)
        VALUES (90100 + i, 1, v_dia, CASE WHEN DAYOFWEEK(v_dia) IN (1, 7) THEN 0 ELSE 250000 END, 0, 0, 0);
        i := i + 1;
    END LOOP;

    INSERT INTO kelmo_pec.ordem_compra_gado
           (id_ordem_compra_gado, codigo_empresa, situacao, data_abate, id_entidade_proprietario, id_propriedade_rural, valor_total)
    VALUES (7001, 1, 'AP', ADDDATE(v_hoje, 1), 90001, 801, 180000),     -- bought, no lot yet
           (7002, 1, 'FE', ADDDATE(v_hoje, 3), 90002, 802, 95000),      -- bought, lots waiting for billing
           (7003, 1, 'AP', ADDDATE(v_hoje, -8), 90003, 803, 120000),    -- half of the heads billed
           (7004, 1, 'AP', ADDDATE(v_hoje, -12), 90004, 804, 205000),   -- every lot billed
           (7005, 1, 'PE', ADDDATE(v_hoje, 5), 90005, 805, 64000),      -- pending: left out
           (7006, 1, 'CA', ADDDATE(v_hoje, 5), 90005, 805, 51000),      -- cancelled: left out
           (7007, 1, 'AP', ADDDATE(v_hoje, 4), 90006, 806, 72000),
           (7008, 1, 'AP', ADDDATE(v_hoje, -6), 90001, 807, 88000);     -- every head billed, one lot not released

    INSERT INTO kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, quantidade)
    VALUES (70011, 7001, 60), (70021, 7002, 30), (70031, 7003, 40), (70032, 7003, 40), (70041, 7004, 70),
           (70051, 7005, 20), (70061, 7006, 18), (70071, 7007, 24), (70081, 7008, 30);

    INSERT INTO kelmo_pec.forma_pagamento_ordem_compra
           (id_forma_pagamen_ordem_compra, id_ordem_compra_gado, data, porcentagem, valor_parcela)
    VALUES (700101, 7001, ADDDATE(v_hoje, 2), 50, NULL),
           (700102, 7001, ADDDATE(v_hoje, 9), 50, NULL),
           (700201, 7002, ADDDATE(v_hoje, 5), 100, 95000),
           (700301, 7003, ADDDATE(v_hoje, -3), 50, 60000),
           (700302, 7003, ADDDATE(v_hoje, 4), 50, 60000),
           (700401, 7004, ADDDATE(v_hoje, 3), 100, 205000),
           (700501, 7005, ADDDATE(v_hoje, 7), 100, 64000),
           (700601, 7006, ADDDATE(v_hoje, 7), 100, 51000),
           (700701, 7007, ADDDATE(v_hoje, 5), 100, 72000),
           (700801, 7008, ADDDATE(v_hoje, 12), 100, 88000);

    -- Lots: 7002 waiting; 7003 one lot billed of two; 7004 all billed; 7008 all heads in a billed
    -- lot and an empty lot still waiting.
    INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_liberacao_fat)
    VALUES (70021, 7002, NULL),
           (70031, 7003, ADDDATE(v_hoje, -7)), (70032, 7003, NULL),
           (70041, 7004, ADDDATE(v_hoje, -11)),
           (70081, 7008, ADDDATE(v_hoje, -5)), (70082, 7008, NULL);
    INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate)
    VALUES (700311, 70031), (700312, 70031), (700411, 70041), (700811, 70081);

    INSERT INTO kelmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural)
    VALUES (70031, 7003, 803), (70041, 7004, 804), (70081, 7008, 807);
    INSERT INTO kelmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade)
    VALUES (700311, 70031, 40), (700312, 70031, 40), (700411, 70041, 70), (700811, 70081, 30);
    INSERT INTO kelmo_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado)
    VALUES (700311, 70031, 700311), (700312, 70032, 700312), (700411, 70041, 700411), (700811, 70081, 700811);

    INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado)
    VALUES (7003, 7003, 1, 0), (7004, 7004, 1, 0), (7008, 7008, 1, 0);
    INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate)
    VALUES (70031, 7003, 70031), (70041, 7004, 70041), (70081, 7008, 70081);

    INSERT INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, numero_titulo, data_vencimento, valor)
    VALUES (970031, 1, '7003/1', ADDDATE(v_hoje, 1), 30000),
           (970032, 1, '7003/2', ADDDATE(v_hoje, -5), 28000),
           (970041, 1, '7004/1', ADDDATE(v_hoje, 3), 45000),
           (970042, 1, '7004/2', ADDDATE(v_hoje, 10), 100000),
           (970043, 1, '7004/3', ADDDATE(v_hoje, -2), 60000),
           (970081, 1, '7008/1', ADDDATE(v_hoje, 8), 41500);
    INSERT INTO kelmo_pec.acerto_forma_pagamento
           (id_acerto_forma_pagamento, id_acerto, situacao_pagamento, sequencial_titulo_pagar, data, valor)
    VALUES (970031, 7003, 'C', 970031, ADDDATE(v_hoje, 1), 30000),
           (970032, 7003, 'C', 970032, ADDDATE(v_hoje, -5), 28000),
           (970041, 7004, 'C', 970041, ADDDATE(v_hoje, 3), 45000),
           (970042, 7004, 'C', 970042, ADDDATE(v_hoje, 10), 100000),
           (970043, 7004, 'C', 970043, ADDDATE(v_hoje, -2), 60000),
           (970081, 7008, 'C', 970081, ADDDATE(v_hoje, 8), 41500);
    INSERT INTO kelmo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto)
    VALUES (970032, 970032, ADDDATE(v_hoje, -5), 28000),
           (970042, 970042, ADDDATE(v_hoje, -1), 40000),
           (970043, 970043, ADDDATE(v_hoje, -2), 60000);
END;
/
DELIMITER ;

-- The day's budget as the purchase flow keeps it: what was bought on terms falling due that day
-- (pending orders included, as they hold the budget too), what is billed and still open, and the
-- cash left.
UPDATE kelmo_pec.alcada_compra_diaria a
   SET valor_comprado = (SELECT NVL(SUM(CASE WHEN NVL(p.valor_parcela, 0) = 0 THEN o.valor_total * p.porcentagem / 100
                                             ELSE p.valor_parcela END), 0)
                           FROM kelmo_pec.forma_pagamento_ordem_compra p
                           JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = p.id_ordem_compra_gado
                          WHERE p.data = a.data AND o.codigo_empresa = a.codigo_empresa AND o.situacao <> 'CA'),
       valor_faturado = (SELECT NVL(SUM(kelmo_fin.pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar)), 0)
                           FROM kelmo_fin.titulo_pagar t
                          WHERE t.data_vencimento = a.data AND t.codigo_empresa = a.codigo_empresa)
 WHERE a.codigo_empresa = 1 AND a.id_alcada_compra_diaria BETWEEN 90086 AND 90116;
UPDATE kelmo_pec.alcada_compra_diaria
   SET caixa_disponivel = caixa_previsto - valor_comprado - valor_faturado
 WHERE codigo_empresa = 1 AND id_alcada_compra_diaria BETWEEN 90086 AND 90116;
