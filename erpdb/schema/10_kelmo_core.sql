-- Core objects of the KELMO schema that every window of the plug-ins reads: the host's hand-over
-- table, the system configuration, the audit log, the IN-list work table, the session package
-- with the current company and the user's rights, the companies and the parties.

-- Hand-over of the host's connection parameters (rows named '*BDE*' + parameter).
CREATE TABLE kelmo.kelmo_session (
    name        VARCHAR2(100) NOT NULL,
    c_value     VARCHAR2(4000),
    n_value     NUMBER(10)
);

-- System-wide settings: one row, read column by column.
CREATE TABLE kelmo.config_kelmo (
    ativa_log_auditoria             NUMBER(1),
    plano_contas_unificado          NUMBER(1),
    layout_romaneio_ordem_compra    VARCHAR2(20),
    layout_pesagem_carcaca          VARCHAR2(20),
    utiliza_rastreabilidade         NUMBER(1),
    utiliza_ordem_recebimento       NUMBER(1),
    gera_faturamento_ordem_compra   NUMBER(1),
    empenho_a_vista                 NUMBER(10),
    empenho_a_prazo                 NUMBER(10),
    grupo_empenho                   NUMBER(10),
    codigo_pais_empresa             NUMBER(5),
    aprovacao_pagamento             NUMBER(1),
    calculo_faturamento             NUMBER(1),
    moeda_estrangeira1              NUMBER(5),
    moeda_estrangeira2              NUMBER(5),
    moeda_nacional                  NUMBER(5),
    conta_moeda_internacional       NUMBER(1),
    utiliza_academico               NUMBER(1),
    utiliza_replicacao_dados        NUMBER(1),
    data_sistema_custo_ne           DATE,
    validar_cnpj_cpf                NUMBER(1),
    recibo_titulo_pagar             NUMBER(1),
    imprime_recibo_pagar            NUMBER(1),
    mascara_cnpj                    VARCHAR2(30),
    mascara_cpf                     VARCHAR2(30)
);

CREATE SEQUENCE kelmo.sq_log_kelmo START WITH 1 INCREMENT BY 1;

CREATE TABLE kelmo.log_kelmo (
    id_log_kelmo    NUMBER(18) DEFAULT (NEXT VALUE FOR kelmo.sq_log_kelmo) NOT NULL PRIMARY KEY,
    usuario         VARCHAR2(30),
    data            DATE,
    form            VARCHAR2(100),
    action          VARCHAR2(100),
    observacao      VARCHAR2(4000)
);

-- Lists of values kept under an integer key so that a query can select IN over them.
CREATE TABLE kelmo.clausula_in (
    chave       NUMBER(10) NOT NULL,
    numero      NUMBER(38,10),
    data        DATE,
    caracter    VARCHAR2(4000)
);
CREATE INDEX clausula_in_chave ON kelmo.clausula_in (chave);

-- Oracle's DUAL as the ERP's statements name it through the KELMO schema.
CREATE VIEW kelmo."dual" AS SELECT 'X' AS dummy;

-- Insert, update and delete rights of each database user (1 = not allowed); no row allows all.
CREATE TABLE kelmo.direito_usuario (
    usuario     VARCHAR2(30) NOT NULL PRIMARY KEY,
    no_insert   NUMBER(1),
    no_update   NUMBER(1),
    no_delete   NUMBER(1)
);

-- Companies a database user may work with.
CREATE TABLE kelmo.usuario_empresa (
    usuario         VARCHAR2(30) NOT NULL,
    codigo_empresa  NUMBER(5) NOT NULL,
    PRIMARY KEY (usuario, codigo_empresa)
);

CREATE TABLE kelmo_fis.empresa (
    codigo_empresa      NUMBER(5) NOT NULL PRIMARY KEY,
    razao_social        VARCHAR2(100),
    nome_fantasia       VARCHAR2(60),
    cgc                 VARCHAR2(14),
    inscricao_estadual  VARCHAR2(20),
    endereco            VARCHAR2(100),
    numero              VARCHAR2(10),
    bairro              VARCHAR2(60),
    cidade              VARCHAR2(60),
    uf                  VARCHAR2(2),
    cep                 VARCHAR2(8),
    fone                VARCHAR2(20),
    logotipo            BLOB
);

CREATE SEQUENCE kelmo_ven.sq_entidade START WITH 1000 INCREMENT BY 1;

CREATE TABLE kelmo_ven.entidade (
    id_entidade         NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_entidade     NUMBER(10) NOT NULL,
    nome                VARCHAR2(100),
    tipo_pessoa         VARCHAR2(1),
    cpf_cnpj            VARCHAR2(14),
    email               VARCHAR2(200),
    ativa               NUMBER(1) DEFAULT 1
);
CREATE UNIQUE INDEX entidade_codigo ON kelmo_ven.entidade (codigo_entidade);

DELIMITER /

-- The session user as the ERP names it (upper case, without the host part).
CREATE FUNCTION kelmo.usuario_sessao RETURN VARCHAR2 AS
BEGIN
    RETURN UPPER(SUBSTRING_INDEX(USER(), '@', 1));
END;
/

-- Session settings the ERP's own connections run once after connecting; the stand-in's server
-- already works with the formats the plug-ins expect.
CREATE PROCEDURE kelmo.set_nls_parameters AS
BEGIN
    NULL;
END;
/

CREATE PACKAGE kelmo.pkg_kelmo AS
    FUNCTION get_empresa RETURN NUMBER;
    PROCEDURE set_empresa(p_empresa NUMBER);
    FUNCTION get_no_insert RETURN NUMBER;
    FUNCTION get_no_update RETURN NUMBER;
    FUNCTION get_no_delete RETURN NUMBER;
END;
/

CREATE PACKAGE BODY kelmo.pkg_kelmo AS
    -- The ERP's login chooses the company; a session that never chose one works in company 1.
    g_empresa NUMBER := 1;

    FUNCTION get_empresa RETURN NUMBER AS
    BEGIN
        RETURN g_empresa;
    END;

    PROCEDURE set_empresa(p_empresa NUMBER) AS
    BEGIN
        g_empresa := p_empresa;
    END;

    FUNCTION get_no_insert RETURN NUMBER AS
        v NUMBER;
    BEGIN
        SELECT MAX(no_insert) INTO v FROM kelmo.direito_usuario WHERE usuario = kelmo.usuario_sessao();
        RETURN v;
    END;

    FUNCTION get_no_update RETURN NUMBER AS
        v NUMBER;
    BEGIN
        SELECT MAX(no_update) INTO v FROM kelmo.direito_usuario WHERE usuario = kelmo.usuario_sessao();
        RETURN v;
    END;

    FUNCTION get_no_delete RETURN NUMBER AS
        v NUMBER;
    BEGIN
        SELECT MAX(no_delete) INTO v FROM kelmo.direito_usuario WHERE usuario = kelmo.usuario_sessao();
        RETURN v;
    END;
END;
/

-- 1 when the session user may work with the company, else 0.
CREATE FUNCTION kelmo.permissao_empresa(p_codigo_empresa NUMBER) RETURN NUMBER AS
    v NUMBER;
BEGIN
    SELECT COUNT(*) INTO v FROM kelmo.usuario_empresa
     WHERE usuario = kelmo.usuario_sessao() AND codigo_empresa = p_codigo_empresa;
    RETURN CASE WHEN v > 0 THEN 1 ELSE 0 END;
END;
/

DELIMITER ;
