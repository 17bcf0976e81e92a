-- What the settlement statement deducts and adds besides the lot prices: the taxes and funds of
-- the settlements' entry invoices, the producer's commission and freight entries, the cattle
-- receipts' GTAs, and the rates of the state funds.
ALTER TABLE kelmo_mat.nota_entrada ADD COLUMN IF NOT EXISTS desconto_tfsa NUMBER(15,2);

ALTER TABLE kelmo_pec.acerto
    ADD COLUMN IF NOT EXISTS aliquota_fundepec NUMBER(9,4),
    ADD COLUMN IF NOT EXISTS aliquota_fundeinfra NUMBER(9,4),
    ADD COLUMN IF NOT EXISTS valor_fundesa_cabeca NUMBER(15,2);

-- The fund rates of a company whose order has no settlement yet.
ALTER TABLE kelmo_pec.parametros
    ADD COLUMN IF NOT EXISTS aliquota_fundepec NUMBER(9,4),
    ADD COLUMN IF NOT EXISTS aliquota_fundeinfra NUMBER(9,4);
ALTER TABLE kelmo_pec.pauta_compra_gado ADD COLUMN IF NOT EXISTS valor_fundeinfra NUMBER(15,2);

-- The species items of an entry invoice with the price-list values its funds were taken from.
CREATE TABLE IF NOT EXISTS kelmo_pec.item_especie_nota (id_item_especie_nota NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.item_especie_nota
    ADD COLUMN IF NOT EXISTS sequencial_nota_entrada NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_especie_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS quantidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS valor_unit_pauta_fundepec NUMBER(15,4),
    ADD COLUMN IF NOT EXISTS valor_unit_pauta_fundeinfra NUMBER(15,4);
CREATE INDEX IF NOT EXISTS item_especie_nota_nota ON kelmo_pec.item_especie_nota (sequencial_nota_entrada);

-- Kinds of commission entries; operacao 'C' credits the entity, 'D' debits it.
CREATE TABLE IF NOT EXISTS kelmo_fin.especie_comissao (id_especie_comissao NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.especie_comissao
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS operacao VARCHAR2(1);

-- An entity's current account: tipo_entidade 10 = cattle adviser (tipo 'CG', commission),
-- 7 = carrier (tipo 'FG', freight, its document the cattle receipt or the entry invoice).
CREATE TABLE IF NOT EXISTS kelmo_ven.conta_corrente_entidade (id_conta_corrente_entidade NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ven.conta_corrente_entidade
    ADD COLUMN IF NOT EXISTS id_acerto NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_entidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS tipo_entidade NUMBER(5),
    ADD COLUMN IF NOT EXISTS tipo VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS id_especie_comissao NUMBER(10),
    ADD COLUMN IF NOT EXISTS documento VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS sequencial_nota_saida NUMBER(10),
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2);
CREATE INDEX IF NOT EXISTS conta_corrente_entidade_acerto ON kelmo_ven.conta_corrente_entidade (id_acerto);

-- Animal transit guides of a cattle receipt.
CREATE TABLE IF NOT EXISTS kelmo_pec.gta (id_gta NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.gta
    ADD COLUMN IF NOT EXISTS id_recebimento_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS numero_gta VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS valor_gta NUMBER(15,2);
CREATE INDEX IF NOT EXISTS gta_recebimento ON kelmo_pec.gta (id_recebimento_gado);

-- A company settling by the animals' age shows the age column of the statement.
ALTER TABLE kelmo_pec.parametro_ordem_compra_gado ADD COLUMN IF NOT EXISTS acerto_por_idade_animal NUMBER(1);
-- The age bands in their order, by the months they start at.
ALTER TABLE kelmo_pec.faixa_idade ADD COLUMN IF NOT EXISTS meses_inicio NUMBER(4);

-- Foetuses weighed at slaughter, per slaughter record; a reversed weighing keeps its date.
CREATE TABLE IF NOT EXISTS kelmo_pec.pesagem_feto (id_pesagem_feto NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.pesagem_feto
    ADD COLUMN IF NOT EXISTS id_registro_abate NUMBER(10),
    ADD COLUMN IF NOT EXISTS peso NUMBER(10,3),
    ADD COLUMN IF NOT EXISTS tara NUMBER(10,3),
    ADD COLUMN IF NOT EXISTS data_estorno DATE;
CREATE INDEX IF NOT EXISTS pesagem_feto_registro ON kelmo_pec.pesagem_feto (id_registro_abate);
