-- The launch forms of the banks whose forms come from the database (Banrisul, Safra, Sofisa,
-- SICOOB) with their transfer vocabularies.

CREATE TABLE IF NOT EXISTS kelmo_fin.modalidade_pagamento_banco (
    codigo_banco NUMBER(5) NOT NULL,
    modalidade_pagamento VARCHAR2(3) NOT NULL,
    descricao_modalidade VARCHAR2(60),
    tipo VARCHAR2(10),
    eviar_observacao NUMBER(1),
    PRIMARY KEY (codigo_banco, modalidade_pagamento)
);
CREATE OR REPLACE VIEW kelmo_fin.v_descricao_modalidade_pagto AS
SELECT modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao
  FROM kelmo_fin.modalidade_pagamento_banco;

CREATE TABLE IF NOT EXISTS kelmo_fin.vocabulario_pagamento_banco (
    codigo_banco NUMBER(5) NOT NULL,
    campo VARCHAR2(30) NOT NULL,
    codigo VARCHAR2(5) NOT NULL,
    descricao VARCHAR2(80),
    PRIMARY KEY (codigo_banco, campo, codigo)
);
CREATE OR REPLACE VIEW kelmo_fin.v_finalidade_doc_pagto AS
SELECT codigo_banco, codigo finalidade_doc, descricao descricao_finalidade_doc
  FROM kelmo_fin.vocabulario_pagamento_banco WHERE campo = 'FINALIDADE_DOC';
CREATE OR REPLACE VIEW kelmo_fin.v_comp_tipo_servico_pagto AS
SELECT codigo_banco, codigo comp_tipo_servico, descricao descricao_comp_tipo_servico
  FROM kelmo_fin.vocabulario_pagamento_banco WHERE campo = 'COMP_TIPO_SERVICO';
CREATE OR REPLACE VIEW kelmo_fin.v_finalidade_ted_pagto AS
SELECT codigo_banco, codigo finalidade_ted, descricao descricao_finalidade_ted
  FROM kelmo_fin.vocabulario_pagamento_banco WHERE campo = 'FINALIDADE_TED';

-- Safra's document types have three letters ("DUP", "OUT", "NFF").
ALTER TABLE kelmo_fin.titulo_pagar_modalidade MODIFY COLUMN tipo_documento VARCHAR2(3);
