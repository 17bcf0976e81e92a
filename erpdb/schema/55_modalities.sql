-- Payment modalities of a payable title: the bank-slip columns of a modality record, the bar-code
-- types of slips per bank, and the bar-code type of the bank register's slip field rows.

ALTER TABLE kelmo_fin.titulo_pagar_modalidade
    ADD COLUMN IF NOT EXISTS codigo_banco_modalidade NUMBER(5),
    ADD COLUMN IF NOT EXISTS modalidade_pagamento VARCHAR2(3),
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS codigo_banco_fornecedor NUMBER(5),
    ADD COLUMN IF NOT EXISTS id_tipo_codbar NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_banco NUMBER(5),
    ADD COLUMN IF NOT EXISTS moeda VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS fator_vencimento VARCHAR2(4),
    ADD COLUMN IF NOT EXISTS valor_documento NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS campo_livre VARCHAR2(25),
    ADD COLUMN IF NOT EXISTS nosso_numero VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS digito_codigo_barra VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS codigo_barra_boleto VARCHAR2(48),
    ADD COLUMN IF NOT EXISTS linha_digitavel_boleto VARCHAR2(48),
    ADD COLUMN IF NOT EXISTS data_vencimento_boleto DATE,
    ADD COLUMN IF NOT EXISTS data_pagamento_boleto DATE;

CREATE TABLE IF NOT EXISTS kelmo_fin.tipo_codbar (id_tipo_codbar NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.tipo_codbar
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS codigo_banco NUMBER(5),
    ADD COLUMN IF NOT EXISTS codigo_barra_padrao NUMBER(1);
CREATE INDEX IF NOT EXISTS tipo_codbar_banco ON kelmo_fin.tipo_codbar (codigo_banco);

-- A field row without a type is a row of type 0 for the field grid, of no type for a cut.
ALTER TABLE kelmo_fin.config_boleto
    ADD COLUMN IF NOT EXISTS id_tipo_codbar NUMBER(10);
CREATE OR REPLACE VIEW kelmo_fin.v_config_boleto AS
SELECT sequencial_config_boleto, ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo, id_tipo_codbar
  FROM kelmo_fin.config_boleto;
