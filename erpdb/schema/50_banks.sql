-- Banks the company pays through, their current accounts and the bank-slip field grid.

CREATE TABLE IF NOT EXISTS kelmo_fin.agencia (codigo_agencia NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.agencia
    ADD COLUMN IF NOT EXISTS codigo_banco NUMBER(5),
    ADD COLUMN IF NOT EXISTS nome VARCHAR2(60);

CREATE TABLE IF NOT EXISTS kelmo_fin.conta_corrente (sequencial_conta_corrente NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.conta_corrente
    ADD COLUMN IF NOT EXISTS codigo_agencia NUMBER(10),
    ADD COLUMN IF NOT EXISTS numero_conta VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS nome VARCHAR2(60);
CREATE INDEX IF NOT EXISTS conta_corrente_numero ON kelmo_fin.conta_corrente (numero_conta);

CREATE TABLE IF NOT EXISTS kelmo_fin.banco (codigo_banco NUMBER(5) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.banco
    ADD COLUMN IF NOT EXISTS nome VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS home_page VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS quantidade_linhas NUMBER(4),
    ADD COLUMN IF NOT EXISTS largura NUMBER(4),
    ADD COLUMN IF NOT EXISTS impressao_oitavos NUMBER(4),
    ADD COLUMN IF NOT EXISTS quantidade_cheques NUMBER(2),
    ADD COLUMN IF NOT EXISTS linha_valor NUMBER(4),
    ADD COLUMN IF NOT EXISTS linha_extenso1 NUMBER(4),
    ADD COLUMN IF NOT EXISTS linha_extenso2 NUMBER(4),
    ADD COLUMN IF NOT EXISTS linha_nominal NUMBER(4),
    ADD COLUMN IF NOT EXISTS linha_data NUMBER(4),
    ADD COLUMN IF NOT EXISTS linha_ano NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_valor NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_extenso1 NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_extenso2 NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_nominal NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_data NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_ano NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_valor_cheque2 NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_extenso1_cheque2 NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_extenso2_cheque2 NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_nominal_cheque2 NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_data_cheque2 NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_ano_cheque2 NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_valor_cheque3 NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_extenso1_cheque3 NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_extenso2_cheque3 NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_nominal_cheque3 NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_data_cheque3 NUMBER(4),
    ADD COLUMN IF NOT EXISTS coluna_ano_cheque3 NUMBER(4),
    ADD COLUMN IF NOT EXISTS sequencial_conta_corrente NUMBER(10),
    ADD COLUMN IF NOT EXISTS procedure_imprime_boleto VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS taxa NUMBER(12,4),
    ADD COLUMN IF NOT EXISTS endereco VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS cidade VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS cep VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS sequencial_conta_garantida NUMBER(10),
    ADD COLUMN IF NOT EXISTS incide_fluxo VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS sequencial_conta_cobranca NUMBER(10);

CREATE SEQUENCE IF NOT EXISTS kelmo_fin.sq_config_boleto START WITH 1 INCREMENT BY 1;

-- A copy between banks inserts without a key: the sequence gives it, as the editor's rows get it.
CREATE TABLE IF NOT EXISTS kelmo_fin.config_boleto (
    sequencial_config_boleto NUMBER(10) DEFAULT (NEXTVAL(kelmo_fin.sq_config_boleto)) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.config_boleto
    ADD COLUMN IF NOT EXISTS ordem NUMBER(4),
    ADD COLUMN IF NOT EXISTS codigo_banco NUMBER(5),
    ADD COLUMN IF NOT EXISTS nome_campo VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS posicao NUMBER(4),
    ADD COLUMN IF NOT EXISTS tamanho NUMBER(4),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS tipo NUMBER(1);
CREATE INDEX IF NOT EXISTS config_boleto_banco ON kelmo_fin.config_boleto (codigo_banco, tipo);

CREATE OR REPLACE VIEW kelmo_fin.v_config_boleto AS
SELECT sequencial_config_boleto, ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo
  FROM kelmo_fin.config_boleto;

-- The dictionary view of the columns, as the ERP's server has it.
CREATE VIEW IF NOT EXISTS kelmo.all_tab_columns AS
SELECT UPPER(table_schema) owner, UPPER(table_name) table_name, UPPER(column_name) column_name,
       UPPER(data_type) data_type, ordinal_position column_id
  FROM information_schema.columns;
