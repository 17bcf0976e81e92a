-- State actions of the cattle purchase orders: the approval history, the transport planning
-- that blocks a reopen, and the order package's state procedures.

CREATE SEQUENCE IF NOT EXISTS kelmo_pec.sq_historico_aprovacao_compra START WITH 1 INCREMENT BY 1 NOCACHE;

CREATE TABLE IF NOT EXISTS kelmo_pec.historico_aprovacao_compra (
    id_historico_aprovacao_compra NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado          NUMBER(10),
    tipo                          VARCHAR2(2)
);
CREATE INDEX IF NOT EXISTS historico_aprovacao_compra_oc ON kelmo_pec.historico_aprovacao_compra (id_ordem_compra_gado);

-- Truck planning of an order; a finished one (data_encerramento) keeps the order closed.
CREATE TABLE IF NOT EXISTS kelmo_pec.transporte_animal (id_transporte_animal NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.transporte_animal
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS data_encerramento DATE;
CREATE INDEX IF NOT EXISTS transporte_animal_oc ON kelmo_pec.transporte_animal (id_ordem_compra_gado);

-- Payment forms: the instalment and the cash the form may use, read by the daily-budget gate.
ALTER TABLE kelmo_pec.forma_pagamento_ordem_compra
    ADD COLUMN IF NOT EXISTS forma_pagamento VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS valor_parcela NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS caixa_disponivel NUMBER(15,2);

