-- Cattle buying at the plant of company 1 (two slaughter lines) and at the branch of company 2:
-- producers with their properties, advisers, buyers, carriers, destinations, the purchase
-- parameters and approval rights, and a few hundred orders in every situation from three weeks
-- before today to three weeks after, so the calendar is full around today.

INSERT INTO kelmo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo,
                                      pesagem_item_recebimento, utiliza_integ_api_korvanta)
VALUES (11, 1, 'Abate Bovinos - Linha 1', 1, 'M', 0, 0),
       (12, 1, 'Abate Bovinos - Linha 2', 1, 'M', 1, 0),
       (13, 1, 'Desossa', 1, 'D', 0, 0),
       (14, 1, 'Abate Bovinos - Linha 3 (desativada)', 0, 'M', 0, 0),
       (21, 2, 'Abate Araguaína', 1, 'M', 0, 0);

INSERT INTO kelmo_pec.parametros (codigo_empresa)
SELECT c.codigo_empresa FROM kelmo_fis.empresa c
 WHERE c.codigo_empresa IN (1, 2)
   AND NOT EXISTS (SELECT 1 FROM kelmo_pec.parametros p WHERE p.codigo_empresa = c.codigo_empresa);
UPDATE kelmo_pec.parametros
   SET filtra_ordem_fechada = 0, aprovacao_ordem_compra = 1, bloq_negociacao_oc_aprovada = 0,
       imprime_despesas_acessorias_oc = 0, ativa_alcada_compra = 0, utiliza_validade_oc = 0,
       dias_limite_abate = 60
 WHERE codigo_empresa IN (1, 2);

INSERT INTO kelmo_pec.parametro_ordem_compra_gado (codigo_empresa)
SELECT c.codigo_empresa FROM kelmo_fis.empresa c
 WHERE c.codigo_empresa IN (1, 2)
   AND NOT EXISTS (SELECT 1 FROM kelmo_pec.parametro_ordem_compra_gado p WHERE p.codigo_empresa = c.codigo_empresa);
UPDATE kelmo_pec.parametro_ordem_compra_gado
   SET categoria_entrada_ct = 1, unidade_compra = 'A', visualiza_compra_transferencia = 0,
       utiliza_liberacao_preco = 0, programa_bonus = 0, valida_cadast_ambiental_rural = 0,
       informar_comprador_oc = 0, controle_desconto = 0, conta_bancaria_favorecido = 0,
       utiliza_fechamento_previsao = CASE WHEN codigo_empresa = 1 THEN 1 ELSE 0 END,
       utiliza_integracao_niceplanet = 0, visualiza_negociacao_peso_vivo = 0, validar_cota_oc = 0,
       validar_cota_metodo = 0, cota_abate_data_digitacao = 0, aprovacao_preco_acima_wf = 0,
       segmentar_acerto_vivo_destino = 0, aceite_negociacao_futura = 1, negociacao_peso_vivo_lote = 0,
       informar_guia_recolhimento = 0
 WHERE codigo_empresa IN (1, 2);

INSERT INTO kelmo_pec.permissao_aprovacao (codigo_empresa, usuario)
VALUES (1, 'COMPRAS'), (1, 'GERENTE'), (2, 'GERENTE');

INSERT INTO kelmo_fin.indice (codigo_indice, descricao) VALUES (1, 'Real'), (2, 'Dólar Americano');

INSERT INTO kelmo_pec.destino_abate (id_destino_abate, sigla, descricao, exige_conferencia_assinatura)
VALUES (1, 'MI', 'Mercado Interno', 0),
       (2, 'UE', 'União Européia', 1),
       (3, 'CHN', 'China', 0);

INSERT INTO kelmo_rh.funcionario (codigo_funcionario, nome)
VALUES (31, 'Rafael Moreira Lima'), (32, 'Juliana Castro Alves'), (33, 'Sérgio Tavares');

INSERT INTO kelmo_ven.transportadora (sequencial_transportadora, razao_social)
VALUES (41, 'Transportes Boiadeiro Ltda'), (42, 'Rodoboi Cargas Vivas'), (43, 'Expresso Cerrado');

UPDATE kelmo_ven.entidade SET tipo_entidade = tipo_pessoa WHERE tipo_entidade IS NULL;

-- Producers (3001..) and advisers (3101..).
INSERT INTO kelmo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_pessoa, tipo_entidade, cpf_cnpj, rg_inscricao, uf, ativa, habilitado_ue)
VALUES (3001, 6001, 'Antônio Carlos Vasconcelos', 'F', 'F', '52998224725', '1234567', 'GO', 1, 0),
       (3002, 6002, 'Agropecuária Rio Claro Ltda', 'J', 'J', '11444777000161', '109876543', 'GO', 1, 1),
       (3003, 6003, 'Benedito Aparecido dos Santos Filho', 'F', 'F', '39053344705', '2345678', 'MT', 1, 0),
       (3004, 6004, 'Fazendas Reunidas Boa Esperança S/A', 'J', 'J', '60701190000104', '108887776', 'MT', 1, 1),
       (3005, 6005, 'Cláudia Regina Monteiro', 'F', 'F', '11122233396', '3456789', 'GO', 1, 0),
       (3006, 6006, 'Pecuária Vale Verde Ltda', 'J', 'J', '33000167000101', '107776665', 'TO', 1, 0),
       (3007, 6007, 'Geraldo Magela Nogueira', 'F', 'F', '74682489070', '4567890', 'MG', 1, 0),
       (3008, 6008, 'Osvaldo Pereira Barbosa', 'F', 'F', '86288366757', '5678901', 'GO', 1, 0),
       (3009, 6009, 'Sebastião Rodrigues Cunha', 'F', 'F', '01234567890', '6789012', 'MS', 1, 0),
       (3010, 6010, 'Agropastoril Três Irmãos Ltda', 'J', 'J', '04252011000110', '106665554', 'GO', 1, 0),
       (3011, 6011, 'Luiz Fernando Arantes', 'F', 'F', '28625587887', '7890123', 'GO', 1, 0),
       (3012, 6012, 'Terezinha de Jesus Almeida', 'F', 'F', '15350946056', '8901234', 'TO', 1, 0),
       (3101, 6101, 'Marcos Vinícius Teixeira', 'F', 'F', '27141287060', NULL, 'GO', 1, 0),
       (3102, 6102, 'Paulo Roberto Siqueira', 'F', 'F', '93541134780', NULL, 'MT', 1, 0),
       (3103, 6103, 'Eduardo Lopes Camargo', 'F', 'F', '60363425008', NULL, 'GO', 1, 0),
       (3104, 6104, 'Wellington Souza Prado', 'F', 'F', '42598634008', NULL, 'TO', 1, 0);

INSERT INTO kelmo_pec.pecuarista (id_pecuarista, id_entidade, previdencia_contribuicao)
SELECT 3000 + id_entidade - 3000, id_entidade, CASE MOD(id_entidade, 3) WHEN 0 THEN 'I' WHEN 1 THEN 'S' ELSE NULL END
  FROM kelmo_ven.entidade WHERE id_entidade BETWEEN 3001 AND 3012;

INSERT INTO kelmo_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
SELECT 95201, 95201, 'Rio Verde', 'GO', 5218805 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM kelmo_fin.cidade WHERE id_cidade = 95201)
UNION ALL
SELECT 95202, 95202, 'Barra do Garças', 'MT', 5101803 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM kelmo_fin.cidade WHERE id_cidade = 95202)
UNION ALL
SELECT 95203, 95203, 'Gurupi', 'TO', 1709500 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM kelmo_fin.cidade WHERE id_cidade = 95203);
INSERT INTO kelmo_fin.cep (cep, logradouro, codigo_cidade, bairro)
SELECT '75901-970', 'Zona Rural', 95201, 'Zona Rural' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM kelmo_fin.cep WHERE cep = '75901-970')
UNION ALL
SELECT '78600-970', 'Zona Rural', 95202, 'Zona Rural' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM kelmo_fin.cep WHERE cep = '78600-970')
UNION ALL
SELECT '77400-970', 'Zona Rural', 95203, 'Zona Rural' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM kelmo_fin.cep WHERE cep = '77400-970');

-- Two properties per producer; the second of every third producer has no environmental register.
INSERT INTO kelmo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, numero_car, cnpj_propriedade, longitude, latitude)
SELECT 4000 + (e.id_entidade - 3000) * 2 - 1, e.id_entidade,
       CONCAT('Fazenda ', ELT(e.id_entidade - 3000, 'Boa Vista', 'Santa Helena', 'São Bento', 'Esperança', 'Palmeiras',
                                 'Vale Verde', 'Bom Jardim', 'Serra Azul', 'Pontal', 'Três Irmãos', 'Capão Bonito', 'Lagoa Seca')),
       ELT(MOD(e.id_entidade, 3) + 1, '75901-970', '78600-970', '77400-970'),
       CONCAT('GO-5218805-', LPAD(e.id_entidade, 32, '0')),
       NULL, '-50.9281', '-17.7923'
  FROM kelmo_ven.entidade e WHERE e.id_entidade BETWEEN 3001 AND 3012;
INSERT INTO kelmo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, numero_car, cnpj_propriedade, longitude, latitude)
SELECT 4000 + (e.id_entidade - 3000) * 2, e.id_entidade,
       CONCAT('Sítio ', ELT(e.id_entidade - 3000, 'Recanto', 'Primavera', 'Santa Luzia', 'Bela Vista', 'Aurora',
                               'Cachoeira', 'Paraíso', 'Jatobá', 'Ipê', 'Buriti', 'Aroeira', 'Sucupira')),
       ELT(MOD(e.id_entidade, 3) + 1, '75901-970', '78600-970', '77400-970'),
       CASE WHEN MOD(e.id_entidade, 3) = 0 THEN NULL ELSE CONCAT('MT-5101803-', LPAD(e.id_entidade, 32, '0')) END,
       NULL, '-52.2564', '-15.8897'
  FROM kelmo_ven.entidade e WHERE e.id_entidade BETWEEN 3001 AND 3012;

INSERT INTO kelmo_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, tipo, distancia)
SELECT p.id_propriedade_rural, c.codigo_empresa, t.tipo,
       CASE t.tipo WHEN 'T' THEN MOD(p.id_propriedade_rural * 7, 60) + 5 ELSE MOD(p.id_propriedade_rural * 13, 300) + 40 END
  FROM kelmo_pec.propriedade_rural p
  JOIN (SELECT 1 codigo_empresa FROM DUAL UNION ALL SELECT 2 FROM DUAL) c ON 1 = 1
  JOIN (SELECT 'T' tipo FROM DUAL UNION ALL SELECT 'A' FROM DUAL) t ON 1 = 1
 WHERE p.id_propriedade_rural BETWEEN 4001 AND 4024;

-- A property blocked for deforestation, and one released after a block.
INSERT INTO kelmo_pec.historico_bloqueio_propriedade (id_historico_bloqueio, id_propriedade_rural, data, tipo, situacao_aprovacao, motivo)
VALUES (1, 4024, ADDDATE(CURDATE(), -40), 'B', 'P', 'Sobreposição com área embargada pelo órgão ambiental'),
       (2, 4010, ADDDATE(CURDATE(), -90), 'B', 'P', 'Cadastro ambiental pendente'),
       (3, 4010, ADDDATE(CURDATE(), -30), 'L', 'A', 'Cadastro ambiental regularizado');

-- Slaughter forecasts of line 1 already closed up to yesterday.
DELIMITER /
DECLARE
    v_hoje DATE := CURDATE();
    v_dia DATE;
    v_id NUMBER := 100000;
    v_qtd NUMBER;
    v_sit VARCHAR2(2);
    v_prod NUMBER;
    v_cab NUMBER;
    v_linha NUMBER;
BEGIN
    FOR d IN -21 .. 21 LOOP
        v_dia := ADDDATE(v_hoje, d);
        IF d < 0 THEN
            INSERT INTO kelmo_pec.escala_ordem_compra (id_linha_producao, data_abate, situacao) VALUES (11, v_dia, 'F');
        ELSE
            INSERT INTO kelmo_pec.escala_ordem_compra (id_linha_producao, data_abate, situacao) VALUES (11, v_dia, 'P');
        END IF;
        FOR l IN 1 .. 3 LOOP
            v_linha := CASE l WHEN 1 THEN 11 WHEN 2 THEN 12 ELSE 21 END;
            -- line 1 buys more than line 2; no slaughter on Sundays
            v_qtd := CASE WHEN DAYOFWEEK(v_dia) = 1 THEN 0
                          WHEN l = 1 THEN 4 + MOD(ABS(d) * 5, 4)
                          WHEN l = 2 THEN 2 + MOD(ABS(d) * 3, 3)
                          ELSE 1 + MOD(ABS(d), 2) END;
            FOR k IN 1 .. v_qtd LOOP
                v_id := v_id + 1;
                v_sit := CASE
                             WHEN MOD(v_id, 17) = 0 THEN 'CA'
                             WHEN d < -7 THEN CASE MOD(v_id, 3) WHEN 0 THEN 'AC' ELSE 'RE' END
                             WHEN d < 0 THEN CASE MOD(v_id, 4) WHEN 0 THEN 'AC' WHEN 1 THEN 'AP' ELSE 'RE' END
                             WHEN d < 4 THEN CASE MOD(v_id, 3) WHEN 0 THEN 'FE' ELSE 'AP' END
                             ELSE CASE MOD(v_id, 3) WHEN 0 THEN 'PE' WHEN 1 THEN 'FE' ELSE 'PE' END
                         END;
                v_prod := 3001 + MOD(v_id * 7, 12);
                v_cab := 18 + MOD(v_id * 11, 9) * 6;
                INSERT INTO kelmo_pec.ordem_compra_gado
                       (id_ordem_compra_gado, codigo_empresa, id_linha_producao, tipo_registro, situacao,
                        data_compra, data_emissao, data_embarque, data_abate,
                        id_entidade_acessor, id_entidade_proprietario, id_propriedade_rural, codigo_funcionario, usuario,
                        valor_total, quantidade_caminhao, pesar_balanca, peso_morto, funrural_livre,
                        aliquota_icms, reducao_icms, valor_icms, valor_funrural, aliquota_funrural,
                        usuario_fechamento, data_fechamento, porcentagem_comissao, valor_comissao,
                        km_frete, valor_total_frete, total_pauta, cabeca, compra_transferencia, codigo_indice,
                        tipo_frete, sequencial_transportadora, tipo_abate, participa_programa_bonus,
                        desconsidera_despesa_acessoria, rastreado, id_destino_abate, prioridade_solicitacao,
                        negociacao_mercado_futuro, situacao_negociacao_m_futuro)
                VALUES (v_id, CASE WHEN v_linha = 21 THEN 2 ELSE 1 END, v_linha, 'C', v_sit,
                        ADDDATE(v_dia, -7), ADDDATE(v_dia, -7), ADDDATE(v_dia, -1), v_dia,
                        3101 + MOD(v_id, 4), v_prod, 4000 + (v_prod - 3000) * 2 - MOD(v_id, 2), 31 + MOD(v_id, 3), 'COMPRAS',
                        ROUND(v_cab * (17.5 + MOD(v_id, 5)) * (310 + MOD(v_id, 9) * 2.5), 2), 1 + MOD(v_cab, 3), 1, 1, 0,
                        0, 0, 0, 0, 1.5,
                        CASE WHEN v_sit IN ('FE', 'AP', 'AC', 'RE') THEN 'COMPRAS' END,
                        CASE WHEN v_sit IN ('FE', 'AP', 'AC', 'RE') THEN ADDDATE(v_dia, -5) END, 0, 0,
                        0, 0, 0, v_cab, 0, 1,
                        CASE MOD(v_id, 2) WHEN 0 THEN 'C' ELSE 'P' END,
                        CASE MOD(v_id, 2) WHEN 0 THEN 41 + MOD(v_id, 3) END, 'P', 0,
                        0, 0, 1 + MOD(v_id, 3), 0,
                        CASE WHEN MOD(v_id, 11) = 0 THEN 1 ELSE 0 END,
                        CASE WHEN MOD(v_id, 11) = 0 THEN ELT(MOD(v_id, 3) + 1, 'A', 'R', 'P') END);
                INSERT INTO kelmo_pec.item_ordem_compra_gado
                       (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, quantidade, peso_medio, valor_arroba, situacao)
                VALUES (v_id, v_id, 1, v_cab, 17.5 + MOD(v_id, 5), 310 + MOD(v_id, 9) * 2.5, 'O');
                IF MOD(v_id, 5) <> 0 THEN
                    INSERT INTO kelmo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado, status)
                    VALUES (v_id, v_id, CASE WHEN MOD(v_id, 13) = 0 THEN 'Bloqueado'
                                             WHEN MOD(v_id, 7) = 0 THEN 'Em Análise'
                                             ELSE 'Liberado' END);
                END IF;
            END LOOP;
        END LOOP;
    END LOOP;
END;
/
DELIMITER ;

-- Orders past their approval carry it: the day after their closing, by a user who may approve at
-- their company (COMPRAS or GERENTE at the plant, only GERENTE at the branch).
UPDATE kelmo_pec.ordem_compra_gado
   SET data_aprovacao = data_fechamento + INTERVAL '1' DAY,
       usuario_aprovacao = CASE WHEN codigo_empresa = 2 THEN 'GERENTE' ELSE 'COMPRAS' END
 WHERE situacao IN ('AP', 'RE', 'AC') AND data_fechamento IS NOT NULL AND data_aprovacao IS NULL
   AND id_ordem_compra_gado BETWEEN 100001 AND 199999;
