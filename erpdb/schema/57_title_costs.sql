-- A payable title's cost lines with their note, cost object and accounting history, the
-- look-ups they show, and the rate tables a title's value is apportioned by.

ALTER TABLE kelmo_fin.custo_titulo_pagar ADD COLUMN IF NOT EXISTS observacao VARCHAR2(500);

CREATE TABLE IF NOT EXISTS kelmo_ger.objeto_custo (id_objeto_custo NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ger.objeto_custo
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS ativo NUMBER(1) DEFAULT 1;

CREATE TABLE IF NOT EXISTS kelmo_fis.historico (id_historico NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fis.historico
    ADD COLUMN IF NOT EXISTS codigo_historico NUMBER(10),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100);

ALTER TABLE kelmo_ger.grupo_empenho ADD COLUMN IF NOT EXISTS tipo VARCHAR2(1);

CREATE TABLE IF NOT EXISTS kelmo_ger.tabela_rateio (id_tabela_rateio NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ger.tabela_rateio ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100);
CREATE TABLE IF NOT EXISTS kelmo_ger.tabela_rateio_item (id_tabela_rateio_item NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ger.tabela_rateio_item
    ADD COLUMN IF NOT EXISTS id_tabela_rateio NUMBER(10) NOT NULL,
    ADD COLUMN IF NOT EXISTS codigo_empenho NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_objeto_custo NUMBER(10),
    ADD COLUMN IF NOT EXISTS percentual NUMBER(7,4);

-- The entry note's origin and entry date lock the apportionment of its titles.
ALTER TABLE kelmo_mat.nota_entrada
    ADD COLUMN IF NOT EXISTS origem VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS data_entrada DATE;
