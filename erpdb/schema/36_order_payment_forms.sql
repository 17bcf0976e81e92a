-- Payment forms of a cattle order and its ICMS collection guides.

ALTER TABLE kelmo_mat.forma_pagamento
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS tipo VARCHAR2(2);

CREATE SEQUENCE IF NOT EXISTS kelmo_pec.sq_forma_pagamento_compra START WITH 1 INCREMENT BY 1 NOCACHE;

-- Minimum due days of a payment: the company's default and, per commitment account, its own.
CREATE TABLE IF NOT EXISTS kelmo_fin.parametros (codigo_empresa NUMBER(5) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.parametros
    ADD COLUMN IF NOT EXISTS dias_minimo_vencimento NUMBER(5);
CREATE TABLE IF NOT EXISTS kelmo_fin.parametros_empenho (
    codigo_empresa          NUMBER(5) NOT NULL,
    conta_contabil          NUMBER(10) NOT NULL,
    dias_minimo_vencimento  NUMBER(5),
    PRIMARY KEY (codigo_empresa, conta_contabil)
);

-- Commitment account of transfer purchases.
ALTER TABLE kelmo_pec.parametros
    ADD COLUMN IF NOT EXISTS empenho_transferencia NUMBER(10);

ALTER TABLE kelmo_mat.nota_entrada
    ADD COLUMN IF NOT EXISTS sequencial_nota_entrada NUMBER(10),
    ADD COLUMN IF NOT EXISTS nota_entrada NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(5),
    ADD COLUMN IF NOT EXISTS valor_icms NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS id_nota_fiscal NUMBER(10);
CREATE INDEX IF NOT EXISTS nota_entrada_sequencial ON kelmo_mat.nota_entrada (sequencial_nota_entrada);

CREATE TABLE IF NOT EXISTS kelmo_nfe.nota_fiscal (id_nota_fiscal NUMBER(10) NOT NULL PRIMARY KEY);

CREATE TABLE IF NOT EXISTS kelmo_pec.ordem_compra_guia_rec_icms (id_ordem_compra_guia_rec_icms NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.ordem_compra_guia_rec_icms
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS sequencial_nota_entrada NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_natureza_operacao NUMBER(7,3),
    ADD COLUMN IF NOT EXISTS numero_guia VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS valor_pagamento NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS frete NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS icms_pauta NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS taxa NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS aproveitamento NUMBER(15,2);
CREATE INDEX IF NOT EXISTS ordem_compra_guia_oc ON kelmo_pec.ordem_compra_guia_rec_icms (id_ordem_compra_gado);
