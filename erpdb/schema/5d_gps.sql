-- Citibank's branch of a modality record is a code with its leading zeros ("001"): a text.
ALTER TABLE kelmo_fin.titulo_pagar_modalidade MODIFY COLUMN codigo_filial VARCHAR2(3);
