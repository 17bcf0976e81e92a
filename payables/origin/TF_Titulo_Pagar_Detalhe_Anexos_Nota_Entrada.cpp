/*
 * Lists the attachments of one entry note in a read-only grid and opens the file of the current
 * row. The constructor only sets the statement; the opener must run Q_NotaEntradaAnexos with the
 * note's key before showing the window. Double click and button both end in abreArquivoClick,
 * which picks the table to read from by the row's TIPO.
 */
#include "payables/origin/TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include "payables/attachments/AnexoTituloPagar.h"
#include "payables/origin/DocumentosOrigem.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/GridTable.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada *F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada = nullptr;

// Shown by the opener in place of this window when the query returns no row.
const QString TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::msgSemAnexos =
    QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.");

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget *owner)
    : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"));
    setWindowTitle(QStringLiteral("Titulo Pagar Detalhe Anexos Nota Entrada"));
    Q_NotaEntradaAnexos.setSql(origem::sql::anexosNotaEntrada);
    DS_NotaEntradaAnexos.setDataSet(&Q_NotaEntradaAnexos);
    grdAnexos = new widgets::DBGrid(clientArea());
    grdAnexos->setObjectName(QStringLiteral("cxGridAnexos"));
    grdAnexos->setDataSource(&DS_NotaEntradaAnexos);
    grdAnexos->setGridReadOnly(true);
    grdAnexos->setColumns({widgets::gridColumn(QStringLiteral("ORIGEM"), QStringLiteral("Origem"), 160),
                           widgets::gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260),
                           widgets::gridColumn(QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Arquivo"), 200)});
    grdAnexos->onDblClick = [this](QObject *) { ui::guarded([this] { abreArquivoClick(); }); };
    clientLayout()->addWidget(grdAnexos, 1);
    auto *botoes = new QHBoxLayout;
    B_AbreArquivo = new widgets::SpeedButton(QStringLiteral("Abrir &Arquivo"), clientArea());
    B_AbreArquivo->setObjectName(QStringLiteral("B_AbreArquivo"));
    B_AbreArquivo->onClick = [this](QObject *) { ui::guarded([this] { abreArquivoClick(); }); };
    botoes->addWidget(B_AbreArquivo);
    botoes->addStretch();
    clientLayout()->addLayout(botoes);
    resize(680, 300);
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::abreArquivoClick()
{
    // A double click or button press on a closed or empty list ends here, before a field of a row
    // that does not exist is read.
    if (!Q_NotaEntradaAnexos.isActive() || Q_NotaEntradaAnexos.isEmpty())
        return;
    // The list mixes rows of two tables, and ID_ANEXO is a key only within its own table. TIPO
    // must therefore choose the statement: the same number looked up in the other table would be a
    // different document. Both statements return the same two columns and take the same parameter,
    // so the call is the same for either.
    const bool daNota = Q_NotaEntradaAnexos.fieldByName(QStringLiteral("TIPO"))->asString() == QLatin1String("N");
    anexos::abreArquivoArmazenado(
        daNota ? QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM KELMO_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :ID_ANEXO")
               : QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM KELMO_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :ID_ANEXO"),
        Q_NotaEntradaAnexos.fieldByName(QStringLiteral("ID_ANEXO"))->value());
}
