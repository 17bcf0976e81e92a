/*
 * Shows the rows of KELMO_FIN.BANCO in a read-only grid and has them added, changed and deleted by
 * a record editor that works on the same MainTable. The statements for reading and storing the
 * rows are built here. The editor is made in FormCreate, so the button handlers may run only after
 * that. Each handler hands the table to the editor, or reads it again, and then refreshes the
 * state of the buttons. Just before a row is posted, the account number in it is turned into the
 * account key that the statements store.
 */
#include "payables/banks/TF_Banco.h"

#include "payables/banks/BancoControls.h"
#include "payables/banks/TF_BancoDetalhe.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/ToolBarButton.h"

TF_Banco *F_Banco = nullptr;

namespace {
// The cheque layout columns the update object writes; on insert a null one is stored as 0.
const QStringList chequeColumns = {
    QStringLiteral("QUANTIDADE_LINHAS"), QStringLiteral("LARGURA"), QStringLiteral("IMPRESSAO_OITAVOS"),
    QStringLiteral("LINHA_VALOR"), QStringLiteral("LINHA_EXTENSO1"), QStringLiteral("LINHA_EXTENSO2"),
    QStringLiteral("LINHA_NOMINAL"), QStringLiteral("LINHA_DATA"), QStringLiteral("LINHA_ANO"),
    QStringLiteral("COLUNA_VALOR"), QStringLiteral("COLUNA_EXTENSO1"), QStringLiteral("COLUNA_EXTENSO2"),
    QStringLiteral("COLUNA_NOMINAL"), QStringLiteral("COLUNA_DATA"), QStringLiteral("COLUNA_ANO"),
    QStringLiteral("COLUNA_VALOR_CHEQUE2"), QStringLiteral("COLUNA_EXTENSO1_CHEQUE2"),
    QStringLiteral("COLUNA_EXTENSO2_CHEQUE2"), QStringLiteral("COLUNA_NOMINAL_CHEQUE2"),
    QStringLiteral("COLUNA_DATA_CHEQUE2"), QStringLiteral("COLUNA_ANO_CHEQUE2"),
    QStringLiteral("COLUNA_VALOR_CHEQUE3"), QStringLiteral("COLUNA_EXTENSO1_CHEQUE3"),
    QStringLiteral("COLUNA_EXTENSO2_CHEQUE3"), QStringLiteral("COLUNA_NOMINAL_CHEQUE3"),
    QStringLiteral("COLUNA_DATA_CHEQUE3"), QStringLiteral("COLUNA_ANO_CHEQUE3")};

// The two lists are matched by position, so a new column needs its value at the same place in the
// other list. A layout column such as LARGURA gets the value NVL(:LARGURA, 0).
QStringList insertSql()
{
    QStringList columns = {QStringLiteral("CODIGO_BANCO"), QStringLiteral("NOME"), QStringLiteral("HOME_PAGE")};
    QStringList values = {QStringLiteral(":CODIGO_BANCO"), QStringLiteral(":NOME"), QStringLiteral(":HOME_PAGE")};
    for (const QString &c : chequeColumns) {
        columns << c;
        values << QStringLiteral("NVL(:%1, 0)").arg(c);
    }
    columns << QStringLiteral("QUANTIDADE_CHEQUES") << QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")
            << QStringLiteral("PROCEDURE_IMPRIME_BOLETO");
    // A missing number of cheques becomes 1, not 0 as in the layout columns; the account key and
    // the procedure may stay null.
    values << QStringLiteral("NVL(:QUANTIDADE_CHEQUES, 1)") << QStringLiteral(":SEQUENCIAL_CONTA_CORRENTE")
           << QStringLiteral(":PROCEDURE_IMPRIME_BOLETO");
    return {QStringLiteral("INSERT INTO KELMO_FIN.BANCO"), QStringLiteral("(") + columns.join(QStringLiteral(", ")) + QLatin1Char(')'),
            QStringLiteral("VALUES"), QStringLiteral("(") + values.join(QStringLiteral(", ")) + QLatin1Char(')')};
}

// Each column sets itself from the parameter of the same name, as in LARGURA = :LARGURA. There is
// no NVL here, so a layout column cleared in an edit is stored as null.
QStringList modifySql()
{
    QStringList sets;
    for (const QString &c : QStringList{QStringLiteral("CODIGO_BANCO"), QStringLiteral("NOME"), QStringLiteral("HOME_PAGE")}
                                + chequeColumns
                                + QStringList{QStringLiteral("QUANTIDADE_CHEQUES"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                                              QStringLiteral("PROCEDURE_IMPRIME_BOLETO")})
        sets << QStringLiteral("%1 = :%1").arg(c);
    // The bank's code is itself among the columns set, so the row has to be found by the code it
    // had before: a bank renumbered from 10 to 20 is still looked up as 10.
    return {QStringLiteral("UPDATE KELMO_FIN.BANCO SET"), sets.join(QStringLiteral(",\n  ")),
            QStringLiteral("WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO")};
}
} // namespace

// The left join keeps banks that have no account in the list. NUMERO_CONTA comes from the joined
// table and is not written by the insert or the update; MainTableBeforePost carries a change of it
// over to the key.
const QStringList TF_Banco::mainSql = {
    QStringLiteral("SELECT B.*, C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE"),
    QStringLiteral("FROM KELMO_FIN.BANCO B"),
    QStringLiteral("LEFT JOIN KELMO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE"),
    QStringLiteral("/* Clausula WHERE */"),
    QStringLiteral("/* Clausula ORDER BY */"),
    QStringLiteral("ORDER BY B.CODIGO_BANCO")};

TF_Banco::TF_Banco(QWidget *owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_Banco"));
    setWindowTitle(QStringLiteral("Banco"));
    grdBancos = new widgets::DBGrid(clientArea());
    grdBancos->setObjectName(QStringLiteral("DBGrid1"));
    grdBancos->setDataSource(&DS_MainTable);
    grdBancos->setGridReadOnly(true);
    grdBancos->allowInsert = false;
    grdBancos->allowDelete = false;
    grdBancos->setColumns({widgets::gridColumn(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"), 60),
                         widgets::gridColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 280),
                         widgets::gridColumn(QStringLiteral("HOME_PAGE"), QStringLiteral("Home Page"), 220)});
    clientLayout()->addWidget(grdBancos);
    Grid = grdBancos;
    grdBancos->onTitleClick = [this](widgets::GridTable *grid, const widgets::GridColumn &column) { CliqueTitulo(grid, column); };
    grdBancos->onDblClick = [this](QObject *) { B_AlteraClick(); };

    // The filter is taken away in three places: the button, its place in the tool bar and the
    // action.
    B_Filtro->hide();
    widgets::setToolBarButtonVisible(tlbBotoes, B_Filtro, false);
    actFiltro->setVisible(false);

    MainTable.setSql(mainSql);
    UPD_MainTable.insertSql = insertSql();
    UPD_MainTable.modifySql = modifySql();
    UPD_MainTable.deleteSql = {QStringLiteral("DELETE FROM KELMO_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO")};
    MainTable.beforePost = [this](db::DataSet &dataSet) { MainTableBeforePost(dataSet); };

    B_Novo->onClick = [this](QObject *) { B_NovoClick(); };
    B_Altera->onClick = [this](QObject *) { B_AlteraClick(); };
    B_Exclui->onClick = [this](QObject *) { B_ExcluiClick(); };
    B_Localiza->onClick = [this](QObject *) { B_LocalizaClick(); };
    // Assigning onCreate replaces the base window's handler, so that one is kept and run first. It
    // is called without a test, so the base must have set it.
    auto baseCreate = onCreate;
    onCreate = [this, baseCreate] {
        baseCreate();
        FormCreate();
    };
}

TF_Banco::~TF_Banco()
{
    // The editor holds references to MainTable and DS_MainTable. Left to the deletion of child
    // widgets it would go only after those members were destroyed, so it is deleted here first.
    // The QPointer is null when the editor was never made or is already gone, and deleting null
    // does nothing.
    delete m_detalhe.data();
    // A newer list may have taken the global over, and then it must keep its value.
    if (F_Banco == this)
        F_Banco = nullptr;
}

void TF_Banco::FormCreate()
{
    m_detalhe = ui::Form::create(F_BancoDetalhe, this, banco::LinhaBanco{MainTable, DS_MainTable});
}

// There is no test for an empty table, unlike in the change and the delete, because the first bank
// is added to an empty list.
void TF_Banco::B_NovoClick()
{
    m_detalhe->NovoRegistro(&MainTable);
    Ativa_Desativa_Botoes();
}

void TF_Banco::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    // A double click on the grid also comes here, and an empty list has no row to hand to the
    // editor.
    if (MainTable.isEmpty())
        return;
    m_detalhe->AlteraRegistro(&MainTable);
    Ativa_Desativa_Botoes();
}

void TF_Banco::B_ExcluiClick()
{
    TF_EntryGrid5::B_ExcluiClick();
    if (MainTable.isEmpty())
        return;
    m_detalhe->ExcluiRegistro(&MainTable, true, 0);
    Ativa_Desativa_Botoes();
}

void TF_Banco::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    // Closing and opening runs the query again after the base's search, so the buttons are then
    // set for the rows just read.
    MainTable.close();
    MainTable.open();
    Ativa_Desativa_Botoes();
}

void TF_Banco::MainTableBeforePost(db::DataSet &dataSet)
{
    // an account number that names no account leaves the bank with the account it had
    db::Query conta;
    conta.setSql(QStringLiteral("SELECT sequencial_conta_corrente FROM kelmo_fin.conta_corrente WHERE numero_conta = :conta"));
    // The number is only the way to the key: if the account numbered 123 has key 7, then 7 goes
    // into SEQUENCIAL_CONTA_CORRENTE. A null number equals nothing in SQL, so it finds no account
    // either.
    conta.paramByName(QStringLiteral("conta")).setValue(dataSet.fieldByName(QStringLiteral("NUMERO_CONTA"))->value());
    conta.open();
    if (!conta.isEmpty())
        dataSet.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->setValue(conta.field(0)->value());
}
