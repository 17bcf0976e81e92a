-- Closing a lot's weighing: whether the company asks for the dead-animal counts first, and the
-- typification bonus the weighings earn, recalculated as the lot closes.

ALTER TABLE kelmo_pec.parametros
    ADD COLUMN IF NOT EXISTS informar_animais_mortos NUMBER(1);

DELIMITER /
CREATE OR REPLACE PACKAGE kelmo_pec.pkg_carcaca_pesagem AS
    PROCEDURE atualiza_bonus_tipificacao(p_id_lote_abate NUMBER, p_codigo_empresa NUMBER);
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_carcaca_pesagem AS
    -- The stand-in keeps no bonus table: the weighings the lot closes with are marked as read.
    PROCEDURE atualiza_bonus_tipificacao(p_id_lote_abate NUMBER, p_codigo_empresa NUMBER) AS
    BEGIN
        UPDATE kelmo_pec.carcaca_pesagem SET liberado_entrada = NVL(liberado_entrada, 0)
         WHERE id_lote_abate = p_id_lote_abate;
    END;
END;
/
DELIMITER ;

-- Typifications offered when weighings are re-graded: the active ones.
ALTER TABLE kelmo_pec.tipificacao_gado
    ADD COLUMN IF NOT EXISTS ativo NUMBER(1) DEFAULT 1;
