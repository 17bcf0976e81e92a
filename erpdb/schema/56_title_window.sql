-- The title window: the billing method is a name ("METODO_C" for the legacy billing).

ALTER TABLE kelmo.config_kelmo MODIFY calculo_faturamento VARCHAR2(20);
