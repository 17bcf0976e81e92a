-- Slaughter schedule of a day: moving a lot earlier or later, the remarks of its pens, the
-- plant's closing of the schedule once carcasses are weighed, and the outside system that the
-- day's schedule may have been exported to.
ALTER TABLE kelmo_pec.parametros ADD COLUMN IF NOT EXISTS fechamento_escala_abate NUMBER(1);
ALTER TABLE kelmo_pec.especie_gado ADD COLUMN IF NOT EXISTS sexo VARCHAR2(1);
ALTER TABLE kelmo_pec.lote_abate_curral ADD COLUMN IF NOT EXISTS observacao VARCHAR2(200);
CREATE INDEX IF NOT EXISTS lote_abate_data ON kelmo_pec.lote_abate (data);

-- The schedule exporter's own schema and login; the login never signs in here, it only tells
-- the schedule window that the exporter is installed.
CREATE DATABASE IF NOT EXISTS doda;
CREATE TABLE IF NOT EXISTS doda.historico_exportacao_escala (
    id_historico_exportacao NUMBER(10) NOT NULL PRIMARY KEY,
    data_escala             DATE,
    codigo_empresa          NUMBER(4),
    data_exportacao         DATE
);
CREATE USER IF NOT EXISTS 'doda'@'localhost' ACCOUNT LOCK;

DELIMITER /
-- The lot grid's functions again (a package is replaced whole), with the schedule moves and
-- the pens' remarks.
CREATE OR REPLACE PACKAGE kelmo_pec.pkg_lote_abate AS
    FUNCTION currais(p_id_lote_abate NUMBER) RETURN VARCHAR2;
    FUNCTION observacao_currais(p_id_lote_abate NUMBER) RETURN VARCHAR2;
    FUNCTION nome_pecuarista_lote(p_id_lote_abate NUMBER) RETURN VARCHAR2;
    FUNCTION propriedade_rural_lote(p_id_lote_abate NUMBER) RETURN VARCHAR2;
    FUNCTION propriedade_rural(p_id_ordem_compra_gado NUMBER) RETURN VARCHAR2;
    FUNCTION quantidade_graxaria(p_id_lote_abate NUMBER) RETURN NUMBER;
    PROCEDURE adianta_abate(p_id_lote_abate NUMBER, p_data DATE, p_codigo_empresa NUMBER, p_id_linha_producao NUMBER);
    PROCEDURE retarda_abate(p_id_lote_abate NUMBER, p_data DATE, p_codigo_empresa NUMBER, p_id_linha_producao NUMBER);
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_lote_abate AS
    FUNCTION currais(p_id_lote_abate NUMBER) RETURN VARCHAR2 AS
        v_currais VARCHAR2(4000);
    BEGIN
        SELECT GROUP_CONCAT(c.curral ORDER BY c.id_lote_abate_curral SEPARATOR ', ') INTO v_currais
          FROM kelmo_pec.lote_abate_curral c
         WHERE c.id_lote_abate = p_id_lote_abate;
        RETURN v_currais;
    END;
    FUNCTION observacao_currais(p_id_lote_abate NUMBER) RETURN VARCHAR2 AS
        v_observacao VARCHAR2(4000);
    BEGIN
        SELECT GROUP_CONCAT(c.observacao ORDER BY c.id_lote_abate_curral SEPARATOR ' / ') INTO v_observacao
          FROM kelmo_pec.lote_abate_curral c
         WHERE c.id_lote_abate = p_id_lote_abate AND c.observacao IS NOT NULL;
        RETURN v_observacao;
    END;
    FUNCTION nome_pecuarista_lote(p_id_lote_abate NUMBER) RETURN VARCHAR2 AS
        v_nome VARCHAR2(200);
    BEGIN
        SELECT MAX(e.nome) INTO v_nome
          FROM kelmo_pec.lote_abate l
          JOIN kelmo_ven.entidade e ON e.id_entidade = l.id_entidade_pecuarista
         WHERE l.id_lote_abate = p_id_lote_abate;
        RETURN v_nome;
    END;
    FUNCTION propriedade_rural_lote(p_id_lote_abate NUMBER) RETURN VARCHAR2 AS
        v_descricao VARCHAR2(200);
    BEGIN
        SELECT MAX(p.descricao) INTO v_descricao
          FROM kelmo_pec.lote_abate l
          JOIN kelmo_pec.propriedade_rural p ON p.id_propriedade_rural = l.id_propriedade_rural
         WHERE l.id_lote_abate = p_id_lote_abate;
        RETURN v_descricao;
    END;
    FUNCTION propriedade_rural(p_id_ordem_compra_gado NUMBER) RETURN VARCHAR2 AS
        v_descricao VARCHAR2(200);
    BEGIN
        SELECT MAX(p.descricao) INTO v_descricao
          FROM kelmo_pec.ordem_compra_gado o
          JOIN kelmo_pec.propriedade_rural p ON p.id_propriedade_rural = o.id_propriedade_rural
         WHERE o.id_ordem_compra_gado = p_id_ordem_compra_gado;
        RETURN v_descricao;
    END;
    FUNCTION quantidade_graxaria(p_id_lote_abate NUMBER) RETURN NUMBER AS
        v_quantidade NUMBER;
    BEGIN
        SELECT NVL(SUM(i.quantidade_graxaria), 0) INTO v_quantidade
          FROM kelmo_pec.lote_abate_curral c
          JOIN kelmo_pec.item_recebimento_gado i ON i.id_item_recebimento_gado = c.id_item_recebimento_gado
         WHERE c.id_lote_abate = p_id_lote_abate;
        RETURN v_quantidade;
    END;
    -- Swaps the lot's sequence with its neighbour among the day's lots of the company and line
    -- (line 0: every line); p_sentido -1 the one before, 1 the one after. At either end nothing moves.
    PROCEDURE troca(p_id_lote_abate NUMBER, p_data DATE, p_codigo_empresa NUMBER, p_id_linha_producao NUMBER, p_sentido NUMBER) AS
        v_sequencia NUMBER;
        v_vizinho NUMBER;
        v_sequencia_vizinho NUMBER;
    BEGIN
        SELECT sequencia INTO v_sequencia FROM kelmo_pec.lote_abate WHERE id_lote_abate = p_id_lote_abate;
        BEGIN
            SELECT l.id_lote_abate INTO v_vizinho
              FROM kelmo_pec.lote_abate l
              JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
             WHERE l.data = p_data AND o.codigo_empresa = p_codigo_empresa
               AND (NVL(p_id_linha_producao, 0) = 0 OR o.id_linha_producao = p_id_linha_producao)
               AND l.id_lote_abate <> p_id_lote_abate
               AND l.sequencia * p_sentido > v_sequencia * p_sentido
             ORDER BY l.sequencia * p_sentido, l.numero_lote * p_sentido
             LIMIT 1;
        EXCEPTION
            WHEN NO_DATA_FOUND THEN
                RETURN;
        END;
        SELECT sequencia INTO v_sequencia_vizinho FROM kelmo_pec.lote_abate WHERE id_lote_abate = v_vizinho;
        UPDATE kelmo_pec.lote_abate SET sequencia = v_sequencia_vizinho WHERE id_lote_abate = p_id_lote_abate;
        UPDATE kelmo_pec.lote_abate SET sequencia = v_sequencia WHERE id_lote_abate = v_vizinho;
    END;
    PROCEDURE adianta_abate(p_id_lote_abate NUMBER, p_data DATE, p_codigo_empresa NUMBER, p_id_linha_producao NUMBER) AS
    BEGIN
        troca(p_id_lote_abate, p_data, p_codigo_empresa, p_id_linha_producao, -1);
    END;
    PROCEDURE retarda_abate(p_id_lote_abate NUMBER, p_data DATE, p_codigo_empresa NUMBER, p_id_linha_producao NUMBER) AS
    BEGIN
        troca(p_id_lote_abate, p_data, p_codigo_empresa, p_id_linha_producao, 1);
    END;
END;
/
DELIMITER ;
