-- Advances of cattle purchase orders: the columns the advance page writes, the payee accounts
-- registered for an owner, the commitment accounts a payment may be charged to and what a
-- payables title of an advance needs to be read back.

CREATE SEQUENCE IF NOT EXISTS kelmo_pec.sq_adiantamento_compra_gado START WITH 1 INCREMENT BY 1 NOCACHE;
ALTER TABLE kelmo_pec.adiantamento_compra_gado
    ADD COLUMN IF NOT EXISTS digito_agencia VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS digito_conta_corrente VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS tipo_conta NUMBER(1),
    ADD COLUMN IF NOT EXISTS cnpj_cpf_favorecido VARCHAR2(14),
    ADD COLUMN IF NOT EXISTS tipo_pessoa_favorecido VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS sequencial_especie_titulo NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_empenho NUMBER(10),
    ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_empresa_local NUMBER(5);

ALTER TABLE kelmo_pec.acerto ADD COLUMN IF NOT EXISTS valor_adiantamento NUMBER(15,2);

CREATE SEQUENCE IF NOT EXISTS kelmo_fin.sq_conta_corrente_entidade START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE TABLE IF NOT EXISTS kelmo_fin.conta_corrente_entidade (id_conta_corrente_entidade NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.conta_corrente_entidade
    ADD COLUMN IF NOT EXISTS codigo_banco NUMBER(5),
    ADD COLUMN IF NOT EXISTS id_entidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS conta VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS agencia VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS nome VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS ativa NUMBER(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS tipo VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS cnpj_cpf_favorecido VARCHAR2(14),
    ADD COLUMN IF NOT EXISTS tipo_pessoa_favorecido VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS digito_agencia VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS digito_conta VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS tipo_conta NUMBER(1);
CREATE INDEX IF NOT EXISTS conta_corrente_entidade_ent ON kelmo_fin.conta_corrente_entidade (id_entidade);

CREATE TABLE IF NOT EXISTS kelmo_ger.empenho (codigo_empenho NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ger.empenho
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS ativo NUMBER(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS tipo_empenho_financeiro NUMBER(1) DEFAULT 1;

CREATE TABLE IF NOT EXISTS kelmo_fis.conta_contabil (codigo_conta_contabil NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fis.conta_contabil
    ADD COLUMN IF NOT EXISTS conta NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(5),
    ADD COLUMN IF NOT EXISTS codigo_conta_contabil_pai NUMBER(10);

CREATE TABLE IF NOT EXISTS kelmo_fis.filial (codigo_empresa NUMBER(5) NOT NULL, codigo_empresa_filial NUMBER(5) NOT NULL,
    PRIMARY KEY (codigo_empresa, codigo_empresa_filial));

CREATE TABLE IF NOT EXISTS kelmo_fin.titulo_pagar (sequencial_titulo_pagar NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.titulo_pagar
    ADD COLUMN IF NOT EXISTS data_baixa DATE,
    ADD COLUMN IF NOT EXISTS id_adiantamento_fornecedor NUMBER(10);
CREATE TABLE IF NOT EXISTS kelmo_fin.adiantamento_fornecedor (id_adiantamento_fornecedor NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.adiantamento_fornecedor ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar NUMBER(10);

DELIMITER /
CREATE OR REPLACE PACKAGE kelmo_fis.pkg_conta_contabil AS
  FUNCTION possui_filhos(p_codigo_conta_contabil NUMBER) RETURN NUMBER;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_fis.pkg_conta_contabil AS
  FUNCTION possui_filhos(p_codigo_conta_contabil NUMBER) RETURN NUMBER AS
    v NUMBER;
  BEGIN
    SELECT COUNT(*) INTO v FROM kelmo_fis.conta_contabil WHERE codigo_conta_contabil_pai = p_codigo_conta_contabil;
    RETURN CASE WHEN v > 0 THEN 1 ELSE 0 END;
  END;
END;
/
DELIMITER ;
