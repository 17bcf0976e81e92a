// The monitoring priority dialog over the candidate properties of the IN-list key 26.

#include "MonitoringSupport.h"

#include "integration/TF_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "support/DeadControls.h"

#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace monitoringtest;

namespace {

// Writes two rural properties for each test; the tests choose through candidatas() which of them
// the dialog gets to offer.
class PrioridadeTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Without a session there is no database to prepare, so the inserts are passed over.
        if (!session)
            return;
        // The id is repeated in the description and the number, so the expected texts, such as
        // "Fazenda 991012", follow from the id alone.
        for (int id : {991011, 991012})
            exec(QStringLiteral("INSERT INTO kelmo_pec.propriedade_rural (id_propriedade_rural, descricao, cep, endereco, numero)"
                                " VALUES (%1, 'Fazenda %1', '74000-000', 'Rodovia', '%1')").arg(id));
    }
    void cleanUp() override
    {
        exec(QStringLiteral("DELETE FROM kelmo.clausula_in WHERE chave = 26"));
        exec(QStringLiteral("DELETE FROM kelmo_pec.propriedade_rural WHERE id_propriedade_rural IN (991011, 991012)"));
    }
    // Replaces the whole list under key 26, so a case never inherits candidates from the one
    // before; an empty list leaves the dialog with no property.
    void candidatas(std::initializer_list<int> ids)
    {
        exec(QStringLiteral("DELETE FROM kelmo.clausula_in WHERE chave = 26"));
        for (int id : ids)
            exec(QStringLiteral("INSERT INTO kelmo.clausula_in (chave, numero) VALUES (26, %1)").arg(id));
    }
};

TEST_F(PrioridadeTest, propertyPanelOnlyForSeveralCandidates)
{
    struct Case { const char *tag; std::initializer_list<int> ids; bool painel; int escolhida; QString texto; };
    // A single candidate is chosen without showing the panel; 0 in escolhida stands for no
    // property at all.
    const Case cases[] = {
        {"none", {}, false, 0, QString()},
        {"one", {991012}, false, 991012, QStringLiteral("Fazenda 991012")},
        {"two-second-chosen", {991011, 991012}, true, 991012, QStringLiteral("Fazenda 991012")},
    };
    // One dialog serves all the cases, so each show has to rebuild the panel and the list from the
    // current candidates.
    TF_OrdemCompraDetalhePrioridadeMonitoramento dialogo;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        candidatas(c.ids);
        // Has to be set before showModal(), since it plays the user while the dialog is open. The
        // checks come before the click, because that click confirms the request.
        ui::dialogs().setModalHandler([&](QWidget *) {
            EXPECT_EQ(!dialogo.pnlPropriedade->isHidden(), c.painel);
            EXPECT_EQ(testsupport::deadControls(&dialogo), QStringList());
            EXPECT_EQ(dialogo.cmbPropriedade->currentText(), c.ids.size() ? QStringLiteral("Fazenda %1").arg(*c.ids.begin()) : QString());
            // Choosing the second entry must also move Q_Propriedade to its record, which is what
            // the caller reads after the dialog closes.
            if (c.ids.size() > 1)
                dialogo.cmbPropriedade->setCurrentIndex(1);
            dialogo.btnSolicitar->click();
        });
        dialogo.showModal();
        EXPECT_TRUE(dialogo.vConfirmaSolicitacao);
        if (c.escolhida)
            EXPECT_EQ(dialogo.Q_Propriedade.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->asInteger(), c.escolhida);
        else
            EXPECT_TRUE(dialogo.Q_Propriedade.isEmpty());
    }
    // The record of the last case is still current here; the address field joins street and
    // number.
    EXPECT_EQ(dialogo.Q_Propriedade.fieldByName(QStringLiteral("Endereço"))->asString(), "Rodovia 991012");
}

TEST_F(PrioridadeTest, secondShowClearsObservationAndConfirmationKeepsPriority)
{
    candidatas({991011});
    TF_OrdemCompraDetalhePrioridadeMonitoramento dialogo;
    EXPECT_EQ(dialogo.btnSolicitar->text(), "&Solicitar");
    EXPECT_EQ(dialogo.B_Sair->text(), "&Cancelar");
    EXPECT_EQ(dialogo.prioridade(), 0) << "Normal chosen at design";
    // The first show leaves an urgent priority, a note and a confirmation behind, for the second
    // show to clear or keep.
    ui::dialogs().setModalHandler([&](QWidget *) {
        dialogo.rdgPrioridadeUrgente->setChecked(true);
        dialogo.edtObservacao->setPlainText(QStringLiteral("Urgente: embarque amanhã"));
        dialogo.btnSolicitar->click();
    });
    dialogo.showModal();
    EXPECT_TRUE(dialogo.vConfirmaSolicitacao);
    EXPECT_EQ(dialogo.prioridade(), 1);
    EXPECT_EQ(dialogo.edtObservacao->toPlainText(), QStringLiteral("Urgente: embarque amanhã"));

    // These checks run before any click, so they prove that showing the dialog resets the note and
    // the confirmation, not that cancelling does.
    ui::dialogs().setModalHandler([&](QWidget *) {
        EXPECT_TRUE(dialogo.edtObservacao->toPlainText().isEmpty());
        EXPECT_FALSE(dialogo.vConfirmaSolicitacao);
        dialogo.B_Sair->click();
    });
    dialogo.showModal();
    EXPECT_FALSE(dialogo.vConfirmaSolicitacao) << "cancelled";
    EXPECT_EQ(dialogo.prioridade(), 1) << "the priority chosen last stays";
}

} // namespace
