// The title window's apportionment by table: under a unified chart of accounts a title's cost
// lines may be drawn from an apportionment table's shares, which the database computes.
#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "payables/costs/CustoTituloPagar.h"
#include "payables/costs/RateioCusto.h"
#include "payables/detail/TituloPagarRegras.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/Edits.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

// Fills a title's cost lines, either from an apportionment table the user picks or from the entry
// note, and checks the apportionment. The panel built here takes a table number, typed or looked
// up, and shows its description; applying it stores the title, asks for confirmation and lets a
// database procedure insert the lines. Both ways of filling work from the stored title, so pending
// edits are saved before lines are drawn. The button handlers and the field's exit go through
// runAction.
void TF_Titulo_Pagar_Detalhe::montaTabelaRateio()
{
    pnlTabelaRateio = new QWidget(tabDistribuicao);
    pnlTabelaRateio->setObjectName(QStringLiteral("Panel12"));
    auto *linha = new QHBoxLayout(pnlTabelaRateio);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(new QLabel(QStringLiteral("Tabela de Rateio"), pnlTabelaRateio));
    edtTabelaRateio = new widgets::Edit(pnlTabelaRateio);
    edtTabelaRateio->setObjectName(QStringLiteral("Edit2"));
    linha->addWidget(edtTabelaRateio);
    btnTabelaRateio = new widgets::SpeedButton(QStringLiteral("..."), pnlTabelaRateio);
    btnTabelaRateio->setObjectName(QStringLiteral("SpeedButton4"));
    linha->addWidget(btnTabelaRateio);
    lblDescricaoTabelaRateio = new QLabel(pnlTabelaRateio);
    lblDescricaoTabelaRateio->setObjectName(QStringLiteral("Label44"));
    linha->addWidget(lblDescricaoTabelaRateio, 1);
    btnAplicaTabelaRateio = new widgets::SpeedButton(QStringLiteral("Aplicar"), pnlTabelaRateio);
    btnAplicaTabelaRateio->setObjectName(QStringLiteral("SpeedButton5"));
    btnAplicaTabelaRateio->setToolTip(QStringLiteral("Inclui a Distribuição Financeira com base na Tabela"));
    linha->addWidget(btnAplicaTabelaRateio);
    if (auto *pagina = qobject_cast<QVBoxLayout *>(tabDistribuicao->layout()))
        pagina->insertWidget(0, pnlTabelaRateio);
    // Stays hidden until FormShow reads the chart of accounts setting and shows the panel only
    // when it is 1.
    pnlTabelaRateio->hide();

    btnTabelaRateio->onClick = [this](QObject *) {
        runAction([this] {
            edtTabelaRateio->setFocus();
            const QVariant tabela = F_PesquisaGlobal5->Open(
                QStringLiteral("SELECT ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM KELMO_GER.TABELA_RATEIO"), 1, 1, 1,
                pgWordSearch, QString());
            // A Null result leaves the number already typed and its description untouched.
            if (db::isNull(tabela))
                return;
            edtTabelaRateio->setText(tabela.toString());
            // Setting the text from code does not leave the field, so the exit routine is called
            // here to refresh the description at once.
            tabelaRateioSaida();
        });
    };
    edtTabelaRateio->onKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            btnTabelaRateio->click();
        }
    };
    edtTabelaRateio->onExit = [this](QObject *) { runAction([this] { tabelaRateioSaida(); }); };
    btnAplicaTabelaRateio->onClick = [this](QObject *) { runAction([this] { aplicaTabelaRateio(); }); };
}

// Checks the title's cost lines against its value and species. FormClose calls this and catches
// the SilentAbort, which is how a failed check keeps the window open.
void TF_Titulo_Pagar_Detalhe::verificaRateio(db::DataSet &t)
{
    const auto campo = [&t](const char *nome) { return t.fieldByName(QString::fromLatin1(nome))->value(); };
    try {
        custos::Verifica_Rateio(campo("SEQUENCIAL_TITULO_PAGAR"), campo("VALOR").toDouble(), campo("SEQUENCIAL_ESPECIE_TITULO"));
    } catch (const db::SilentAbort &) {
        // After a failed check the title goes back into editing so the user can correct it; the
        // abort is then rethrown for the caller to stop on.
        if (!t.isEditing())
            t.edit();
        throw;
    }
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar()
{
    // the value's own exit runs first
    if (edtValor->hasFocus() && dbMultaPerc->isEnabled())
        dbMultaPerc->setFocus();
    db::Query &q = titulo();
    // The flag stops a nested call, since saving the title below may lead back here while lines
    // are being generated. Nothing happens either when the cost helper says no regeneration is
    // due.
    if (gerandoCustos || !q.isActive() || !m_custos->regeracaoDevida())
        return;
    gerandoCustos = true;
    // The scope guard clears the flag even when the save or the generation throws; otherwise later
    // calls would all return early.
    const auto fim = qScopeGuard([this] { gerandoCustos = false; });
    // the note's lines are drawn from the stored title: a title being edited (or still new) is stored first
    if (q.isEditing()) {
        m_custos->gravaValor();
        Gravar(q);
    }
    m_custos->geraDaNota(valor("DATA_VENCIMENTO"));
}

// Refreshes the description beside the table number. Text that is not a whole number, such as
// "12a" or an empty field, clears the label without raising an error; only applying the table
// reports it.
void TF_Titulo_Pagar_Detalhe::tabelaRateioSaida()
{
    bool numero = false;
    const qint64 tabela = edtTabelaRateio->text().trimmed().toLongLong(&numero);
    lblDescricaoTabelaRateio->setText(numero ? BuscaCampo(QStringLiteral("KELMO_GER.TABELA_RATEIO"), QStringLiteral("DESCRICAO"),
                                         QStringLiteral("ID_TABELA_RATEIO"), tabela)
                                  .toString()
                            : QString());
}

// Replies to the Aplicar button. The title is saved before the table number is checked and before
// the question is asked, so an empty number or a No still leaves the title stored.
void TF_Titulo_Pagar_Detalhe::aplicaTabelaRateio()
{
    db::Query &q = titulo();
    const bool inclusao = q.state() == db::DataSetState::Insert;
    const QVariant gravado = BuscaCampo(QStringLiteral("KELMO_FIN.TITULO_PAGAR"), QStringLiteral("VALOR"),
                                        QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), valor("SEQUENCIAL_TITULO_PAGAR"));
    // A title with no stored value counts as different. With 100.00 stored and 150.00 in the
    // window the title is saved; with equal values it is saved only if it is new, or in editing
    // with no DATA_BAIXA.
    const bool mesmoValor = !db::isNull(gravado) && gravado.toDouble() == valor("VALOR").toDouble();
    // the lines are drawn from the stored title: store it first unless it is already as stored
    if (inclusao || !mesmoValor || (q.state() == db::DataSetState::Edit && db::isNull(valor("DATA_BAIXA")))) {
        Gravar(q);
    }
    const QString texto = edtTabelaRateio->text().trimmed();
    if (texto.isEmpty())
        return;
    bool numero = false;
    const qint64 tabela = texto.toLongLong(&numero);
    if (!numero)
        throw db::Error(QStringLiteral("'%1' não é um número de tabela válido").arg(texto));
    const QString descricao = BuscaCampo(QStringLiteral("KELMO_GER.TABELA_RATEIO"), QStringLiteral("DESCRICAO"),
                                         QStringLiteral("ID_TABELA_RATEIO"), tabela)
                                  .toString();
    if (!ui::dialogs().askYesNo(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + descricao
                                + QStringLiteral("?")))
        return;
    // the database draws the lines from the table; its block ends in a commit, which commits
    // whatever is pending on the shared connection (the title was stored just above)
    titulos::executa(QStringLiteral("BEGIN\n"
                                    "  kelmo_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar(:p_id_tabela_rateio, :p_sequencial_titulo_pagar);\n"
                                    "  COMMIT;\n"
                                    "END;"),
                     {{"p_id_tabela_rateio", tabela}, {"p_sequencial_titulo_pagar", valor("SEQUENCIAL_TITULO_PAGAR")}});
    // The procedure inserted the rows directly in the database, so the query is reopened to show
    // them; it keeps the title key that abreFilhos set.
    Q_Custo_Titulo_Pagar.close();
    Q_Custo_Titulo_Pagar.open();
}
