-- The exercise of a tax modality is typed in the form its tax asks for ("DDMMAAAA", "MMAAAA",
-- "AAAAMMDD"): text of up to eight digits, leading zeros kept.
ALTER TABLE kelmo_fin.titulo_pagar_modalidade MODIFY COLUMN exercicio VARCHAR2(8);
