-- What the payment history of a title reads: the amounts of each payment and invoice payment,
-- who made it and when, the invoice payments still awaiting approval, return notes settled by
-- an invoice payment, and the cancelled settlements.
ALTER TABLE kelmo_fin.pagamento_titulo
    ADD COLUMN IF NOT EXISTS acrescimo1 NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS acrescimo2 NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS desconto1 NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS desconto2 NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS valor_liquido NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS codigo_indice NUMBER(5),
    ADD COLUMN IF NOT EXISTS valor_cotacao NUMBER(15,6),
    ADD COLUMN IF NOT EXISTS observacao VARCHAR2(200),
    ADD COLUMN IF NOT EXISTS usuario VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS data_criacao DATE,
    ADD COLUMN IF NOT EXISTS id_titulo_pagar_modalidade NUMBER(10);
ALTER TABLE kelmo_fin.movimento_bancario
    ADD COLUMN IF NOT EXISTS situacao VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS usuario VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS data_criacao DATE;
ALTER TABLE kelmo_fin.pagamento_fatura
    ADD COLUMN IF NOT EXISTS acrescimo1 NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS acrescimo2 NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS desconto1 NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS desconto2 NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS valor_liquido NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS observacao VARCHAR2(200),
    ADD COLUMN IF NOT EXISTS usuario VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS data_criacao DATE;
ALTER TABLE kelmo_fin.estorno_pagamento
    ADD COLUMN IF NOT EXISTS data_criacao DATE;

CREATE TABLE IF NOT EXISTS kelmo_ger.pagamento_fatura_wf (id_pagamento_fatura_wf NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ger.pagamento_fatura_wf
    ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar NUMBER(10),
    ADD COLUMN IF NOT EXISTS situacao VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS codigo_tipo_baixa NUMBER(5),
    ADD COLUMN IF NOT EXISTS acrescimo1 NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS acrescimo2 NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS desconto1 NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS desconto2 NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS valor_liquido NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS observacao VARCHAR2(200),
    ADD COLUMN IF NOT EXISTS usuario VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS data_criacao DATE;
CREATE INDEX IF NOT EXISTS pagamento_fatura_wf_titulo ON kelmo_ger.pagamento_fatura_wf (sequencial_titulo_pagar);

CREATE TABLE IF NOT EXISTS kelmo_mat.nota_devolucao (id_nota_devolucao NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_mat.nota_devolucao ADD COLUMN IF NOT EXISTS numero_nota NUMBER(10);
CREATE TABLE IF NOT EXISTS kelmo_mat.nota_devolucao_abatimento (
    id_pagamento_fatura NUMBER(10) NOT NULL PRIMARY KEY,
    id_nota_devolucao NUMBER(10) NOT NULL
);

CREATE TABLE IF NOT EXISTS kelmo_fin.historico_cancelamento_liquida (id_historico_cancelamento_liquida NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.historico_cancelamento_liquida
    ADD COLUMN IF NOT EXISTS tipo VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS id_documento NUMBER(10),
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS usuario VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS data_criacao DATE;
CREATE INDEX IF NOT EXISTS historico_cancelamento_liquida_doc ON kelmo_fin.historico_cancelamento_liquida (id_documento);

-- Electronic payments of titles and the cancellations of a title's electronic payment.
CREATE TABLE IF NOT EXISTS kelmo_fin.pagamento_eletronico (id_pagamento_eletronico NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.pagamento_eletronico
    ADD COLUMN IF NOT EXISTS numero_pagamento NUMBER(10),
    ADD COLUMN IF NOT EXISTS data_pagamento DATE;
CREATE TABLE IF NOT EXISTS kelmo_fin.historico_cancelamento_pagfor (id_historico_cancelamento_pagfor NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.historico_cancelamento_pagfor
    ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_pagamento_eletronico NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_titulo_pagar_modalidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS retorno VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS usuario VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS data_cancelamento DATE,
    ADD COLUMN IF NOT EXISTS data_baixa DATE;
CREATE INDEX IF NOT EXISTS historico_cancelamento_pagfor_tit ON kelmo_fin.historico_cancelamento_pagfor (sequencial_titulo_pagar);
