-- What a payable title's cost lines read beyond their own table: the release of a short due
-- date, an entry note's own apportionment the note's titles are generated from, the accounts of
-- the unified chart with their cost objects, and the account a commitment books to.

-- A short due date released for one title and user.
CREATE TABLE IF NOT EXISTS kelmo_fin.liberacao_vencimento_pagar (id_liberacao NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.liberacao_vencimento_pagar
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(5),
    ADD COLUMN IF NOT EXISTS codigo_fornecedor NUMBER(10),
    ADD COLUMN IF NOT EXISTS numero_titulo VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS usuario_liberado VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS data_vencimento DATE;

-- The entry note's apportionment: its titles' lines are drawn from it in proportion.
CREATE TABLE IF NOT EXISTS kelmo_mat.custo_nota_entrada (id_custo_nota_entrada NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_mat.custo_nota_entrada
    ADD COLUMN IF NOT EXISTS sequencial_nota_entrada NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_empenho NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_objeto_custo NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_historico NUMBER(10),
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2);
ALTER TABLE kelmo_fin.custo_titulo_pagar ADD COLUMN IF NOT EXISTS origem VARCHAR2(1);

-- The unified chart: an account's cost-centre flag and description, the cost objects configured
-- for it; the account a commitment books to for a cost object.
ALTER TABLE kelmo_fis.conta_contabil
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS possui_centro_custo NUMBER(1) DEFAULT 0;
CREATE TABLE IF NOT EXISTS kelmo_fis.conta_contabil_objeto_custo (codigo_conta_contabil NUMBER(10) NOT NULL,
    id_objeto_custo NUMBER(10) NOT NULL, PRIMARY KEY (codigo_conta_contabil, id_objeto_custo));
ALTER TABLE kelmo_ger.empenho_conta ADD COLUMN IF NOT EXISTS conta_contabil NUMBER(10);

-- '$$' ends a statement here: the division in the generation is no delimiter
DELIMITER $$
-- The title's lines as the note's lines in proportion to the title's value, each cut to the
-- cent and the remainder on the last; generated lines carry origin 'A'.
CREATE OR REPLACE PACKAGE kelmo_mat.pkg_nota_entrada_custo AS
    PROCEDURE gera_custo_titulo_pagar(p_sequencial_nota_entrada NUMBER, p_sequencial_titulo_pagar NUMBER,
                                      p_data_vencimento DATE);
END;
$$
CREATE OR REPLACE PACKAGE BODY kelmo_mat.pkg_nota_entrada_custo AS
    PROCEDURE gera_custo_titulo_pagar(p_sequencial_nota_entrada NUMBER, p_sequencial_titulo_pagar NUMBER,
                                      p_data_vencimento DATE) AS
        v_valor NUMBER(15,2);
        v_total NUMBER(15,2);
        v_linhas NUMBER;
        v_feito NUMBER(15,2) := 0;
        v_parte NUMBER(15,2);
        v_n NUMBER := 0;
    BEGIN
        SELECT NVL(MAX(valor), 0) INTO v_valor FROM kelmo_fin.titulo_pagar
         WHERE sequencial_titulo_pagar = p_sequencial_titulo_pagar;
        SELECT NVL(SUM(valor), 0), COUNT(*) INTO v_total, v_linhas FROM kelmo_mat.custo_nota_entrada
         WHERE sequencial_nota_entrada = p_sequencial_nota_entrada;
        IF v_linhas = 0 OR v_total = 0 THEN
            RETURN;
        END IF;
        DELETE FROM kelmo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = p_sequencial_titulo_pagar;
        FOR c IN (SELECT codigo_empenho, codigo_objeto_custo, id_historico, valor FROM kelmo_mat.custo_nota_entrada
                   WHERE sequencial_nota_entrada = p_sequencial_nota_entrada ORDER BY id_custo_nota_entrada) LOOP
            v_n := v_n + 1;
            IF v_n = v_linhas THEN
                v_parte := v_valor - v_feito;
            ELSE
                v_parte := TRUNCATE(v_valor * c.valor / v_total, 2);
            END IF;
            v_feito := v_feito + v_parte;
            INSERT INTO kelmo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
                   codigo_objeto_custo, valor, id_historico, origem)
            VALUES (kelmo_fin.sq_custo_titulo_pagar.NEXTVAL, p_sequencial_titulo_pagar, c.codigo_empenho,
                   c.codigo_objeto_custo, v_parte, c.id_historico, 'A');
        END LOOP;
    END;
END;
$$
-- The account number a commitment books to for a company's cost object, else Null.
CREATE OR REPLACE FUNCTION kelmo_fin.procura_conta_empenho(p_codigo_empenho NUMBER, p_codigo_empresa NUMBER,
                                                           p_id_objeto_custo NUMBER) RETURN NUMBER AS
    v NUMBER;
BEGIN
    SELECT MAX(ec.conta_contabil) INTO v
      FROM kelmo_ger.empenho_conta ec
      JOIN kelmo_ger.grupo_empenho g ON g.codigo_grupo_empenho = ec.codigo_grupo_empenho
     WHERE ec.codigo_empenho = p_codigo_empenho AND ec.id_objeto_custo = p_id_objeto_custo
       AND g.codigo_empresa = p_codigo_empresa;
    RETURN v;
END;
$$
DELIMITER ;
