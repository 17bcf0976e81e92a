-- The carcass weights the live-weight negotiation of the order detail window sums.
ALTER TABLE kelmo_pec.carcaca_pesagem
    ADD COLUMN IF NOT EXISTS peso1 NUMBER(15,3),
    ADD COLUMN IF NOT EXISTS peso2 NUMBER(15,3);

-- The producer's signature cards; the detail window reads the latest one of the order's producer.
CREATE TABLE IF NOT EXISTS kelmo_pec.pecuarista_assinatura (id_pecuarista_assinatura NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.pecuarista_assinatura
    ADD COLUMN IF NOT EXISTS id_pecuarista NUMBER(10),
    ADD COLUMN IF NOT EXISTS data_vigencia DATE,
    ADD COLUMN IF NOT EXISTS cartao_assinatura_nome VARCHAR2(255),
    ADD COLUMN IF NOT EXISTS cartao_assinatura_arquivo LONGBLOB,
    ADD COLUMN IF NOT EXISTS data_inclusao DATE;

-- How the producer's Funrural is charged: 'R' by the company's rates, 'F' by its own rate.
ALTER TABLE kelmo_pec.pecuarista
    ADD COLUMN IF NOT EXISTS incidencia_funrural VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS aliquota_funrural NUMBER(7,4);

ALTER TABLE kelmo_pec.ordem_compra_gado
    ADD COLUMN IF NOT EXISTS tipo_procedencia VARCHAR2(1);
