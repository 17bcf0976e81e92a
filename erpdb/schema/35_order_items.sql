-- Items of a cattle purchase order: breed, species, price situation, commission and the tables
-- the item rules read (breeds, weighing classifications, tax schedule, commission per species).

ALTER TABLE kelmo_pec.item_ordem_compra_gado
    ADD COLUMN IF NOT EXISTS valor_pauta NUMBER(15,4),
    ADD COLUMN IF NOT EXISTS observacao VARCHAR2(400),
    ADD COLUMN IF NOT EXISTS forma_pagamento VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS id_raca NUMBER(10),
    ADD COLUMN IF NOT EXISTS justificativa VARCHAR2(2000),
    ADD COLUMN IF NOT EXISTS usuario_criacao VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS data_criacao DATE,
    ADD COLUMN IF NOT EXISTS aliquota_comissao NUMBER(7,2);

CREATE SEQUENCE IF NOT EXISTS kelmo_pec.sq_item_ordem_compra_gado START WITH 500000 INCREMENT BY 1 NOCACHE;

ALTER TABLE kelmo_pec.especie_gado
    ADD COLUMN IF NOT EXISTS ativo NUMBER(1) DEFAULT 1;

CREATE TABLE IF NOT EXISTS kelmo_pec.raca (
    id_raca     NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_raca VARCHAR2(10) NOT NULL,
    descricao   VARCHAR2(60)
);
CREATE UNIQUE INDEX IF NOT EXISTS raca_codigo ON kelmo_pec.raca (codigo_raca);

CREATE TABLE IF NOT EXISTS kelmo_pec.classificacao_pesagem (id_classificacao_pesagem NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.classificacao_pesagem
    ADD COLUMN IF NOT EXISTS id_especie_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(4),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60);

CREATE TABLE IF NOT EXISTS kelmo_mat.estado (uf VARCHAR2(2) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_mat.estado
    ADD COLUMN IF NOT EXISTS aliquota_icms_gado NUMBER(7,2);

-- Tax schedule value of a head of a species in a state.
CREATE TABLE IF NOT EXISTS kelmo_pec.pauta_compra_gado (id_pauta_compra_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.pauta_compra_gado
    ADD COLUMN IF NOT EXISTS uf VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS id_especie_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS desconto_icms NUMBER(7,2);

ALTER TABLE kelmo_pec.tipo_comissao
    ADD COLUMN IF NOT EXISTS tipo_valor_percentual VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS alterar_aliquota_negociacao NUMBER(1);

CREATE TABLE IF NOT EXISTS kelmo_pec.tipo_comissao_especie (
    id_tipo_comissao  NUMBER(10) NOT NULL,
    id_especie_gado   NUMBER(10) NOT NULL,
    aliquota_comissao NUMBER(7,2),
    PRIMARY KEY (id_tipo_comissao, id_especie_gado)
);

ALTER TABLE kelmo_rh.funcionario
    ADD COLUMN IF NOT EXISTS alterar_valor_negociado NUMBER(1);

ALTER TABLE kelmo_pec.parametros
    ADD COLUMN IF NOT EXISTS validar_especie_negociada_oc NUMBER(1);

-- The property's Funrural rate, which the order totals group by.
ALTER TABLE kelmo_pec.propriedade_rural
    ADD COLUMN IF NOT EXISTS aliquota_funrural NUMBER(7,4);
