-- State actions of the cattle purchase orders: the approval history, the transport planning
-- that blocks a reopen, and the order package's state procedures.

CREATE SEQUENCE IF NOT EXISTS kelmo_pec.sq_historico_aprovacao_compra START WITH 1 INCREMENT BY 1 NOCACHE;

CREATE TABLE IF NOT EXISTS kelmo_pec.historico_aprovacao_compra (
    id_historico_aprovacao_compra NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado          NUMBER(10),
    tipo                          VARCHAR2(2)
);
CREATE INDEX IF NOT EXISTS historico_aprovacao_compra_oc ON kelmo_pec.historico_aprovacao_compra (id_ordem_compra_gado);

-- Truck planning of an order; a finished one (data_encerramento) keeps the order closed.
CREATE TABLE IF NOT EXISTS kelmo_pec.transporte_animal (id_transporte_animal NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.transporte_animal
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS data_encerramento DATE;
CREATE INDEX IF NOT EXISTS transporte_animal_oc ON kelmo_pec.transporte_animal (id_ordem_compra_gado);

-- Payment forms: the instalment and the cash the form may use, read by the daily-budget gate.
ALTER TABLE kelmo_pec.forma_pagamento_ordem_compra
    ADD COLUMN IF NOT EXISTS forma_pagamento VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS valor_parcela NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS caixa_disponivel NUMBER(15,2);

DELIMITER /

-- The package of the purchase orders, with the state procedures besides the situation text that
-- the order files define: the server's side of close, cancel and approve and their undo moves
-- the order's situation only.
CREATE OR REPLACE PACKAGE kelmo_pec.pkg_ordem_compra_gado AS
    FUNCTION descricao_situacao(p_situacao VARCHAR2) RETURN VARCHAR2;
    PROCEDURE fechar(p_id_ordem_compra_gado NUMBER);
    PROCEDURE desfazer_fechar(p_id_ordem_compra_gado NUMBER);
    PROCEDURE cancelar(p_id_ordem_compra_gado NUMBER);
    PROCEDURE desfazer_cancelar(p_id_ordem_compra_gado NUMBER);
    PROCEDURE aprovar(p_id_ordem_compra_gado NUMBER);
    PROCEDURE desfazer_aprovar(p_id_ordem_compra_gado NUMBER);
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_ordem_compra_gado AS
    FUNCTION descricao_situacao(p_situacao VARCHAR2) RETURN VARCHAR2 DETERMINISTIC AS
    BEGIN
        RETURN CASE p_situacao
                   WHEN 'PE' THEN 'Pendente'
                   WHEN 'FE' THEN 'Fechada'
                   WHEN 'AP' THEN 'Aprovada'
                   WHEN 'AC' THEN 'Calculada'
                   WHEN 'RE' THEN 'Recebida'
                   WHEN 'CA' THEN 'Cancelada'
                   ELSE p_situacao
               END;
    END;

    PROCEDURE muda_situacao(p_id_ordem_compra_gado NUMBER, p_situacao VARCHAR2) AS
    BEGIN
        UPDATE kelmo_pec.ordem_compra_gado SET situacao = p_situacao
         WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
        IF ROW_COUNT() = 0 THEN
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ORA-20001: Ordem de compra não encontrada!';
        END IF;
    END;

    PROCEDURE fechar(p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        muda_situacao(p_id_ordem_compra_gado, 'FE');
    END;
    PROCEDURE desfazer_fechar(p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        muda_situacao(p_id_ordem_compra_gado, 'PE');
    END;
    PROCEDURE cancelar(p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        muda_situacao(p_id_ordem_compra_gado, 'CA');
    END;
    PROCEDURE desfazer_cancelar(p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        muda_situacao(p_id_ordem_compra_gado, 'PE');
    END;
    PROCEDURE aprovar(p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        muda_situacao(p_id_ordem_compra_gado, 'AP');
    END;
    PROCEDURE desfazer_aprovar(p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        muda_situacao(p_id_ordem_compra_gado, 'FE');
    END;
END;
/

DELIMITER ;
