-- What the settlement statement reads: the company's statement layout and captions, and the
-- typification columns its lines print.
ALTER TABLE kelmo_pec.parametros
    ADD COLUMN IF NOT EXISTS layout_acerto VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS impr_frete_comiss_despesa_gta NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS descricao_campo_fundepec VARCHAR2(30);

ALTER TABLE kelmo_pec.tipificacao_gado
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS sigla VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS graxaria NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS desconto NUMBER(7,4),
    ADD COLUMN IF NOT EXISTS id_especie_gado NUMBER(10);

-- The producer's further e-mails; tipo 'PE' = personal, the ones a settlement goes to.
CREATE TABLE IF NOT EXISTS kelmo_ven.entidade_email (id_entidade_email NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ven.entidade_email
    ADD COLUMN IF NOT EXISTS id_entidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS email VARCHAR2(200),
    ADD COLUMN IF NOT EXISTS tipo VARCHAR2(2);
CREATE INDEX IF NOT EXISTS entidade_email_entidade ON kelmo_ven.entidade_email (id_entidade);

-- The e-mail queue another part of the ERP sends from: one row per e-mail, one per attached file.
CREATE TABLE IF NOT EXISTS kelmo.processo_notificacao (id_processo_notificacao NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo.processo_notificacao
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS remetente_default VARCHAR2(200);
CREATE TABLE IF NOT EXISTS kelmo.auto_texto (id_auto_texto NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo.auto_texto
    ADD COLUMN IF NOT EXISTS id_processo_notificacao NUMBER(10),
    ADD COLUMN IF NOT EXISTS assunto VARCHAR2(500),
    ADD COLUMN IF NOT EXISTS mensagem VARCHAR2(4000);
CREATE TABLE IF NOT EXISTS kelmo.notificacao (id_notificacao NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo.notificacao
    ADD COLUMN IF NOT EXISTS id_processo_notificacao NUMBER(10),
    ADD COLUMN IF NOT EXISTS data_criacao DATE,
    ADD COLUMN IF NOT EXISTS usuario_criacao VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS tipo VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS remetente VARCHAR2(200),
    ADD COLUMN IF NOT EXISTS destinatario VARCHAR2(1000),
    ADD COLUMN IF NOT EXISTS assunto VARCHAR2(500),
    ADD COLUMN IF NOT EXISTS mensagem VARCHAR2(4000),
    ADD COLUMN IF NOT EXISTS enviado NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tabela VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS chave NUMBER(20),
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(5);
CREATE TABLE IF NOT EXISTS kelmo.notificacao_anexo (id_notificacao_anexo NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo.notificacao_anexo
    ADD COLUMN IF NOT EXISTS id_notificacao NUMBER(10),
    ADD COLUMN IF NOT EXISTS anexo BLOB,
    ADD COLUMN IF NOT EXISTS nome_arquivo VARCHAR2(200);
CREATE INDEX IF NOT EXISTS notificacao_anexo_notificacao ON kelmo.notificacao_anexo (id_notificacao);
CREATE SEQUENCE IF NOT EXISTS kelmo.sq_notificacao START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE SEQUENCE IF NOT EXISTS kelmo.sq_notificacao_anexo START WITH 1 INCREMENT BY 1 NOCACHE;
