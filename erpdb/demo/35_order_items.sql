-- Species, breeds and weighing classifications of the demo company.
INSERT INTO kelmo_pec.raca (id_raca, codigo_raca, descricao) VALUES
    (1, 'NEL', 'Nelore'), (2, 'ANG', 'Angus'), (3, 'CRZ', 'Cruzado');
UPDATE kelmo_pec.especie_gado SET ativo = 1 WHERE ativo IS NULL;
INSERT INTO kelmo_mat.estado (uf, aliquota_icms_gado)
    SELECT 'MS', 12 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM kelmo_mat.estado WHERE uf = 'MS');
