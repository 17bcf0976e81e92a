-- Objects the forecast closing and the reprogramming of an order rely on: slaughter records of a
-- lot (a started slaughter), the payment-form catalogue with its days, the working-day function
-- of the finance package and the replication switch of the core package.

CREATE TABLE IF NOT EXISTS kelmo_pec.registro_abate (id_registro_abate NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.registro_abate
    ADD COLUMN IF NOT EXISTS id_lote_abate NUMBER(10),
    ADD COLUMN IF NOT EXISTS data_registro DATE;
CREATE INDEX IF NOT EXISTS registro_abate_lote ON kelmo_pec.registro_abate (id_lote_abate);

CREATE TABLE IF NOT EXISTS kelmo_mat.forma_pagamento (codigo_forma_pagamento NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_mat.forma_pagamento
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS dias NUMBER(5);

-- Days on which a company does not pay, besides Saturdays and Sundays.
CREATE TABLE IF NOT EXISTS kelmo_fin.feriado (
    codigo_empresa NUMBER(4) NOT NULL,
    data           DATE NOT NULL,
    PRIMARY KEY (codigo_empresa, data)
);

DELIMITER /
-- The first working day of the company on or after the date.
CREATE PACKAGE IF NOT EXISTS kelmo_fin.pkg_financeiro AS
    FUNCTION dia_util(p_codigo_empresa NUMBER, p_data DATE) RETURN DATE;
END;
/
CREATE PACKAGE BODY IF NOT EXISTS kelmo_fin.pkg_financeiro AS
    FUNCTION dia_util(p_codigo_empresa NUMBER, p_data DATE) RETURN DATE AS
        v_data DATE := p_data;
        v_feriado NUMBER;
    BEGIN
        IF v_data IS NULL THEN
            RETURN NULL;
        END IF;
        LOOP
            SELECT COUNT(*) INTO v_feriado FROM kelmo_fin.feriado
             WHERE codigo_empresa = p_codigo_empresa AND data = v_data;
            EXIT WHEN DAYOFWEEK(v_data) NOT IN (1, 7) AND v_feriado = 0;
            v_data := v_data + INTERVAL '1' DAY;
        END LOOP;
        RETURN v_data;
    END;
END;
/
-- Replication triggers of the ERP look at this switch; the stand-in only keeps it.
CREATE PACKAGE IF NOT EXISTS kelmo.pkg_rpl AS
    PROCEDURE enable_replication_mode;
    PROCEDURE disable_replication_mode;
    FUNCTION replication_mode RETURN NUMBER;
END;
/
CREATE PACKAGE BODY IF NOT EXISTS kelmo.pkg_rpl AS
    g_modo NUMBER := 0;
    PROCEDURE enable_replication_mode AS
    BEGIN
        g_modo := 1;
    END;
    PROCEDURE disable_replication_mode AS
    BEGIN
        g_modo := 0;
    END;
    FUNCTION replication_mode RETURN NUMBER AS
    BEGIN
        RETURN g_modo;
    END;
END;
/
DELIMITER ;
