-- A payable title's cost lines with their note, cost object and accounting history, the
-- look-ups they show, and the rate tables a title's value is apportioned by.

ALTER TABLE kelmo_fin.custo_titulo_pagar ADD COLUMN IF NOT EXISTS observacao VARCHAR2(500);

CREATE TABLE IF NOT EXISTS kelmo_ger.objeto_custo (id_objeto_custo NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ger.objeto_custo
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS ativo NUMBER(1) DEFAULT 1;

CREATE TABLE IF NOT EXISTS kelmo_fis.historico (id_historico NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fis.historico
    ADD COLUMN IF NOT EXISTS codigo_historico NUMBER(10),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100);

ALTER TABLE kelmo_ger.grupo_empenho ADD COLUMN IF NOT EXISTS tipo VARCHAR2(1);

CREATE TABLE IF NOT EXISTS kelmo_ger.tabela_rateio (id_tabela_rateio NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ger.tabela_rateio ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100);
CREATE TABLE IF NOT EXISTS kelmo_ger.tabela_rateio_item (id_tabela_rateio_item NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ger.tabela_rateio_item
    ADD COLUMN IF NOT EXISTS id_tabela_rateio NUMBER(10) NOT NULL,
    ADD COLUMN IF NOT EXISTS codigo_empenho NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_objeto_custo NUMBER(10),
    ADD COLUMN IF NOT EXISTS percentual NUMBER(7,4);

-- The entry note's origin and entry date lock the apportionment of its titles.
ALTER TABLE kelmo_mat.nota_entrada
    ADD COLUMN IF NOT EXISTS origem VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS data_entrada DATE;

-- '$$' ends a statement here: the division in the shares is no delimiter
DELIMITER $$
-- A title's cost lines drawn from a rate table: what the stored title's value still lacks is
-- shared by the table's percentages, each share cut to the cent and the remainder on the last
-- line; the title's own lines stay as they are, and a title already apportioned gets nothing.
CREATE OR REPLACE PACKAGE kelmo_ger.pkg_tabela_rateio_item AS
    PROCEDURE incluir_custo_titulo_pagar(p_id_tabela_rateio NUMBER, p_sequencial_titulo_pagar NUMBER);
END;
$$
CREATE OR REPLACE PACKAGE BODY kelmo_ger.pkg_tabela_rateio_item AS
    PROCEDURE incluir_custo_titulo_pagar(p_id_tabela_rateio NUMBER, p_sequencial_titulo_pagar NUMBER) AS
        v_falta NUMBER(15,2);
        v_total NUMBER;
        v_itens NUMBER;
        v_feito NUMBER(15,2) := 0;
        v_parte NUMBER(15,2);
        v_n NUMBER := 0;
    BEGIN
        SELECT NVL(MAX(t.valor), 0) - NVL((SELECT SUM(c.valor) FROM kelmo_fin.custo_titulo_pagar c
                                            WHERE c.sequencial_titulo_pagar = p_sequencial_titulo_pagar), 0)
          INTO v_falta FROM kelmo_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar;
        SELECT NVL(SUM(percentual), 0), COUNT(*) INTO v_total, v_itens FROM kelmo_ger.tabela_rateio_item
         WHERE id_tabela_rateio = p_id_tabela_rateio;
        IF v_falta <= 0 OR v_itens = 0 OR v_total <= 0 THEN
            RETURN;
        END IF;
        FOR i IN (SELECT codigo_empenho, codigo_objeto_custo, percentual FROM kelmo_ger.tabela_rateio_item
                   WHERE id_tabela_rateio = p_id_tabela_rateio ORDER BY id_tabela_rateio_item) LOOP
            v_n := v_n + 1;
            IF v_n = v_itens THEN
                v_parte := v_falta - v_feito;
            ELSE
                v_parte := TRUNCATE(v_falta * i.percentual / v_total, 2);
            END IF;
            v_feito := v_feito + v_parte;
            INSERT INTO kelmo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                   codigo_objeto_custo, valor)
            VALUES (kelmo_fin.sq_custo_titulo_pagar.NEXTVAL, p_sequencial_titulo_pagar, i.codigo_empenho,
                   i.codigo_objeto_custo, v_parte);
        END LOOP;
    END;
END;
$$
DELIMITER ;
