-- Monitoring requests of a purchase order: each request sent to the monitoring service for a rural
-- property and the answer it got. A request may be kept without an order (id_ordem_compra_gado
-- null) and is then shown with every order of the same property.

CREATE TABLE IF NOT EXISTS kelmo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.ordem_compra_monitoramento
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_propriedade_rural NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_solicitacao VARCHAR2(40),
    ADD COLUMN IF NOT EXISTS data_solicitacao DATE,
    ADD COLUMN IF NOT EXISTS usuario_solicitacao VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS situacao_solicitacao NUMBER(2),
    ADD COLUMN IF NOT EXISTS descricao_solicitacao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS data_conclusao DATE,
    ADD COLUMN IF NOT EXISTS id_monitoramento NUMBER(10),
    ADD COLUMN IF NOT EXISTS situacao_monitoramento NUMBER(2),
    ADD COLUMN IF NOT EXISTS descricao_monitoramento VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS mensagem CLOB,
    ADD COLUMN IF NOT EXISTS bioma VARCHAR2(200),
    ADD COLUMN IF NOT EXISTS latitude VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS longitude VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS coordenadas_alteradas VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS parecer CLOB,
    ADD COLUMN IF NOT EXISTS tipo_monitoramento VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS data_monitoramento DATE,
    ADD COLUMN IF NOT EXISTS anotacoes CLOB,
    ADD COLUMN IF NOT EXISTS latitude_decimal VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS longitude_decimal VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS id_smba VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS comercializacao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS data_cadastro_partida DATE,
    ADD COLUMN IF NOT EXISTS usuario_alteracao_pertida VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS blockchainhash VARCHAR2(200),
    ADD COLUMN IF NOT EXISTS analise_cartografica_compl CLOB,
    ADD COLUMN IF NOT EXISTS analise_cartografica_parecer CLOB,
    ADD COLUMN IF NOT EXISTS link_pdf_resultado VARCHAR2(1000);
CREATE INDEX IF NOT EXISTS ordem_compra_monitoramento_prop ON kelmo_pec.ordem_compra_monitoramento (id_propriedade_rural);

CREATE SEQUENCE IF NOT EXISTS kelmo_pec.sq_ordem_compra_monitoramento START WITH 1000 INCREMENT BY 1 NOCACHE;

