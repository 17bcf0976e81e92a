-- Payables titles as the title list and the payment receipts read them: the title's own columns,
-- its species and who may see them, suppliers and customers as payees, approvals, modalities,
-- electronic-payment items, settlement types and the index values of foreign currencies.

ALTER TABLE kelmo_fin.titulo_pagar
    ADD COLUMN IF NOT EXISTS codigo_empresa_local NUMBER(5),
    ADD COLUMN IF NOT EXISTS codigo_fornecedor NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_cliente NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_favorecido NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_indice NUMBER(5),
    ADD COLUMN IF NOT EXISTS sequencial_especie_titulo NUMBER(10),
    ADD COLUMN IF NOT EXISTS numero_titulo_banco VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS data_emissao DATE,
    ADD COLUMN IF NOT EXISTS data_vencimento_original DATE,
    ADD COLUMN IF NOT EXISTS data_baixa DATE,
    ADD COLUMN IF NOT EXISTS valor_pago NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS codigo_tipo_baixa NUMBER(5),
    ADD COLUMN IF NOT EXISTS usuario_criacao VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS situacao_aprovacao VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS origem VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS observacao VARCHAR2(4000),
    ADD COLUMN IF NOT EXISTS codigo_banco NUMBER(5),
    ADD COLUMN IF NOT EXISTS tipo_desconto VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS desconto NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS abatimento NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS multa NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS mora_diaria NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS juros_mora NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS desconto_diario NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS pedido_cheque NUMBER(1),
    ADD COLUMN IF NOT EXISTS data_redirecionamento DATE;

ALTER TABLE kelmo_fin.pagamento_titulo
    ADD COLUMN IF NOT EXISTS codigo_tipo_baixa NUMBER(5),
    ADD COLUMN IF NOT EXISTS documento VARCHAR2(30);

-- The receipt layout is a name ("LAYOUT_B" ...), not a switch.
ALTER TABLE kelmo.config_kelmo MODIFY imprime_recibo_pagar VARCHAR2(20);

CREATE TABLE IF NOT EXISTS kelmo_fin.especie_titulo (sequencial_especie_titulo NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.especie_titulo
    ADD COLUMN IF NOT EXISTS codigo_especie VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60);

-- Species of title each database user may work with.
CREATE TABLE IF NOT EXISTS kelmo_fin.especie_titulo_usuario (
    sequencial_especie_titulo NUMBER(10) NOT NULL,
    usuario VARCHAR2(30) NOT NULL,
    PRIMARY KEY (sequencial_especie_titulo, usuario)
);

CREATE TABLE IF NOT EXISTS kelmo_mat.fornecedor (codigo_fornecedor NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_mat.fornecedor
    ADD COLUMN IF NOT EXISTS id_entidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS razao_social VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS nome_fantasia VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS cgc VARCHAR2(14),
    ADD COLUMN IF NOT EXISTS tipo_pessoa VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS endereco VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS cidade VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS uf VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS fone VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS codigo_banco NUMBER(5),
    ADD COLUMN IF NOT EXISTS codigo_agencia VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS digito_agencia VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS conta_corrente VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS digito_conta_corrente VARCHAR2(2);

ALTER TABLE kelmo_fin.cliente
    ADD COLUMN IF NOT EXISTS razao_social VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS tipo_pessoa VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS endereco VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS cidade VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS uf VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS fone VARCHAR2(20);

ALTER TABLE kelmo_fin.indice
    ADD COLUMN IF NOT EXISTS mascara VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS cifra VARCHAR2(5);

ALTER TABLE kelmo_rh.funcionario
    ADD COLUMN IF NOT EXISTS username VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS visualizar_titulo_pagar NUMBER(1);

-- Companies the session user may work with, as the payables statements test them.
CREATE OR REPLACE VIEW kelmo.empresas_permitidas AS
    SELECT e.codigo_empresa FROM kelmo_fis.empresa e WHERE kelmo.permissao_empresa(e.codigo_empresa) = 1;

CREATE TABLE IF NOT EXISTS kelmo_fin.titulo_pagar_aprovacao (
    sequencial_titulo_pagar NUMBER(10) NOT NULL,
    tipo VARCHAR2(1) NOT NULL,
    usuario VARCHAR2(30),
    data DATE
);
CREATE INDEX IF NOT EXISTS titulo_pagar_aprovacao_titulo ON kelmo_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar);

CREATE TABLE IF NOT EXISTS kelmo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.titulo_pagar_modalidade
    ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar NUMBER(10),
    ADD COLUMN IF NOT EXISTS descricao_modalidade VARCHAR2(60);

CREATE TABLE IF NOT EXISTS kelmo_fin.item_pagamento_eletronico (id_item_pagamento_eletronico NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.item_pagamento_eletronico
    ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar NUMBER(10),
    ADD COLUMN IF NOT EXISTS retorno VARCHAR2(10);

CREATE TABLE IF NOT EXISTS kelmo_fin.tipo_baixa (codigo_tipo_baixa NUMBER(5) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.tipo_baixa
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS pagar NUMBER(1),
    ADD COLUMN IF NOT EXISTS tipo VARCHAR2(1);

-- Quotes of the foreign indexes by day.
CREATE TABLE IF NOT EXISTS kelmo_fin.valor_indice_dia (
    codigo_indice NUMBER(5) NOT NULL,
    data DATE NOT NULL,
    valor NUMBER(15,6),
    PRIMARY KEY (codigo_indice, data)
);

DELIMITER /
-- The index's latest quote on or before the date; 1 when none (the national currency).
CREATE OR REPLACE FUNCTION kelmo_fin.valor_indice(p_codigo_indice NUMBER, p_data DATE) RETURN NUMBER AS
    v NUMBER;
BEGIN
    SELECT MAX(q.valor) INTO v FROM kelmo_fin.valor_indice_dia q
     WHERE q.codigo_indice = p_codigo_indice
       AND q.data = (SELECT MAX(d.data) FROM kelmo_fin.valor_indice_dia d
                      WHERE d.codigo_indice = p_codigo_indice AND d.data <= p_data);
    RETURN NVL(v, 1);
END;
/
-- Net value of a title: value plus charges less discounts and abatements.
CREATE OR REPLACE FUNCTION kelmo_fin.valor_liquido_pagar(p_sequencial_titulo_pagar NUMBER) RETURN NUMBER AS
    v NUMBER;
BEGIN
    SELECT NVL(MAX(NVL(t.valor, 0) + NVL(t.multa, 0) + NVL(t.juros_mora, 0) - NVL(t.desconto, 0) - NVL(t.abatimento, 0)), 0)
      INTO v FROM kelmo_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar;
    RETURN v;
END;
/
-- "15 de março de 2024"
CREATE OR REPLACE FUNCTION kelmo_fin.data_extenso(p_data DATE) RETURN VARCHAR2 AS
BEGIN
    RETURN EXTRACT(DAY FROM p_data) || ' de '
        || ELT(EXTRACT(MONTH FROM p_data), 'janeiro', 'fevereiro', 'março', 'abril', 'maio', 'junho', 'julho',
               'agosto', 'setembro', 'outubro', 'novembro', 'dezembro')
        || ' de ' || EXTRACT(YEAR FROM p_data);
END;
/
-- A title's open, paid and updated values (the balance report reads the open one), and the
-- numbers and issue dates of a payee's titles the payment receipts print.
CREATE OR REPLACE PACKAGE kelmo_fin.pkg_titulo_pagar AS
    FUNCTION valor_aberto(p_sequencial_titulo_pagar NUMBER) RETURN NUMBER(15,2);
    FUNCTION valor_pago(p_sequencial_titulo_pagar NUMBER) RETURN NUMBER;
    FUNCTION valor_liquidado(p_sequencial_titulo_pagar NUMBER, p_data DATE, p_codigo_indice NUMBER) RETURN NUMBER;
    FUNCTION valor_atualizado(p_sequencial_titulo_pagar NUMBER, p_data DATE) RETURN NUMBER;
    FUNCTION concatena_numero_titulo(p_codigo_fornecedor NUMBER, p_data DATE) RETURN VARCHAR2;
    FUNCTION concatena_data_emissao(p_codigo_fornecedor NUMBER, p_data DATE) RETURN VARCHAR2;
    FUNCTION concatena_data_vencimento(p_codigo_fornecedor NUMBER, p_data DATE) RETURN VARCHAR2;
    FUNCTION concatena_obs_titulo_recibo(p_codigo_fornecedor NUMBER, p_data DATE) RETURN VARCHAR2;
    -- 1 when the title's short due date was released for the user, else 0.
    FUNCTION liberacaovencimentopagar(p_codigo_empresa NUMBER, p_codigo_fornecedor NUMBER, p_numero_titulo VARCHAR2,
                                      p_usuario_liberado VARCHAR2, p_data_vencimento DATE) RETURN NUMBER;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_fin.pkg_titulo_pagar AS
    FUNCTION valor_aberto(p_sequencial_titulo_pagar NUMBER) RETURN NUMBER(15,2) AS
        v_valor NUMBER(15,2);
        v_pago NUMBER(15,2);
    BEGIN
        SELECT NVL(MAX(t.valor), 0) INTO v_valor
          FROM kelmo_fin.titulo_pagar t
         WHERE t.sequencial_titulo_pagar = p_sequencial_titulo_pagar;
        SELECT NVL(SUM(p.valor_bruto), 0) INTO v_pago
          FROM kelmo_fin.pagamento_titulo p
         WHERE p.sequencial_titulo_pagar = p_sequencial_titulo_pagar;
        RETURN v_valor - v_pago;
    END;

    -- Paid on the title so far.
    FUNCTION valor_pago(p_sequencial_titulo_pagar NUMBER) RETURN NUMBER AS
    BEGIN
        RETURN valor_liquidado(p_sequencial_titulo_pagar, SYSDATE, NULL);
    END;

    -- Paid on the title up to the date.
    FUNCTION valor_liquidado(p_sequencial_titulo_pagar NUMBER, p_data DATE, p_codigo_indice NUMBER) RETURN NUMBER AS
        v_pago NUMBER;
    BEGIN
        SELECT NVL(SUM(p.valor_bruto), 0) INTO v_pago
          FROM kelmo_fin.pagamento_titulo p
         WHERE p.sequencial_titulo_pagar = p_sequencial_titulo_pagar
           AND p.data <= p_data;
        RETURN v_pago;
    END;

    -- Open value at the date, charges and discounts of the title included.
    FUNCTION valor_atualizado(p_sequencial_titulo_pagar NUMBER, p_data DATE) RETURN NUMBER AS
    BEGIN
        RETURN kelmo_fin.valor_liquido_pagar(p_sequencial_titulo_pagar)
            - valor_liquidado(p_sequencial_titulo_pagar, p_data, NULL);
    END;

    -- Numbers, resp. issue dates, of the payee's titles listed under key 0 of the IN-list table.
    FUNCTION concatena_numero_titulo(p_codigo_fornecedor NUMBER, p_data DATE) RETURN VARCHAR2 AS
        v VARCHAR2(4000);
    BEGIN
        SELECT GROUP_CONCAT(t.numero_titulo ORDER BY t.numero_titulo SEPARATOR ', ') INTO v
          FROM kelmo_fin.titulo_pagar t
         WHERE t.sequencial_titulo_pagar IN (SELECT c.numero FROM kelmo.clausula_in c WHERE c.chave = 0)
           AND NVL(t.codigo_cliente, t.codigo_fornecedor) = p_codigo_fornecedor;
        RETURN v;
    END;

    FUNCTION concatena_data_emissao(p_codigo_fornecedor NUMBER, p_data DATE) RETURN VARCHAR2 AS
        v VARCHAR2(4000);
    BEGIN
        SELECT GROUP_CONCAT(DISTINCT DATE_FORMAT(t.data_emissao, '%d/%m/%Y') ORDER BY t.data_emissao SEPARATOR ', ') INTO v
          FROM kelmo_fin.titulo_pagar t
         WHERE t.sequencial_titulo_pagar IN (SELECT c.numero FROM kelmo.clausula_in c WHERE c.chave = 0)
           AND NVL(t.codigo_cliente, t.codigo_fornecedor) = p_codigo_fornecedor;
        RETURN v;
    END;

    FUNCTION concatena_data_vencimento(p_codigo_fornecedor NUMBER, p_data DATE) RETURN VARCHAR2 AS
        v VARCHAR2(4000);
    BEGIN
        SELECT GROUP_CONCAT(DISTINCT DATE_FORMAT(t.data_vencimento, '%d/%m/%Y') ORDER BY t.data_vencimento SEPARATOR ', ') INTO v
          FROM kelmo_fin.titulo_pagar t
         WHERE t.sequencial_titulo_pagar IN (SELECT c.numero FROM kelmo.clausula_in c WHERE c.chave = 0)
           AND NVL(t.codigo_cliente, t.codigo_fornecedor) = p_codigo_fornecedor;
        RETURN v;
    END;

    -- "number: note" of the payee's titles that have a note.
    FUNCTION concatena_obs_titulo_recibo(p_codigo_fornecedor NUMBER, p_data DATE) RETURN VARCHAR2 AS
        v VARCHAR2(4000);
    BEGIN
        SELECT GROUP_CONCAT(t.numero_titulo || ': ' || t.observacao ORDER BY t.numero_titulo SEPARATOR '; ') INTO v
          FROM kelmo_fin.titulo_pagar t
         WHERE t.sequencial_titulo_pagar IN (SELECT c.numero FROM kelmo.clausula_in c WHERE c.chave = 0)
           AND NVL(t.codigo_cliente, t.codigo_fornecedor) = p_codigo_fornecedor
           AND t.observacao IS NOT NULL;
        RETURN v;
    END;

    FUNCTION liberacaovencimentopagar(p_codigo_empresa NUMBER, p_codigo_fornecedor NUMBER, p_numero_titulo VARCHAR2,
                                      p_usuario_liberado VARCHAR2, p_data_vencimento DATE) RETURN NUMBER AS
        v NUMBER;
    BEGIN
        SELECT COUNT(*) INTO v
          FROM kelmo_fin.liberacao_vencimento_pagar l
         WHERE l.codigo_empresa = p_codigo_empresa
           AND l.codigo_fornecedor = p_codigo_fornecedor
           AND l.numero_titulo = p_numero_titulo
           AND UPPER(l.usuario_liberado) = UPPER(TRIM(p_usuario_liberado))
           AND kelmo.trunc(l.data_vencimento) = kelmo.trunc(p_data_vencimento);
        RETURN CASE WHEN v > 0 THEN 1 ELSE 0 END;
    END;
END;
/
DELIMITER ;

-- Per-company payables parameters.
CREATE TABLE IF NOT EXISTS kelmo_fin.parametros (codigo_empresa NUMBER(5) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.parametros
    ADD COLUMN IF NOT EXISTS altera_titulo_pagar NUMBER(1),
    ADD COLUMN IF NOT EXISTS codigo_empresa_local_tit_pagar NUMBER(5),
    ADD COLUMN IF NOT EXISTS dias_vencimento_futuro_pagar NUMBER(5);
