-- What the advance editor reads: the commitments a user reaches through his cost objects.

CREATE TABLE IF NOT EXISTS kelmo_ger.grupo_empenho (codigo_grupo_empenho NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ger.grupo_empenho
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(5);
CREATE TABLE IF NOT EXISTS kelmo_ger.objeto_custo_funcionario (id_objeto_custo NUMBER(10) NOT NULL,
    codigo_funcionario NUMBER(10) NOT NULL, PRIMARY KEY (id_objeto_custo, codigo_funcionario));
CREATE TABLE IF NOT EXISTS kelmo_ger.empenho_conta (codigo_empenho NUMBER(10) NOT NULL, id_objeto_custo NUMBER(10) NOT NULL,
    PRIMARY KEY (codigo_empenho, id_objeto_custo));
ALTER TABLE kelmo_ger.empenho_conta ADD COLUMN IF NOT EXISTS codigo_grupo_empenho NUMBER(10);

-- What a new payables title takes by default and what its rules read.
ALTER TABLE kelmo_fis.empresa ADD COLUMN IF NOT EXISTS codigo_indice NUMBER(5);
ALTER TABLE kelmo_mat.fornecedor ADD COLUMN IF NOT EXISTS situacao VARCHAR2(1);
CREATE TABLE IF NOT EXISTS kelmo_fis.parametro_contabil (nome VARCHAR2(60) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fis.parametro_contabil ADD COLUMN IF NOT EXISTS valor_n NUMBER(15,4);

-- What an instalment copies from its title, the cost rows it copies, and the entry note whose
-- remainder the last instalment takes.
ALTER TABLE kelmo_fin.titulo_pagar
    ADD COLUMN IF NOT EXISTS codigo_objeto_custo NUMBER(10),
    ADD COLUMN IF NOT EXISTS modalidade_pagamento VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS campo_livre VARCHAR2(25),
    ADD COLUMN IF NOT EXISTS codigo_banco_fornecedor NUMBER(5),
    ADD COLUMN IF NOT EXISTS codigo_agencia_fornecedor VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS digito_agencia_fornecedor VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS conta_corrente_fornecedor VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS digito_conta_fornecedor VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS tipo_documento VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS finalidade_doc VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS tipo_conta NUMBER(1),
    ADD COLUMN IF NOT EXISTS instrucao VARCHAR2(40),
    ADD COLUMN IF NOT EXISTS carteira VARCHAR2(3),
    ADD COLUMN IF NOT EXISTS fator_vencimento VARCHAR2(4),
    ADD COLUMN IF NOT EXISTS digito_codigo_barra VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS nosso_numero VARCHAR2(20);
ALTER TABLE kelmo_fin.custo_titulo_pagar
    ADD COLUMN IF NOT EXISTS codigo_objeto_custo NUMBER(10),
    ADD COLUMN IF NOT EXISTS origem VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS id_historico NUMBER(10);
CREATE SEQUENCE IF NOT EXISTS kelmo_fin.sq_custo_titulo_pagar START WITH 1000 INCREMENT BY 1 NOCACHE;
ALTER TABLE kelmo_mat.nota_entrada ADD COLUMN IF NOT EXISTS valor_total NUMBER(15,2);

-- The ICMS advance an order's type exit proposes: the company's ICMS commitment and the order's
-- ICMS not yet advanced.
ALTER TABLE kelmo_pec.parametros ADD COLUMN IF NOT EXISTS empenho_adiantamento_icms NUMBER(10);
DELIMITER /
CREATE OR REPLACE PACKAGE kelmo_pec.pkg_adiantamento_compra_gado AS
  FUNCTION valor_adiantamento_icms(p_ordem NUMBER) RETURN NUMBER;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_adiantamento_compra_gado AS
  FUNCTION valor_adiantamento_icms(p_ordem NUMBER) RETURN NUMBER AS
    v NUMBER;
  BEGIN
    SELECT NVL(o.valor_icms, 0) - (SELECT NVL(SUM(a.valor), 0) FROM kelmo_pec.adiantamento_compra_gado a
                                     WHERE a.id_ordem_compra_gado = o.id_ordem_compra_gado AND a.tipo = 'ICMS COMPRA')
      INTO v FROM kelmo_pec.ordem_compra_gado o WHERE o.id_ordem_compra_gado = p_ordem;
    RETURN v;
  END;
END;
/
DELIMITER ;
