-- The demo bills by the current method (no legacy billing); two students enrolled in a course of
-- company 1.
UPDATE kelmo.config_kelmo SET calculo_faturamento = NULL;

INSERT INTO kelmo_acad.curso (id_curso, descricao, codigo_empresa) VALUES (5601, 'TECNICO EM AGROPECUARIA', 1);
INSERT INTO kelmo_acad.serie (id_serie, id_curso, descricao) VALUES (5601, 5601, '1o ANO');
INSERT INTO kelmo_acad.pessoa (id_pessoa, nome) VALUES (5601, 'ANA PAULA RIBEIRO'), (5602, 'JOAO VITOR MENDES');
INSERT INTO kelmo_acad.matricula (id_matricula, id_serie, id_contratante, id_pessoa, ano, situacao) VALUES
    (560101, 5601, NULL, 5601, 2026, 'ATIVA'),
    (560102, 5601, NULL, 5602, 2026, 'ATIVA');
