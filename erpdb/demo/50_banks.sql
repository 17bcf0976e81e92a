-- Two banks with an account each and the bank-slip fields of the first.
INSERT INTO kelmo_fin.agencia (codigo_agencia, codigo_banco, nome) VALUES (501, 1, 'AGENCIA CENTRO'), (502, 237, 'AGENCIA RODOVIA');
INSERT INTO kelmo_fin.conta_corrente (sequencial_conta_corrente, codigo_agencia, numero_conta, nome)
VALUES (5001, 501, '12345-6', 'CONTA MOVIMENTO BB'), (5002, 502, '98765-4', 'CONTA PAGAMENTOS BRADESCO');
INSERT INTO kelmo_fin.banco (codigo_banco, nome, home_page, quantidade_linhas, largura, impressao_oitavos, quantidade_cheques,
                             linha_valor, coluna_valor, sequencial_conta_corrente)
VALUES (1, 'BANCO DO BRASIL', 'www.bb.com.br', 22, 80, 0, 1, 2, 60, 5001),
       (237, 'BRADESCO', 'www.bradesco.com.br', 22, 80, 0, 1, 2, 58, 5002);
INSERT INTO kelmo_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo)
VALUES (1, 1, 'VALOR', 10, 10, 'VALOR DO DOCUMENTO', 0),
       (2, 1, 'DATA_VENCIMENTO', 6, 4, 'FATOR DE VENCIMENTO', 0),
       (3, 1, 'VALOR', 38, 10, 'VALOR DO DOCUMENTO', 1);
