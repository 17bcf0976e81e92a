-- What the slaughter romaneio of a lot reads of each slaughter record: the animal's sex and age,
-- its destination typification and the cold room its carcass went to; the lot's scale weighings
-- at the plant; the quality occurrences with their kilo discount; the GTAs of the order.
ALTER TABLE kelmo_pec.registro_abate
    ADD COLUMN IF NOT EXISTS sexo VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS id_idade NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_tipificacao_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_endereco_estoque NUMBER(10);
ALTER TABLE kelmo_pec.faixa_idade ADD COLUMN IF NOT EXISTS codigo VARCHAR2(10);

CREATE TABLE IF NOT EXISTS kelmo_pec.camara_fria (id_camara_fria NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.camara_fria
    ADD COLUMN IF NOT EXISTS codigo VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60);
CREATE TABLE IF NOT EXISTS kelmo_pec.endereco_estoque (id_endereco_estoque NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.endereco_estoque ADD COLUMN IF NOT EXISTS id_camara_fria NUMBER(10);

-- The lot's weighings on the livestock scale at the plant, and their sum per lot.
CREATE TABLE IF NOT EXISTS kelmo_pec.pesagem_balancao (id_pesagem_balancao NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.pesagem_balancao
    ADD COLUMN IF NOT EXISTS id_lote_abate NUMBER(10),
    ADD COLUMN IF NOT EXISTS peso_bruto NUMBER(15,3),
    ADD COLUMN IF NOT EXISTS peso_liquido NUMBER(15,3),
    ADD COLUMN IF NOT EXISTS desconto_quilos NUMBER(15,3);
CREATE INDEX IF NOT EXISTS pesagem_balancao_lote ON kelmo_pec.pesagem_balancao (id_lote_abate);
CREATE OR REPLACE VIEW kelmo_pec.v_carcaca_pesagem_balancao AS
SELECT id_lote_abate, SUM(peso_bruto) balancao_lote_bruto, SUM(peso_liquido) balancao_lote_liquido,
       SUM(desconto_quilos) desconto_quilos_lote
  FROM kelmo_pec.pesagem_balancao
 GROUP BY id_lote_abate;

CREATE TABLE IF NOT EXISTS kelmo_pec.ocorrencia_qualidade (id_ocorrencia_qualidade NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.ocorrencia_qualidade
    ADD COLUMN IF NOT EXISTS codigo VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS desconto_quilo NUMBER(15,3) DEFAULT 0;
ALTER TABLE kelmo_pec.registro_abate_ocorrencia ADD COLUMN IF NOT EXISTS id_ocorrencia_qualidade NUMBER(10);

DELIMITER /
CREATE OR REPLACE PACKAGE kelmo_pec.pkg_registro_abate AS
    FUNCTION gta_lote_abate(p_id_ordem_compra_gado NUMBER, p_id_lote_abate NUMBER, p_todas NUMBER) RETURN VARCHAR2;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_registro_abate AS
    -- The GTA numbers of the order's cattle receipts.
    FUNCTION gta_lote_abate(p_id_ordem_compra_gado NUMBER, p_id_lote_abate NUMBER, p_todas NUMBER) RETURN VARCHAR2 AS
        v_gtas VARCHAR2(4000);
    BEGIN
        SELECT GROUP_CONCAT(g.numero_gta ORDER BY g.id_gta SEPARATOR ', ') INTO v_gtas
          FROM kelmo_pec.gta g
          JOIN kelmo_pec.recebimento_gado r ON r.id_recebimento_gado = g.id_recebimento_gado
         WHERE r.id_ordem_compra_gado = p_id_ordem_compra_gado;
        RETURN v_gtas;
    END;
END;
/
DELIMITER ;
