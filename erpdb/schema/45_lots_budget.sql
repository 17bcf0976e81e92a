-- The daily purchase budget package with the per-order recalculation that slaughter-lot changes
-- run. It replaces the balance report's package (loaded before this file); the two routines it
-- shares with it are the same as there.
DELIMITER /
CREATE OR REPLACE PACKAGE kelmo_pec.pkg_alcada_compra_diaria AS
    FUNCTION qtde_lote_nao_faturados_oc(p_id_ordem_compra_gado NUMBER) RETURN NUMBER;
    PROCEDURE ajusta_saldo_na_data(p_codigo_empresa NUMBER, p_data_base DATE);
    -- Recalculates the budget of every day that holds an instalment of the order.
    PROCEDURE reprocessa_saldo_pela_oc(p_codigo_empresa NUMBER, p_id_ordem_compra_gado NUMBER);
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_alcada_compra_diaria AS
    FUNCTION qtde_lote_nao_faturados_oc(p_id_ordem_compra_gado NUMBER) RETURN NUMBER AS
        v_lotes NUMBER;
        v_nao_faturados NUMBER;
    BEGIN
        SELECT COUNT(*), NVL(SUM(CASE WHEN l.data_liberacao_fat IS NULL THEN 1 ELSE 0 END), 0)
          INTO v_lotes, v_nao_faturados
          FROM kelmo_pec.lote_abate l
         WHERE l.id_ordem_compra_gado = p_id_ordem_compra_gado;
        IF v_lotes = 0 THEN
            RETURN 1;
        END IF;
        RETURN v_nao_faturados;
    END;

    -- The day's purchases are the instalments due that day of the company's orders still
    -- standing; the cash left for buying is the planned cash less them and less what was
    -- already billed.
    PROCEDURE ajusta_saldo_na_data(p_codigo_empresa NUMBER, p_data_base DATE) AS
        v_comprado NUMBER(15,2);
    BEGIN
        SELECT NVL(SUM(CASE WHEN NVL(f.valor_parcela, 0) = 0 THEN o.valor_total * f.porcentagem * 0.01
                            ELSE f.valor_parcela END), 0) INTO v_comprado
          FROM kelmo_pec.forma_pagamento_ordem_compra f
          JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = f.id_ordem_compra_gado
         WHERE o.codigo_empresa = p_codigo_empresa AND f.data = p_data_base AND o.situacao <> 'CA';
        UPDATE kelmo_pec.alcada_compra_diaria
           SET valor_comprado = v_comprado,
               caixa_disponivel = NVL(caixa_previsto, 0) - v_comprado - NVL(valor_faturado, 0)
         WHERE codigo_empresa = p_codigo_empresa AND data = p_data_base;
    END;
    PROCEDURE reprocessa_saldo_pela_oc(p_codigo_empresa NUMBER, p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        FOR d IN (SELECT DISTINCT f.data FROM kelmo_pec.forma_pagamento_ordem_compra f
                   WHERE f.id_ordem_compra_gado = p_id_ordem_compra_gado AND f.data IS NOT NULL) LOOP
            ajusta_saldo_na_data(p_codigo_empresa, d.data);
        END LOOP;
    END;
END;
/
DELIMITER ;
