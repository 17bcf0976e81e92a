-- The banks the company sends electronic payment files to: only these can be a modality's paying
-- bank in the modality window's bank search.
ALTER TABLE kelmo_fin.banco ADD COLUMN IF NOT EXISTS remessa_pagamento_eletronico VARCHAR2(100);
