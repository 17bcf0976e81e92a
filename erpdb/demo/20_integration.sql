-- The purchase-order webhook API and its resource. The address is left empty, which keeps the
-- webhook switched off in the demo; set url (and usuario/senha) to an API to switch it on.
INSERT INTO kelmo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)
VALUES (1, 'KorvantaWebhooks', NULL, NULL, NULL);
INSERT INTO kelmo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,
    stored_procedure, frequencia, id_job, ponteiro_integracao, ultima_mensagem, resolve_automatico)
VALUES (1, 1, 'OrdemCompraAnimais', 'webhooks/ordem-compra-animais', NULL, NULL, NULL, NULL, 0);
