-- Payee bank accounts of a cattle order (the entity account register they point at comes with
-- the advances, 38_advances.sql), the supplier's own bank data, and the sale contracts an order
-- serves.

CREATE TABLE IF NOT EXISTS kelmo_fin.banco (codigo_banco NUMBER(5) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.banco ADD COLUMN IF NOT EXISTS nome VARCHAR2(60);

CREATE SEQUENCE IF NOT EXISTS kelmo_pec.sq_acerto_conta_bancaria START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE IF NOT EXISTS kelmo_pec.acerto_conta_bancaria (id_acerto_conta_bancaria NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.acerto_conta_bancaria
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_conta_corrente_entidade NUMBER(10);

CREATE TABLE IF NOT EXISTS kelmo_mat.fornecedor (codigo_fornecedor NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_mat.fornecedor
    ADD COLUMN IF NOT EXISTS id_entidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS razao_social VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS cgc VARCHAR2(14),
    ADD COLUMN IF NOT EXISTS codigo_banco NUMBER(5),
    ADD COLUMN IF NOT EXISTS codigo_agencia VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS digito_agencia VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS conta_corrente_fornecedor VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS digito_conta_corrente VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS tipo_conta NUMBER(1);

CREATE TABLE IF NOT EXISTS kelmo_fin.cliente (codigo_cliente NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.cliente ADD COLUMN IF NOT EXISTS razao_social VARCHAR2(100);
CREATE TABLE IF NOT EXISTS kelmo_fin.representante (codigo_representante NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.representante ADD COLUMN IF NOT EXISTS razao_social VARCHAR2(100);
CREATE TABLE IF NOT EXISTS kelmo_fin.indice (codigo_indice NUMBER(5) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.indice ADD COLUMN IF NOT EXISTS mascara VARCHAR2(30);

CREATE TABLE IF NOT EXISTS kelmo_pcp.contrato (id_contrato NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pcp.contrato
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS data_contrato DATE,
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS situacao_contrato NUMBER(1),
    ADD COLUMN IF NOT EXISTS tipo VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS codigo_moeda NUMBER(5),
    ADD COLUMN IF NOT EXISTS codigo_cliente NUMBER(10),
    ADD COLUMN IF NOT EXISTS trader NUMBER(10);

CREATE TABLE IF NOT EXISTS kelmo_pec.ordem_compra_gado_contrato (id_ordem_compra_gado_contrato NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.ordem_compra_gado_contrato
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_contrato NUMBER(10);
