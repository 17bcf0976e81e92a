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
