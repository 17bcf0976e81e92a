-- Lot prices in full (classification, quality, age band, bonus, approval), the producer's bonus
-- programme per lot, the settlements' Funrural and the reasons for a changed unit price.
ALTER TABLE kelmo_pec.lote_abate_preco
    ADD COLUMN IF NOT EXISTS id_classificacao_pesagem NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_qualidade_carcaca NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_idade NUMBER(10),
    ADD COLUMN IF NOT EXISTS tipo_bonus VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS valor_bonus NUMBER(15,4),
    ADD COLUMN IF NOT EXISTS rastreado VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS id_lote_abate_preco_condenacao NUMBER(10),
    ADD COLUMN IF NOT EXISTS situacao_aprovacao VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS id_motivo_reclassificacao NUMBER(10);

ALTER TABLE kelmo_pec.tipificacao_gado
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS desconto NUMBER(7,4),
    ADD COLUMN IF NOT EXISTS graxaria NUMBER(1);

ALTER TABLE kelmo_pec.classificacao_pesagem
    ADD COLUMN IF NOT EXISTS tipo_desconto VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS percentual_desconto NUMBER(7,4);

CREATE TABLE IF NOT EXISTS kelmo_pec.qualidade_carcaca (id_qualidade_carcaca NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.qualidade_carcaca ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60);

CREATE TABLE IF NOT EXISTS kelmo_pec.faixa_idade (id_idade NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.faixa_idade ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60);

-- Bonus percentages of the producer's programme, and the lots each applies to.
CREATE TABLE IF NOT EXISTS kelmo_pec.bonus_pecuarista (id_bonus_pecuarista NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.bonus_pecuarista
    ADD COLUMN IF NOT EXISTS bonus_fidelidade NUMBER(7,4),
    ADD COLUMN IF NOT EXISTS bonus_ue NUMBER(7,4),
    ADD COLUMN IF NOT EXISTS bonus_peso NUMBER(7,4),
    ADD COLUMN IF NOT EXISTS bonus_acabamento NUMBER(7,4),
    ADD COLUMN IF NOT EXISTS bonus_idade NUMBER(7,4);
CREATE TABLE IF NOT EXISTS kelmo_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.bonus_pecuarista_lote
    ADD COLUMN IF NOT EXISTS id_bonus_pecuarista NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_lote_abate NUMBER(10);

ALTER TABLE kelmo_pec.acerto ADD COLUMN IF NOT EXISTS funrural NUMBER(15,2);

CREATE TABLE IF NOT EXISTS kelmo_pec.motivo_reclassificacao (id_motivo_reclassificacao NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.motivo_reclassificacao ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100);

ALTER TABLE kelmo_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_precos_lote NUMBER(1);
ALTER TABLE kelmo_pec.parametros ADD COLUMN IF NOT EXISTS utiliza_motivo_reclassificacao NUMBER(1);

-- The user whose login opened the price editing, kept with the prices he changed.
ALTER TABLE kelmo_pec.lote_abate_preco ADD COLUMN IF NOT EXISTS usuario_alteracao_preco VARCHAR2(30);

-- What the net weight of a carcass price row is read from: the weighed carcasses of its keys.
ALTER TABLE kelmo_pec.carcaca_pesagem
    ADD COLUMN IF NOT EXISTS id_classificacao_pesagem NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_tipificacao_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_especie_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_qualidade_carcaca NUMBER(10),
    ADD COLUMN IF NOT EXISTS peso1 NUMBER(10,2),
    ADD COLUMN IF NOT EXISTS peso2 NUMBER(10,2);

CREATE TABLE IF NOT EXISTS kelmo_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.lote_abate_preco_liberado
    ADD COLUMN IF NOT EXISTS id_lote_abate_preco NUMBER(10),
    ADD COLUMN IF NOT EXISTS preco_liberado NUMBER(15,6);

-- Purchase quotas per company, day, state and species, and the quota releases of an order.
CREATE TABLE IF NOT EXISTS kelmo_pec.cota_compra_gado (id_cota_compra_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.cota_compra_gado
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(5);
CREATE TABLE IF NOT EXISTS kelmo_pec.item_cota_compra_gado (id_item_cota_compra_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.item_cota_compra_gado
    ADD COLUMN IF NOT EXISTS id_cota_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_especie_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS uf VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS preco_avista NUMBER(15,6),
    ADD COLUMN IF NOT EXISTS preco_aprazo NUMBER(15,6);
CREATE TABLE IF NOT EXISTS kelmo_pec.liberacao_cota (id_liberacao_cota NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.liberacao_cota
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(5),
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_especie_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS forma_pagamento VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS data_vencimento DATE,
    ADD COLUMN IF NOT EXISTS valor_arroba_liberado NUMBER(15,6);

-- A lot's live-weight negotiation: the weight at the farm and the yield agreed on; the weight
-- discounted by the slaughter record's occurrences.
ALTER TABLE kelmo_pec.lote_abate
    ADD COLUMN IF NOT EXISTS peso_fazenda NUMBER(15,3),
    ADD COLUMN IF NOT EXISTS rendimento_negociado NUMBER(7,2);
CREATE TABLE IF NOT EXISTS kelmo_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.registro_abate_ocorrencia
    ADD COLUMN IF NOT EXISTS id_registro_abate NUMBER(10),
    ADD COLUMN IF NOT EXISTS desconto_quilos NUMBER(15,3);

-- A weighing class that discounts a value (TIPO_DESCONTO other than 'P') does so per currency
-- index: the amount an order in that index takes off.
CREATE TABLE IF NOT EXISTS kelmo_pec.classificacao_pesagem_indice (
    id_classificacao_pesagem NUMBER(10) NOT NULL,
    codigo_indice            NUMBER(5) NOT NULL,
    valor_desconto           NUMBER(15,4),
    PRIMARY KEY (id_classificacao_pesagem, codigo_indice)
);

DELIMITER /
-- The currency sign of an index ("R$", "US$").
CREATE OR REPLACE PACKAGE kelmo_fin.pkg_indice AS
    FUNCTION cifra_moeda(p_codigo_indice NUMBER) RETURN VARCHAR2;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_fin.pkg_indice AS
    FUNCTION cifra_moeda(p_codigo_indice NUMBER) RETURN VARCHAR2 AS
        v_cifra VARCHAR2(5);
    BEGIN
        SELECT MAX(i.cifra) INTO v_cifra FROM kelmo_fin.indice i WHERE i.codigo_indice = p_codigo_indice;
        RETURN v_cifra;
    END;
END;
/
-- The value a weighing class discounts in an index; 0 when none is set for it.
CREATE OR REPLACE PACKAGE kelmo_pec.pkg_classificacao_pesagem AS
    FUNCTION valor_desconto_por_indice(p_id_classificacao_pesagem NUMBER, p_codigo_indice NUMBER) RETURN NUMBER;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_classificacao_pesagem AS
    FUNCTION valor_desconto_por_indice(p_id_classificacao_pesagem NUMBER, p_codigo_indice NUMBER) RETURN NUMBER AS
        v_valor NUMBER(15,4);
    BEGIN
        SELECT MAX(d.valor_desconto) INTO v_valor FROM kelmo_pec.classificacao_pesagem_indice d
         WHERE d.id_classificacao_pesagem = p_id_classificacao_pesagem AND d.codigo_indice = p_codigo_indice;
        RETURN NVL(v_valor, 0);
    END;
END;
/
DELIMITER ;
