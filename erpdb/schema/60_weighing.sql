-- Carcass weighings of a slaughter lot as the weighing slips read them: both sides with their
-- weights, classification, typification and quality (side B may carry its own), the species'
-- weighing kind ('U' single weighing), the slaughter sequence of a registered carcass and the
-- animals of a sanitary slaughter, which enter the totals with their average weight.

ALTER TABLE kelmo_pec.carcaca_pesagem
    ADD COLUMN IF NOT EXISTS id_classificacao_pesagem NUMBER(10),
    ADD COLUMN IF NOT EXISTS carcaca1 NUMBER(10),
    ADD COLUMN IF NOT EXISTS carcaca2 NUMBER(10),
    ADD COLUMN IF NOT EXISTS peso1 NUMBER(10,2),
    ADD COLUMN IF NOT EXISTS peso2 NUMBER(10,2),
    ADD COLUMN IF NOT EXISTS id_qualidade_carcaca NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_qualidade_carcaca_b NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_tipificacao_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_tipificacao_gado_b NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_especie_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS origem VARCHAR2(1);
CREATE INDEX IF NOT EXISTS carcaca_pesagem_lote ON kelmo_pec.carcaca_pesagem (id_lote_abate, id_carcaca_pesagem);
CREATE SEQUENCE IF NOT EXISTS kelmo_pec.sq_carcaca_pesagem START WITH 900000 INCREMENT BY 1 NOCACHE;

ALTER TABLE kelmo_pec.tipificacao_gado
    ADD COLUMN IF NOT EXISTS sigla VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60);

CREATE TABLE IF NOT EXISTS kelmo_pec.qualidade_carcaca (id_qualidade_carcaca NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.qualidade_carcaca
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60);

-- Weight range of a carcass of the class (kg, both sides) and whether the class is in use.
ALTER TABLE kelmo_pec.classificacao_pesagem
    ADD COLUMN IF NOT EXISTS peso_inicial NUMBER(10,2),
    ADD COLUMN IF NOT EXISTS peso_final NUMBER(10,2),
    ADD COLUMN IF NOT EXISTS ativo NUMBER(1) DEFAULT 1;

ALTER TABLE kelmo_pec.especie_gado
    ADD COLUMN IF NOT EXISTS pesagem VARCHAR2(1);

CREATE TABLE IF NOT EXISTS kelmo_pec.abate_sanitario (id_abate_sanitario NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.abate_sanitario
    ADD COLUMN IF NOT EXISTS id_lote_abate NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_especie_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_tipificacao_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_qualidade_carcaca NUMBER(10),
    ADD COLUMN IF NOT EXISTS peso_medio NUMBER(10,2);
CREATE INDEX IF NOT EXISTS abate_sanitario_lote ON kelmo_pec.abate_sanitario (id_lote_abate);

ALTER TABLE kelmo_pec.registro_abate
    ADD COLUMN IF NOT EXISTS id_carcaca_pesagem NUMBER(10),
    ADD COLUMN IF NOT EXISTS sequencia_abate NUMBER(10);
CREATE INDEX IF NOT EXISTS registro_abate_carcaca ON kelmo_pec.registro_abate (id_carcaca_pesagem);

ALTER TABLE kelmo_pec.lote_abate
    ADD COLUMN IF NOT EXISTS observacoes VARCHAR2(400);

-- Carcass weighings generated without a scale: each generated row is marked, each generation,
-- overlay and undo is recorded with its user, and only users with the right may confirm one.
ALTER TABLE kelmo_pec.carcaca_pesagem
    ADD COLUMN IF NOT EXISTS gerada NUMBER(1) DEFAULT 0;
ALTER TABLE kelmo_rh.funcionario
    ADD COLUMN IF NOT EXISTS gera_pesagem_carcaca NUMBER(1) DEFAULT 0;
-- operacao: 'G' generated, 'S' overlaid, 'D' undone; quantidade: rows written or deleted.
CREATE TABLE IF NOT EXISTS kelmo_pec.geracao_pesagem_carcaca (id_geracao_pesagem_carcaca NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.geracao_pesagem_carcaca
    ADD COLUMN IF NOT EXISTS id_lote_abate NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_especie_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS operacao VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS quantidade NUMBER(6),
    ADD COLUMN IF NOT EXISTS usuario VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS data DATE;
CREATE INDEX IF NOT EXISTS geracao_pesagem_carcaca_lote ON kelmo_pec.geracao_pesagem_carcaca (id_lote_abate);
CREATE SEQUENCE IF NOT EXISTS kelmo_pec.sq_geracao_pesagem_carcaca START WITH 1 INCREMENT BY 1 NOCACHE;

-- The lot's price per arroba of a weighing class.
ALTER TABLE kelmo_pec.lote_abate_preco
    ADD COLUMN IF NOT EXISTS id_classificacao_pesagem NUMBER(10);

-- A typification that condemns the carcass with a discount (in %) sequesters the animal.
ALTER TABLE kelmo_pec.tipificacao_gado
    ADD COLUMN IF NOT EXISTS condenacao NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS desconto NUMBER(7,4) DEFAULT 0;

-- The weighing slip's header names the supplier of the settlement's entry invoice and the
-- settlement's property; an entry invoice with situacao 'C' is cancelled.
ALTER TABLE kelmo_mat.nota_entrada
    ADD COLUMN IF NOT EXISTS situacao VARCHAR2(1);
ALTER TABLE kelmo_pec.acerto
    ADD COLUMN IF NOT EXISTS id_propriedade_rural NUMBER(10);

-- A carcass's own weight discount (in %), which the slaughter romaneio takes off each side.
ALTER TABLE kelmo_pec.carcaca_pesagem
    ADD COLUMN IF NOT EXISTS percentual_desconto_peso NUMBER(7,4);

-- Reclassification and the lot's dead animals: the company's typifications of animals dead in
-- transport and in sequestration, whether side B has its own typification, the dead counts of
-- the lot and of its pens, and the slaughter record's copy of the carcass's grading.
ALTER TABLE kelmo_pec.parametros
    ADD COLUMN IF NOT EXISTS tipificacao_mortos NUMBER(10),
    ADD COLUMN IF NOT EXISTS tipificacao_sequestro NUMBER(10),
    ADD COLUMN IF NOT EXISTS utiliza_desclassificacao_banda NUMBER(1) DEFAULT 0;
ALTER TABLE kelmo_pec.lote_abate
    ADD COLUMN IF NOT EXISTS qtde_mortos_viagem NUMBER(6),
    ADD COLUMN IF NOT EXISTS qtde_mortos_sequestro NUMBER(6);
ALTER TABLE kelmo_pec.lote_abate_curral
    ADD COLUMN IF NOT EXISTS quantidade NUMBER(6),
    ADD COLUMN IF NOT EXISTS quantidade_morto NUMBER(6);
ALTER TABLE kelmo_pec.registro_abate
    ADD COLUMN IF NOT EXISTS id_especie NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_qualidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_tipificacao NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_qualidade_b NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_tipificacao_b NUMBER(10);
