-- A scanned invoice (a small text stand-in) attached to the first demo title.
INSERT IGNORE INTO kelmo_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar, descricao, nome_arquivo, arquivo)
VALUES (5791, 540001, 'Nota fiscal do sal mineral', 'NF_1201.txt', 'NF 1201 - Sal mineral 18.500,00');
