-- What the payables list reads besides the title itself: the title record's payment and link
-- columns, exchange contracts, the payee accounts' favored party, the sales orders reached through
-- entry notes and invoices, the bank movements of the payments, the view the cheque request reads,
-- and the helpers the stand-in needs where MariaDB lacks an Oracle form.

ALTER TABLE kelmo_fin.titulo_pagar
    ADD COLUMN IF NOT EXISTS razao_social_favorecido VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS tipo_pessoa_favorecido VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS cnpj_cpf_favorecido VARCHAR2(14),
    ADD COLUMN IF NOT EXISTS modalidade_pagamento VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS campo_livre VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS codigo_banco_fornecedor NUMBER(5),
    ADD COLUMN IF NOT EXISTS codigo_agencia_fornecedor VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS digito_agencia_fornecedor VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS conta_corrente_fornecedor VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS digito_conta_fornecedor VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS tipo_documento VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS finalidade_doc VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS tipo_conta VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS instrucao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS carteira VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS fator_vencimento VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS digito_codigo_barra VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS nosso_numero VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS valor_documento NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS valor_carteira NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS codigo_objeto_custo NUMBER(10),
    ADD COLUMN IF NOT EXISTS data_fechamento_cambio DATE,
    ADD COLUMN IF NOT EXISTS valor_fechamento_cambio NUMBER(15,4),
    ADD COLUMN IF NOT EXISTS id_boletim_ocorrencia_dev NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_boletim_ocorrencia_gnre NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_cte_viagem NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_contrato_cambio NUMBER(10),
    ADD COLUMN IF NOT EXISTS sequencial_romaneio NUMBER(10),
    ADD COLUMN IF NOT EXISTS usuario_redirecionamento VARCHAR2(30);

ALTER TABLE kelmo_fin.conta_corrente_entidade
    ADD COLUMN IF NOT EXISTS id_entidade_favorecido NUMBER(10);

-- Exchange contracts closed for a title in a foreign currency.
CREATE TABLE IF NOT EXISTS kelmo_fin.contrato_cambio (id_contrato_cambio NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.contrato_cambio
    ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar NUMBER(10),
    ADD COLUMN IF NOT EXISTS valor_cambio NUMBER(15,6);
CREATE INDEX IF NOT EXISTS contrato_cambio_titulo ON kelmo_fin.contrato_cambio (sequencial_titulo_pagar);

-- Sales orders, their invoices, the entry notes of those invoices and the notes' due dates.
CREATE TABLE IF NOT EXISTS kelmo_ven.ordem_venda (id_ordem_venda NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ven.ordem_venda
    ADD COLUMN IF NOT EXISTS numero_referencia_frigorifico VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS numero_referencia_cliente VARCHAR2(30);
CREATE TABLE IF NOT EXISTS kelmo_ven.invoice (id_invoice NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ven.invoice ADD COLUMN IF NOT EXISTS id_ordem_venda NUMBER(10);
CREATE TABLE IF NOT EXISTS kelmo_mat.nota_entrada_invoice (
    sequencial_nota_entrada NUMBER(10) NOT NULL,
    id_invoice NUMBER(10) NOT NULL,
    PRIMARY KEY (sequencial_nota_entrada, id_invoice)
);
CREATE TABLE IF NOT EXISTS kelmo_mat.vencimentos_nota (id_vencimentos_nota NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_mat.vencimentos_nota
    ADD COLUMN IF NOT EXISTS sequencial_nota_entrada NUMBER(10),
    ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar NUMBER(10);
CREATE INDEX IF NOT EXISTS vencimentos_nota_titulo ON kelmo_mat.vencimentos_nota (sequencial_titulo_pagar);

-- Bank movements; a title's payment names the one that paid it.
CREATE TABLE IF NOT EXISTS kelmo_fin.movimento_bancario (id_movimento_bancario NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.movimento_bancario
    ADD COLUMN IF NOT EXISTS sequencial_conta_corrente NUMBER(10),
    ADD COLUMN IF NOT EXISTS especie VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS documento VARCHAR2(30);
ALTER TABLE kelmo_fin.pagamento_titulo
    ADD COLUMN IF NOT EXISTS id_movimento_bancario NUMBER(10);

-- The titles as the cheque request prints them.
CREATE OR REPLACE VIEW kelmo_fin.v_titulo_pagar AS
    SELECT t.sequencial_titulo_pagar, t.codigo_empresa, t.numero_titulo, t.codigo_fornecedor, t.data_emissao,
           t.data_vencimento, t.valor, t.multa, t.mora_diaria, t.desconto, t.tipo_desconto, t.abatimento,
           t.observacao, e.codigo_especie, f.razao_social razao_social_fornecedor, f.cgc cgc_fornecedor,
           p.razao_social razao_social_empresa
      FROM kelmo_fin.titulo_pagar t
      LEFT JOIN kelmo_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo
      LEFT JOIN kelmo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
      LEFT JOIN kelmo_fis.empresa p ON p.codigo_empresa = t.codigo_empresa;

DELIMITER /
-- The list's texts that the ERP's server builds with LISTAGG and number masks.
CREATE OR REPLACE PACKAGE kelmo_fin.pkg_titulo_pagar_lista AS
    -- Distinct sales orders (1), plant references (2) or customer references (3) of a title,
    -- joined by ",", cut to 100 characters.
    FUNCTION ordens_venda(p_sequencial_titulo_pagar NUMBER, p_tipo NUMBER) RETURN VARCHAR2;
    -- The day as "DD/MM/YYYY", " - " and the rate as the mask "FM9990D000" writes it.
    FUNCTION cotacao_dia(p_data DATE, p_valor NUMBER) RETURN VARCHAR2;
    -- Whole days from one date to another (negative when the second is earlier).
    FUNCTION dias_entre(p_de DATE, p_ate DATE) RETURN NUMBER;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_fin.pkg_titulo_pagar_lista AS
    FUNCTION ordens_venda(p_sequencial_titulo_pagar NUMBER, p_tipo NUMBER) RETURN VARCHAR2 AS
        v VARCHAR2(4000);
    BEGIN
        SELECT GROUP_CONCAT(DISTINCT CASE p_tipo WHEN 1 THEN o.id_ordem_venda
                                                 WHEN 2 THEN o.numero_referencia_frigorifico
                                                 ELSE o.numero_referencia_cliente END
                            ORDER BY o.id_ordem_venda SEPARATOR ',') INTO v
          FROM kelmo_ven.ordem_venda o
          JOIN kelmo_ven.invoice i ON i.id_ordem_venda = o.id_ordem_venda
          JOIN kelmo_mat.nota_entrada_invoice ni ON ni.id_invoice = i.id_invoice
         WHERE ni.sequencial_nota_entrada IN (
               SELECT t.sequencial_nota_entrada FROM kelmo_fin.titulo_pagar t
                WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar
                  AND NOT EXISTS (SELECT 1 FROM kelmo_mat.vencimentos_nota vn
                                   WHERE vn.sequencial_titulo_pagar = p_sequencial_titulo_pagar)
               UNION
               SELECT vn.sequencial_nota_entrada FROM kelmo_mat.vencimentos_nota vn
                WHERE vn.sequencial_titulo_pagar = p_sequencial_titulo_pagar);
        RETURN SUBSTR(v, 1, 100);
    END;

    FUNCTION cotacao_dia(p_data DATE, p_valor NUMBER) RETURN VARCHAR2 AS
    BEGIN
        RETURN TO_CHAR(p_data, 'DD/MM/YYYY') || ' - ' || REPLACE(REPLACE(FORMAT(p_valor, 3), ',', ''), '.', ',');
    END;

    FUNCTION dias_entre(p_de DATE, p_ate DATE) RETURN NUMBER AS
    BEGIN
        RETURN DATEDIFF(p_ate, p_de);
    END;
END;
/
DELIMITER ;

-- What a payee was paid besides the title's own payments: invoice payments, reversed payments
-- (the reversed movement and the one the reversal generated) and abatement occurrences.
ALTER TABLE kelmo_fin.movimento_bancario
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2);
CREATE TABLE IF NOT EXISTS kelmo_fin.pagamento_fatura (id_pagamento_fatura NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.pagamento_fatura
    ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar NUMBER(10),
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS valor NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS codigo_tipo_baixa NUMBER(5);
CREATE INDEX IF NOT EXISTS pagamento_fatura_titulo ON kelmo_fin.pagamento_fatura (sequencial_titulo_pagar);
CREATE TABLE IF NOT EXISTS kelmo_fin.estorno_pagamento (id_estorno_pagamento NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.estorno_pagamento
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS id_movimento_estornado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_movimento_gerado NUMBER(10),
    ADD COLUMN IF NOT EXISTS usuario VARCHAR2(30);
CREATE TABLE IF NOT EXISTS kelmo_fin.estorno_pagamento_titulo (
    id_estorno_pagamento NUMBER(10) NOT NULL,
    sequencial_titulo_pagar NUMBER(10) NOT NULL,
    PRIMARY KEY (id_estorno_pagamento, sequencial_titulo_pagar)
);
CREATE TABLE IF NOT EXISTS kelmo_fin.ocorrencia_pagar (id_ocorrencia_pagar NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.ocorrencia_pagar
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS tipo_complemento VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS campo_modificacao VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS tipo_modificacao VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS atualiza_titulo NUMBER(1);
ALTER TABLE kelmo_fin.historico_ocorrencia
    ADD COLUMN IF NOT EXISTS id_ocorrencia_pagar NUMBER(10),
    ADD COLUMN IF NOT EXISTS complemento VARCHAR2(100);

DELIMITER /
-- TO_NUMBER of a text (unqualified calls resolve in KELMO); a text that is no number raises.
CREATE OR REPLACE FUNCTION kelmo.to_number(txt VARCHAR2) RETURN NUMBER DETERMINISTIC AS
BEGIN
    IF txt IS NULL THEN
        RETURN NULL;
    END IF;
    IF NOT TRIM(txt) REGEXP '^[-+]?[0-9]+([.][0-9]+)?$' THEN
        SIGNAL SQLSTATE '22018' SET MESSAGE_TEXT = 'invalid number';
    END IF;
    RETURN CAST(TRIM(txt) AS DECIMAL(38, 10));
END;
/
-- A state registration as "99.999.999-9" (nine digits); other lengths as stored.
CREATE FUNCTION IF NOT EXISTS kelmo.formata_rg_inscricao(p_numero VARCHAR2) RETURN VARCHAR2 DETERMINISTIC AS
BEGIN
    IF LENGTH(p_numero) = 9 THEN
        RETURN SUBSTR(p_numero, 1, 2) || '.' || SUBSTR(p_numero, 3, 3) || '.' || SUBSTR(p_numero, 6, 3) || '-' || SUBSTR(p_numero, 9, 1);
    END IF;
    RETURN p_numero;
END;
/
DELIMITER ;
