-- The title detail window: the rest of a payable title's columns, the employee rights over
-- cost apportionment, and the child lists the detail's pages read by the title's key.

ALTER TABLE kelmo_fin.titulo_pagar
    ADD COLUMN IF NOT EXISTS documento VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS id_contrato NUMBER(10),
    ADD COLUMN IF NOT EXISTS juros_multa NUMBER(15,4),
    ADD COLUMN IF NOT EXISTS valor_juros NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS data_desconto DATE,
    ADD COLUMN IF NOT EXISTS despesas NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS taxa_boleto NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS id_conta_corrente_entidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS observacao_pagfor VARCHAR2(40),
    ADD COLUMN IF NOT EXISTS codigo_usuario NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_empenho NUMBER(10),
    ADD COLUMN IF NOT EXISTS sequencial_nota_entrada NUMBER(10),
    ADD COLUMN IF NOT EXISTS compra_gado_aprovada NUMBER(1),
    ADD COLUMN IF NOT EXISTS sequencial_tributacao_entrada NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_adiantamento_fornecedor NUMBER(10),
    ADD COLUMN IF NOT EXISTS numero_recno_dataflex NUMBER(10),
    ADD COLUMN IF NOT EXISTS data_integracao DATE,
    ADD COLUMN IF NOT EXISTS data_criacao DATE;

ALTER TABLE kelmo_rh.funcionario
    ADD COLUMN IF NOT EXISTS alterar_distribuicao NUMBER(1),
    ADD COLUMN IF NOT EXISTS permite_excluir_distrib_fin NUMBER(1);

ALTER TABLE kelmo_fin.parametros
    ADD COLUMN IF NOT EXISTS id_parametro NUMBER(10);
ALTER TABLE kelmo_fin.parametros_empenho
    ADD COLUMN IF NOT EXISTS id_parametro NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_empenho NUMBER(10);

CREATE TABLE IF NOT EXISTS kelmo_fin.custo_titulo_pagar (
    id_custo_titulo_pagar    NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar  NUMBER(10) NOT NULL,
    codigo_empenho           NUMBER(10),
    valor                    NUMBER(15,2)
);
CREATE INDEX IF NOT EXISTS custo_titulo_pagar_titulo ON kelmo_fin.custo_titulo_pagar (sequencial_titulo_pagar);

CREATE TABLE IF NOT EXISTS kelmo_fin.historico_ocorrencia (
    id_historico_ocorrencia  NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar  NUMBER(10) NOT NULL,
    data                     DATE,
    usuario                  VARCHAR2(30),
    observacao               VARCHAR2(4000)
);

CREATE TABLE IF NOT EXISTS kelmo_fin.titulo_pagar_anexos (
    id_titulo_pagar_anexos   NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar  NUMBER(10) NOT NULL,
    nome_arquivo             VARCHAR2(255)
);

CREATE TABLE IF NOT EXISTS kelmo_fin.item_conversao_pagar (
    id_item_conversao_pagar    NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_origem   NUMBER(10),
    sequencial_titulo_destino  NUMBER(10)
);

CREATE SEQUENCE IF NOT EXISTS kelmo_fin.sq_titulo_pagar START WITH 1000 INCREMENT BY 1;
