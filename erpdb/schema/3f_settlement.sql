-- Settlements of an order: the closed values, the ICMS statement and the payment forms the
-- settlement windows list and maintain.
ALTER TABLE kelmo_pec.acerto
    ADD COLUMN IF NOT EXISTS encerrado NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS usuario VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS id_propriedade_rural NUMBER(10),
    ADD COLUMN IF NOT EXISTS sequencial_nota_entrada NUMBER(10),
    ADD COLUMN IF NOT EXISTS valor_bruto NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS icms_origem NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS aliquota_funrural NUMBER(9,4),
    ADD COLUMN IF NOT EXISTS valor_funrural NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS valor_liquido NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS valor_despesas NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS situacao_acerto VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS data_icms DATE,
    ADD COLUMN IF NOT EXISTS cidade_icms VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS especie_icms VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS documento_icms VARCHAR2(2000),
    ADD COLUMN IF NOT EXISTS serie_icms VARCHAR2(10);

CREATE TABLE IF NOT EXISTS kelmo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.acerto_forma_pagamento
    ADD COLUMN IF NOT EXISTS id_acerto NUMBER(10),
    ADD COLUMN IF NOT EXISTS situacao_pagamento VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar NUMBER(10),
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS codigo_forma_pagamento NUMBER(10),
    ADD COLUMN IF NOT EXISTS sequencial_especie_titulo NUMBER(10),
    ADD COLUMN IF NOT EXISTS percentagem NUMBER(9,4),
    ADD COLUMN IF NOT EXISTS codigo_empenho NUMBER(10);
CREATE INDEX IF NOT EXISTS acerto_forma_pagamento_acerto ON kelmo_pec.acerto_forma_pagamento (id_acerto);
CREATE SEQUENCE IF NOT EXISTS kelmo_pec.sq_acerto_forma_pagamento START WITH 100000 INCREMENT BY 1 NOCACHE;

ALTER TABLE kelmo_mat.nota_entrada ADD COLUMN IF NOT EXISTS situacao VARCHAR2(2);

-- Taxes of an entry invoice; codigo_tipo_imposto 5 = IRRF, 11 = CSLL.
CREATE TABLE IF NOT EXISTS kelmo_mat.tributacao_entrada (id_tributacao_entrada NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_mat.tributacao_entrada
    ADD COLUMN IF NOT EXISTS sequencial_nota_entrada NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_tipo_imposto NUMBER(5),
    ADD COLUMN IF NOT EXISTS codigo_tipo_tributacao NUMBER(5),
    ADD COLUMN IF NOT EXISTS imposto_creditado NUMBER(15,2);
CREATE INDEX IF NOT EXISTS tributacao_entrada_nota ON kelmo_mat.tributacao_entrada (sequencial_nota_entrada);

CREATE TABLE IF NOT EXISTS kelmo_fin.especie_titulo (sequencial_especie_titulo NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.especie_titulo
    ADD COLUMN IF NOT EXISTS codigo_especie VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS contabilizar NUMBER(1),
    ADD COLUMN IF NOT EXISTS codigo_fornecedor NUMBER(10),
    ADD COLUMN IF NOT EXISTS obrigatorio_rateio_custo_pagar NUMBER(1);

ALTER TABLE kelmo_ger.empenho ADD COLUMN IF NOT EXISTS codigo_grupo_empenho NUMBER(10);

-- The producer's invoices of a lot.
ALTER TABLE kelmo_pec.nota_fiscal_produtor
    ADD COLUMN IF NOT EXISTS id_lote_abate NUMBER(10),
    ADD COLUMN IF NOT EXISTS numero_nota VARCHAR2(20);
