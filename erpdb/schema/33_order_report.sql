-- What the order report, its PDF, the e-mail to the producer and the workflow attachment read and
-- write: the company's e-mail settings, the parties' contact data, the species, the advances of
-- an order and the attachments of the approval workflow.

ALTER TABLE kelmo_fis.empresa
    ADD COLUMN IF NOT EXISTS fax VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS smtp VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS porta NUMBER(5),
    ADD COLUMN IF NOT EXISTS possui_conexao_segura_ssl NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS pop3 NUMBER(5),
    ADD COLUMN IF NOT EXISTS porta_internet NUMBER(5),
    ADD COLUMN IF NOT EXISTS e_mail_comprador VARCHAR2(200),
    ADD COLUMN IF NOT EXISTS utiliza_autenticacao_servidor NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS gravar_senha_autenticacao NUMBER(1) DEFAULT 0,
    -- enciphered by the mail library
    ADD COLUMN IF NOT EXISTS senha_autenticacao VARCHAR2(400);

CREATE TABLE IF NOT EXISTS kelmo_ven.entidade (id_entidade NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ven.entidade
    ADD COLUMN IF NOT EXISTS email VARCHAR2(200),
    ADD COLUMN IF NOT EXISTS fone VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS fax VARCHAR2(20),
    -- the buyer's remembered e-mail password for this producer, enciphered by the mail library
    ADD COLUMN IF NOT EXISTS gravar_senha_autenticacao_mail NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS senha_autenticacao_mail VARCHAR2(400);

CREATE TABLE IF NOT EXISTS kelmo_pec.pecuarista (id_pecuarista NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.pecuarista
    ADD COLUMN IF NOT EXISTS id_entidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS cpf_cnpj VARCHAR2(14),
    ADD COLUMN IF NOT EXISTS cnpj VARCHAR2(14),
    ADD COLUMN IF NOT EXISTS possui_cnpj NUMBER(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS kelmo_pec.propriedade_rural (id_propriedade_rural NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.propriedade_rural
    ADD COLUMN IF NOT EXISTS endereco VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS inscricao_produtor VARCHAR2(20);

CREATE TABLE IF NOT EXISTS kelmo_pec.especie_gado (id_especie_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.especie_gado
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60);

CREATE TABLE IF NOT EXISTS kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado NUMBER(10) NOT NULL PRIMARY KEY);

CREATE TABLE IF NOT EXISTS kelmo_pec.parametro_ordem_compra_gado (codigo_empresa NUMBER(5) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.parametro_ordem_compra_gado
    ADD COLUMN IF NOT EXISTS termo_de_aceite VARCHAR2(4000);

CREATE TABLE IF NOT EXISTS kelmo_pec.ordem_compra_gado (id_ordem_compra_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.ordem_compra_gado
    ADD COLUMN IF NOT EXISTS pdf_aceite_negociacao_m_futuro BLOB;

-- Advances paid to the producer before the settlement; deduz_acerto_final 0 = not deducted.
CREATE TABLE IF NOT EXISTS kelmo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.adiantamento_compra_gado
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS data_pagamento DATE,
    ADD COLUMN IF NOT EXISTS tipo VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS favorecido VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS codigo_banco NUMBER(5),
    ADD COLUMN IF NOT EXISTS agencia VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS conta_corrente VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS deduz_acerto_final NUMBER(1) DEFAULT 1;
CREATE INDEX IF NOT EXISTS adiantamento_compra_gado_oc ON kelmo_pec.adiantamento_compra_gado (id_ordem_compra_gado);

CREATE TABLE IF NOT EXISTS kelmo_fin.banco (codigo_banco NUMBER(5) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.banco ADD COLUMN IF NOT EXISTS nome VARCHAR2(60);

-- Files attached to a record for the approval workflow; id_tabela_base 8 = cattle purchase orders.
CREATE SEQUENCE IF NOT EXISTS kelmo_ger.sq_workflow_anexo START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE IF NOT EXISTS kelmo_ger.workflow_anexo (
    id_workflow_anexo NUMBER(10) NOT NULL PRIMARY KEY,
    id_tabela_base    NUMBER(5) NOT NULL,
    chave             VARCHAR2(100) NOT NULL,
    data_criacao      DATE,
    usuario_criacao   VARCHAR2(30),
    nome_anexo        VARCHAR2(200),
    anexo             BLOB
);
CREATE INDEX IF NOT EXISTS workflow_anexo_chave ON kelmo_ger.workflow_anexo (id_tabela_base, chave);
