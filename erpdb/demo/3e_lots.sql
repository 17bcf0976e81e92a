-- Qualities, age bands and price-change reasons the lot prices pick from.
INSERT INTO kelmo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (1, 'Boa'), (2, 'Regular');
INSERT INTO kelmo_pec.faixa_idade (id_idade, descricao) VALUES (1, 'Até 24 meses'), (2, 'Acima de 24 meses');
INSERT INTO kelmo_pec.motivo_reclassificacao (id_motivo_reclassificacao, descricao)
VALUES (1, 'Reclassificação da carcaça'), (2, 'Acordo com o pecuarista');
