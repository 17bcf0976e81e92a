-- What the monitoring client, the taxpayer-registry consult and the postal-code look-up read,
-- write and call: rural producers and properties with their integration codes, the monitoring
-- API's parameter, the call-log package, the registry cache, the NF-e manager's parameters, the
-- cities and postal codes, the customers' state registrations and the ERP's document helpers.
-- Tables shared with the purchase-order windows are created when missing and given the columns
-- read here, so the files can load in any order.

CREATE TABLE IF NOT EXISTS kelmo_ven.entidade (id_entidade NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ven.entidade
    ADD COLUMN IF NOT EXISTS cpf_cnpj VARCHAR2(14);

CREATE TABLE IF NOT EXISTS kelmo_pec.ordem_compra_gado (id_ordem_compra_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.ordem_compra_gado
    ADD COLUMN IF NOT EXISTS id_entidade_proprietario NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_propriedade_rural NUMBER(10);

-- The lowest niceplanet_id_api over all companies names the monitoring API.
CREATE TABLE IF NOT EXISTS kelmo_pec.parametro_ordem_compra_gado (codigo_empresa NUMBER(5) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.parametro_ordem_compra_gado
    ADD COLUMN IF NOT EXISTS niceplanet_id_api NUMBER(10);

-- A cattle producer; id_integracao is the producer's identifier on the monitoring service.
CREATE TABLE IF NOT EXISTS kelmo_pec.pecuarista (id_pecuarista NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.pecuarista
    ADD COLUMN IF NOT EXISTS id_entidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_integracao VARCHAR2(40);
CREATE INDEX IF NOT EXISTS pecuarista_entidade ON kelmo_pec.pecuarista (id_entidade);

-- A rural property; codigo_fazenda_integracao and id_integracao_vinculo are the property's and
-- the producer-property link's identifiers on the monitoring service.
CREATE TABLE IF NOT EXISTS kelmo_pec.propriedade_rural (id_propriedade_rural NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.propriedade_rural
    ADD COLUMN IF NOT EXISTS id_entidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS cep VARCHAR2(9),
    ADD COLUMN IF NOT EXISTS endereco VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS numero VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS telefone VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS numero_car VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS codigo_fazenda_integracao VARCHAR2(40),
    ADD COLUMN IF NOT EXISTS id_integracao_vinculo VARCHAR2(40);
CREATE INDEX IF NOT EXISTS propriedade_rural_car ON kelmo_pec.propriedade_rural (numero_car);

-- Answers of the taxpayer-registry consult, kept one day. data is filled by the server.
CREATE TABLE IF NOT EXISTS kelmo.cache_cadastro (
    cnpj    VARCHAR2(14),
    uf      VARCHAR2(2),
    xml     VARCHAR2(4000),
    data    DATE DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX IF NOT EXISTS cache_cadastro_cnpj_uf ON kelmo.cache_cadastro (cnpj, uf);

-- The NF-e document manager of each company.
CREATE TABLE IF NOT EXISTS kelmo_nfe.parametros (codigo_empresa NUMBER(5) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_nfe.parametros
    ADD COLUMN IF NOT EXISTS edoc_host VARCHAR2(200),
    ADD COLUMN IF NOT EXISTS edoc_porta NUMBER(5),
    ADD COLUMN IF NOT EXISTS edoc_grupo VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS edoc_usuario VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS edoc_senha VARCHAR2(100);

CREATE TABLE IF NOT EXISTS kelmo_fin.cidade (id_cidade NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.cidade
    ADD COLUMN IF NOT EXISTS codigo NUMBER(10),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS uf VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS codigo_municipio_ibge NUMBER(7);
CREATE INDEX IF NOT EXISTS cidade_uf_descricao ON kelmo_fin.cidade (uf, descricao);
CREATE SEQUENCE IF NOT EXISTS kelmo_fin.sq_cidade START WITH 100000 INCREMENT BY 1 NOCACHE;

-- Postal codes as the look-up learns them, written "99999-999".
CREATE TABLE IF NOT EXISTS kelmo_fin.cep (cep VARCHAR2(9) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.cep
    ADD COLUMN IF NOT EXISTS logradouro VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS codigo_cidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS bairro VARCHAR2(100);

CREATE TABLE IF NOT EXISTS kelmo_fin.cliente (codigo_cliente NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.cliente
    ADD COLUMN IF NOT EXISTS cgc VARCHAR2(18),
    ADD COLUMN IF NOT EXISTS inscricao_estadual VARCHAR2(20);

-- Endpoint and access token of the postal-code web service.
ALTER TABLE kelmo.config_kelmo
    ADD COLUMN IF NOT EXISTS url_ws_cep VARCHAR2(300),
    ADD COLUMN IF NOT EXISTS token_ws_cep VARCHAR2(300);

DELIMITER /

-- The digits of a text.
CREATE FUNCTION IF NOT EXISTS kelmo.so_numero(p_texto VARCHAR2) RETURN VARCHAR2 DETERMINISTIC AS
BEGIN
    RETURN REGEXP_REPLACE(p_texto, '[^0-9]', '');
END;
/

-- 99.999.999/9999-99 and 999.999.999-99 over the digits given.
CREATE FUNCTION IF NOT EXISTS kelmo.formata_cnpj(p_numero VARCHAR2) RETURN VARCHAR2 DETERMINISTIC AS
    v VARCHAR2(14);
BEGIN
    IF p_numero IS NULL THEN
        RETURN NULL;
    END IF;
    v := LPAD(p_numero, 14, '0');
    RETURN SUBSTR(v, 1, 2) || '.' || SUBSTR(v, 3, 3) || '.' || SUBSTR(v, 6, 3) || '/' || SUBSTR(v, 9, 4) || '-' || SUBSTR(v, 13, 2);
END;
/

CREATE FUNCTION IF NOT EXISTS kelmo.formata_cpf(p_numero VARCHAR2) RETURN VARCHAR2 DETERMINISTIC AS
    v VARCHAR2(11);
BEGIN
    IF p_numero IS NULL THEN
        RETURN NULL;
    END IF;
    v := LPAD(p_numero, 11, '0');
    RETURN SUBSTR(v, 1, 3) || '.' || SUBSTR(v, 4, 3) || '.' || SUBSTR(v, 7, 3) || '-' || SUBSTR(v, 10, 2);
END;
/

-- One row of the integration log per call of the monitoring client, inside the caller's
-- transaction. A row for a resource that is not configured has nowhere to belong and is dropped.
CREATE PACKAGE IF NOT EXISTS kelmo_mat.pkg_integracao_log AS
    PROCEDURE inserir_log(p_id_integracao_recurso NUMBER, p_identificador VARCHAR2, p_chave VARCHAR2,
                          p_situacao VARCHAR2, p_jsonenvio CLOB, p_jsonretorno CLOB, p_mensagemretorno CLOB,
                          p_resolve_pendencia NUMBER, p_id_korvantaapi_contingencia NUMBER);
END;
/
CREATE PACKAGE BODY IF NOT EXISTS kelmo_mat.pkg_integracao_log AS
    PROCEDURE inserir_log(p_id_integracao_recurso NUMBER, p_identificador VARCHAR2, p_chave VARCHAR2,
                          p_situacao VARCHAR2, p_jsonenvio CLOB, p_jsonretorno CLOB, p_mensagemretorno CLOB,
                          p_resolve_pendencia NUMBER, p_id_korvantaapi_contingencia NUMBER) AS
        v_existe NUMBER;
    BEGIN
        SELECT COUNT(*) INTO v_existe FROM kelmo_mat.integracao_recurso
         WHERE id_integracao_recurso = p_id_integracao_recurso;
        IF v_existe = 0 THEN
            RETURN;
        END IF;
        INSERT INTO kelmo_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log,
               identificador, chave, situacao, json_envio, json_retorno, mensagem_retorno,
               resolve_integracao, id_resolve_integracao)
        VALUES (kelmo_mat.sq_integracao_log.NEXTVAL, p_id_integracao_recurso,
                TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS'), SUBSTR(p_identificador, 1, 30),
                SUBSTR(p_chave, 1, 100), SUBSTR(p_situacao, 1, 100), p_jsonenvio, p_jsonretorno,
                p_mensagemretorno, p_resolve_pendencia, NULL);
    END;
END;
/

DELIMITER ;
