-- Slaughter schedule of a day: moving a lot earlier or later, the remarks of its pens, the
-- plant's closing of the schedule once carcasses are weighed, and the outside system that the
-- day's schedule may have been exported to.
ALTER TABLE kelmo_pec.parametros ADD COLUMN IF NOT EXISTS fechamento_escala_abate NUMBER(1);
ALTER TABLE kelmo_pec.especie_gado ADD COLUMN IF NOT EXISTS sexo VARCHAR2(1);
ALTER TABLE kelmo_pec.lote_abate_curral ADD COLUMN IF NOT EXISTS observacao VARCHAR2(200);
CREATE INDEX IF NOT EXISTS lote_abate_data ON kelmo_pec.lote_abate (data);

-- The schedule exporter's own schema and login; the login never signs in here, it only tells
-- the schedule window that the exporter is installed.
CREATE DATABASE IF NOT EXISTS doda;
CREATE TABLE IF NOT EXISTS doda.historico_exportacao_escala (
    id_historico_exportacao NUMBER(10) NOT NULL PRIMARY KEY,
    data_escala             DATE,
    codigo_empresa          NUMBER(4),
    data_exportacao         DATE
);
CREATE USER IF NOT EXISTS 'doda'@'localhost' ACCOUNT LOCK;
