-- Slaughter lots of an order: schedule, settlement notes, EU qualification and billing state
-- ('A' active, 'C' cancelled for billing).
ALTER TABLE kelmo_pec.lote_abate
    ADD COLUMN IF NOT EXISTS numero_lote NUMBER(10),
    ADD COLUMN IF NOT EXISTS sequencia NUMBER(6),
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS data_inicio DATE,
    ADD COLUMN IF NOT EXISTS data_fim DATE,
    ADD COLUMN IF NOT EXISTS data_encerramento DATE,
    ADD COLUMN IF NOT EXISTS usuario_encerramento VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS data_liberacao_fat_wf DATE,
    ADD COLUMN IF NOT EXISTS observacoes_acerto VARCHAR2(2000),
    ADD COLUMN IF NOT EXISTS habilitado_ue NUMBER(1),
    ADD COLUMN IF NOT EXISTS situacao VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS id_entidade_pecuarista NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_propriedade_rural NUMBER(10);

CREATE SEQUENCE IF NOT EXISTS kelmo_pec.sq_lote_abate START WITH 1000 INCREMENT BY 1;

ALTER TABLE kelmo_pec.propriedade_rural ADD COLUMN IF NOT EXISTS habilitado_ue NUMBER(1);
CREATE TABLE IF NOT EXISTS kelmo_pec.lote_abate_curral (id_lote_abate_curral NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.lote_abate_curral
    ADD COLUMN IF NOT EXISTS id_lote_abate NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_item_recebimento_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS curral VARCHAR2(20);
ALTER TABLE kelmo_pec.item_recebimento_gado ADD COLUMN IF NOT EXISTS quantidade_graxaria NUMBER(6);

ALTER TABLE kelmo_pec.lote_abate_preco
    ADD COLUMN IF NOT EXISTS tipo_peso VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS id_especie_gado_nota NUMBER(10),
    ADD COLUMN IF NOT EXISTS especie_pauta NUMBER(10),
    ADD COLUMN IF NOT EXISTS valor_unitario NUMBER(15,6),
    ADD COLUMN IF NOT EXISTS valor_unitario_original NUMBER(15,6),
    ADD COLUMN IF NOT EXISTS valor_desconto_funrural NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS justificativa_alteracao_valor VARCHAR2(500);

DELIMITER /
-- What the lot grid reads of a lot (its corrals and their remarks, producer, property and
-- rendering-plant heads), and the schedule moves of the slaughter-schedule window.
CREATE OR REPLACE PACKAGE kelmo_pec.pkg_lote_abate AS
    FUNCTION currais(p_id_lote_abate NUMBER) RETURN VARCHAR2;
    FUNCTION observacao_currais(p_id_lote_abate NUMBER) RETURN VARCHAR2;
    FUNCTION nome_pecuarista_lote(p_id_lote_abate NUMBER) RETURN VARCHAR2;
    FUNCTION propriedade_rural_lote(p_id_lote_abate NUMBER) RETURN VARCHAR2;
    FUNCTION propriedade_rural(p_id_ordem_compra_gado NUMBER) RETURN VARCHAR2;
    FUNCTION quantidade_graxaria(p_id_lote_abate NUMBER) RETURN NUMBER;
    FUNCTION notas_fiscais(p_id_lote_abate NUMBER) RETURN VARCHAR2;
    FUNCTION vencimento_acerto(p_id_lote_abate NUMBER) RETURN VARCHAR2;
    PROCEDURE adianta_abate(p_id_lote_abate NUMBER, p_data DATE, p_codigo_empresa NUMBER, p_id_linha_producao NUMBER);
    PROCEDURE retarda_abate(p_id_lote_abate NUMBER, p_data DATE, p_codigo_empresa NUMBER, p_id_linha_producao NUMBER);
    PROCEDURE liberar_faturamento(p_id_lote_abate NUMBER);
    PROCEDURE desfazer_liberacao_faturamento(p_id_lote_abate NUMBER);
    PROCEDURE encerrar_pesagem(p_id_lote_abate NUMBER, p_codigo_empresa NUMBER);
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_lote_abate AS
    FUNCTION currais(p_id_lote_abate NUMBER) RETURN VARCHAR2 AS
        v_currais VARCHAR2(4000);
    BEGIN
        SELECT GROUP_CONCAT(c.curral ORDER BY c.id_lote_abate_curral SEPARATOR ', ') INTO v_currais
          FROM kelmo_pec.lote_abate_curral c
         WHERE c.id_lote_abate = p_id_lote_abate;
        RETURN v_currais;
    END;
    FUNCTION observacao_currais(p_id_lote_abate NUMBER) RETURN VARCHAR2 AS
        v_observacao VARCHAR2(4000);
    BEGIN
        SELECT GROUP_CONCAT(c.observacao ORDER BY c.id_lote_abate_curral SEPARATOR ' / ') INTO v_observacao
          FROM kelmo_pec.lote_abate_curral c
         WHERE c.id_lote_abate = p_id_lote_abate AND c.observacao IS NOT NULL;
        RETURN v_observacao;
    END;
    FUNCTION nome_pecuarista_lote(p_id_lote_abate NUMBER) RETURN VARCHAR2 AS
        v_nome VARCHAR2(200);
    BEGIN
        SELECT MAX(e.nome) INTO v_nome
          FROM kelmo_pec.lote_abate l
          JOIN kelmo_ven.entidade e ON e.id_entidade = l.id_entidade_pecuarista
         WHERE l.id_lote_abate = p_id_lote_abate;
        RETURN v_nome;
    END;
    FUNCTION propriedade_rural_lote(p_id_lote_abate NUMBER) RETURN VARCHAR2 AS
        v_descricao VARCHAR2(200);
    BEGIN
        SELECT MAX(p.descricao) INTO v_descricao
          FROM kelmo_pec.lote_abate l
          JOIN kelmo_pec.propriedade_rural p ON p.id_propriedade_rural = l.id_propriedade_rural
         WHERE l.id_lote_abate = p_id_lote_abate;
        RETURN v_descricao;
    END;
    FUNCTION propriedade_rural(p_id_ordem_compra_gado NUMBER) RETURN VARCHAR2 AS
        v_descricao VARCHAR2(200);
    BEGIN
        SELECT MAX(p.descricao) INTO v_descricao
          FROM kelmo_pec.ordem_compra_gado o
          JOIN kelmo_pec.propriedade_rural p ON p.id_propriedade_rural = o.id_propriedade_rural
         WHERE o.id_ordem_compra_gado = p_id_ordem_compra_gado;
        RETURN v_descricao;
    END;
    -- The producer's invoice numbers of a lot, in the order they were typed.
    FUNCTION notas_fiscais(p_id_lote_abate NUMBER) RETURN VARCHAR2 AS
        v_notas VARCHAR2(4000);
    BEGIN
        SELECT GROUP_CONCAT(n.numero_nota ORDER BY n.id_nota_fiscal_produtor SEPARATOR ', ') INTO v_notas
          FROM kelmo_pec.nota_fiscal_produtor n
         WHERE n.id_lote_abate = p_id_lote_abate;
        RETURN v_notas;
    END;
    -- The due dates of the payment forms of the lot's settlements that are not cancelled, as
    -- dd/mm/yyyy joined with commas; Null when the lot has no settlement.
    FUNCTION vencimento_acerto(p_id_lote_abate NUMBER) RETURN VARCHAR2 AS
        v_datas VARCHAR2(4000);
    BEGIN
        SELECT GROUP_CONCAT(DISTINCT TO_CHAR(f.data, 'DD/MM/YYYY') ORDER BY f.data SEPARATOR ',') INTO v_datas
          FROM kelmo_pec.acerto_lote al
          JOIN kelmo_pec.acerto a ON a.id_acerto = al.id_acerto
          JOIN kelmo_pec.acerto_forma_pagamento f ON f.id_acerto = a.id_acerto
         WHERE al.id_lote_abate = p_id_lote_abate AND NVL(a.cancelado, 0) = 0;
        RETURN v_datas;
    END;
    FUNCTION quantidade_graxaria(p_id_lote_abate NUMBER) RETURN NUMBER AS
        v_quantidade NUMBER;
    BEGIN
        SELECT NVL(SUM(i.quantidade_graxaria), 0) INTO v_quantidade
          FROM kelmo_pec.lote_abate_curral c
          JOIN kelmo_pec.item_recebimento_gado i ON i.id_item_recebimento_gado = c.id_item_recebimento_gado
         WHERE c.id_lote_abate = p_id_lote_abate;
        RETURN v_quantidade;
    END;
    -- Swaps the lot's sequence with its neighbour among the day's lots of the company and line
    -- (line 0: every line); p_sentido -1 the one before, 1 the one after. At either end nothing moves.
    PROCEDURE troca(p_id_lote_abate NUMBER, p_data DATE, p_codigo_empresa NUMBER, p_id_linha_producao NUMBER, p_sentido NUMBER) AS
        v_sequencia NUMBER;
        v_vizinho NUMBER;
        v_sequencia_vizinho NUMBER;
    BEGIN
        SELECT sequencia INTO v_sequencia FROM kelmo_pec.lote_abate WHERE id_lote_abate = p_id_lote_abate;
        BEGIN
            SELECT l.id_lote_abate INTO v_vizinho
              FROM kelmo_pec.lote_abate l
              JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
             WHERE l.data = p_data AND o.codigo_empresa = p_codigo_empresa
               AND (NVL(p_id_linha_producao, 0) = 0 OR o.id_linha_producao = p_id_linha_producao)
               AND l.id_lote_abate <> p_id_lote_abate
               AND l.sequencia * p_sentido > v_sequencia * p_sentido
             ORDER BY l.sequencia * p_sentido, l.numero_lote * p_sentido
             LIMIT 1;
        EXCEPTION
            WHEN NO_DATA_FOUND THEN
                RETURN;
        END;
        SELECT sequencia INTO v_sequencia_vizinho FROM kelmo_pec.lote_abate WHERE id_lote_abate = v_vizinho;
        UPDATE kelmo_pec.lote_abate SET sequencia = v_sequencia_vizinho WHERE id_lote_abate = p_id_lote_abate;
        UPDATE kelmo_pec.lote_abate SET sequencia = v_sequencia WHERE id_lote_abate = v_vizinho;
    END;
    PROCEDURE adianta_abate(p_id_lote_abate NUMBER, p_data DATE, p_codigo_empresa NUMBER, p_id_linha_producao NUMBER) AS
    BEGIN
        troca(p_id_lote_abate, p_data, p_codigo_empresa, p_id_linha_producao, -1);
    END;
    PROCEDURE retarda_abate(p_id_lote_abate NUMBER, p_data DATE, p_codigo_empresa NUMBER, p_id_linha_producao NUMBER) AS
    BEGIN
        troca(p_id_lote_abate, p_data, p_codigo_empresa, p_id_linha_producao, 1);
    END;
    -- Billing release of a lot and its undo; the caller commits.
    PROCEDURE liberar_faturamento(p_id_lote_abate NUMBER) AS
    BEGIN
        UPDATE kelmo_pec.lote_abate SET data_liberacao_fat = SYSDATE WHERE id_lote_abate = p_id_lote_abate;
    END;
    PROCEDURE desfazer_liberacao_faturamento(p_id_lote_abate NUMBER) AS
    BEGIN
        UPDATE kelmo_pec.lote_abate SET data_liberacao_fat = NULL, data_liberacao_fat_wf = NULL WHERE id_lote_abate = p_id_lote_abate;
    END;
    -- Closes the lot's weighing once; the caller commits.
    PROCEDURE encerrar_pesagem(p_id_lote_abate NUMBER, p_codigo_empresa NUMBER) AS
    BEGIN
        UPDATE kelmo_pec.lote_abate SET data_encerramento = SYSDATE, usuario_encerramento = kelmo.usuario_sessao()
         WHERE id_lote_abate = p_id_lote_abate AND data_encerramento IS NULL;
    END;
END;
/
-- Species of an order's items, or of the receipt items allocated to one lot.
CREATE OR REPLACE PACKAGE kelmo_pec.pkg_especie_gado AS
    FUNCTION especie_gado(p_id_ordem_compra_gado NUMBER, p_id_lote_abate NUMBER, p_id_propriedade_rural NUMBER) RETURN VARCHAR2;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_especie_gado AS
    FUNCTION especie_gado(p_id_ordem_compra_gado NUMBER, p_id_lote_abate NUMBER, p_id_propriedade_rural NUMBER) RETURN VARCHAR2 AS
        v_especies VARCHAR2(4000);
    BEGIN
        IF p_id_lote_abate IS NOT NULL THEN
            SELECT GROUP_CONCAT(DISTINCT e.descricao ORDER BY e.descricao SEPARATOR ', ') INTO v_especies
              FROM kelmo_pec.lote_abate_curral c
              JOIN kelmo_pec.item_recebimento_gado i ON i.id_item_recebimento_gado = c.id_item_recebimento_gado
              JOIN kelmo_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado
             WHERE c.id_lote_abate = p_id_lote_abate;
        END IF;
        IF v_especies IS NULL THEN
            SELECT GROUP_CONCAT(DISTINCT e.descricao ORDER BY e.descricao SEPARATOR ', ') INTO v_especies
              FROM kelmo_pec.item_ordem_compra_gado i
              JOIN kelmo_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado
             WHERE i.id_ordem_compra_gado = p_id_ordem_compra_gado;
        END IF;
        RETURN v_especies;
    END;
END;
/
DELIMITER ;
ALTER TABLE kelmo_pec.carcaca_pesagem ADD COLUMN IF NOT EXISTS modificado NUMBER(1);
