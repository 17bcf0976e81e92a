-- Outside REST integrations: the configured APIs, their resources and the log of every call.

-- An outside API: base address and the basic-authentication user and password it expects.
-- A branch API points to its main one through id_integracao_api_principal.
CREATE TABLE kelmo_mat.integracao_api (
    id_integracao_api            NUMBER(10)     NOT NULL PRIMARY KEY,
    nome                         VARCHAR2(100)  NOT NULL,
    url                          VARCHAR2(500),
    usuario                      VARCHAR2(100),
    senha                        VARCHAR2(200),
    dominio                      VARCHAR2(100),
    id_integracao_api_principal  NUMBER(10)
);

-- A resource of an API. stored_procedure is the service path that follows the base address;
-- ponteiro_integracao and ultima_mensagem summarise the latest recorded call.
CREATE TABLE kelmo_mat.integracao_recurso (
    id_integracao_recurso  NUMBER(10)     NOT NULL PRIMARY KEY,
    id_integracao_api      NUMBER(10)     NOT NULL,
    nome_recurso           VARCHAR2(100)  NOT NULL,
    stored_procedure       VARCHAR2(300),
    frequencia             NUMBER(10),
    id_job                 NUMBER(10),
    ponteiro_integracao    VARCHAR2(30),
    ultima_mensagem        VARCHAR2(200),
    resolve_automatico     NUMBER(1),
    CONSTRAINT fk_integracao_recurso_api FOREIGN KEY (id_integracao_api)
        REFERENCES kelmo_mat.integracao_api (id_integracao_api)
);

-- One row per call. resolve_integracao 1 = pending; a later call of the same operation on the
-- same key settles it (resolve_integracao 0, id_resolve_integracao = the later row).
CREATE TABLE kelmo_mat.integracao_log (
    id_integracao_log      NUMBER(12)     NOT NULL PRIMARY KEY,
    id_integracao_recurso  NUMBER(10)     NOT NULL,
    timestamp_log          VARCHAR2(30),
    identificador          VARCHAR2(30),
    chave                  VARCHAR2(100),
    situacao               VARCHAR2(100),
    json_envio             CLOB,
    json_retorno           CLOB,
    mensagem_retorno       CLOB,
    resolve_integracao     NUMBER(1),
    id_resolve_integracao  NUMBER(12),
    CONSTRAINT fk_integracao_log_recurso FOREIGN KEY (id_integracao_recurso)
        REFERENCES kelmo_mat.integracao_recurso (id_integracao_recurso)
);
CREATE INDEX ix_integracao_log_pendente
    ON kelmo_mat.integracao_log (id_integracao_recurso, chave, identificador, resolve_integracao);

CREATE SEQUENCE kelmo_mat.sq_integracao_log START WITH 1 INCREMENT BY 1 NOCACHE;

-- What the purchase-order webhook reads of the order, its parties and its parameters. These
-- tables belong to the purchase-order schema; each is created when missing and given the
-- columns the webhook reads, so the files can load in any order.
CREATE TABLE IF NOT EXISTS kelmo_ven.entidade (id_entidade NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ven.entidade
    ADD COLUMN IF NOT EXISTS cpf_cnpj VARCHAR2(14);

CREATE TABLE IF NOT EXISTS kelmo_pec.parametros (codigo_empresa NUMBER(4) NOT NULL PRIMARY KEY);

CREATE TABLE IF NOT EXISTS kelmo_pec.destino_abate (id_destino_abate NUMBER(10) NOT NULL PRIMARY KEY);

CREATE TABLE IF NOT EXISTS kelmo_pec.especie_gado (id_especie_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.especie_gado
    ADD COLUMN IF NOT EXISTS codigo_material_recebimento NUMBER(10);

CREATE TABLE IF NOT EXISTS kelmo_pec.ordem_compra_gado (id_ordem_compra_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.ordem_compra_gado
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(4),
    ADD COLUMN IF NOT EXISTS id_entidade_proprietario NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_propriedade_rural NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_destino_abate NUMBER(10),
    ADD COLUMN IF NOT EXISTS data_emissao DATE,
    ADD COLUMN IF NOT EXISTS data_embarque DATE,
    ADD COLUMN IF NOT EXISTS data_abate DATE,
    ADD COLUMN IF NOT EXISTS tipo_abate VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS rastreado NUMBER(1),
    ADD COLUMN IF NOT EXISTS peso_morto NUMBER(1),
    ADD COLUMN IF NOT EXISTS pesar_balanca NUMBER(1),
    ADD COLUMN IF NOT EXISTS funrural_livre NUMBER(1);

CREATE TABLE IF NOT EXISTS kelmo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.ordem_compra_monitoramento
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_monitoramento NUMBER(10);

CREATE TABLE IF NOT EXISTS kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.item_ordem_compra_gado
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_especie_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_raca NUMBER(10),
    ADD COLUMN IF NOT EXISTS quantidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS peso_medio NUMBER(15,3),
    ADD COLUMN IF NOT EXISTS valor_arroba NUMBER(15,4);

CREATE TABLE IF NOT EXISTS kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.forma_pagamento_ordem_compra
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_forma_pagamento NUMBER(10),
    ADD COLUMN IF NOT EXISTS sequencial_especie_titulo NUMBER(10),
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS porcentagem NUMBER(7,4);
