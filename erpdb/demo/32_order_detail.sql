-- Entity types of the order header and the demo parties' relationships: 31xx are livestock
-- advisers, 30xx producers.
INSERT INTO kelmo_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao) VALUES
    (105, 5, 'Proprietário'), (106, 6, 'Assessor Pecuário');
INSERT INTO kelmo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)
    SELECT id_entidade, 105 FROM kelmo_ven.entidade WHERE id_entidade BETWEEN 3000 AND 3099;
INSERT INTO kelmo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)
    SELECT id_entidade, 106 FROM kelmo_ven.entidade WHERE id_entidade BETWEEN 3100 AND 3199;
INSERT INTO kelmo_pec.tipo_comissao (id_tipo_comissao, descricao, metodo_calculo) VALUES
    (1, 'Percentual', 'P'), (2, 'Valor fixo digitado', 'F');
INSERT INTO kelmo_pec.assessor_pecuario (id_entidade, id_tipo_comissao) VALUES (3101, 2), (3102, 1);
