#pragma once
// The bank list on the stand-in with its editor, the dialog service answering for the user and
// the modal windows driven by name. Test banks use codes from 9001 and are removed afterwards.

#include "PayablesFixture.h"
#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "payables/banks/TF_Banco.h"
#include "payables/banks/TF_BancoDetalhe.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <deque>
#include <functional>

class BancoTest : public PayablesTest
{
protected:
    void SetUp() override
    {
        PayablesTest::SetUp();
        if (IsSkipped())
            return;
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ui::dialogs().setResponder([this](const ui::ShownMessage &m) {
            if (m.buttons == ui::Buttons::Ok)
                return int(ui::mrOk);
            if (answers.empty())
                return int(ui::mrYes);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
        ui::dialogs().setModalHandler([this](QWidget *w) {
            const QString name = w->objectName();
            if (!steps.contains(name))
                return;
            activate(w);
            steps.value(name)(w);
        });
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.agencia (codigo_agencia, codigo_banco, nome) VALUES (9901, 9001, 'AGENCIA TESTE')"));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.conta_corrente (sequencial_conta_corrente, codigo_agencia, numero_conta, nome)"
                                     " VALUES (99001, 9901, 'T-100', 'CONTA TESTE UM'), (99002, 9901, 'T-200', 'CONTA TESTE DOIS')"));
        lookup = ui::Form::create(F_PesquisaGlobal5, nullptr);
        ui::Form::create(F_Banco, nullptr);
        list.reset(F_Banco);
    }
    void TearDown() override
    {
        list.reset();
        delete lookup;
        F_PesquisaGlobal5 = nullptr;
        PayablesTest::TearDown();
        QLocale::setDefault(QLocale::c());
    }
    void cleanUp() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.config_boleto WHERE codigo_banco >= 9000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.banco WHERE codigo_banco >= 9000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.conta_corrente WHERE sequencial_conta_corrente >= 99000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.agencia WHERE codigo_agencia >= 9900"));
        // the rights test gives the session user a row of its own, also when the demo data has one
        session->exec(QStringLiteral("DELETE FROM kelmo.direito_usuario WHERE usuario = kelmo.usuario_sessao()"));
    }

    // A bank of the tests with its account and cheque layout, stored before the list opens.
    void addBank(int codigo, const QString &nome, int conta = 99002)
    {
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.banco (codigo_banco, nome, sequencial_conta_corrente,"
                                     " quantidade_linhas, largura, quantidade_cheques, linha_valor, coluna_valor)"
                                     " VALUES (%1, '%2', %3, 20, 70, 1, 3, 50)")
                          .arg(codigo)
                          .arg(nome)
                          .arg(conta));
    }
    void addField(int banco, int tipo, const QString &campo, int ordem = 1)
    {
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.config_boleto (ordem, codigo_banco, nome_campo, posicao, tamanho, descricao, tipo)"
                                     " VALUES (%1, %2, '%3', 1, 5, 'CAMPO %3', %4)")
                          .arg(ordem)
                          .arg(banco)
                          .arg(campo)
                          .arg(tipo));
    }
    void showList()
    {
        list->show();
        ASSERT_TRUE(list->MainTable.isActive()) << errors.join('\n').toStdString();
        EXPECT_EQ(testsupport::deadControls(list.get()), QStringList());
    }
    void gotoBank(int codigo) { ASSERT_TRUE(list->MainTable.locate(QStringLiteral("CODIGO_BANCO"), codigo)); }

    // What to do inside the modal run of the window with that object name.
    template <class T>
    void onModal(const QString &name, std::function<void(T *)> step)
    {
        steps[name] = [step](QWidget *w) { step(static_cast<T *>(w)); };
    }
    void type(QWidget *edit, const QString &text)
    {
        edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        static_cast<QLineEdit *>(edit)->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Leaves an edit the way the user does: the focus moves to another control.
    void leave(QWidget *to) { to->setFocus(Qt::TabFocusReason); QCoreApplication::processEvents(); }

    QVariant db(const QString &sql) { return session->value(sql); }
    QStringList messages(ui::MessageKind kind) const
    {
        QStringList out;
        for (const auto &m : ui::dialogs().shown())
            if (m.kind == kind)
                out << m.text;
        return out;
    }

    std::unique_ptr<TF_Banco> list;
    TF_PesquisaGlobal5 *lookup = nullptr;
    std::deque<int> answers;
    QMap<QString, std::function<void(QWidget *)>> steps;
};
