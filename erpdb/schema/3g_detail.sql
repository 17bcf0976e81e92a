-- Order detail window: the company's settlement by animal age (the lot prices' age column).
ALTER TABLE kelmo_pec.parametro_ordem_compra_gado
    ADD COLUMN IF NOT EXISTS acerto_por_idade_animal NUMBER(1) DEFAULT 0;
