-- The banks the company sends electronic payment files to: only these can be a modality's paying
-- bank in the modality window's bank search.
ALTER TABLE kelmo_fin.banco ADD COLUMN IF NOT EXISTS remessa_pagamento_eletronico VARCHAR2(100);

-- The person type of a company, for the payer of an Itaú slip payment.
ALTER TABLE kelmo_fis.empresa ADD COLUMN IF NOT EXISTS tipo_pessoa VARCHAR2(1);
