// Occurrences of a title through the title window's "Ocorrências" tab on the stand-in: a new
// occurrence's defaults and complement by its type, a type the user may not use, and the rules
// of a deletion (the right, a logistics occurrence, an automatic one, title-changing ones last
// in first out).
#include "AbaTituloFixture.h"

#include "payables/occurrences/OcorrenciaTituloPagar.h"
#include "payables/occurrences/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/occurrences/TF_Titulo_Pagar_Ocorrencia.h"

#include <QPlainTextEdit>

namespace {

using ocorrencias::OcorrenciaTituloPagar;

// Drives the occurrences of a title through the real windows and then checks the stored rows, the
// messages and the state of the title window. The tests first queue their steps: passosTitulo runs
// while the title window is open, and each entry of passosJanela serves one occurrence window
// opened from it. Nothing runs until list->B_AlteraClick() opens the title, so expectations on the
// outcome stand after that call and values seen inside are carried out in local variables. The
// windows are reached through their global pointers, which the steps can use only once the title
// is open.
class OcorrenciaTest : public AbaTituloTest<TF_Titulo_Pagar_Detalhe_Ocorrencia>
{
protected:
    void SetUp() override
    {
        AbaTituloTest::SetUp();
        if (IsSkipped())
            return;
        // Deleting needs this right on the employee; the deletion test switches it off and on
        // again for each case.
        session->exec(QStringLiteral("UPDATE kelmo_rh.funcionario SET permite_excluir_ocorrencia = 1 WHERE codigo_funcionario = 99901"));
        // Four types cover the rules: 99811 asks for a date and changes the title, 99812 asks for
        // a text, 99813 asks for no complement, and 99814 is like 99813 but gets a user
        // restriction below.
        session->exec(QStringLiteral(
            "INSERT INTO kelmo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, tipo_complemento, campo_modificacao,"
            " complemento, atualiza_titulo) VALUES (99811, 'NOVO VENCIMENTO', 'D', NULL, 1, 1),"
            " (99812, 'NOVO NUMERO', 'C', 'U', 1, 0), (99813, 'AVISO', 'V', NULL, 0, 0), (99814, 'RESERVADA', 'V', NULL, 0, 0)"));
        // A type with a user row is open only to the users listed, so 99814 is refused to the
        // test's user. The other three have no such row and can be used.
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.ocorrencia_pagar_usuario (id_ocorrencia_pagar, usuario) VALUES (99814, 'OUTRO')"));
        addTitulo(990001, "O-1", 99501, 5, 100);
    }
    void abreLista() { abreTitulo(990001, &TF_Titulo_Pagar_Detalhe::tabOcorrencias); }
    void cleanUp() override
    {
        // Rows that point to others go first: logistics before history, user rights before types.
        // History is removed by title and not by its own key, because occurrences added through
        // the window get keys the test does not choose.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.ocorrencia_logistica WHERE id_ocorrencia_logistica >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.historico_ocorrencia WHERE sequencial_titulo_pagar >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.ocorrencia_pagar_usuario WHERE id_ocorrencia_pagar >= 99800"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.ocorrencia_pagar WHERE id_ocorrencia_pagar >= 99800"));
        TituloPagarTest::cleanUp();
    }
    // Valid only while the title window exists, since the query belongs to it.
    static db::Query &ocorrencias() { return F_Titulo_Pagar_Detalhe->Q_HistoricoOcorrencia; }
    static void poe(const char *campo, const QVariant &valor)
    {
        // Writes straight into the current row, past the edit on screen. No exit handler runs,
        // which is why the steps call onOcorrenciaExit themselves when they want the type's rules
        // applied.
        ocorrencias().fieldByName(QString::fromLatin1(campo))->setValue(valor);
    }
    // The stored occurrences of the title: type:complement:user, in key order.
    QString gravadas()
    {
        // A query of its own reads what was really stored, not what the window's data set holds. A
        // row without a creation time gets ":sem-criacao" added, so it cannot match an expected
        // text.
        db::Query q;
        q.setSql(QStringLiteral("SELECT ID_OCORRENCIA_PAGAR, COMPLEMENTO, USUARIO, DATA_CRIACAO FROM KELMO_FIN.HISTORICO_OCORRENCIA"
                                " WHERE SEQUENCIAL_TITULO_PAGAR = 990001 ORDER BY ID_HISTORICO_OCORRENCIA"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1:%2:%3%4").arg(q.field(0)->asString(), q.field(1)->asString(), q.field(2)->asString(),
                                                   q.field(3)->isNull() ? QStringLiteral(":sem-criacao") : QString());
        return out.join(QLatin1Char(' '));
    }
};

TEST_F(OcorrenciaTest, NewOccurrencesTakeTheirDefaultsAndTheComplementTheirTypeAsks)
{
    abreLista();
    QString mascara, numeroProposto;
    // The steps are used in the order they are queued, one for each click on the add button.
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Ocorrencia &j) {
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Detalhes Ocorrências"));
        EXPECT_FALSE(j.edtData->isEnabled());
        poe("ID_OCORRENCIA_PAGAR", 99813);
        j.onOcorrenciaExit();
        EXPECT_FALSE(j.edtComplemento->isEnabled()) << "a type without complement stores '.'";
        // a pasted note beyond the limit keeps its first characters only
        j.edmObservacao->insertPlainText(QString(1000, QLatin1Char('a')));
        // The limit is 1024 characters: 1000 are in already, so 24 of these 30 fit and the last 6
        // are dropped.
        j.edmObservacao->insertPlainText(QString(30, QLatin1Char('b')));
        EXPECT_EQ(j.edmObservacao->toPlainText(), QString(1000, QLatin1Char('a')) + QString(24, QLatin1Char('b')));
        // click() does not move the focus to the button, so the note is handed to its field here
        // instead of by leaving the edit.
        j.edmObservacao->commitEdit();
        j.B_Grava->click();
    });
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Ocorrencia &j) {
        poe("ID_OCORRENCIA_PAGAR", 99812);
        j.onOcorrenciaExit();
        // Read before the text is replaced, to catch the number the window proposed by itself.
        numeroProposto = j.edtComplemento->text();
        j.edtComplemento->setText(QStringLiteral("O-1A"));
        j.B_Grava->click();
    });
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Ocorrencia &j) {
        poe("ID_OCORRENCIA_PAGAR", 99811);
        j.onOcorrenciaExit();
        mascara = j.edtComplemento->inputMask();
        // The first save has no complement and must leave the window open, so the same occurrence
        // can be completed and saved by the second click.
        j.B_Grava->click();                                 // nothing typed yet
        ASSERT_TRUE(j.isVisible()) << "refused without a complement";
        // Only the digits are given, and the stored complement is expected as the same eight
        // digits, without the mask's separators.
        j.edtComplemento->setText(QStringLiteral("10012027"));
        j.B_Grava->click();
    });
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Ocorrencia &j) {
        poe("ID_OCORRENCIA_PAGAR", 99814);
        // The refusal shows its message and then aborts with this exception. The row stays
        // pending, so it is cancelled before the window is left.
        EXPECT_THROW(j.onOcorrenciaExit(), db::SilentAbort);
        j.Cancela();
        j.B_Sair->click();
    });
    // Starts as true so that the check below fails if the steps inside the title window never run.
    bool notaEntradaVisivel = true;
    QString auditoria;
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &w) {
        // Empties the log so that the text read after the clicks comes from these occurrences
        // alone.
        list->Log_Kelmo.clear();
        // One click for each of the four queued windows; the last one is cancelled and stores
        // nothing.
        for (int i = 0; i < 4; ++i)
            F_Titulo_Pagar_Detalhe_Ocorrencia->b_add_ocorrencia->click();
        // Has to be read here, while the title is still showing, because closing the window brings
        // the tab back.
        notaEntradaVisivel = w.pgcTitulo->isTabVisible(w.pgcTitulo->indexOf(w.tabNotaEntrada));
        auditoria = list->Log_Kelmo;
    };
    list->B_AlteraClick();
    EXPECT_FALSE(notaEntradaVisivel) << "the title read back hides the entry-note tab for the rest of the showing";
    EXPECT_TRUE(auditoria.startsWith(QStringLiteral("Chave: 990001; Emissao: ")) && auditoria.contains(QStringLiteral("; Valor: 100,00; Baixa: ")))
        << "a stored occurrence leaves the title's audit text with the list: " << auditoria.toStdString();
    EXPECT_TRUE(F_Titulo_Pagar_Detalhe->pgcTitulo->isTabVisible(F_Titulo_Pagar_Detalhe->pgcTitulo->indexOf(F_Titulo_Pagar_Detalhe->tabNotaEntrada)))
        << "and closing gives it back";
    // The note is plain ASCII, so its length is 1024 whether bytes or characters are counted.
    EXPECT_EQ(session->value(QStringLiteral("SELECT LENGTH(observacao) FROM kelmo_fin.historico_ocorrencia"
                                            " WHERE sequencial_titulo_pagar = 990001 AND id_ocorrencia_pagar = 99813")).toInt(),
              1024);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // An empty queue proves that each occurrence window was opened and its steps were started.
    EXPECT_TRUE(passosJanela.empty());
    EXPECT_EQ(numeroProposto, QStringLiteral("O-1")) << "a number change starts from the title's number";
    EXPECT_FALSE(mascara.isEmpty()) << "a date complement is typed in a date mask";
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Por Favor informe o Complemento!")));
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na oocorrencia a "
                                                    "pagar: \"RESERVADA\".  Por favor, verifique!").arg(usuario)));
    // Three rows in the order they were saved; the reserved type leaves none.
    EXPECT_EQ(gravadas().toStdString(), QStringLiteral("99813:.:%1 99812:O-1A:%1 99811:10012027:%1").arg(usuario).toStdString())
        << mensagens().join(QLatin1Char('|')).toStdString();
    // The date edit is disabled, so today's date on all three rows must come from the defaults of
    // a new occurrence.
    EXPECT_EQ(session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.historico_ocorrencia WHERE sequencial_titulo_pagar = 990001"
                                            " AND data = CURDATE()")).toInt(),
              3);
}

// The type's right holds where the occurrence is written, not only on leaving its code: a type
// put into the row without that exit (a second path into the row) is refused on saving.
TEST_F(OcorrenciaTest, ATypeTheUserMayNotUseIsRefusedOnSavingPastItsCodeEdit)
{
    abreLista();
    bool ficouAberta = false;
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Ocorrencia &j) {
        // With the focus already on the note, saving does not leave the code's edit, so the exit
        // check has no chance to refuse the type first.
        j.edmObservacao->setFocus();
        poe("ID_OCORRENCIA_PAGAR", 99814);
        // The exit would have filled in the dot. It is set by hand so that a missing complement
        // cannot be the reason for the refusal.
        poe("COMPLEMENTO", QStringLiteral("."));
        j.B_Grava->click();
        // Taken before the window is cancelled and closed, as it would be false afterwards.
        ficouAberta = j.isVisible();
        j.Cancela();
        j.B_Sair->click();
    });
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &) { F_Titulo_Pagar_Detalhe_Ocorrencia->b_add_ocorrencia->click(); };
    list->B_AlteraClick();
    EXPECT_TRUE(passosJanela.empty());
    EXPECT_TRUE(ficouAberta) << "the refused occurrence stays in its window";
    // The whole list is compared, so the refusal must appear once and with no other message beside
    // it.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na oocorrencia "
                                                      "a pagar: \"RESERVADA\".  Por favor, verifique!").arg(usuario)});
    EXPECT_EQ(gravadas(), QString());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(OcorrenciaTest, DeletionRulesOfRightsOriginAndOrder)
{
    // The creation times carry the order rule: of the two title-changing rows, 990001 is two hours
    // old and 990002 one hour, so 990002 has to go first. The other rows are of types that leave
    // the title alone and each meet a different refusal.
    session->exec(QStringLiteral(
        "INSERT INTO kelmo_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar, sequencial_titulo_pagar, data,"
        " usuario, complemento, observacao, data_criacao, sequencial_nota_entrada, origem) VALUES"
        " (990001, 99811, 990001, CURDATE(), 'X', '01012027', NULL, NOW() - INTERVAL 2 HOUR, NULL, NULL),"
        " (990002, 99811, 990001, CURDATE(), 'X', '02012027', NULL, NOW() - INTERVAL 1 HOUR, NULL, NULL),"
        " (990003, 99813, 990001, CURDATE(), 'X', '.', NULL, NOW() - INTERVAL 3 HOUR, NULL, NULL),"
        " (990004, 99813, 990001, CURDATE(), 'X', '.', '(CVF) vencimento fixo', NOW() - INTERVAL 4 HOUR, 5, 'A'),"
        " (990005, 99814, 990001, CURDATE(), 'X', '.', NULL, NOW() - INTERVAL 5 HOUR, NULL, NULL)"));
    // Ties 990003 to a logistics occurrence, whose number 990077 must turn up in the refusal.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.ocorrencia_logistica (id_ocorrencia_logistica, id_historico_ocorrencia)"
                                 " VALUES (990077, 990003)"));
    abreLista();
    struct Caso
    {
        const char *tag;
        int chave;
        QString mensagem;                                   // empty: deleted
        bool direito = true;
    };
    // The sequence is part of the test. 990002 is refused without the right and so still exists
    // when 990001 is tried, which is refused for being the older. Once 990002 is deleted, the same
    // 990001 goes through.
    const Caso casos[] = {
        {"no-delete-right", 990002, QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"), false},
        {"older-title-changing-first-refused", 990001,
         QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser "
                        "excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser "
                        "excluída.")},
        {"newer-title-changing-deleted", 990002, QString()},
        {"then-the-older", 990001, QString()},
        {"logistics-occurrence", 990003,
         QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (990077). Por favor, efetue a "
                        "exclusão pela tela de Ocorrência de Logística.")},
        {"automatic-fixed-due-date", 990004,
         QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias "
                        "Fixo. Por favor verifique.")},
        {"type-the-user-may-not-use", 990005,
         QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na Ocorrência à pagar.  Por favor, "
                        "verifique!").arg(usuario)},
    };
    // Failures are collected with their tag and checked after the window closes, so one bad case
    // does not hide the later ones.
    QStringList falhas;
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &) {
        for (const Caso &c : casos) {
            // The right is changed while the title stays open, so the cases pass only if each
            // deletion goes by the stored value of that moment.
            session->exec(QStringLiteral("UPDATE kelmo_rh.funcionario SET permite_excluir_ocorrencia = %1 WHERE codigo_funcionario = 99901")
                              .arg(c.direito ? 1 : 0));
            // The delete button works on the current row, so the cursor has to stand on the case's
            // row first. A row that is not listed is noted and its click skipped, or another row
            // would be deleted.
            if (!ocorrencias().locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), c.chave)) {
                falhas << QStringLiteral("%1: row not listed").arg(QString::fromLatin1(c.tag));
                continue;
            }
            ui::dialogs().clearShown();
            F_Titulo_Pagar_Detalhe_Ocorrencia->b_del_ocorrencia->click();
            const bool apagada = !ocorrencias().locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), c.chave);
            const bool avisou = !c.mensagem.isEmpty() && mensagens().contains(c.mensagem);
            // A case without a message must have lost its row. A case with one must still have the
            // row and have shown that text; a refusal without its message fails too.
            if (c.mensagem.isEmpty() ? !apagada : (apagada || !avisou))
                falhas << QStringLiteral("%1: %2").arg(QString::fromLatin1(c.tag), mensagens().join(QLatin1Char('|')));
        }
    };
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(falhas, QStringList());
    // Five rows were inserted and two of them, 990001 and 990002, deleted.
    EXPECT_EQ(session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.historico_ocorrencia WHERE sequencial_titulo_pagar = 990001"))
                  .toInt(),
              3) << "the refused ones stay";
}

TEST_F(OcorrenciaTest, NoteViewerStartsEmptyAndReadOnly)
{
    TF_Titulo_Pagar_Ocorrencia *janela = nullptr;
    // The viewer is created on its own with no title open, so the empty text and the read-only
    // state come from its creation.
    const auto scoped = ui::createScoped(janela, nullptr);
    EXPECT_EQ(scoped->windowTitle(), QStringLiteral("Observação"));
    EXPECT_TRUE(scoped->mObservacao->toPlainText().isEmpty());
    EXPECT_TRUE(scoped->mObservacao->isReadOnly());
}

} // namespace

namespace {

// After an occurrence the title is read back as stored: its header edits and their look-up
// buttons stay locked for the rest of the showing, so no search writes a field the edit refuses.
TEST_F(OcorrenciaTest, AfterAnOccurrenceTheHeaderLookUpsAreLockedWithTheirEdits)
{
    abreLista();
    list->hide();                                           // as on a cattle order's path: the header starts open
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Ocorrencia &j) {
        poe("ID_OCORRENCIA_PAGAR", 99813);
        j.onOcorrenciaExit();
        j.B_Grava->click();
    });
    QString antes, depois;
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &w) {
        // Called before and after the occurrence within one showing of the title, giving each
        // button's name with 1 for enabled or 0 for locked.
        const auto estados = [&w] {
            QStringList out;
            // The element type is spelled out so that the buttons are held as plain widgets
            // whatever their own classes are.
            for (QWidget *b : std::initializer_list<QWidget *>{w.b_Empresa, w.B_Especie, w.b_indice, w.b_Fornecedor})
                out << QStringLiteral("%1=%2").arg(b->objectName()).arg(b->isEnabled());
            return out.join(QLatin1Char(' '));
        };
        antes = estados();
        F_Titulo_Pagar_Detalhe_Ocorrencia->b_add_ocorrencia->click();
        depois = estados();
    };
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(passosJanela.empty());
    // Guards the check below: if these two buttons were locked from the start, finding them locked
    // afterwards would prove nothing.
    EXPECT_TRUE(antes.contains(QStringLiteral("B_Especie=1")) && antes.contains(QStringLiteral("b_indice=1"))) << antes.toStdString();
    EXPECT_EQ(depois.toStdString(), "b_Empresa=0 B_Especie=0 b_indice=0 b_Fornecedor=0");
}

} // namespace
