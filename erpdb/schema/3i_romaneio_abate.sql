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

-- The negotiation block of the romaneio: whether a company groups the lot prices by unit value,
-- and the Fundesa charged per head by the property's state and the species.
ALTER TABLE kelmo_pec.parametros ADD COLUMN IF NOT EXISTS agrupar_itens_valor_unitario NUMBER(1) DEFAULT 0;
CREATE TABLE IF NOT EXISTS kelmo_pec.fundesa_especie (id_fundesa_especie NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.fundesa_especie
    ADD COLUMN IF NOT EXISTS uf VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS id_especie_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS valor_cabeca NUMBER(15,2);

DELIMITER /
CREATE OR REPLACE PACKAGE kelmo_pec.pkg_parametros AS
    FUNCTION aliquta_funrural_pecuarista(p_id_ordem_compra_gado NUMBER) RETURN NUMBER;
    FUNCTION valor_fundesa_cabeca(p_id_ordem_compra_gado NUMBER, p_id_especie_gado NUMBER) RETURN NUMBER;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_parametros AS
    -- The Funrural rate of the order's producer: the company's rate for his kind of person when
    -- the company charges it ('R'), his own when he pays it himself ('F'), 0 when not shown.
    FUNCTION aliquta_funrural_pecuarista(p_id_ordem_compra_gado NUMBER) RETURN NUMBER AS
        v_aliquota NUMBER;
    BEGIN
        SELECT MAX(CASE WHEN NVL(pe.destaca_funrural, 0) <> 1 THEN 0
                        WHEN NVL(pe.incidencia_funrural, 'R') = 'F' THEN NVL(pe.aliquota_funrural, 0)
                        WHEN pe.tipo_pessoa = 'F' THEN NVL(pa.funrural_pessoa_fisica, 0)
                        ELSE NVL(pa.funrural_pessoa_juridica, 0) END)
          INTO v_aliquota
          FROM kelmo_pec.ordem_compra_gado o
          JOIN kelmo_pec.pecuarista pe ON pe.id_entidade = o.id_entidade_proprietario
          LEFT JOIN kelmo_pec.parametros pa ON pa.codigo_empresa = o.codigo_empresa
         WHERE o.id_ordem_compra_gado = p_id_ordem_compra_gado;
        RETURN NVL(v_aliquota, 0);
    END;
    FUNCTION valor_fundesa_cabeca(p_id_ordem_compra_gado NUMBER, p_id_especie_gado NUMBER) RETURN NUMBER AS
        v_valor NUMBER;
    BEGIN
        SELECT MAX(f.valor_cabeca) INTO v_valor
          FROM kelmo_pec.ordem_compra_gado o
          JOIN kelmo_pec.propriedade_rural pr ON pr.id_propriedade_rural = o.id_propriedade_rural
          JOIN kelmo_pec.fundesa_especie f ON f.uf = pr.uf AND f.id_especie_gado = p_id_especie_gado
         WHERE o.id_ordem_compra_gado = p_id_ordem_compra_gado;
        RETURN NVL(v_valor, 0);
    END;
END;
/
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
