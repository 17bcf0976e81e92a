/*
 * Seeds the database for tests of the title list and drives the list form through its query and
 * check boxes. SetUp() stores the species, suppliers and employee that titles refer to, so
 * addTitulo() works only after it. A test then adds titles, calls showList(), sets the filter with
 * status() and reads the result with chaves(). The second class takes these steps for a single
 * title and leaves the query on its row, which the field helpers and rule checks then use.
 */
#pragma once
// The payables title list on the stand-in: a few titles of companies 1 and 3 with keys from
// 990001, two species (one released to the session user), suppliers from 99501; all removed
// afterwards, with the user's employee row and rights.

#include "PayablesFixture.h"
#include "payables/list/TF_Titulo_Pagar.h"
#include "payables/receipts/TF_Titulo_Pagar_DataPagamento.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QTest>
#include <algorithm>
#include <functional>

class TituloPagarTest : public PayablesTest
{
protected:
    void SetUp() override
    {
        PayablesTest::SetUp();
        // A skip in the base SetUp() returns only from that function, so it has to be checked
        // again here, before the null session is used.
        if (IsSkipped())
            return;
        ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrOk); });
        // onModal is looked up when a window opens, not here, so a test can set or change it after
        // SetUp(). While it is empty, a modal window only gets the dead-control check.
        ui::dialogs().setModalHandler([this](QWidget *w) {
            EXPECT_EQ(testsupport::deadControls(w), QStringList()) << w->objectName().toStdString();
            if (onModal)
                onModal(w);
        });
        // Today comes from the database server, so dates built from it agree with SYSDATE in SQL
        // even if the test machine's clock differs. The text goes straight into DATE literals and
        // must stay in year-month-day form.
        hoje = session->value(QStringLiteral("SELECT DATE_FORMAT(SYSDATE, '%Y-%m-%d') FROM DUAL")).toString();
        usuario = session->value(QStringLiteral("SELECT kelmo.usuario_sessao() FROM DUAL")).toString();
        // Only 99901 gets a row in especie_titulo_usuario below; 99902 stays without one, for
        // titles of a species the user was not given.
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)"
                                     " VALUES (99901, 'TDP', 'DUPLICATA TESTE'), (99902, 'TNL', 'ESPECIE NAO LIBERADA')"));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.especie_titulo_usuario (sequencial_especie_titulo, usuario)"
                                     " VALUES (99901, '%1')").arg(usuario));
        // 99501 has a bank, branch and account, while 99502 has NULL in all five bank columns, so
        // tests can take a supplier of either sort.
        session->exec(QStringLiteral(
            "INSERT INTO kelmo_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, cgc, tipo_pessoa, endereco,"
            " cidade, uf, fone, codigo_banco, codigo_agencia, digito_agencia, conta_corrente, digito_conta_corrente) VALUES"
            " (99501, 'FAZENDA SANTA RITA LTDA', 'SANTA RITA', '33444555000166', 'J', 'ESTRADA VICINAL 5', 'RIO VERDE', 'GO',"
            " '6436210000', 1, '1234', '5', '98765', '0'),"
            " (99502, 'PECUARIA OURO FINO', 'OURO FINO', '55666777000188', 'J', 'RUA DAS FLORES 10', 'JATAI', 'GO', '6436310000',"
            " NULL, NULL, NULL, NULL, NULL)"));
        session->exec(QStringLiteral("INSERT INTO kelmo_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_pagar)"
                                     " VALUES (99901, 'TESTE TITULOS', '%1', 1)").arg(usuario));
    }
    void TearDown() override
    {
        errors.expectNone();
        // The form goes while the session still exists. The global keeps pointing at the deleted
        // form until it is cleared on the next line.
        list.reset();
        F_Titulo_Pagar = nullptr;
        PayablesTest::TearDown();
    }
    void cleanUp() override
    {
        // Rows that name a title go before the titles, and titles before the species and suppliers
        // they name. The limits also bind the tests: a title keyed below 990000 would stay behind.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.pagamento_titulo WHERE sequencial_titulo_pagar >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.item_pagamento_eletronico WHERE sequencial_titulo_pagar >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.especie_titulo_usuario WHERE sequencial_especie_titulo >= 99900"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.especie_titulo WHERE sequencial_especie_titulo >= 99900"));
        session->exec(QStringLiteral("DELETE FROM kelmo_mat.fornecedor WHERE codigo_fornecedor >= 99500"));
        session->exec(QStringLiteral("DELETE FROM kelmo_rh.funcionario WHERE codigo_funcionario = 99901"));
        // This takes all rights rows of the session user, not just those a test added; the base
        // class holds a keeper on them for that reason.
        session->exec(QStringLiteral("DELETE FROM kelmo.direito_usuario WHERE usuario = kelmo.usuario_sessao()"));
        session->exec(QStringLiteral("DELETE FROM kelmo.clausula_in WHERE chave = 0"));
    }

    // A title of the test species; due in `dias` days from today, settled `baixa` days from today
    // when given.
    void addTitulo(int chave, const QString &numero, int fornecedor, int dias, double valor, int especie = 99901,
                   int empresa = 1, const QString &criador = QString(), const QString &baixa = QStringLiteral("NULL"))
    {
        // With hoje 2024-03-15 and dias 5, the title is issued on 2024-03-05 and due on
        // 2024-03-20; a baixa of "-2" settles it on 2024-03-13, while the default writes an
        // unquoted NULL. Each arg() call fills the lowest marker left, so the calls must follow
        // the numbering, and a text value holding a percent sign and a digit would be taken for a
        // marker.
        session->exec(QStringLiteral(
            "INSERT INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, numero_titulo,"
            " codigo_fornecedor, codigo_indice, sequencial_especie_titulo, data_emissao, data_vencimento, data_vencimento_original,"
            " data_baixa, valor, usuario_criacao, situacao_aprovacao, numero_titulo_banco) VALUES"
            " (%1, %2, %2, '%3', %4, 1, %5, DATE '%6' - INTERVAL '10' DAY, DATE '%6' + INTERVAL '%7' DAY,"
            " DATE '%6' + INTERVAL '%7' DAY, %8, %9, '%10', 'N', '.')")
                          .arg(chave).arg(empresa).arg(numero).arg(fornecedor).arg(especie).arg(hoje).arg(dias)
                          .arg(baixa == QLatin1String("NULL") ? baixa : QStringLiteral("DATE '%1' + INTERVAL '%2' DAY").arg(hoje, baixa))
                          .arg(valor).arg(criador.isEmpty() ? QStringLiteral("OUTRO") : criador));
    }
    // Writes just the payment row, dated now; data_baixa of the title is not set here, so a
    // settled title also needs baixa in addTitulo().
    void addPagamento(int id, int chave, double valor)
    {
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto)"
                                     " VALUES (%1, %2, SYSDATE, %3)").arg(id).arg(chave).arg(valor));
    }
    void criaLista()
    {
        // create() sets the global, and list then takes ownership of the same form, so nothing
        // else may delete it.
        ui::Form::create(F_Titulo_Pagar, nullptr);
        list.reset(F_Titulo_Pagar);
    }
    void showList()
    {
        criaLista();
        list->show();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(list->Q_TituloPagar.isActive()) << errors.join('\n').toStdString();
        EXPECT_EQ(testsupport::deadControls(list.get()), QStringList());
    }
    // Keys listed, in the list's order.
    QList<int> chaves()
    {
        QList<int> out;
        db::Query &q = list->Q_TituloPagar;
        if (!q.isActive())
            return out;
        // Reading the keys moves the query's cursor, so the current row is noted here and put back
        // after the loop. With no current row there is nothing to restore.
        const int atual = q.recNo();
        for (q.first(); !q.eof(); q.next()) {
            const int k = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->value().toInt();
            // Titles of the demo data may be listed too; only keys from the tests' range count.
            if (k >= 990000)
                out << k;
        }
        if (atual > 0)
            q.setRecNo(atual);
        return out;
    }
    // Sorts its own copy, for checks on which titles are listed rather than in what order.
    static QList<int> ordenadas(QList<int> l)
    {
        std::sort(l.begin(), l.end());
        return l;
    }
    // Selects the grid rows of these keys.
    void seleciona(const QList<int> &keys)
    {
        // locate() makes each key's row current so that its record number can be read. A key that
        // is not listed fails the ASSERT before any row is selected.
        QList<int> recNos;
        for (int k : keys) {
            ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), k));
            recNos << list->Q_TituloPagar.recNo();
        }
        list->selecionaLinhas(recNos);
    }
    // Sets the boxes without calling the search; the caller runs B_PesquisaClick() afterwards, as
    // the SetUp() below does.
    void status(bool aberto, bool liquidado, bool vencido)
    {
        list->chkAbertos->setChecked(aberto);
        list->chkLiquidados->setChecked(liquidado);
        list->chkVencidos->setChecked(vencido);
    }

    std::unique_ptr<TF_Titulo_Pagar> list;
    std::function<void(QWidget *)> onModal;
    QString hoje;
    QString usuario;
};

// The list on one title (key 990001, number "R-1"), current row of its query, for the title's
// row rules.
class TituloPagarLinhaTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        if (IsSkipped())
            return;
        // Due in five days and not settled, of the released species, with OUTRO as its creator.
        addTitulo(990001, QStringLiteral("R-1"), 99501, 5, 100);
        showList();
        status(true, true, true);
        ui::guarded([&] { list->B_PesquisaClick(); });
        ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    }
    db::Query &q() { return list->Q_TituloPagar; }
    // Writes to the query's current row; nothing here posts or commits the change. Moving the
    // cursor makes set() and get() work on another title.
    void set(const char *campo, const QVariant &valor) { q().fieldByName(QString::fromLatin1(campo))->setValue(valor); }
    QVariant get(const char *campo) { return q().fieldByName(QString::fromLatin1(campo))->value(); }
    // Entities 880001 and 880002 of suppliers 99501 and 99502, the second active or not; the
    // test removes them.
    void entidadesDosFornecedores(bool segundaAtiva = true)
    {
        session->exec(QStringLiteral("INSERT INTO kelmo_ven.entidade (id_entidade, codigo_entidade, nome, ativa)"
                                     " VALUES (880001, 880001, 'SANTA RITA', 1), (880002, 880002, 'OURO FINO', %1)")
                          .arg(segundaAtiva ? 1 : 0));
        // The offset pairs the keys: 99501 + 780500 = 880001 and 99502 + 780500 = 880002.
        session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET id_entidade = codigo_fornecedor + 780500"
                                     " WHERE codigo_fornecedor IN (99501, 99502)"));
    }
    // The message of a rule that refused, empty when it let the step through.
    static QString mensagemDe(const std::function<void()> &passo)
    {
        // The count taken before the step tells its own message from earlier ones. An abort
        // without a new message gives "<silent>", a message without an abort still gives an empty
        // text, and any other exception passes through to the test.
        const qsizetype antes = ui::dialogs().shown().size();
        try {
            passo();
        } catch (const db::SilentAbort &) {
            return ui::dialogs().shown().size() > antes ? ui::dialogs().shown().last().text : QStringLiteral("<silent>");
        }
        return QString();
    }
};
