-- What the payable title's store rules read besides the title: the favored-party text of a
-- title, the academic enrolments an academic title's document names, and the contracts a
-- contract title must belong to.

CREATE TABLE IF NOT EXISTS kelmo_acad.curso (id_curso NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_acad.curso
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(5);
CREATE TABLE IF NOT EXISTS kelmo_acad.serie (id_serie NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_acad.serie
    ADD COLUMN IF NOT EXISTS id_curso NUMBER(10),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100);
CREATE TABLE IF NOT EXISTS kelmo_acad.matricula (id_matricula NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_acad.matricula
    ADD COLUMN IF NOT EXISTS id_serie NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_contratante NUMBER(10);

CREATE TABLE IF NOT EXISTS kelmo_fin.tipo_contrato (id_tipo_contrato NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.tipo_contrato
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS tipo VARCHAR2(2);
CREATE TABLE IF NOT EXISTS kelmo_fin.contrato (id_contrato NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.contrato
    ADD COLUMN IF NOT EXISTS id_tipo_contrato NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_fornecedor NUMBER(10),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100);

DELIMITER /
-- The party a title is paid to, as the title's lists show it: the favored supplier when the
-- title names one, else the title's supplier.
CREATE OR REPLACE FUNCTION kelmo_fin.descricao_titulo(p_chave NUMBER) RETURN VARCHAR2 AS
    v_texto VARCHAR2(200);
BEGIN
    SELECT MAX(NVL(fav.razao_social, f.razao_social)) INTO v_texto
      FROM kelmo_fin.titulo_pagar t
      LEFT JOIN kelmo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
      LEFT JOIN kelmo_mat.fornecedor fav ON fav.codigo_fornecedor = t.codigo_favorecido
     WHERE t.sequencial_titulo_pagar = p_chave;
    RETURN v_texto;
END;
/
DELIMITER ;
