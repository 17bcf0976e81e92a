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

-- The title window's field look-ups: a supplier may be blocked for new operations, a company's
-- entry-note titles may be collected by another company for a user, an enrolment names its
-- student.
ALTER TABLE kelmo_mat.fornecedor ADD COLUMN IF NOT EXISTS bloqueado NUMBER(1);
CREATE TABLE IF NOT EXISTS kelmo_fin.parametro_local_cobranca (
    codigo_empresa        NUMBER(5) NOT NULL,
    usuario               VARCHAR2(30) NOT NULL,
    codigo_empresa_local  NUMBER(5),
    PRIMARY KEY (codigo_empresa, usuario)
);
CREATE TABLE IF NOT EXISTS kelmo_acad.pessoa (id_pessoa NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_acad.pessoa ADD COLUMN IF NOT EXISTS nome VARCHAR2(100);
ALTER TABLE kelmo_acad.matricula
    ADD COLUMN IF NOT EXISTS id_pessoa NUMBER(10),
    ADD COLUMN IF NOT EXISTS ano NUMBER(4),
    ADD COLUMN IF NOT EXISTS situacao VARCHAR2(20);

DELIMITER /
-- A supplier's situation for new operations: "B" while blocked, else its own situation.
CREATE OR REPLACE FUNCTION kelmo_mat.situacao_fornecedor(p_codigo NUMBER) RETURN VARCHAR2 AS
    v_situacao VARCHAR2(1);
BEGIN
    SELECT MAX(CASE WHEN bloqueado = 1 THEN 'B' ELSE situacao END) INTO v_situacao
      FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = p_codigo;
    RETURN v_situacao;
END;
/
DELIMITER ;

ALTER TABLE kelmo_fin.contrato
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(5),
    ADD COLUMN IF NOT EXISTS data_emissao DATE,
    ADD COLUMN IF NOT EXISTS data_vencimento DATE,
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2);

