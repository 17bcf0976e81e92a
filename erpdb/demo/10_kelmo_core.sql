-- The plant's companies, its configuration row, the users' rights and a few parties.

INSERT INTO kelmo_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual,
                               endereco, numero, bairro, cidade, uf, cep, fone, logotipo)
VALUES (1, 'Frigorífico Vale do Serrado Ltda', 'Vale do Serrado', '11222333000181', '283445566',
        'Rodovia GO-060 Km 12', 'S/N', 'Distrito Industrial', 'Goiânia', 'GO', '74000000', '6232100000',
        x'89504E470D0A1A0A0000000D49484452000000180000000C0802000000F752EA22000000174944415478DA63E89692A20A62183568D4A05183F021003B5CD6E1427284170000000049454E44AE426082');
INSERT INTO kelmo_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual,
                               endereco, numero, bairro, cidade, uf, cep, fone, logotipo)
VALUES (2, 'Frigorífico Vale do Serrado Ltda - Filial Araguaína', 'Serrado Araguaína', '11222333000262', '294556677',
        'Avenida Cônego João Lima', '1500', 'Setor Industrial', 'Araguaína', 'TO', '77800000', '6334110000',
        x'89504E470D0A1A0A0000000D49484452000000180000000C0802000000F752EA22000000174944415478DA6390F2EDA60A62183568D4A05183F021006D0B105078C312350000000049454E44AE426082');
INSERT INTO kelmo_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual,
                               endereco, numero, bairro, cidade, uf, cep, fone, logotipo)
VALUES (3, 'Curtume Serrado Couros S.A.', 'Serrado Couros', '44555666000199', '305667788',
        'Rua das Indústrias', '45', 'Jardim Industrial', 'Anápolis', 'GO', '75100000', '6233240000', NULL);

-- Audit rows are written only when ativa_log_auditoria is 0: the demo leaves them off.
INSERT INTO kelmo.config_kelmo (ativa_log_auditoria, plano_contas_unificado, layout_romaneio_ordem_compra,
        layout_pesagem_carcaca, utiliza_rastreabilidade, utiliza_ordem_recebimento, gera_faturamento_ordem_compra,
        empenho_a_vista, empenho_a_prazo, grupo_empenho, codigo_pais_empresa, aprovacao_pagamento,
        calculo_faturamento, moeda_estrangeira1, moeda_estrangeira2, moeda_nacional, conta_moeda_internacional,
        utiliza_academico, utiliza_replicacao_dados, data_sistema_custo_ne, validar_cnpj_cpf,
        recibo_titulo_pagar, imprime_recibo_pagar, mascara_cnpj, mascara_cpf)
VALUES (1, 0, NULL,
        'LAYOUT_A', 0, 0, 0,
        101, 102, 10, 55, 0,
        0, 2, 3, 1, 0,
        0, 0, NULL, 1,
        1, 1, '99.999.999/9999-99', '999.999.999-99');

INSERT INTO kelmo.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES ('COMPRAS', 0, 0, 0);
INSERT INTO kelmo.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES ('GERENTE', 0, 0, 1);
INSERT INTO kelmo.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES ('KELMO', 0, 0, 0);

INSERT INTO kelmo.usuario_empresa (usuario, codigo_empresa) VALUES ('COMPRAS', 1);
INSERT INTO kelmo.usuario_empresa (usuario, codigo_empresa) VALUES ('COMPRAS', 2);
INSERT INTO kelmo.usuario_empresa (usuario, codigo_empresa) VALUES ('COMPRAS', 3);
INSERT INTO kelmo.usuario_empresa (usuario, codigo_empresa) VALUES ('GERENTE', 1);
INSERT INTO kelmo.usuario_empresa (usuario, codigo_empresa) VALUES ('GERENTE', 2);
INSERT INTO kelmo.usuario_empresa (usuario, codigo_empresa) VALUES ('KELMO', 1);
INSERT INTO kelmo.usuario_empresa (usuario, codigo_empresa) VALUES ('KELMO', 2);
INSERT INTO kelmo.usuario_empresa (usuario, codigo_empresa) VALUES ('KELMO', 3);

INSERT INTO kelmo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_pessoa, cpf_cnpj, email, ativa)
VALUES (1, 1, 'Frigorífico Vale do Serrado Ltda', 'J', '11222333000181', 'compras@valedoserrado.com.br', 1);
INSERT INTO kelmo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_pessoa, cpf_cnpj, email, ativa)
VALUES (101, 5001, 'João Batista Ferreira', 'F', '12345678909', 'joao.ferreira@fazendaboavista.com.br', 1);
INSERT INTO kelmo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_pessoa, cpf_cnpj, email, ativa)
VALUES (102, 5002, 'Agropecuária Santa Helena Ltda', 'J', '22333444000105', 'contato@santahelena.agr.br', 1);
INSERT INTO kelmo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_pessoa, cpf_cnpj, email, ativa)
VALUES (103, 5003, 'Maria Aparecida Rocha', 'F', '98765432100', NULL, 0);
INSERT INTO kelmo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_pessoa, cpf_cnpj, email, ativa)
VALUES (201, 7001, 'Carlos Henrique Prado', 'F', '11144477735', 'carlos.prado@assessorpecuario.com.br', 1);
