-- Objects of the plug-in frame: the error-message translation and the accounting-inconsistency
-- work table with its package.

-- Patterns of database messages and the text the user sees for them; the first pattern (by
-- ordem) contained in a message wins. A message without a pattern is shown as it came.
CREATE TABLE kelmo.erro_traducao (
    ordem     NUMBER(6)      NOT NULL PRIMARY KEY,
    padrao    VARCHAR2(200)  NOT NULL,
    mensagem  VARCHAR2(2000) NOT NULL
);

INSERT INTO kelmo.erro_traducao (ordem, padrao, mensagem) VALUES
  (10, 'Duplicate entry', 'Registro já cadastrado.'),
  (20, 'foreign key constraint fails', 'Registro relacionado a outros cadastros.'),
  (30, 'Lock wait timeout exceeded', 'Registro em uso por outro usuário. Tente novamente.'),
  (40, 'cannot be null', 'Campo obrigatório não informado.');

DELIMITER /
CREATE OR REPLACE PACKAGE kelmo.pkg_erro AS
  FUNCTION mensagem_erro(p_mensagem VARCHAR2) RETURN VARCHAR2;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo.pkg_erro AS
  FUNCTION mensagem_erro(p_mensagem VARCHAR2) RETURN VARCHAR2 AS
    v_texto VARCHAR2(2000);
  BEGIN
    SELECT MIN(t.mensagem) INTO v_texto
      FROM kelmo.erro_traducao t
     WHERE t.ordem = (SELECT MIN(x.ordem) FROM kelmo.erro_traducao x
                       WHERE INSTR(p_mensagem, x.padrao) > 0);
    RETURN NVL(v_texto, p_mensagem);
  END;
END;
/
DELIMITER ;

-- Inconsistencies of the last accounting posting, listed by the error window and then cleared.
CREATE TABLE kelmo_fis.inconsistencia_contabilizacao (
    codigo_empresa  NUMBER(4),
    data            DATE,
    chave           NUMBER(12),
    especie         VARCHAR2(10),
    documento       VARCHAR2(30),
    descricao_erro  VARCHAR2(2000)
);

-- What the posting routines found wrong and did not record yet (grava_inconsistencia moves it).
CREATE TABLE kelmo_fis.inconsistencia_pendente LIKE kelmo_fis.inconsistencia_contabilizacao;

DELIMITER /
CREATE OR REPLACE PACKAGE kelmo_fis.pkg_inconsistencia_contabil AS
  PROCEDURE grava_inconsistencia;
  PROCEDURE zera_inconsistencia;
  FUNCTION gravadas RETURN NUMBER;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_fis.pkg_inconsistencia_contabil AS
  g_gravadas NUMBER := 0;
  PROCEDURE grava_inconsistencia AS
  BEGIN
    INSERT INTO kelmo_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM kelmo_fis.inconsistencia_pendente;
    g_gravadas := g_gravadas + ROW_COUNT();
    DELETE FROM kelmo_fis.inconsistencia_pendente;
  END;
  PROCEDURE zera_inconsistencia AS
  BEGIN
    g_gravadas := 0;
  END;
  FUNCTION gravadas RETURN NUMBER AS
  BEGIN
    RETURN g_gravadas;
  END;
END;
/
DELIMITER ;
