// Modifying an approved order, the receipt-order link, the future-market negotiation, the
// producer's signature card and Funrural rate, from the detail window on the stand-in.

#include "AcoesFixture.h"

#include "platform/files/PrivateFolder.h"

#include <QFile>
#include <QFileInfo>

using namespace orders_test;

namespace {

// Id of the receipt order. It lives in the same table as the purchase orders, told apart by
// tipo_registro 'R', so limpa deletes it by this id.
constexpr qint64 kOrdemRecebimento = 9900811;

// Fixture for changes made from the detail window. It replaces the function that opens documents,
// so a test sees the path that would be opened and no viewer starts, and it supplies the rows for
// the user's right and the signature cards.
class ModificaDetalhe : public Acoes
{
protected:
    void SetUp() override
    {
        Acoes::SetUp();
        // A skip in the base SetUp leaves only that function, so it has to be asked for here.
        // Returning now leaves m_abre empty, which TearDown takes as nothing to restore.
        if (IsSkipped())
            return;
        // The hook belongs to the class, not to a window, so a replacement left in place would
        // reach later tests.
        m_abre = TF_OrdemCompraDetalhe::abreDocumento;
        // The lambda holds this fixture's pointer and must be taken out before the fixture is
        // destroyed. Returning true reports the document as opened.
        TF_OrdemCompraDetalhe::abreDocumento = [this](const QString &caminho) {
            abertos << caminho;
            return true;
        };
    }
    // Also runs after a skipped SetUp, when the hook was never replaced. The hook is put back
    // before the base cleans up.
    void TearDown() override
    {
        if (m_abre)
            TF_OrdemCompraDetalhe::abreDocumento = m_abre;
        Acoes::TearDown();
    }
    // The card ids lie between 9900801 and 9900899. The first card made by cartao gets 9900802, so
    // up to 98 cards in one test are covered by this range.
    void limpa() override
    {
        Acoes::limpa();
        session->exec("DELETE FROM kelmo_rh.funcionario WHERE codigo_funcionario = 9900801");
        session->exec("DELETE FROM kelmo_pec.pecuarista_assinatura WHERE id_pecuarista_assinatura BETWEEN 9900801 AND 9900899");
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %1").arg(kOrdemRecebimento));
    }
    // Gives the user COMPRAS the right to change negotiated values. Tests that leave this out get
    // the refusal for a confirmed user without permission.
    void direitoModificar()
    {
        session->exec("INSERT INTO kelmo_rh.funcionario (codigo_funcionario, nome, username, alterar_valor_negociado) "
                      "VALUES (9900801, 'ZZ Comprador', 'COMPRAS', 1)");
    }
    QString naLinha(const char *nome) { return F_OrdemCompra->MainTable.fieldByName(QString::fromUtf8(nome))->asString(); }
    db::Field *campo(const char *nome) { return F_OrdemCompra->MainTable.fieldByName(QString::fromUtf8(nome)); }
    // Reads one column straight from the database, to compare with the open row. The column name
    // goes into the SQL text because a name cannot be a bound parameter, so it must be a literal
    // from the test.
    QVariant noBanco(const char *coluna, qint64 ordem)
    {
        return session->value(QStringLiteral("SELECT %1 FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %2")
                                  .arg(QLatin1String(coluna))
                                  .arg(ordem));
    }
    // The entity may have more than one producer row; MIN picks the same one each time, so a
    // test's cards all belong to one producer.
    qint64 idPecuarista()
    {
        return session->value("SELECT MIN(id_pecuarista) FROM kelmo_pec.pecuarista WHERE id_entidade = 3001").toLongLong();
    }
    // Overload for plain literals. It hands over to the QString version, which is needed for names
    // that a C string cannot carry, such as one with a zero character inside.
    void cartao(const char *nome, const char *vigencia, const QByteArray &conteudo = "%PDF-1.4 cartao")
    {
        cartao(QString::fromUtf8(nome), vigencia, conteudo);
    }
    // Stores a card for the producer. Name and content are bound as parameters, so unusual
    // characters and raw bytes reach the table as given and not as part of the SQL text.
    void cartao(const QString &nome, const char *vigencia, const QByteArray &conteudo = "%PDF-1.4 cartao")
    {
        db::Query q;
        q.setSql(QStringLiteral("INSERT INTO kelmo_pec.pecuarista_assinatura (id_pecuarista_assinatura, id_pecuarista, data_vigencia, "
                                "cartao_assinatura_nome, cartao_assinatura_arquivo, data_inclusao) "
                                "VALUES (:ID, :PECUARISTA, :VIGENCIA, :NOME, :ARQUIVO, CURDATE())"));
        // The counter is raised before it is added, so ids grow with each call: 9900802, 9900803
        // and so on. The signature test relies on the latest card being the one shown.
        q.paramByName("ID").setValue(9900801 + ++m_cartoes);
        q.paramByName("PECUARISTA").setValue(idPecuarista());
        // A null pointer stores NULL, which means a card without an end date; otherwise the text
        // must be an ISO date.
        q.paramByName("VIGENCIA").setValue(vigencia ? QVariant(QDate::fromString(QLatin1String(vigencia), Qt::ISODate)) : QVariant());
        q.paramByName("NOME").setValue(nome);
        q.paramByName("ARQUIVO").setValue(conteudo);
        q.execSQL();
    }

    // Paths passed to the document hook, in order. An unchanged size proves that nothing more was
    // opened.
    QStringList abertos;

private:
    std::function<bool(const QString &)> m_abre;
    int m_cartoes = 0;
};

} // namespace

TEST_F(ModificaDetalhe, AnOrderWithACattleReceiptIsNotModifiedAndNoLoginIsAsked)
{
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (9900801, %1)")
                      .arg(kAprovada));
    naJanelaDetalhe(
        [&](TF_OrdemCompraDetalhe *d) {
            bool login = false;
            // Any modal window would set the flag, so the test proves that the receipt is checked
            // before the user is asked to log in.
            ui::dialogs().setModalHandler([&](QWidget *) { login = true; });
            ASSERT_TRUE(d->btnModificar->isEnabled());
            d->btnModificar->click();
            EXPECT_EQ(lastMessage(), "Operação não permitida. A ordem de compra já possui recebimento, exclua o recebimento para modificar!");
            EXPECT_EQ(ui::dialogs().shown().last().caption, d->windowTitle());
            EXPECT_FALSE(login);
            EXPECT_EQ(naLinha("Situação"), "AP");
            EXPECT_TRUE(noBanco("id_modifica_oc", kAprovada).isNull());
        },
        true, kAprovada);
}

TEST_F(ModificaDetalhe, ModifyingAnApprovedOrderClosesItUnderANewModificationNumber)
{
    // Inserted before the window opens; with the login alone the change is refused, as the next
    // test shows.
    direitoModificar();
    naJanelaDetalhe(
        [&](TF_OrdemCompraDetalhe *d) {
            loginComprador();
            d->btnModificar->click();
            EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
            const QVariant numero = noBanco("id_modifica_oc", kAprovada);
            ASSERT_FALSE(numero.isNull());
            // The number is compared between row and database, not with a fixed value, since it is
            // new each time.
            EXPECT_EQ(campo("ID_MODIFICA_OC")->asInteger(), numero.toLongLong());
            EXPECT_EQ(naLinha("Situação"), "FE");
            EXPECT_EQ(naLinha("Descrição Situação"), "Fechada");
            EXPECT_EQ(naLinha("USUARIO_FECHAMENTO"), "COMPRAS");
            // Modifying takes the approval back, so the history gets "CA" as with the undo, and
            // the order ends as "FE", ready to be approved again.
            EXPECT_EQ(historico(kAprovada), QStringList{"CA"});
            EXPECT_FALSE(d->btnModificar->isEnabled());
            EXPECT_EQ(d->btnAprovar->property("imagem").toInt(), int(OrdemCompraCalendario::Imagem::Retorna));
        },
        true, kAprovada);
}

TEST_F(ModificaDetalhe, ModifyingWithoutTheRightOfTheConfirmedUserChangesNothing)
{
    naJanelaDetalhe(
        [&](TF_OrdemCompraDetalhe *d) {
            loginComprador();
            d->btnModificar->click();
            // The login is correct here, so this refusal comes after it, unlike the receipt case,
            // which never reaches the login.
            EXPECT_TRUE(lastMessage().startsWith("Usuário sem permissão para alterar o Valor e Prazo Negociado!")) << lastMessage().toStdString();
            EXPECT_TRUE(noBanco("id_modifica_oc", kAprovada).isNull());
            EXPECT_EQ(naLinha("Situação"), "AP");
        },
        true, kAprovada);
    EXPECT_TRUE(historico(kAprovada).isEmpty());
}

TEST_F(ModificaDetalhe, ReceiptOrderLinkAndItsUndo)
{
    // The UPDATE below has no WHERE and touches every row, and the condition 1 = 1 covers every
    // row likewise.
    keep("kelmo.config_kelmo", "utiliza_ordem_recebimento", "1 = 1");
    session->exec("UPDATE kelmo.config_kelmo SET utiliza_ordem_recebimento = 1");
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, tipo_registro, situacao, "
                                 "procedencia) VALUES (%1, 1, 'R', 'PE', 'ZZ Origem')").arg(kOrdemRecebimento));
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        // isHidden looks at the panel's own flag, so the result does not depend on which page is
        // in front.
        ASSERT_FALSE(d->pnlOrdemRecebimento->isHidden());
        EXPECT_EQ(d->btnVincularOrdemRecebimento->text(), "Vincular Recebimento");
        // The field is still empty, so this click must ask for the receipt order and write
        // nothing.
        d->btnVincularOrdemRecebimento->click();
        EXPECT_EQ(lastMessage(), "Informe a Ordem de Recebimento!");
        EXPECT_TRUE(noBanco("id_ordem_recebimento", pendente).isNull());

        campo("ID_ORDEM_RECEBIMENTO")->setValue(kOrdemRecebimento);
        // A value set from code triggers no focus change, so the exit handler is called directly
        // to fetch the receipt order's origin.
        d->onOrdemRecebimentoExit();
        EXPECT_EQ(naLinha("PROCEDENCIA_ORDEM_RECEBIMENTO"), "ZZ Origem");
        d->btnVincularOrdemRecebimento->click();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
        EXPECT_EQ(noBanco("id_ordem_recebimento", pendente).toLongLong(), kOrdemRecebimento);
        EXPECT_EQ(d->btnVincularOrdemRecebimento->text(), "Desfazer Vínculo");

        // The button's text names what the next click does. This one removes the link, and both
        // the database column and the row's field must be empty afterwards.
        d->btnVincularOrdemRecebimento->click();
        EXPECT_TRUE(noBanco("id_ordem_recebimento", pendente).isNull());
        EXPECT_TRUE(campo("ID_ORDEM_RECEBIMENTO")->isNull());
        EXPECT_EQ(d->btnVincularOrdemRecebimento->text(), "Vincular Recebimento");

        // a lot released for billing: neither link nor undo
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, data_liberacao_fat) "
                                     "VALUES (9900811, %1, 1, CURDATE())").arg(pendente));
        // The released lot was inserted while the window was already open, so the refusal below
        // shows that the click looks at the database at that moment and not at what was read on
        // opening.
        campo("ID_ORDEM_RECEBIMENTO")->setValue(kOrdemRecebimento);
        d->btnVincularOrdemRecebimento->click();
        EXPECT_EQ(lastMessage(), "Operação não permitida! Ordem de Compra Liberada para Faturamento!");
        EXPECT_TRUE(noBanco("id_ordem_recebimento", pendente).isNull());
        EXPECT_FALSE(d->btnVincularOrdemRecebimento->isEnabled());
        EXPECT_FALSE(d->edtOrdemRecebimento->isEnabled());
    });
}

TEST_F(ModificaDetalhe, FutureMarketSwitchStartsAPendingNegotiationAndClearsARefusedOne)
{
    // Starts from a refused negotiation with its reason, so that switching off has something to
    // clear.
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET negociacao_mercado_futuro = 1, situacao_negociacao_m_futuro = 'R', "
                                 "justifica_recusa_negociacao = 'preço alto' WHERE id_ordem_compra_gado = %1").arg(pendente));
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        ASSERT_TRUE(d->gbNegociacaoMercadoFuturo->isVisibleTo(d));
        EXPECT_TRUE(d->edtJustificativaMercadoFuturo->isVisibleTo(d));
        // 7762365 is 0x7671BD with red in the lowest byte: red BD, green 71, blue 76. QColor takes
        // red first, hence the reversed order.
        EXPECT_EQ(d->txtDescricaoSituacaoMercadoFuturo->palette().color(QPalette::Window), QColor(0xbd, 0x71, 0x76));   // 7762365

        d->ckbNegociacaoMercadoFuturo->click();                    // off
        EXPECT_EQ(campo("NEGOCIACAO_MERCADO_FUTURO")->asInteger(), 0);
        // State and refusal reason must both go to null, or the next negotiation would begin with
        // the old refusal.
        EXPECT_TRUE(campo("SITUACAO_NEGOCIACAO_M_FUTURO")->isNull());
        EXPECT_TRUE(campo("JUSTIFICA_RECUSA_NEGOCIACAO")->isNull());
        EXPECT_FALSE(d->edtJustificativaMercadoFuturo->isVisibleTo(d));

        d->ckbNegociacaoMercadoFuturo->click();                    // on again: a new pending negotiation
        EXPECT_EQ(campo("NEGOCIACAO_MERCADO_FUTURO")->asInteger(), 1);
        EXPECT_EQ(naLinha("SITUACAO_NEGOCIACAO_M_FUTURO"), "P");
        EXPECT_EQ(naLinha("DESCR_SIT_NEGOCIACAO_M_FUTURO"), "Pendente");
        EXPECT_TRUE(d->txtDescricaoSituacaoMercadoFuturo->isVisibleTo(d));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
}

TEST_F(ModificaDetalhe, SignatureCardMissingExpiredAndValidAndAHostileNameStaysInThePrivateFolder)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        // The check reads this field, so it is set first and the check is then called by hand. It
        // is repeated after each new card, because inserting a row does not refresh the window.
        campo("EXIGE_CONFERENCIA_ASSINATURA")->setValue(1);
        d->VerificaCartaoAssinatura();
        EXPECT_TRUE(d->pnlCartaoAssinatura->isVisibleTo(d));
        EXPECT_EQ(d->lblCartaoAssinatura->text(), "Cartão de Assinatura não Anexado no Cadastro de Pecuarista");
        EXPECT_FALSE(d->bVisualizarCartaoAssinatura->isVisibleTo(d));

        cartao("cartao.pdf", "2099-12-31");                         // a validity date means expired, even ahead
        d->VerificaCartaoAssinatura();
        EXPECT_TRUE(d->lblCartaoAssinatura->text().startsWith("Cartão de Assinatura Expirado em ")) << d->lblCartaoAssinatura->text().toStdString();
        EXPECT_FALSE(d->bVisualizarCartaoAssinatura->isVisibleTo(d));

        // The stored name mixes both kinds of slash with steps to parent folders. Of it only the
        // pdf suffix may show in the written file, whose name has to start with
        // CARTAO_ASSINATURA_.
        cartao("..\\..\\..\\tmp\\evil/../../cartao.pdf", nullptr, "%PDF-1.4 valido");
        d->VerificaCartaoAssinatura();
        EXPECT_EQ(d->lblCartaoAssinatura->text(), "Cartão de Assinatura Anexado");
        ASSERT_TRUE(d->bVisualizarCartaoAssinatura->isVisibleTo(d));
        d->bVisualizarCartaoAssinatura->click();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
        // ASSERT, because the path is read from element 0 below.
        ASSERT_EQ(abertos.size(), 1);
        const QFileInfo escrito(abertos[0]);
        EXPECT_TRUE(escrito.fileName().startsWith("CARTAO_ASSINATURA_")) << escrito.fileName().toStdString();
        EXPECT_EQ(escrito.suffix(), "pdf");
        // Both sides are made canonical, which resolves links and parent steps, so equal paths
        // mean that the file lies directly in the private folder and not in a subfolder.
        EXPECT_EQ(QFileInfo(escrito.canonicalFilePath()).path(), QFileInfo(files::privateFolder().path()).canonicalFilePath());
        QFile f(abertos[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4 valido"));

        cartao("instalador.sh", nullptr, "#!/bin/sh\necho oi\n");   // not a document: never handed on
        d->VerificaCartaoAssinatura();
        d->bVisualizarCartaoAssinatura->click();
        EXPECT_TRUE(lastMessage().startsWith("O Cartão de Assinatura não é um documento")) << lastMessage().toStdString();
        // Still one path: the refused card was not passed to the hook.
        EXPECT_EQ(abertos.size(), 1);

        // a stored name that is no file's name: the card's error, nothing written or handed on
        for (const QString &nome : {QStringLiteral("cartao") + QChar(0) + QStringLiteral(".pdf"),
                                    QString(126, QChar(0xE7)) + QStringLiteral("a.pdf")}) {
            // The first name has a zero character before .pdf. The second has 126 letters of two
            // bytes in UTF-8 plus the 5 bytes of a.pdf: 131 characters but 257 bytes, over the 255
            // that common file systems allow, so a length counted in characters would miss it.
            cartao(nome, nullptr);
            d->VerificaCartaoAssinatura();
            d->bVisualizarCartaoAssinatura->click();
        }
        // The whole list is compared, so each name must give exactly one error, in the order of
        // the loop. It is cleared afterwards because these errors were expected.
        EXPECT_EQ(errors, (QStringList{"Erro ao Carregar o Cartão de Assinatura!O nome do arquivo contém caracteres de controle.",
                                       "Erro ao Carregar o Cartão de Assinatura!O nome do arquivo é longo demais para o sistema de arquivos."}));
        errors.clear();
        EXPECT_EQ(abertos.size(), 1);

        campo("Código Pecuarista")->setValue(6002);                // leaving the producer checks the new one's card
        // Called by hand, as setting the code does not leave the control. The new producer's
        // result must replace the old one's text and hide the view button.
        d->onPecuaristaExit();
        EXPECT_EQ(d->lblCartaoAssinatura->text(), "Cartão de Assinatura não Anexado no Cadastro de Pecuarista");
        EXPECT_FALSE(d->bVisualizarCartaoAssinatura->isVisibleTo(d));

        campo("EXIGE_CONFERENCIA_ASSINATURA")->setValue(0);
        d->VerificaCartaoAssinatura();
        EXPECT_FALSE(d->pnlCartaoAssinatura->isVisibleTo(d));
        EXPECT_FALSE(d->bVisualizarCartaoAssinatura->isVisibleTo(d));
    });
}

TEST_F(ModificaDetalhe, FunruralRateByPersonTypeAndIncidence)
{
    keep("kelmo_pec.parametros", "imprime_inss");
    keep("kelmo_pec.parametros", "funrural_pessoa_fisica");
    keep("kelmo_pec.parametros", "funrural_pessoa_juridica");
    for (const char *c : {"destaca_funrural", "tipo_pessoa", "incidencia_funrural", "aliquota_funrural"})
        keep("kelmo_pec.pecuarista", c, "id_entidade = 3001");
    session->exec("UPDATE kelmo_pec.parametros SET imprime_inss = 1, funrural_pessoa_fisica = 1.5, funrural_pessoa_juridica = 2.05 "
                  "WHERE codigo_empresa = 1");
    // incidencia and aliquota are pieces of SQL, so texts carry their own quotes and NULL stands
    // bare, while pessoa gets its quotes from the statement.
    struct Case { const char *tag; const char *pessoa; const char *incidencia; const char *aliquota; int livre; const char *texto; double valor; };
    // Incidence 'F' selects the producer's own rate, here 0.8, and a NULL own rate counts as 0.
    // Otherwise the person type picks the company's rate: F gives 1.5 and J gives 2.05, even where
    // the producer has a rate of 3 stored.
    const Case cases[] = {
        {"natural-person-company-rate", "F", "NULL", "NULL", 0, "1.5", 1.5},
        {"legal-entity-company-rate", "J", "'R'", "3", 0, "2.05", 2.05},
        {"own-rate", "J", "'F'", "0.8", 0, "0.8", 0.8},
        {"own-rate-null-is-zero", "F", "'F'", "NULL", 0, "0", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // All three values are filled in by one arg call, so a percent sign within one of them
        // could not be taken for a later placeholder.
        session->exec(QStringLiteral("UPDATE kelmo_pec.pecuarista SET destaca_funrural = 1, tipo_pessoa = '%1', incidencia_funrural = %2, "
                                     "aliquota_funrural = %3 WHERE id_entidade = 3001")
                          .arg(QLatin1String(c.pessoa), QLatin1String(c.incidencia), QLatin1String(c.aliquota)));
        naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
            EXPECT_TRUE(d->lblFunrural->isVisibleTo(d));
            EXPECT_EQ(d->lblFunrural->text(), c.texto);
            EXPECT_DOUBLE_EQ(d->v_aliquota_funrural, c.valor);
            // Checks the way back to nothing: the text becomes empty and the stored rate 0, so no
            // rate from the case remains in later calculations.
            campo("Funrural")->setValue(1);                         // free of Funrural: no rate
            d->atualizaAliquotaFunrural();
            EXPECT_TRUE(d->lblFunrural->text().isEmpty());
            EXPECT_DOUBLE_EQ(d->v_aliquota_funrural, 0.0);
        });
        // Each case starts without the order window the previous one left. The global pointer is
        // set to null at once, because it would otherwise still point to the deleted window.
        delete F_OrdemCompra;
        F_OrdemCompra = nullptr;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
}
