-- Modality records of a payable title: every column the record's update object writes, its key
-- sequence, and the links from electronic-payment items and payments back to a record.

CREATE SEQUENCE IF NOT EXISTS kelmo_fin.sq_titulo_pagar_modalidade START WITH 100000 INCREMENT BY 1 NOCACHE;

ALTER TABLE kelmo_fin.titulo_pagar_modalidade
    ADD COLUMN IF NOT EXISTS razao_social_favorecido VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS tipo_pessoa_favorecido VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS cnpj_cpf_favorecido VARCHAR2(18),
    ADD COLUMN IF NOT EXISTS tipo_documento VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS finalidade_doc VARCHAR2(5),
    ADD COLUMN IF NOT EXISTS tipo_conta VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS instrucao VARCHAR2(40),
    ADD COLUMN IF NOT EXISTS carteira VARCHAR2(3),
    ADD COLUMN IF NOT EXISTS codigo_empresa_local NUMBER(5),
    ADD COLUMN IF NOT EXISTS hora_consulta_saldo VARCHAR2(8),
    ADD COLUMN IF NOT EXISTS codigo_compensacao VARCHAR2(5),
    ADD COLUMN IF NOT EXISTS codigo_filial NUMBER(5),
    ADD COLUMN IF NOT EXISTS tipo_contribuinte VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS id_contribuinte VARCHAR2(14),
    ADD COLUMN IF NOT EXISTS nome_contribuinte VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS codigo_receita_tributo VARCHAR2(6),
    ADD COLUMN IF NOT EXISTS codigo_divida_ativa VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS inscricao_estadual VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS numero_parcela_notificacao VARCHAR2(20),
    ADD COLUMN IF NOT EXISTS exercicio NUMBER(4),
    ADD COLUMN IF NOT EXISTS renavam VARCHAR2(11),
    ADD COLUMN IF NOT EXISTS novo_renavam VARCHAR2(11),
    ADD COLUMN IF NOT EXISTS unidade_federativa VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS codigo_municipio NUMBER(7),
    ADD COLUMN IF NOT EXISTS placa VARCHAR2(8),
    ADD COLUMN IF NOT EXISTS valor_receita_bruta_acumulada NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS pagamento_fgts NUMBER(1),
    ADD COLUMN IF NOT EXISTS id_fgts VARCHAR2(16),
    ADD COLUMN IF NOT EXISTS numero_lacre_conect_social VARCHAR2(9),
    ADD COLUMN IF NOT EXISTS digito_lacre_conect_social VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS valor_honorario NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS valor_outras_entidades NUMBER(15,2),
    ADD COLUMN IF NOT EXISTS codigo_indice NUMBER(5),
    ADD COLUMN IF NOT EXISTS codigo_rastreamento VARCHAR2(44),
    ADD COLUMN IF NOT EXISTS reconhecimento_divida VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS codigo_motivo_alegacao VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS razao_social_pagador VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS tipo_pessoa_pagador VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS cnpj_cpf_pagador VARCHAR2(18),
    ADD COLUMN IF NOT EXISTS razao_social_sacador VARCHAR2(100),
    ADD COLUMN IF NOT EXISTS tipo_pessoa_sacador VARCHAR2(1),
    ADD COLUMN IF NOT EXISTS cnpj_cpf_sacador VARCHAR2(18),
    ADD COLUMN IF NOT EXISTS indicativo_forma_pagamento VARCHAR2(2),
    ADD COLUMN IF NOT EXISTS comp_tipo_servico VARCHAR2(3),
    ADD COLUMN IF NOT EXISTS finalidade_ted VARCHAR2(5);
CREATE INDEX IF NOT EXISTS titulo_pagar_modalidade_titulo ON kelmo_fin.titulo_pagar_modalidade (sequencial_titulo_pagar);

-- The paying bank's payment-file layout ("CNAB 240" for Bradesco's newer file).
ALTER TABLE kelmo_fin.banco ADD COLUMN IF NOT EXISTS leiaute_pagfor VARCHAR2(20);

ALTER TABLE kelmo_fin.item_pagamento_eletronico
    ADD COLUMN IF NOT EXISTS id_titulo_pagar_modalidade NUMBER(10);
CREATE INDEX IF NOT EXISTS item_pagamento_eletronico_mod ON kelmo_fin.item_pagamento_eletronico (id_titulo_pagar_modalidade);
ALTER TABLE kelmo_fin.pagamento_titulo
    ADD COLUMN IF NOT EXISTS id_titulo_pagar_modalidade NUMBER(10);
CREATE INDEX IF NOT EXISTS pagamento_titulo_modalidade ON kelmo_fin.pagamento_titulo (id_titulo_pagar_modalidade);
