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

-- The payee's account and PIX key of a modality record, and the supplier's PIX key it may be
-- written back to.
ALTER TABLE kelmo_fin.titulo_pagar_modalidade
    ADD COLUMN IF NOT EXISTS banco_credito VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS codigo_agencia_fornecedor NUMBER(10),
    ADD COLUMN IF NOT EXISTS digito_agencia_fornecedor VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS conta_corrente_fornecedor NUMBER(15),
    ADD COLUMN IF NOT EXISTS digito_conta_fornecedor VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS tipo_chave VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS chave_pix VARCHAR2(77),
    ADD COLUMN IF NOT EXISTS pix_qrcode VARCHAR2(2000);
ALTER TABLE kelmo_mat.fornecedor
    ADD COLUMN IF NOT EXISTS tipo_chave VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS chave_pix VARCHAR2(77);

-- Peripheral settings per company and workstation; the modality window reads the bar-code
-- reader's serial port from them.
CREATE TABLE IF NOT EXISTS kelmo_pcp.parametro_balanca (
    codigo_empresa NUMBER(5) NOT NULL,
    estacao VARCHAR2(60) NOT NULL,
    PRIMARY KEY (codigo_empresa, estacao));
ALTER TABLE kelmo_pcp.parametro_balanca
    ADD COLUMN IF NOT EXISTS porta_leitor VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS bits_segundos_leitor NUMBER(6),
    ADD COLUMN IF NOT EXISTS bits_dados_leitor NUMBER(1),
    ADD COLUMN IF NOT EXISTS bits_parada_leitor NUMBER(2,1),
    ADD COLUMN IF NOT EXISTS paridade_leitor VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS controle_fluxo_leitor VARCHAR2(10);

-- INSS payment codes a tax modality names, and the tax fields of a modality record.
CREATE TABLE IF NOT EXISTS kelmo_rh.parametro_pagamento_inss (id_parametro_pagamento_inss NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_rh.parametro_pagamento_inss
    ADD COLUMN IF NOT EXISTS codigo NUMBER(6),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(400);
ALTER TABLE kelmo_fin.titulo_pagar_modalidade
    ADD COLUMN IF NOT EXISTS codigo_parametro_pag_inss NUMBER(6),
    ADD COLUMN IF NOT EXISTS id_parametro_pagamento_inss NUMBER(10),
    ADD COLUMN IF NOT EXISTS descricao_parametro_pag_inss VARCHAR2(400),
    ADD COLUMN IF NOT EXISTS numero_referencia_tributo VARCHAR2(30);
