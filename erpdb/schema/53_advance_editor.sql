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
