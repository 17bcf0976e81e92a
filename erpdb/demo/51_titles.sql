-- Payables demo: two title species, two suppliers and a few titles of company 1.
INSERT INTO kelmo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
VALUES (1, 'DP', 'DUPLICATA'), (2, 'AD', 'ADIANTAMENTO');
INSERT INTO kelmo_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, cgc, tipo_pessoa, endereco, cidade, uf, fone)
SELECT 5001, 'AGROPECUARIA BOA VISTA LTDA', 'BOA VISTA', '11222333000181', 'J', 'ROD. BR 163 KM 10', 'DOURADOS', 'MS', '6733330000'
  FROM dual WHERE NOT EXISTS (SELECT 1 FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = 5001);
UPDATE kelmo.config_kelmo SET imprime_recibo_pagar = 'LAYOUT_B';
UPDATE kelmo_fin.indice SET cifra = 'R$', mascara = '#,##0.00' WHERE codigo_indice = 1;
UPDATE kelmo_fin.indice SET cifra = 'US$', mascara = '#,##0.00' WHERE codigo_indice = 2;
