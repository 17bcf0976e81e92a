-- Files attached to payable titles: their description and bytes, and the sequence of their keys.
ALTER TABLE kelmo_fin.titulo_pagar_anexos
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(250),
    ADD COLUMN IF NOT EXISTS arquivo LONGBLOB;
CREATE INDEX IF NOT EXISTS titulo_pagar_anexos_titulo ON kelmo_fin.titulo_pagar_anexos (sequencial_titulo_pagar);
CREATE SEQUENCE IF NOT EXISTS kelmo_fin.sq_titulo_pagar_anexos START WITH 1000 INCREMENT BY 1 NOCACHE;
