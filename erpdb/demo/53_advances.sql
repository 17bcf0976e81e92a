-- Advances on the calendar's coming orders: six advances, the first three with their payables
-- title (origin "A", created by the demo user, who may see them); most owners are suppliers too
-- (3001, 3002 and 3012 stay without, as the order tests expect).
INSERT INTO kelmo_fin.especie_titulo_usuario (sequencial_especie_titulo, usuario)
SELECT e.sequencial_especie_titulo, 'COMPRAS' FROM kelmo_fin.especie_titulo e
 WHERE e.sequencial_especie_titulo IN (1, 2)
   AND NOT EXISTS (SELECT 1 FROM kelmo_fin.especie_titulo_usuario u
                    WHERE u.sequencial_especie_titulo = e.sequencial_especie_titulo AND u.usuario = 'COMPRAS');
INSERT INTO kelmo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, tipo_pessoa, codigo_banco,
                                  codigo_agencia, conta_corrente_fornecedor)
SELECT 5100 + n, 3000 + n, CONCAT('PECUARISTA FORNECEDOR ', n), CONCAT('FORNECEDOR ', n), 'F', 1, '3344', CONCAT('1200', n)
  FROM (SELECT 1 n FROM dual UNION ALL SELECT 2 FROM dual UNION ALL SELECT 3 FROM dual UNION ALL SELECT 4 FROM dual
        UNION ALL SELECT 5 FROM dual UNION ALL SELECT 6 FROM dual UNION ALL SELECT 7 FROM dual UNION ALL SELECT 8 FROM dual
        UNION ALL SELECT 9 FROM dual UNION ALL SELECT 10 FROM dual UNION ALL SELECT 11 FROM dual UNION ALL SELECT 12 FROM dual) x
 WHERE n BETWEEN 3 AND 11
   AND NOT EXISTS (SELECT 1 FROM kelmo_mat.fornecedor f WHERE f.codigo_fornecedor = 5100 + n);

DELIMITER /
DECLARE
    v_n NUMBER := 0;
    v_adiantamento NUMBER;
    v_titulo NUMBER;
BEGIN
    FOR o IN (SELECT id_ordem_compra_gado, codigo_empresa, id_entidade_proprietario, data_abate
                FROM kelmo_pec.ordem_compra_gado
               WHERE situacao IN ('PE', 'FE') AND data_abate >= TRUNC(SYSDATE) AND id_linha_producao = 11
               ORDER BY data_abate, id_ordem_compra_gado) LOOP
        v_n := v_n + 1;
        EXIT WHEN v_n > 6;
        v_adiantamento := kelmo_pec.sq_adiantamento_compra_gado.NEXTVAL;
        v_titulo := NULL;
        IF v_n <= 3 THEN
            v_titulo := kelmo_fin.sq_titulo_pagar.NEXTVAL;
            INSERT INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, numero_titulo,
                   codigo_fornecedor, codigo_indice, sequencial_especie_titulo, data_emissao, data_vencimento,
                   data_vencimento_original, valor, usuario_criacao, situacao_aprovacao, origem, numero_titulo_banco,
                   compra_gado_aprovada)
            VALUES (v_titulo, o.codigo_empresa, o.codigo_empresa, CAST(o.id_ordem_compra_gado AS CHAR),
                    (SELECT MIN(f.codigo_fornecedor) FROM kelmo_mat.fornecedor f WHERE f.id_entidade = o.id_entidade_proprietario), 1, 2, TRUNC(SYSDATE), ADDDATE(o.data_abate, -1), ADDDATE(o.data_abate, -1),
                    5000 * v_n, 'COMPRAS', 'N', 'A', '.', 1);
        END IF;
        INSERT INTO kelmo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, data_pagamento, valor,
               tipo, favorecido, codigo_banco, agencia, conta_corrente, deduz_acerto_final, sequencial_especie_titulo,
               codigo_empresa_local, tipo_conta, tipo_pessoa_favorecido, sequencial_titulo_pagar)
        VALUES (v_adiantamento, o.id_ordem_compra_gado, ADDDATE(o.data_abate, -1), 5000 * v_n,
                CASE MOD(v_n, 3) WHEN 0 THEN 'FRETE' ELSE 'COMPRA' END,
                CONCAT('PECUARISTA FORNECEDOR ', MOD(o.id_entidade_proprietario - 3000, 100)), 1, '3344',
                CONCAT('1200', MOD(o.id_entidade_proprietario - 3000, 100)), CASE WHEN v_n = 6 THEN 0 ELSE 1 END, 2,
                o.codigo_empresa, 1, 'F', v_titulo);
    END LOOP;
END;
/
DELIMITER ;
