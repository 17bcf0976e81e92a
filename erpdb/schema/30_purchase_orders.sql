-- What the purchase-order calendar, its header rules and the confirmation logins read, write and
-- call: the orders with their parties, properties, lines, parameters and approval rights, the
-- slaughter lots, receipts, settlements and invoices the rules look at, and the package
-- functions of the listing. Tables that other windows share are created when missing and then
-- given the columns read here, so the files can load in any order.

-- Production lines of the plants; tipo_processo 'M' = slaughter of bought cattle.
CREATE TABLE IF NOT EXISTS kelmo_pcp.linha_producao (id_linha_producao NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pcp.linha_producao
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(5),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS ativa NUMBER(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS tipo_processo VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS pesagem_item_recebimento NUMBER(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS utiliza_integ_api_korvanta NUMBER(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS kelmo_ven.entidade (id_entidade NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ven.entidade
    ADD COLUMN IF NOT EXISTS codigo_entidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS nome VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS cpf_cnpj VARCHAR2(14),
    ADD COLUMN IF NOT EXISTS ativa NUMBER(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS tipo_entidade VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS rg_inscricao VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS uf VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS habilitado_ue NUMBER(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS kelmo_ven.transportadora (sequencial_transportadora NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_ven.transportadora
    ADD COLUMN IF NOT EXISTS razao_social VARCHAR2(100);

CREATE TABLE IF NOT EXISTS kelmo_rh.funcionario (codigo_funcionario NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_rh.funcionario
    ADD COLUMN IF NOT EXISTS nome VARCHAR2(100);

-- Currencies and price indexes.
CREATE TABLE IF NOT EXISTS kelmo_fin.indice (codigo_indice NUMBER(5) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.indice
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60);

CREATE TABLE IF NOT EXISTS kelmo_pec.pecuarista (id_pecuarista NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.pecuarista
    ADD COLUMN IF NOT EXISTS id_entidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS previdencia_contribuicao VARCHAR2(1);

CREATE TABLE IF NOT EXISTS kelmo_pec.propriedade_rural (id_propriedade_rural NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.propriedade_rural
    ADD COLUMN IF NOT EXISTS id_entidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS cep VARCHAR2(9),
    ADD COLUMN IF NOT EXISTS numero_car VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS cnpj_propriedade VARCHAR2(18),
    ADD COLUMN IF NOT EXISTS longitude VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS latitude VARCHAR2(20);
CREATE INDEX IF NOT EXISTS propriedade_rural_entidade ON kelmo_pec.propriedade_rural (id_entidade);

CREATE TABLE IF NOT EXISTS kelmo_fin.cidade (id_cidade NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.cidade
    ADD COLUMN IF NOT EXISTS codigo NUMBER(10),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS uf VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS codigo_municipio_ibge NUMBER(7);
CREATE TABLE IF NOT EXISTS kelmo_fin.cep (cep VARCHAR2(9) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_fin.cep
    ADD COLUMN IF NOT EXISTS logradouro VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS codigo_cidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS bairro VARCHAR2(100);

-- Road distance from a property to a company's plant, by kind ('T' earth road, 'A' asphalt), in km.
CREATE TABLE IF NOT EXISTS kelmo_pec.propriedade_rural_distancia (
    id_propriedade_rural NUMBER(10) NOT NULL,
    codigo_empresa       NUMBER(5) NOT NULL,
    tipo                 VARCHAR2(1) NOT NULL,
    distancia            NUMBER(10,2),
    PRIMARY KEY (id_propriedade_rural, codigo_empresa, tipo)
);

-- Block and release history of a property; the latest row (greatest data) is its situation.
CREATE TABLE IF NOT EXISTS kelmo_pec.historico_bloqueio_propriedade (id_historico_bloqueio NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.historico_bloqueio_propriedade
    ADD COLUMN IF NOT EXISTS id_propriedade_rural NUMBER(10),
    ADD COLUMN IF NOT EXISTS data DATE,
    ADD COLUMN IF NOT EXISTS tipo VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS situacao_aprovacao VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS motivo VARCHAR2(400);
CREATE INDEX IF NOT EXISTS historico_bloqueio_prop ON kelmo_pec.historico_bloqueio_propriedade (id_propriedade_rural, data);

-- Slaughter destinations (the order's "procedência").
CREATE TABLE IF NOT EXISTS kelmo_pec.destino_abate (id_destino_abate NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.destino_abate
    ADD COLUMN IF NOT EXISTS sigla VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS exige_conferencia_assinatura NUMBER(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS kelmo_pec.parametros (codigo_empresa NUMBER(4) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.parametros
    ADD COLUMN IF NOT EXISTS filtra_ordem_fechada NUMBER(1),
    ADD COLUMN IF NOT EXISTS aprovacao_ordem_compra NUMBER(1),
    ADD COLUMN IF NOT EXISTS bloq_negociacao_oc_aprovada NUMBER(1),
    ADD COLUMN IF NOT EXISTS imprime_despesas_acessorias_oc NUMBER(1),
    ADD COLUMN IF NOT EXISTS ativa_alcada_compra NUMBER(1),
    ADD COLUMN IF NOT EXISTS utiliza_validade_oc NUMBER(1),
    ADD COLUMN IF NOT EXISTS dias_limite_abate NUMBER(5);

CREATE TABLE IF NOT EXISTS kelmo_pec.parametro_ordem_compra_gado (codigo_empresa NUMBER(5) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.parametro_ordem_compra_gado
    ADD COLUMN IF NOT EXISTS categoria_entrada_ct NUMBER(10),
    ADD COLUMN IF NOT EXISTS unidade_compra VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS visualiza_compra_transferencia NUMBER(1),
    ADD COLUMN IF NOT EXISTS utiliza_liberacao_preco NUMBER(1),
    ADD COLUMN IF NOT EXISTS programa_bonus NUMBER(1),
    ADD COLUMN IF NOT EXISTS valida_cadast_ambiental_rural NUMBER(1),
    ADD COLUMN IF NOT EXISTS informar_comprador_oc NUMBER(1),
    ADD COLUMN IF NOT EXISTS controle_desconto NUMBER(1),
    ADD COLUMN IF NOT EXISTS conta_bancaria_favorecido NUMBER(1),
    ADD COLUMN IF NOT EXISTS utiliza_fechamento_previsao NUMBER(1),
    ADD COLUMN IF NOT EXISTS utiliza_integracao_niceplanet NUMBER(1),
    ADD COLUMN IF NOT EXISTS niceplanet_codigo_unidade VARCHAR2(40),
    ADD COLUMN IF NOT EXISTS visualiza_negociacao_peso_vivo NUMBER(1),
    ADD COLUMN IF NOT EXISTS validar_cota_oc NUMBER(1),
    ADD COLUMN IF NOT EXISTS validar_cota_metodo NUMBER(1),
    ADD COLUMN IF NOT EXISTS cota_abate_data_digitacao NUMBER(1),
    ADD COLUMN IF NOT EXISTS aprovacao_preco_acima_wf NUMBER(1),
    ADD COLUMN IF NOT EXISTS segmentar_acerto_vivo_destino NUMBER(1),
    ADD COLUMN IF NOT EXISTS aceite_negociacao_futura NUMBER(1),
    ADD COLUMN IF NOT EXISTS negociacao_peso_vivo_lote NUMBER(1),
    ADD COLUMN IF NOT EXISTS informar_guia_recolhimento NUMBER(1);

-- Users who may approve the orders of a company.
CREATE TABLE IF NOT EXISTS kelmo_pec.permissao_aprovacao (
    codigo_empresa NUMBER(5) NOT NULL,
    usuario        VARCHAR2(30) NOT NULL,
    PRIMARY KEY (codigo_empresa, usuario)
);

CREATE SEQUENCE IF NOT EXISTS kelmo_pec.sq_ordem_compra_gado START WITH 300000 INCREMENT BY 1 NOCACHE;

CREATE TABLE IF NOT EXISTS kelmo_pec.ordem_compra_gado (id_ordem_compra_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.ordem_compra_gado
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(4),
    ADD COLUMN IF NOT EXISTS id_linha_producao NUMBER(10),
    ADD COLUMN IF NOT EXISTS tipo_registro VARCHAR2(1) DEFAULT 'C',
    ADD COLUMN IF NOT EXISTS situacao VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS data_compra DATE,
    ADD COLUMN IF NOT EXISTS data_emissao DATE,
    ADD COLUMN IF NOT EXISTS data_embarque DATE,
    ADD COLUMN IF NOT EXISTS data_abate DATE,
    ADD COLUMN IF NOT EXISTS data_validade DATE,
    ADD COLUMN IF NOT EXISTS id_entidade_acessor NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_entidade_proprietario NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_propriedade_rural NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_funcionario NUMBER(10),
    ADD COLUMN IF NOT EXISTS usuario VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS valor_total NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS quantidade_caminhao NUMBER(5),
    ADD COLUMN IF NOT EXISTS pesar_balanca NUMBER(1),
    ADD COLUMN IF NOT EXISTS peso_morto NUMBER(1),
    ADD COLUMN IF NOT EXISTS funrural_livre NUMBER(1),
    ADD COLUMN IF NOT EXISTS observacao VARCHAR2(2000),
    ADD COLUMN IF NOT EXISTS observacao_recebimento VARCHAR2(2000),
    ADD COLUMN IF NOT EXISTS aliquota_icms NUMBER(7,4),
    ADD COLUMN IF NOT EXISTS usuario_fechamento VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS data_fechamento DATE,
    ADD COLUMN IF NOT EXISTS reducao_icms NUMBER(7,4),
    ADD COLUMN IF NOT EXISTS valor_icms NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS valor_funrural NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS aliquota_funrural NUMBER(7,4),
    ADD COLUMN IF NOT EXISTS data_aprovacao DATE,
    ADD COLUMN IF NOT EXISTS usuario_aprovacao VARCHAR2(30),
    ADD COLUMN IF NOT EXISTS porcentagem_comissao NUMBER(7,4),
    ADD COLUMN IF NOT EXISTS valor_comissao NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS km_frete NUMBER(10,2),
    ADD COLUMN IF NOT EXISTS valor_total_frete NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS total_pauta NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS cabeca NUMBER(10),
    ADD COLUMN IF NOT EXISTS compra_transferencia NUMBER(1),
    ADD COLUMN IF NOT EXISTS codigo_indice NUMBER(5),
    ADD COLUMN IF NOT EXISTS tipo_frete VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS sequencial_transportadora NUMBER(10),
    ADD COLUMN IF NOT EXISTS tipo_abate VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS participa_programa_bonus NUMBER(1),
    ADD COLUMN IF NOT EXISTS justificativa_cancelamento VARCHAR2(2000),
    ADD COLUMN IF NOT EXISTS id_ordem_recebimento NUMBER(10),
    ADD COLUMN IF NOT EXISTS procedencia VARCHAR2(10),
    ADD COLUMN IF NOT EXISTS id_modifica_oc NUMBER(10),
    ADD COLUMN IF NOT EXISTS desconsidera_despesa_acessoria NUMBER(1),
    ADD COLUMN IF NOT EXISTS rastreado NUMBER(1),
    ADD COLUMN IF NOT EXISTS id_destino_abate NUMBER(10),
    ADD COLUMN IF NOT EXISTS numero_monitoramento_tac VARCHAR2(40),
    ADD COLUMN IF NOT EXISTS id_ordem_compra_integracao NUMBER(10),
    ADD COLUMN IF NOT EXISTS peso_origem NUMBER(15,3),
    ADD COLUMN IF NOT EXISTS peso_liquido_balancao NUMBER(15,3),
    ADD COLUMN IF NOT EXISTS rendimento_negociado NUMBER(7,2),
    ADD COLUMN IF NOT EXISTS rendimento_real NUMBER(7,2),
    ADD COLUMN IF NOT EXISTS quebra_peso_viagem_cb NUMBER(15,3),
    ADD COLUMN IF NOT EXISTS quebra_sobra_cb NUMBER(15,3),
    ADD COLUMN IF NOT EXISTS prejuizo_lucro_lote NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS observacao_transporte VARCHAR2(2000),
    ADD COLUMN IF NOT EXISTS aumento_diminuicao_custo NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS id_entidade_responsavel_abate NUMBER(10),
    ADD COLUMN IF NOT EXISTS prioridade_solicitacao NUMBER(1),
    ADD COLUMN IF NOT EXISTS id_preco_originacao NUMBER(10),
    ADD COLUMN IF NOT EXISTS justificativa_acima_tabela VARCHAR2(2000),
    ADD COLUMN IF NOT EXISTS id_propriedade_rural_receb NUMBER(10),
    ADD COLUMN IF NOT EXISTS numero_monit_tac_receb VARCHAR2(40),
    ADD COLUMN IF NOT EXISTS id_entidade_proprietario_receb NUMBER(10),
    ADD COLUMN IF NOT EXISTS negociacao_mercado_futuro NUMBER(1),
    ADD COLUMN IF NOT EXISTS situacao_negociacao_m_futuro VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS resposta_negociacao_m_futuro DATE,
    ADD COLUMN IF NOT EXISTS justifica_recusa_negociacao VARCHAR2(2000);
CREATE INDEX IF NOT EXISTS ordem_compra_gado_calendario
    ON kelmo_pec.ordem_compra_gado (codigo_empresa, id_linha_producao, data_abate);
CREATE INDEX IF NOT EXISTS ordem_compra_gado_abate ON kelmo_pec.ordem_compra_gado (data_abate);

CREATE TABLE IF NOT EXISTS kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.item_ordem_compra_gado
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_especie_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS quantidade NUMBER(10),
    ADD COLUMN IF NOT EXISTS peso_medio NUMBER(15,3),
    ADD COLUMN IF NOT EXISTS valor_arroba NUMBER(15,4),
    ADD COLUMN IF NOT EXISTS situacao VARCHAR2(2);
CREATE INDEX IF NOT EXISTS item_ordem_compra_gado_oc ON kelmo_pec.item_ordem_compra_gado (id_ordem_compra_gado);

-- Truck trips weighed for an order.
CREATE TABLE IF NOT EXISTS kelmo_pec.pesagem_gado (id_pesagem_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.pesagem_gado
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10);
CREATE INDEX IF NOT EXISTS pesagem_gado_oc ON kelmo_pec.pesagem_gado (id_ordem_compra_gado);

-- Pending changes of an approved order, removed with the order.
CREATE TABLE IF NOT EXISTS kelmo_pec.modifica_oc (id_modifica_oc NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.modifica_oc ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10);
CREATE TABLE IF NOT EXISTS kelmo_pec.modifica_oc_item (id_modifica_oc_item NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.modifica_oc_item ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10);
CREATE TABLE IF NOT EXISTS kelmo_pec.modifica_oc_prazo (id_modifica_oc_prazo NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.modifica_oc_prazo ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10);

-- Slaughter lots: data_fechamento set once the lot's slaughter schedule is closed.
CREATE TABLE IF NOT EXISTS kelmo_pec.lote_abate (id_lote_abate NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.lote_abate
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS data_fechamento DATE,
    ADD COLUMN IF NOT EXISTS data_liberacao_fat DATE;

CREATE TABLE IF NOT EXISTS kelmo_pec.carcaca_pesagem (id_carcaca_pesagem NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.carcaca_pesagem
    ADD COLUMN IF NOT EXISTS id_lote_abate NUMBER(10),
    ADD COLUMN IF NOT EXISTS liberado_entrada NUMBER(1);

CREATE TABLE IF NOT EXISTS kelmo_pec.acerto (id_acerto NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.acerto
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS cancelado NUMBER(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS kelmo_pec.acerto_lote (id_acerto_lote NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.acerto_lote
    ADD COLUMN IF NOT EXISTS id_acerto NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_lote_abate NUMBER(10);

-- Signature conference of the documents that came with a receipt.
CREATE TABLE IF NOT EXISTS kelmo_pec.recebimento_gado_assinatura (id_recebimento_gado_assinatura NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.recebimento_gado_assinatura
    ADD COLUMN IF NOT EXISTS documentacao_aceita NUMBER(1);

CREATE TABLE IF NOT EXISTS kelmo_pec.recebimento_gado (id_recebimento_gado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.recebimento_gado
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_propriedade_rural NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_entidade_proprietario NUMBER(10),
    ADD COLUMN IF NOT EXISTS pecuarista_principal NUMBER(1),
    ADD COLUMN IF NOT EXISTS id_recebimento_gado_assinatura NUMBER(10);

-- Invoices of a settlement; tipo_nota 'C' = complementary.
CREATE TABLE IF NOT EXISTS kelmo_pec.acerto_nota_fiscal (id_acerto_nota_fiscal NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.acerto_nota_fiscal
    ADD COLUMN IF NOT EXISTS id_acerto NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_nota_entrada NUMBER(10),
    ADD COLUMN IF NOT EXISTS tipo_nota VARCHAR2(1);

CREATE TABLE IF NOT EXISTS kelmo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.nota_fiscal_produtor
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_propriedade_rural NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_entidade NUMBER(10);

CREATE TABLE IF NOT EXISTS kelmo_mat.nota_entrada (id_nota_entrada NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_mat.nota_entrada
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS codigo_fornecedor NUMBER(10);

-- Stock locations; terceiros 2 = stock of third parties kept at the plant.
CREATE TABLE IF NOT EXISTS kelmo_mat.almoxarifado (id_almoxarifado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_mat.almoxarifado
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(60),
    ADD COLUMN IF NOT EXISTS terceiros NUMBER(1),
    ADD COLUMN IF NOT EXISTS id_entidade_relacionada NUMBER(10);
CREATE TABLE IF NOT EXISTS kelmo_mat.endereco_almoxarifado (id_endereco_almoxarifado NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_mat.endereco_almoxarifado
    ADD COLUMN IF NOT EXISTS id_almoxarifado NUMBER(10);
CREATE OR REPLACE VIEW kelmo_mat.v_almoxarifado AS
    SELECT id_almoxarifado, descricao, terceiros, id_entidade_relacionada FROM kelmo_mat.almoxarifado;

-- Price tables of the cattle buyers.
CREATE TABLE IF NOT EXISTS kelmo_pec.preco_originacao (id_preco_originacao NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.preco_originacao
    ADD COLUMN IF NOT EXISTS codigo_empresa NUMBER(5),
    ADD COLUMN IF NOT EXISTS descricao VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS situacao VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS encerrada NUMBER(1),
    ADD COLUMN IF NOT EXISTS vigencia_inicial DATE,
    ADD COLUMN IF NOT EXISTS vigencia_final DATE;
CREATE TABLE IF NOT EXISTS kelmo_pec.preco_originacao_item (id_preco_originacao_item NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.preco_originacao_item
    ADD COLUMN IF NOT EXISTS id_preco_originacao NUMBER(10),
    ADD COLUMN IF NOT EXISTS id_especie_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS valor_base NUMBER(15,4),
    ADD COLUMN IF NOT EXISTS valor_margem_negociacao NUMBER(15,4);

-- Slaughter forecast of a line and day: situacao 'P' open, 'F' closed.
CREATE TABLE IF NOT EXISTS kelmo_pec.escala_ordem_compra (
    id_linha_producao NUMBER(10) NOT NULL,
    data_abate        DATE NOT NULL,
    situacao          VARCHAR2(1),
    PRIMARY KEY (id_linha_producao, data_abate)
);

-- Latest socio-environmental monitoring answer of an order ("Liberado", "Bloqueado", "Em Análise").
CREATE TABLE IF NOT EXISTS kelmo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento NUMBER(10) NOT NULL PRIMARY KEY);
ALTER TABLE kelmo_pec.ordem_compra_monitoramento
    ADD COLUMN IF NOT EXISTS id_ordem_compra_gado NUMBER(10),
    ADD COLUMN IF NOT EXISTS status VARCHAR2(30);
CREATE INDEX IF NOT EXISTS ordem_compra_monitoramento_oc ON kelmo_pec.ordem_compra_monitoramento (id_ordem_compra_gado);

-- Oracle's dictionary view of the database users, with the same numeric id the session gets.
CREATE OR REPLACE SQL SECURITY DEFINER VIEW kelmo.all_users AS
    SELECT DISTINCT UPPER(u.user) AS username, CRC32(UPPER(u.user)) AS user_id
      FROM mysql.user u
     WHERE LENGTH(u.user) > 0 AND u.is_role = 'N';

DELIMITER /

-- The situation text, and the server's side of close, cancel and approve and their undo, which
-- move the order's situation only.
CREATE OR REPLACE PACKAGE kelmo_pec.pkg_ordem_compra_gado AS
    FUNCTION descricao_situacao(p_situacao VARCHAR2) RETURN VARCHAR2;
    PROCEDURE fechar(p_id_ordem_compra_gado NUMBER);
    PROCEDURE desfazer_fechar(p_id_ordem_compra_gado NUMBER);
    PROCEDURE cancelar(p_id_ordem_compra_gado NUMBER);
    PROCEDURE desfazer_cancelar(p_id_ordem_compra_gado NUMBER);
    PROCEDURE aprovar(p_id_ordem_compra_gado NUMBER);
    PROCEDURE desfazer_aprovar(p_id_ordem_compra_gado NUMBER);
    PROCEDURE gera_aprov_modificacao_oc(p_id_ordem_compra_gado NUMBER);
    PROCEDURE gera_log_modificao_oc(p_id_ordem_compra_gado NUMBER);
    PROCEDURE vincular_ordem_recebimento(p_id_ordem_compra_gado NUMBER, p_id_ordem_recebimento NUMBER);
    PROCEDURE desvincular_ordem_recebimento(p_id_ordem_compra_gado NUMBER);
    PROCEDURE gerar_lote_abate_preco_lote(p_id_lote_abate NUMBER);
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_ordem_compra_gado AS
    FUNCTION descricao_situacao(p_situacao VARCHAR2) RETURN VARCHAR2 DETERMINISTIC AS
    BEGIN
        RETURN CASE p_situacao
                   WHEN 'PE' THEN 'Pendente'
                   WHEN 'FE' THEN 'Fechada'
                   WHEN 'AP' THEN 'Aprovada'
                   WHEN 'AC' THEN 'Calculada'
                   WHEN 'RE' THEN 'Recebida'
                   WHEN 'CA' THEN 'Cancelada'
                   ELSE p_situacao
               END;
    END;

    PROCEDURE muda_situacao(p_id_ordem_compra_gado NUMBER, p_situacao VARCHAR2) AS
    BEGIN
        UPDATE kelmo_pec.ordem_compra_gado SET situacao = p_situacao
         WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
        IF ROW_COUNT() = 0 THEN
            SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ORA-20001: Ordem de compra não encontrada!';
        END IF;
    END;

    PROCEDURE fechar(p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        muda_situacao(p_id_ordem_compra_gado, 'FE');
    END;
    PROCEDURE desfazer_fechar(p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        muda_situacao(p_id_ordem_compra_gado, 'PE');
    END;
    PROCEDURE cancelar(p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        muda_situacao(p_id_ordem_compra_gado, 'CA');
    END;
    PROCEDURE desfazer_cancelar(p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        muda_situacao(p_id_ordem_compra_gado, 'PE');
    END;
    PROCEDURE aprovar(p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        muda_situacao(p_id_ordem_compra_gado, 'AP');
    END;
    PROCEDURE desfazer_aprovar(p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        muda_situacao(p_id_ordem_compra_gado, 'FE');
    END;
    -- the approval workflow of an order's modification belongs to another part of the ERP;
    -- the detail window only relies on the call being there
    PROCEDURE gera_aprov_modificacao_oc(p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        NULL;
    END;
    -- a new modification number for the order, kept in its row
    PROCEDURE gera_log_modificao_oc(p_id_ordem_compra_gado NUMBER) AS
        v_id NUMBER;
    BEGIN
        SELECT NVL(MAX(id_modifica_oc), 0) + 1 INTO v_id FROM kelmo_pec.modifica_oc;
        INSERT INTO kelmo_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado) VALUES (v_id, p_id_ordem_compra_gado);
        UPDATE kelmo_pec.ordem_compra_gado SET id_modifica_oc = v_id WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
    END;
    PROCEDURE vincular_ordem_recebimento(p_id_ordem_compra_gado NUMBER, p_id_ordem_recebimento NUMBER) AS
    BEGIN
        UPDATE kelmo_pec.ordem_compra_gado SET id_ordem_recebimento = p_id_ordem_recebimento
         WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
    END;
    PROCEDURE desvincular_ordem_recebimento(p_id_ordem_compra_gado NUMBER) AS
    BEGIN
        UPDATE kelmo_pec.ordem_compra_gado SET id_ordem_recebimento = NULL
         WHERE id_ordem_compra_gado = p_id_ordem_compra_gado;
    END;
    -- The live-weight prices of a lot follow its negotiated yield: net weight = gross weight less
    -- the applied discount, at that yield, less the weight discount.
    PROCEDURE gerar_lote_abate_preco_lote(p_id_lote_abate NUMBER) AS
    BEGIN
        UPDATE kelmo_pec.lote_abate_preco p
           SET p.percentual_aproveitamento = (SELECT l.rendimento_negociado FROM kelmo_pec.lote_abate l WHERE l.id_lote_abate = p_id_lote_abate),
               p.peso_liquido = (p.peso - p.peso * NVL(p.desconto, 0) * 0.01)
                                * NVL((SELECT l.rendimento_negociado FROM kelmo_pec.lote_abate l WHERE l.id_lote_abate = p_id_lote_abate), 100) * 0.01
                                - NVL(p.desconto_peso, 0)
         WHERE p.id_lote_abate = p_id_lote_abate AND p.tipo_peso = 'V';
    END;
END;
/

CREATE OR REPLACE PACKAGE kelmo_pec.pkg_propriedade_rural_distanc AS
    FUNCTION distancia_propriedade_rural(p_id_propriedade_rural NUMBER, p_codigo_empresa NUMBER, p_tipo VARCHAR2) RETURN NUMBER;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_propriedade_rural_distanc AS
    FUNCTION distancia_propriedade_rural(p_id_propriedade_rural NUMBER, p_codigo_empresa NUMBER, p_tipo VARCHAR2) RETURN NUMBER AS
        v NUMBER;
    BEGIN
        SELECT NVL(MAX(distancia), 0) INTO v FROM kelmo_pec.propriedade_rural_distancia
         WHERE id_propriedade_rural = p_id_propriedade_rural AND codigo_empresa = p_codigo_empresa AND tipo = p_tipo;
        RETURN v;
    END;
END;
/

CREATE OR REPLACE PACKAGE kelmo_pec.pkg_escala_ordem_compra AS
    FUNCTION situacao_previsao_empresa(p_id_linha_producao NUMBER, p_data_abate DATE) RETURN VARCHAR2;
    PROCEDURE fechar_previsao_escala(p_id_linha_producao NUMBER, p_data_abate DATE);
    PROCEDURE reabrir_previsao_escala(p_id_linha_producao NUMBER, p_data_abate DATE);
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_escala_ordem_compra AS
    -- A day without a forecast row is still open.
    FUNCTION situacao_previsao_empresa(p_id_linha_producao NUMBER, p_data_abate DATE) RETURN VARCHAR2 AS
        v VARCHAR2(1);
    BEGIN
        SELECT MAX(situacao) INTO v FROM kelmo_pec.escala_ordem_compra
         WHERE id_linha_producao = p_id_linha_producao AND data_abate = p_data_abate;
        RETURN NVL(v, 'P');
    END;

    PROCEDURE marca(p_id_linha_producao NUMBER, p_data_abate DATE, p_situacao VARCHAR2) AS
    BEGIN
        UPDATE kelmo_pec.escala_ordem_compra SET situacao = p_situacao
         WHERE id_linha_producao = p_id_linha_producao AND data_abate = p_data_abate;
        IF SQL%ROWCOUNT = 0 THEN
            INSERT INTO kelmo_pec.escala_ordem_compra (id_linha_producao, data_abate, situacao)
            VALUES (p_id_linha_producao, p_data_abate, p_situacao);
        END IF;
    END;

    PROCEDURE fechar_previsao_escala(p_id_linha_producao NUMBER, p_data_abate DATE) AS
    BEGIN
        marca(p_id_linha_producao, p_data_abate, 'F');
    END;

    PROCEDURE reabrir_previsao_escala(p_id_linha_producao NUMBER, p_data_abate DATE) AS
    BEGIN
        marca(p_id_linha_producao, p_data_abate, 'P');
    END;
END;
/

CREATE OR REPLACE PACKAGE kelmo_pec.pkg_ordem_compra_monitoramento AS
    FUNCTION status_monitoramento(p_id_ordem_compra_gado NUMBER) RETURN VARCHAR2;
END;
/
CREATE OR REPLACE PACKAGE BODY kelmo_pec.pkg_ordem_compra_monitoramento AS
    FUNCTION status_monitoramento(p_id_ordem_compra_gado NUMBER) RETURN VARCHAR2 AS
        v VARCHAR2(30);
    BEGIN
        SELECT MAX(m.status) INTO v FROM kelmo_pec.ordem_compra_monitoramento m
         WHERE m.id_ordem_compra_gado = p_id_ordem_compra_gado
           AND m.id_ordem_compra_monitoramento = (SELECT MAX(x.id_ordem_compra_monitoramento)
                                                    FROM kelmo_pec.ordem_compra_monitoramento x
                                                   WHERE x.id_ordem_compra_gado = p_id_ordem_compra_gado);
        RETURN NVL(v, 'Não Solicitado');
    END;
END;
/

DELIMITER ;
