/*
 * Puts one supplier, one bank account and one payable title under fixed ids into the test
 * database, and binds a cached query over the title's modality records to the posting rules. A
 * test opens the query with abre, inserts or edits through registros and calls grava, which
 * returns the refusing message or an empty string; armazenado then reads what reached the table.
 * The derived fixture lends the same query to the modality window through a data source and runs
 * the test's passos while that window is modal. Titulo and registros are shared by both, so a
 * change to either reaches the rules and the window alike.
 */
#pragma once
// A title of the stand-in with its supplier and the title's modality records as the title detail
// window holds them (cached updates, the defaults of a new record and the posting rules), and the
// modality window over them.
#include "PayablesFixture.h"

#include "payables/modalities/RegistroModalidade.h"
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/DataSource.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QTabWidget>

class RegistroModalidadeTest : public PayablesTest
{
protected:
    // Dependent rows go first: payments and electronic items refer to the modality record, which
    // refers to the title, which refers to the supplier. The modality delete goes by title, so it
    // also takes records whose id the test did not choose.
    void cleanUp() override
    {
        for (const char *sql : {"DELETE FROM kelmo_fin.pagamento_titulo WHERE id_pagamento_titulo = 958031",
                                "DELETE FROM kelmo_fin.item_pagamento_eletronico WHERE id_item_pagamento_eletronico = 958021",
                                "DELETE FROM kelmo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 958001",
                                "DELETE FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 958001",
                                "DELETE FROM kelmo_fin.conta_corrente_entidade WHERE id_conta_corrente_entidade = 958041",
                                "DELETE FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = 958001"})
            session->exec(QString::fromLatin1(sql));
    }
    void SetUp() override
    {
        PayablesTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it touches the session.
        if (IsSkipped())
            return;
        // Every message is answered with OK at once, so a rule that refuses a record cannot leave
        // the test waiting for a click.
        ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrOk); });
        // Kept so that TearDown can put the setting back after a test changes it through validar;
        // it stays null when SetUp stopped early.
        m_validar = session->value(QStringLiteral("SELECT validar_cnpj_cpf FROM kelmo.config_kelmo"));
        session->exec(QStringLiteral("INSERT INTO kelmo_mat.fornecedor (codigo_fornecedor, razao_social, id_entidade, tipo_pessoa,"
                                     " codigo_banco, tipo_conta) VALUES (958001, 'FORNECEDOR MODALIDADE', 958001, 'J', 1, 2)"));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade,"
                                     " codigo_banco, agencia, conta, digito_conta, ativa) VALUES (958041, 958001, 341, '4321', '98765', '4', 1)"));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, numero_titulo,"
                                     " codigo_fornecedor, valor) VALUES (958001, 1, '9580/1', 958001, 1000)"));
        titulo.sequencial = 958001;
        titulo.codigoFornecedor = 958001;
        titulo.valor = titulo.valorAtualizado = titulo.valorLiquido = 1000;
        // The open value differs from the full 1000, so a test can tell which of the two a default
        // or a rule used.
        titulo.valorAberto = 950;
        modalidade::preparaGravacao(m_gravacao);
        registros.setSql(modalidade::sqlTituloModalidade());
        // With cached updates a post changes the record in memory; the table changes when grava
        // applies it through m_gravacao.
        registros.cachedUpdates = true;
        registros.updateObject = &m_gravacao;
        // Both handlers read titulo when they run, so a test may change its fields after SetUp and
        // the next insert or post sees the change.
        registros.afterInsert = [this](db::DataSet &r) { modalidade::novoRegistro(r, titulo); };
        registros.beforePost = [this](db::DataSet &r) { modalidade::antesDeGravar(r, titulo, nullptr); };
    }
    void TearDown() override
    {
        // A test may end in the middle of an insert or edit; cancelling first leaves no pending
        // record for the close.
        if (registros.isActive() && registros.isEditing())
            registros.cancel();
        registros.close();
        // After a skip there may be no session and no saved value, and then there is nothing to
        // restore.
        if (session && !m_validar.isNull())
            validar(m_validar.toInt());
        PayablesTest::TearDown();
    }
    void validar(int valor)
    {
        session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET validar_cnpj_cpf = %1").arg(valor));
    }
    // A stored record of the title; `retorno` "O" or "R" adds an electronic-payment item, "P" a payment.
    void gravado(double valor, const char *retorno = "")
    {
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade,"
                                     " sequencial_titulo_pagar, codigo_banco_modalidade, modalidade_pagamento, valor)"
                                     " VALUES (958011, 958001, 1, '01', %1)").arg(valor));
        // "P" is tested before the general case, because any other non-empty text is written as
        // the item's retorno. With the default empty string the record stands alone, with neither
        // payment nor item.
        if (qstrcmp(retorno, "P") == 0)
            session->exec(QStringLiteral("INSERT INTO kelmo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar,"
                                         " id_titulo_pagar_modalidade, valor_bruto) VALUES (958031, 958001, 958011, %1)").arg(valor));
        else if (*retorno)
            session->exec(QStringLiteral("INSERT INTO kelmo_fin.item_pagamento_eletronico (id_item_pagamento_eletronico,"
                                         " sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno)"
                                         " VALUES (958021, 958001, 958011, '%1')").arg(QLatin1String(retorno)));
    }
    void abre()
    {
        registros.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(958001);
        registros.open();
    }
    // Posts and applies; the message shown when a rule refused the record, empty otherwise.
    QString grava()
    {
        // The post runs the beforePost rules, applyUpdates writes the cached change and
        // commitUpdates clears the cache. A refusal leaves by SilentAbort before the later steps;
        // other exceptions pass on to the test.
        try {
            registros.post();
            registros.applyUpdates();
            registros.commitUpdates();
        } catch (const db::SilentAbort &) {
            // The marker keeps an abort that showed no message apart from success, which returns
            // an empty string.
            return ui::dialogs().shown().isEmpty() ? QStringLiteral("<silent>") : ui::dialogs().shown().last().text;
        }
        return {};
    }
    QString campo(const char *nome) const { return registros.fieldByName(QString::fromLatin1(nome))->asString(); }
    // Leaves out 958011, the record gravado inserts, so the value comes from the record the test
    // itself posted.
    QVariant armazenado(const char *coluna)
    {
        return session->value(QStringLiteral("SELECT %1 FROM kelmo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 958001"
                                             " AND id_titulo_pagar_modalidade <> 958011").arg(QLatin1String(coluna)));
    }

    modalidade::TituloDoRegistro titulo;
    db::Query registros;
    db::UpdateSQL m_gravacao;
    QVariant m_validar;
};


// The modality window over the title's records, as the title detail window lends them.
class JanelaModalidadeTest : public RegistroModalidadeTest
{
protected:
    void SetUp() override
    {
        RegistroModalidadeTest::SetUp();
        if (!session)
            return;
        // The data source gets its data set before the window is created over it.
        fonte.setDataSet(&registros);
        janela = ui::Form::create(F_Titulo_Pagar_Detalhe_Modalidade, nullptr, &fonte,
                                  [this] {
                                      // Favorecido and tituloCampos are read at each call, so a
                                      // test can set them after SetUp. A column absent from the
                                      // map gives an invalid QVariant.
                                      return modalidade::TituloDaModalidade{958001, favorecido, [this](const char *c) {
                                                                                return tituloCampos.value(QLatin1String(c));
                                                                            }};
                                  });
        // Replaces the base handler, which passes no window, so that the rules receive the one
        // under test.
        registros.beforePost = [this](db::DataSet &r) { modalidade::antesDeGravar(r, titulo, janela->janela()); };
        // Stands in for the modal loop: the window under test is activated and passos acts on it
        // as a user would, while the bank window is merely noted in abertas.
        ui::dialogs().setModalHandler([this](QWidget *w) {
            if (w == janela) {
                activate(w);
                if (passos)
                    passos();
            } else if (w->objectName() == QLatin1String("F_Banco")) {
                abertas << w->objectName();
            }
        });
        abre();
    }
    void TearDown() override
    {
        // The window goes before the base TearDown closes the query it works on; after a skip the
        // pointer is null and the delete does nothing.
        delete janela;
        RegistroModalidadeTest::TearDown();
    }
    // The title's record 958012 with the given columns, the title's records reopened.
    void registro(const QString &colunas, const QString &valores, double valor = 100)
    {
        // Lets a test call this repeatedly, each call replacing the previous 958012.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = 958012"));
        // The first arg call fills %1 and %2 in one pass and the second fills the remaining %3.
        // Columns "codigo_banco_modalidade, modalidade_pagamento" with values "341, '30'" give
        // VALUES (958012, 958001, 100, 341, '30').
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
                                     " valor, %1) VALUES (958012, 958001, %3, %2)")
                          .arg(colunas, valores)
                          .arg(valor));
        registros.close();
        abre();
    }
    // Record 958012 shown in the window for a change.
    void alteraRegistro()
    {
        // A failed assertion leaves this helper alone, so the window is not asked to change a
        // wrong record, but the calling test goes on.
        ASSERT_TRUE(registros.locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), 958012));
        janela->AlteraRegistro(&registros);
    }
    QStringList abasVisiveis() const
    {
        QStringList out;
        // A tab counts when it is visible and the tab widget itself is on screen, so the list is
        // empty while the window is hidden; call it from passos.
        for (int i = 0; i < janela->pgcBancos->count(); ++i)
            if (janela->pgcBancos->isTabVisible(i) && janela->pgcBancos->isVisible())
                out << janela->pgcBancos->widget(i)->objectName();
        return out;
    }

    db::DataSource fonte;
    QVariant favorecido = 0;                      // the title's favored party
    QVariantMap tituloCampos;                     // the title row's other columns
    TF_Titulo_Pagar_Detalhe_Modalidade *janela = nullptr;
    // The test's steps, run each time the window under test is shown as modal; empty means it is
    // shown and left alone.
    std::function<void()> passos;
    QStringList abertas;
};

