-- The carcass weights the live-weight negotiation of the order detail window sums.
ALTER TABLE kelmo_pec.carcaca_pesagem
    ADD COLUMN IF NOT EXISTS peso1 NUMBER(15,3),
    ADD COLUMN IF NOT EXISTS peso2 NUMBER(15,3);
