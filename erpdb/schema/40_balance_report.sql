-- Objects read by the balance-by-due-date report: the daily purchase budget, the purchase orders
-- with their instalments, lots, receptions and settlements, and the payables titles they raise.
-- Most tables are shared with the purchase-order and payables windows, whose files may create
-- them first: each table is created when missing and then given the columns this report reads.

CREATE TABLE IF NOT EXISTS kelmo_ven.entidade (id_entidade NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ven.entidade
    ADD COLUMN IF NOT EXISTS codigo_entidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS nome VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS ativa NUMBER(1) DEFAULT 1;

CREATE TABLE IF NOT EXISTS kelmo_pec.alcada_compra_diaria (id_alcada_compra_diaria NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.alcada_compra_diaria
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(4),
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS caixa_previsto NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS valor_comprado NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS valor_faturado NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS caixa_disponivel NUMBER(15,2);
CREATE INDEX IF NOT EXISTS alcada_compra_diaria_emp_data ON kelmo_pec.alcada_compra_diaria (codigo_empresa, data);

CREATE TABLE IF NOT EXISTS kelmo_pec.ordem_compra_gado (id_ordem_compra_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.ordem_compra_gado
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(4),
    ADD COLUMN IF NOT EXISTS situacao VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS data_abate DATE,
    ADD COLUMN IF NOT EXISTS id_entidade_proprietario NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_propriedade_rural NUMBER(10),
    ADD COLUMN IF NOT EXISTS valor_total NUMBER(15,2);

CREATE TABLE IF NOT EXISTS kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.item_ordem_compra_gado
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS quantidade NUMBER(10);
CREATE INDEX IF NOT EXISTS item_ordem_compra_gado_oc ON kelmo_pec.item_ordem_compra_gado (id_ordem_compra_gado);

CREATE TABLE IF NOT EXISTS kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.forma_pagamento_ordem_compra
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS porcentagem NUMBER(7,4),
    ADD COLUMN IF NOT EXISTS valor_parcela NUMBER(15,2);
CREATE INDEX IF NOT EXISTS forma_pagamento_oc_data ON kelmo_pec.forma_pagamento_ordem_compra (data, id_ordem_compra_gado);

CREATE TABLE IF NOT EXISTS kelmo_pec.lote_abate (id_lote_abate NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.lote_abate
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS data_liberacao_fat DATE;
CREATE INDEX IF NOT EXISTS lote_abate_oc ON kelmo_pec.lote_abate (id_ordem_compra_gado);

CREATE TABLE IF NOT EXISTS kelmo_pec.carcaca_pesagem (id_carcaca_pesagem NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.carcaca_pesagem
    ADD COLUMN IF NOT EXISTS id_lote_abate NUMBER(10);
CREATE INDEX IF NOT EXISTS carcaca_pesagem_lote ON kelmo_pec.carcaca_pesagem (id_lote_abate);

CREATE TABLE IF NOT EXISTS kelmo_pec.recebimento_gado (id_recebimento_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.recebimento_gado
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_propriedade_rural NUMBER(10);
CREATE INDEX IF NOT EXISTS recebimento_gado_oc ON kelmo_pec.recebimento_gado (id_ordem_compra_gado);

CREATE TABLE IF NOT EXISTS kelmo_pec.item_recebimento_gado (id_item_recebimento_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.item_recebimento_gado
    ADD COLUMN IF NOT EXISTS id_recebimento_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS quantidade NUMBER(10);
CREATE INDEX IF NOT EXISTS item_recebimento_gado_rec ON kelmo_pec.item_recebimento_gado (id_recebimento_gado);

CREATE TABLE IF NOT EXISTS kelmo_pec.lote_abate_curral (id_lote_abate_curral NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.lote_abate_curral
    ADD COLUMN IF NOT EXISTS id_lote_abate NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_item_recebimento_gado NUMBER(10);
CREATE INDEX IF NOT EXISTS lote_abate_curral_item ON kelmo_pec.lote_abate_curral (id_item_recebimento_gado, id_lote_abate);
-- The pens of one lot: the billed share asks, lot by lot, whether a reception item went into it.
CREATE INDEX IF NOT EXISTS lote_abate_curral_lote ON kelmo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado);

CREATE TABLE IF NOT EXISTS kelmo_pec.acerto (id_acerto NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.acerto
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS encerrado NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS cancelado NUMBER(1) DEFAULT 0;
CREATE INDEX IF NOT EXISTS acerto_oc ON kelmo_pec.acerto (id_ordem_compra_gado);

CREATE TABLE IF NOT EXISTS kelmo_pec.acerto_lote (id_acerto_lote NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.acerto_lote
    ADD COLUMN IF NOT EXISTS id_acerto NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_lote_abate NUMBER(10);
CREATE INDEX IF NOT EXISTS acerto_lote_lote ON kelmo_pec.acerto_lote (id_lote_abate);

CREATE TABLE IF NOT EXISTS kelmo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.acerto_forma_pagamento
    ADD COLUMN IF NOT EXISTS id_acerto NUMBER(10),
    ADD COLUMN IF NOT EXISTS situacao_pagamento VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar NUMBER(10),
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2);
CREATE INDEX IF NOT EXISTS acerto_forma_pagamento_titulo ON kelmo_pec.acerto_forma_pagamento (sequencial_titulo_pagar);

CREATE TABLE IF NOT EXISTS kelmo_fin.titulo_pagar (sequencial_titulo_pagar NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.titulo_pagar
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(4),
    ADD COLUMN IF NOT EXISTS numero_titulo VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS data_vencimento DATE,
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2);
CREATE INDEX IF NOT EXISTS titulo_pagar_vencimento ON kelmo_fin.titulo_pagar (data_vencimento);

-- What was paid on a title; its open value is the title's value less these payments.
CREATE TABLE IF NOT EXISTS kelmo_fin.pagamento_titulo (id_pagamento_titulo NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.pagamento_titulo
    ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar NUMBER(10),
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS valor_bruto NUMBER(15,2);
CREATE INDEX IF NOT EXISTS pagamento_titulo_titulo ON kelmo_fin.pagamento_titulo (sequencial_titulo_pagar);

DELIMITER /
-- Lots of an order still waiting for their billing release. An order that has no lot yet has
-- nothing billed, so it counts as one lot waiting.
CREATE OR REPLACE PACKAGE kelmo_pec.pkg_alcada_compra_diaria AS
    FUNCTION qtde_lote_nao_faturados_oc(p_id_ordem_compra_gado NUMBER) RETURN NUMBER;
    PROCEDURE ajusta_saldo_na_data(p_codigo_empresa NUMBER, p_data_base DATE);
    -- Recalculates the budget of every day that holds an instalment of the order.
    PROCEDURE reprocessa_saldo_pela_oc(p_codigo_empresa NUMBER, p_id_ordem_compra_gado NUMBER);
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_alcada_compra_diaria AS
    FUNCTION qtde_lote_nao_faturados_oc(p_id_ordem_compra_gado NUMBER) RETURN NUMBER AS
        v_lotes NUMBER;
        v_nao_faturados NUMBER;
    BEGIN
        SELECT COUNT(*), NVL(SUM(CASE WHEN l.data_liberacao_fat IS NULL THEN 1 ELSE 0 END), 0)
          INTO v_lotes, v_nao_faturados
          FROM kelmo_pec.lote_abate l
         WHERE l.id_ordem_compra_gado = p_id_ordem_compra_gado;
        IF v_lotes = 0 THEN
            RETURN 1;
        END IF;
        RETURN v_nao_faturados;
    END;

    -- The day's purchases are the instalments due that day of the company's orders still
    -- standing; the cash left for buying is the planned cash less them and less what was
    -- already billed.
    PROCEDURE ajusta_saldo_na_data(p_codigo_empresa NUMBER, p_data_base DATE) AS
        v_comprado NUMBER(15,2);
    BEGIN
        SELECT NVL(SUM(CASE WHEN NVL(f.valor_parcela, 0) = 0 THEN o.valor_total * f.porcentagem * 0.01
                            ELSE f.valor_parcela END), 0) INTO v_comprado
          FROM kelmo_pec.forma_pagamento_ordem_compra f
          JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = f.id_ordem_compra_gado
         WHERE o.codigo_empresa = p_codigo_empresa AND f.data = p_data_base AND o.situacao <> 'CA';
        UPDATE kelmo_pec.alcada_compra_diaria
           SET valor_comprado = v_comprado,
               caixa_disponivel = NVL(caixa_previsto, 0) - v_comprado - NVL(valor_faturado, 0)
         WHERE codigo_empresa = p_codigo_empresa AND data = p_data_base;
    END;
    PROCEDURE reprocessa_saldo_pela_oc(p_codigo_empresa NUMBER, p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        FOR d IN (SELECT DISTINCT f.data FROM kelmo_pec.forma_pagamento_ordem_compra f
                   WHERE f.id_ordem_compra_gado = p_id_ordem_compra_gado AND f.data IS NOT NULL) LOOP
            ajusta_saldo_na_data(p_codigo_empresa, d.data);
        END LOOP;
    END;
END;
/
DELIMITER ;
