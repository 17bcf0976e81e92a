-- Occurrences recorded on payable titles: their remaining columns, the sequence of their keys,
-- the logistics occurrences some of them belong to, the right to delete them and the types a
-- user may use.

ALTER TABLE kelmo_fin.ocorrencia_pagar ADD COLUMN IF NOT EXISTS complemento NUMBER(1);
ALTER TABLE kelmo_fin.historico_ocorrencia
    ADD COLUMN IF NOT EXISTS data_criacao DATE,
    ADD COLUMN IF NOT EXISTS sequencial_nota_entrada NUMBER(10),
    ADD COLUMN IF NOT EXISTS origem VARCHAR2(1);
CREATE INDEX IF NOT EXISTS historico_ocorrencia_titulo ON kelmo_fin.historico_ocorrencia (sequencial_titulo_pagar);
CREATE SEQUENCE IF NOT EXISTS kelmo_fin.sq_historico_ocorrencia START WITH 1000 INCREMENT BY 1 NOCACHE;

CREATE TABLE IF NOT EXISTS kelmo_fin.ocorrencia_logistica (id_ocorrencia_logistica NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.ocorrencia_logistica ADD COLUMN IF NOT EXISTS id_historico_ocorrencia NUMBER(10);

ALTER TABLE kelmo_rh.funcionario ADD COLUMN IF NOT EXISTS permite_excluir_ocorrencia NUMBER(1);

-- A type listed here is reserved to the users listed with it; a type not listed is open to all.
CREATE TABLE IF NOT EXISTS kelmo_fin.ocorrencia_pagar_usuario (
    id_ocorrencia_pagar NUMBER(10) NOT NULL,
    usuario VARCHAR2(30) NOT NULL,
    PRIMARY KEY (id_ocorrencia_pagar, usuario)
);

DELIMITER /
CREATE OR REPLACE PACKAGE kelmo_fin.pkg_ocorrencia_pagar AS
    FUNCTION permissao_usuario(p_id_ocorrencia_pagar NUMBER) RETURN NUMBER;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_fin.pkg_ocorrencia_pagar AS
    FUNCTION permissao_usuario(p_id_ocorrencia_pagar NUMBER) RETURN NUMBER AS
        v_reservada NUMBER;
        v_liberada NUMBER;
    BEGIN
        SELECT COUNT(*), NVL(SUM(CASE WHEN usuario = kelmo.usuario_sessao() THEN 1 ELSE 0 END), 0)
          INTO v_reservada, v_liberada
          FROM kelmo_fin.ocorrencia_pagar_usuario
         WHERE id_ocorrencia_pagar = p_id_ocorrencia_pagar;
        IF v_reservada = 0 OR v_liberada > 0 THEN
            RETURN 1;
        END IF;
        RETURN 0;
    END;
END;
/
DELIMITER ;
