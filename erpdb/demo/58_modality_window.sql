-- The paying banks of the demo's modality records send payment files.
UPDATE kelmo_fin.banco SET remessa_pagamento_eletronico = 'PAGFOR'
 WHERE codigo_banco IN (1, 33, 41, 237, 341, 356, 399, 409, 422, 637, 745, 756);

-- The demo companies are legal entities.
UPDATE kelmo_fis.empresa SET tipo_pessoa = 'J' WHERE tipo_pessoa IS NULL;
