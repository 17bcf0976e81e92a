-- The weighing-classification discount tables: the company's table per classification,
-- typification and carcass quality, and each purchase order's own copy of it.

CREATE TABLE IF NOT EXISTS kelmo_pec.qualidade_carcaca (id_qualidade_carcaca NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.qualidade_carcaca
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60);

ALTER TABLE kelmo_pec.tipificacao_gado
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60);

ALTER TABLE kelmo_pec.classificacao_pesagem
    ADD COLUMN IF NOT EXISTS peso_inicial NUMBER(14,3),
    ADD COLUMN IF NOT EXISTS peso_final NUMBER(14,3);

CREATE TABLE IF NOT EXISTS kelmo_pec.tabela_desconto (
    id_tabela_desconto       NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa           NUMBER(4) NOT NULL,
    id_classificacao_pesagem NUMBER(10) NOT NULL,
    id_tipificacao_gado      NUMBER(10),
    id_qualidade_carcaca     NUMBER(10),
    percentual_desconto      NUMBER(7,2) DEFAULT 0
);

CREATE TABLE IF NOT EXISTS kelmo_pec.ordem_compra_tabela_desconto (
    id_oc_tabela_desconto NUMBER(10) NOT NULL PRIMARY KEY,
    id_tabela_desconto    NUMBER(10) NOT NULL,
    id_ordem_compra_gado  NUMBER(10) NOT NULL,
    percentual_desconto   NUMBER(7,2),
    data_criacao          DATE,
    usuario_criacao       VARCHAR2(30),
    data_alteracao        DATE,
    usuario_alteracao     VARCHAR2(30)
);
-- an order holds each company row once, however often it is copied
CREATE UNIQUE INDEX IF NOT EXISTS oc_tabela_desconto_uk
    ON kelmo_pec.ordem_compra_tabela_desconto (id_ordem_compra_gado, id_tabela_desconto);

CREATE SEQUENCE IF NOT EXISTS kelmo_pec.sq_ordem_compra_tabela_descont START WITH 1000 INCREMENT BY 1 NOCACHE;

-- a lot price is priced by weighing classification and carcass quality, which the billing
-- release looks up in the order's discount table
ALTER TABLE kelmo_pec.lote_abate_preco
    ADD COLUMN IF NOT EXISTS id_classificacao_pesagem NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_qualidade_carcaca NUMBER(10);

-- Purchase quotas: per company and date, the highest cash and term unit price of a species in a
-- state; releases let one order (or one lot price) pay more.
CREATE TABLE IF NOT EXISTS kelmo_pec.cota_compra_gado (
    id_cota_compra_gado NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa      NUMBER(4) NOT NULL,
    data                DATE NOT NULL
);
CREATE TABLE IF NOT EXISTS kelmo_pec.item_cota_compra_gado (
    id_item_cota_compra_gado NUMBER(10) NOT NULL PRIMARY KEY,
    id_cota_compra_gado      NUMBER(10) NOT NULL,
    id_especie_gado          NUMBER(10) NOT NULL,
    uf                       VARCHAR2(2) NOT NULL,
    preco_avista             NUMBER(15,4),
    preco_aprazo             NUMBER(15,4)
);
CREATE TABLE IF NOT EXISTS kelmo_pec.liberacao_cota (
    id_liberacao_cota     NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa        NUMBER(4) NOT NULL,
    id_ordem_compra_gado  NUMBER(10) NOT NULL,
    id_especie_gado       NUMBER(10) NOT NULL,
    forma_pagamento       VARCHAR2(2) NOT NULL,
    data_vencimento       DATE NOT NULL,
    valor_arroba_liberado NUMBER(15,4)
);
CREATE TABLE IF NOT EXISTS kelmo_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.lote_abate_preco_liberado
    ADD COLUMN IF NOT EXISTS id_lote_abate_preco NUMBER(10),
    ADD COLUMN IF NOT EXISTS preco_liberado NUMBER(15,4);

-- the quota method is a letter ("G": a price over the quota is refused, "F": checked at billing)
ALTER TABLE kelmo_pec.parametro_ordem_compra_gado MODIFY validar_cota_metodo VARCHAR2(1);
