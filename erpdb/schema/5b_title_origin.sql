-- Where a payable title came from and the documents it is related to: the entry notes it pays
-- (with their category and delivered purchase orders), the titles an advance title paid, the
-- advance's reimbursements and trip advances, and the conversions of titles.

CREATE TABLE IF NOT EXISTS kelmo_mat.categoria_nota_entrada (categoria NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_mat.categoria_nota_entrada ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60);
ALTER TABLE kelmo_mat.nota_entrada
    ADD COLUMN IF NOT EXISTS especie VARCHAR2(5),
    ADD COLUMN IF NOT EXISTS serie VARCHAR2(5),
    ADD COLUMN IF NOT EXISTS data_emissao DATE,
    ADD COLUMN IF NOT EXISTS categoria NUMBER(10);
-- A due date of an entry note and the title that pays it.
ALTER TABLE kelmo_mat.vencimentos_nota
    ADD COLUMN IF NOT EXISTS data_vencimento DATE,
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS valor_pago NUMBER(15,2);
CREATE INDEX IF NOT EXISTS vencimentos_nota_nota ON kelmo_mat.vencimentos_nota (sequencial_nota_entrada);
-- Materials purchase orders delivered by an entry note.
CREATE TABLE IF NOT EXISTS kelmo_mat.ordem_compra_entregue (id_ordem_compra_entregue NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_mat.ordem_compra_entregue
    ADD COLUMN IF NOT EXISTS sequencial_nota_entrada NUMBER(10),
    ADD COLUMN IF NOT EXISTS numero_ordem_compra NUMBER(10);

-- Titles paid with an advance title: the paid title, the advance and the amount.
CREATE TABLE IF NOT EXISTS kelmo_fin.pagamento_tit_com_adiantamento (id_pagamento_tit_com_adiantamento NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.pagamento_tit_com_adiantamento
    ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar NUMBER(10),
    ADD COLUMN IF NOT EXISTS sequencial_titulo_adiantamento NUMBER(10),
    ADD COLUMN IF NOT EXISTS valor_pago NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS data DATE;
CREATE INDEX IF NOT EXISTS pagamento_tit_com_adiant_titulo ON kelmo_fin.pagamento_tit_com_adiantamento (sequencial_titulo_pagar);
CREATE INDEX IF NOT EXISTS pagamento_tit_com_adiant_adiant ON kelmo_fin.pagamento_tit_com_adiantamento (sequencial_titulo_adiantamento);

-- A supplier advance's value, its reimbursements by receivables and its trip advances.
ALTER TABLE kelmo_fin.adiantamento_fornecedor ADD COLUMN IF NOT EXISTS valor_adiantamento NUMBER(15,2);
CREATE TABLE IF NOT EXISTS kelmo_fin.titulo_receber (sequencial_titulo_receber NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.titulo_receber ADD COLUMN IF NOT EXISTS valor NUMBER(15,2);
CREATE TABLE IF NOT EXISTS kelmo_fin.recebimento_titulo (id_recebimento_titulo NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.recebimento_titulo
    ADD COLUMN IF NOT EXISTS sequencial_titulo_receber NUMBER(10),
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2);
CREATE TABLE IF NOT EXISTS kelmo_fin.adiantamento_resarcimento (id_adiantamento_resarcimento NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.adiantamento_resarcimento
    ADD COLUMN IF NOT EXISTS id_adiantamento_fornecedor NUMBER(10),
    ADD COLUMN IF NOT EXISTS sequencial_titulo_receber NUMBER(10);
CREATE TABLE IF NOT EXISTS kelmo_ven.adiantamento_viagem (id_adiantamento_viagem NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ven.adiantamento_viagem ADD COLUMN IF NOT EXISTS id_adiantamento_fornecedor NUMBER(10);
-- The occurrence that marks a title as an advance compensated outside entry notes.
ALTER TABLE kelmo_fin.parametros ADD COLUMN IF NOT EXISTS ocorrencia_adiantamento NUMBER(10);

-- Conversions: origin titles of a company turned into destination titles.
CREATE TABLE IF NOT EXISTS kelmo_fin.conversao_titulo_pagar (sequencial_conversao NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.conversao_titulo_pagar
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(5),
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2);
ALTER TABLE kelmo_fin.item_conversao_pagar
    ADD COLUMN IF NOT EXISTS sequencial_conversao NUMBER(10),
    ADD COLUMN IF NOT EXISTS valor_convertido NUMBER(15,2);

DELIMITER /
-- What is still to be received on a receivable at a date.
CREATE OR REPLACE PACKAGE kelmo_fin.pkg_titulo_receber AS
    FUNCTION valor_aberto(p_sequencial_titulo_receber NUMBER, p_data DATE) RETURN NUMBER;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_fin.pkg_titulo_receber AS
    FUNCTION valor_aberto(p_sequencial_titulo_receber NUMBER, p_data DATE) RETURN NUMBER AS
        v_valor NUMBER;
        v_recebido NUMBER;
    BEGIN
        SELECT NVL(MAX(t.valor), 0) INTO v_valor FROM kelmo_fin.titulo_receber t
         WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber;
        SELECT NVL(SUM(r.valor), 0) INTO v_recebido FROM kelmo_fin.recebimento_titulo r
         WHERE r.sequencial_titulo_receber = p_sequencial_titulo_receber AND r.data <= p_data;
        RETURN v_valor - v_recebido;
    END;
END;
/
-- The purchase orders an entry note delivered, joined by ", ".
CREATE OR REPLACE PACKAGE kelmo_mat.pkg_ordem_compra_entregue AS
    FUNCTION concatena_ordem_compra(p_sequencial_nota_entrada NUMBER) RETURN VARCHAR2;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_mat.pkg_ordem_compra_entregue AS
    FUNCTION concatena_ordem_compra(p_sequencial_nota_entrada NUMBER) RETURN VARCHAR2 AS
        v VARCHAR2(4000);
    BEGIN
        SELECT GROUP_CONCAT(DISTINCT o.numero_ordem_compra ORDER BY o.numero_ordem_compra SEPARATOR ', ') INTO v
          FROM kelmo_mat.ordem_compra_entregue o
         WHERE o.sequencial_nota_entrada = p_sequencial_nota_entrada;
        RETURN v;
    END;
END;
/
DELIMITER ;

-- Documents scanned with an entry note.
CREATE TABLE IF NOT EXISTS kelmo_mat.nota_entrada_anexos (id_nota_entrada_anexos NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_mat.nota_entrada_anexos
    ADD COLUMN IF NOT EXISTS sequencial_nota_entrada NUMBER(10),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(250),
    ADD COLUMN IF NOT EXISTS nome_arquivo VARCHAR2(255),
    ADD COLUMN IF NOT EXISTS arquivo BLOB;
