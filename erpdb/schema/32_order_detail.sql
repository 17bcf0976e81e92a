-- The order detail window: entity types and relationships, the columns its companion queries
-- read, and the lot-price package whose session flag the window switches on while it is shown.

CREATE TABLE IF NOT EXISTS kelmo_ven.tipo_entidade (
    id_tipo_entidade     NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_tipo_entidade NUMBER(5) NOT NULL,
    descricao            VARCHAR2(60)
);
CREATE TABLE IF NOT EXISTS kelmo_ven.relacionamento_entidade (
    id_entidade      NUMBER(10) NOT NULL,
    id_tipo_entidade NUMBER(10) NOT NULL,
    PRIMARY KEY (id_entidade, id_tipo_entidade)
);
CREATE OR REPLACE VIEW kelmo_ven.v_entidade AS
    SELECT id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_pessoa, ativa FROM kelmo_ven.entidade;

ALTER TABLE kelmo_rh.funcionario
    ADD COLUMN IF NOT EXISTS id_entidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS username VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS data_demissao DATE,
    ADD COLUMN IF NOT EXISTS permite_alterar_precos_lote NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS cancelar_ordem_compra_gado NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS altera_tab_desconto_gado NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permissao_ordem_compra_gado NUMBER(1) DEFAULT 1;

ALTER TABLE kelmo_pec.parametros
    ADD COLUMN IF NOT EXISTS utiliza_aliquota_desconto NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS descricao_funrural VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS imprime_inss NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS funcao VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS funrural_pessoa_fisica NUMBER(7,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS funrural_pessoa_juridica NUMBER(7,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS digita_funrural_ordem_compra NUMBER(1) DEFAULT 0;

ALTER TABLE kelmo_pec.pecuarista
    ADD COLUMN IF NOT EXISTS destaca_funrural NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tipo_pessoa VARCHAR2(1);

ALTER TABLE kelmo_pec.propriedade_rural
    ADD COLUMN IF NOT EXISTS roteiro VARCHAR2(2000),
    ADD COLUMN IF NOT EXISTS uf VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS distancia_asfalto NUMBER(10,2),
    ADD COLUMN IF NOT EXISTS distancia_terra NUMBER(10,2);

ALTER TABLE kelmo_pec.destino_abate
    ADD COLUMN IF NOT EXISTS rastreado NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tipo_destino VARCHAR2(1) DEFAULT 'P',
    ADD COLUMN IF NOT EXISTS ativo NUMBER(1) DEFAULT 1;

ALTER TABLE kelmo_pec.recebimento_gado
    ADD COLUMN IF NOT EXISTS numero_recebimento NUMBER(10),
    ADD COLUMN IF NOT EXISTS data_recebimento DATE,
    ADD COLUMN IF NOT EXISTS procedencia VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS placa_caminhao VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS conferente VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS observacao VARCHAR2(400),
    ADD COLUMN IF NOT EXISTS cabecas NUMBER(6);

CREATE TABLE IF NOT EXISTS kelmo_pec.item_recebimento_gado (id_item_recebimento_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.item_recebimento_gado
    ADD COLUMN IF NOT EXISTS id_recebimento_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_especie_gado NUMBER(10);

CREATE TABLE IF NOT EXISTS kelmo_pec.tipo_comissao (
    id_tipo_comissao NUMBER(10) NOT NULL PRIMARY KEY,
    descricao        VARCHAR2(60),
    metodo_calculo   VARCHAR2(1)
);
CREATE TABLE IF NOT EXISTS kelmo_pec.assessor_pecuario (
    id_entidade      NUMBER(10) NOT NULL PRIMARY KEY,
    id_tipo_comissao NUMBER(10)
);

CREATE TABLE IF NOT EXISTS kelmo_pec.lote_abate_preco (id_lote_abate_preco NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.lote_abate_preco
    ADD COLUMN IF NOT EXISTS id_lote_abate NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_tipificacao_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS quantidade NUMBER(6),
    ADD COLUMN IF NOT EXISTS quantidade_acerto NUMBER(6),
    ADD COLUMN IF NOT EXISTS peso NUMBER(14,3),
    ADD COLUMN IF NOT EXISTS desconto_peso NUMBER(14,3) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS desconto NUMBER(7,4),
    ADD COLUMN IF NOT EXISTS percentual_aproveitamento NUMBER(7,4) DEFAULT 100,
    ADD COLUMN IF NOT EXISTS peso_liquido NUMBER(14,3);
CREATE TABLE IF NOT EXISTS kelmo_pec.tipificacao_gado (id_tipificacao_gado NUMBER(10) NOT NULL PRIMARY KEY);

-- Oracle keeps g_gerar_registros in the package header; the stand-in has no public
-- package variables, so the session flag lives in the body behind a setter and a reader.
DELIMITER /
CREATE OR REPLACE PACKAGE kelmo_pec.pkg_lote_abate_preco AS
    PROCEDURE define_gerar_registros(p_valor NUMBER);
    FUNCTION gerar_registros RETURN NUMBER;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_lote_abate_preco AS
    g_gerar_registros NUMBER := 0;
    PROCEDURE define_gerar_registros(p_valor NUMBER) AS
    BEGIN
        g_gerar_registros := p_valor;
    END;
    FUNCTION gerar_registros RETURN NUMBER AS
    BEGIN
        RETURN g_gerar_registros;
    END;
END;
/
DELIMITER ;

