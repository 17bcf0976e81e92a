// The title window's apportionment by table: under a unified chart of accounts a title's cost
// lines may be drawn from an apportionment table's shares.
#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "payables/detail/TituloPagarRegras.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/Edits.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

void TF_Titulo_Pagar_Detalhe::montaTabelaRateio()
{
    Panel12 = new QWidget(tabDistribuicao);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    auto *linha = new QHBoxLayout(Panel12);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(new QLabel(QStringLiteral("Tabela de Rateio"), Panel12));
    Edit2 = new widgets::Edit(Panel12);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    linha->addWidget(Edit2);
    SpeedButton4 = new widgets::SpeedButton(QStringLiteral("..."), Panel12);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    linha->addWidget(SpeedButton4);
    Label44 = new QLabel(Panel12);
    Label44->setObjectName(QStringLiteral("Label44"));
    linha->addWidget(Label44, 1);
    SpeedButton5 = new widgets::SpeedButton(QStringLiteral("Aplicar"), Panel12);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setToolTip(QStringLiteral("Inclui a Distribuição Financeira com base na Tabela"));
    linha->addWidget(SpeedButton5);
    if (auto *pagina = qobject_cast<QVBoxLayout *>(tabDistribuicao->layout()))
        pagina->insertWidget(0, Panel12);
    Panel12->hide();

    SpeedButton4->onClick = [this](QObject *) {
        runAction([this] {
            Edit2->setFocus();
            const QVariant tabela = F_PesquisaGlobal5->Open(
                QStringLiteral("SELECT ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM KELMO_GER.TABELA_RATEIO"), 1, 1, 1,
                pgWordSearch, QString());
            if (db::isNull(tabela))
                return;
            Edit2->setText(tabela.toString());
            tabelaRateioSaida();
        });
    };
    Edit2->onKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            SpeedButton4->click();
        }
    };
    Edit2->onExit = [this](QObject *) { runAction([this] { tabelaRateioSaida(); }); };
    SpeedButton5->onClick = [this](QObject *) { runAction([this] { aplicaTabelaRateio(); }); };
}

void TF_Titulo_Pagar_Detalhe::tabelaRateioSaida()
{
    bool numero = false;
    const qint64 tabela = Edit2->text().trimmed().toLongLong(&numero);
    Label44->setText(numero ? BuscaCampo(QStringLiteral("KELMO_GER.TABELA_RATEIO"), QStringLiteral("DESCRICAO"),
                                         QStringLiteral("ID_TABELA_RATEIO"), tabela)
                                  .toString()
                            : QString());
}

void TF_Titulo_Pagar_Detalhe::aplicaTabelaRateio()
{
    db::Query &q = titulo();
    const bool inclusao = q.state() == db::DataSetState::Insert;
    const QVariant gravado = BuscaCampo(QStringLiteral("KELMO_FIN.TITULO_PAGAR"), QStringLiteral("VALOR"),
                                        QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), valor("SEQUENCIAL_TITULO_PAGAR"));
    const bool mesmoValor = !db::isNull(gravado) && gravado.toDouble() == valor("VALOR").toDouble();
    // the lines are drawn from the stored title: store it first unless it is already as stored
    if (inclusao || !mesmoValor || (q.state() == db::DataSetState::Edit && db::isNull(valor("DATA_BAIXA")))) {
        Grava();
        if (!q.isEditing())
            q.edit();
    }
    const QString texto = Edit2->text().trimmed();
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
    titulos::executa(QStringLiteral("BEGIN\n"
                                    "  KELMO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(:P_ID_TABELA_RATEIO, :P_SEQUENCIAL_TITULO_PAGAR);\n"
                                    "  COMMIT;\n"
                                    "END;"),
                     {{"P_ID_TABELA_RATEIO", tabela}, {"P_SEQUENCIAL_TITULO_PAGAR", valor("SEQUENCIAL_TITULO_PAGAR")}});
    Q_Custo_Titulo_Pagar.close();
    Q_Custo_Titulo_Pagar.open();
}
