/*
 * Edits one bank on the row the bank list passes in, and manages that bank's slip-field rows
 * through a query of its own. The header edits bind to the list's row through m_banco, while the
 * grid shows Q_Config_Boleto filtered by that row's bank code. Adding, modifying and deleting slip
 * fields first go through storeBankBeingTyped, because those rows carry the bank's code.
 * reopenConfigBoleto reruns the grid query on show and before an insert, and is also handed to the
 * field dialog as a callback. B_GravaClick saves, opens the cheque layout and closes the editor as
 * one sequence.
 */
#include "payables/banks/TF_BancoDetalhe.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "payables/banks/BancoControls.h"
#include "payables/banks/TF_BancoConfigBoleto.h"
#include "payables/banks/TF_BancoCopiaConfigBoleto.h"
#include "payables/banks/TF_BancoDetalheCheque.h"
#include "payables/banks/TF_BancoNomeProcedureBoleto.h"
#include "platform/widgets/FieldRow.h"
#include "platform/widgets/LookupRow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Starts null. The destructor resets it when it still points to the editor being destroyed, so it
// does not keep the address of a dead form.
TF_BancoDetalhe *F_BancoDetalhe = nullptr;

namespace {
// The parent widget owns the button, but placing it in a layout is left to the caller. An
// ampersand in the caption marks the shortcut letter.
widgets::SpeedButton *gridButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new widgets::SpeedButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    return button;
}
} // namespace

TF_BancoDetalhe::TF_BancoDetalhe(QWidget *owner, banco::LinhaBanco linha) : TF_DetailGrid5(owner), m_banco(linha)
{
    setObjectName(QStringLiteral("F_BancoDetalhe"));
    setWindowTitle(QStringLiteral("Banco Detalhe"));
    // Points at the source of the list's row, so whatever is typed in the header edits lands on
    // that row and not on a copy held by this form.
    db::DataSource *bank = &m_banco.fonte;

    auto *layout = new QVBoxLayout(Panel_Client);
    auto *headerHost = new QWidget(Panel_Client);
    auto *header = new QFormLayout(headerHost);
    layout->addWidget(headerHost);
    E_Codigo = widgets::addFieldRow<widgets::DBEdit>(header, QStringLiteral("Banco"), bank, QStringLiteral("CODIGO_BANCO"), "E_Codigo");
    E_Nome = widgets::addFieldRow<widgets::DBEdit>(header, QStringLiteral("Nome"), bank, QStringLiteral("NOME"), "E_Nome");
    banco::typeInUpperCase(E_Nome);
    E_HomePage = widgets::addFieldRow<widgets::DBEdit>(header, QStringLiteral("Página Web"), bank, QStringLiteral("HOME_PAGE"), "E_HomePage");

    // Binds two columns of the bank row: the account number, which is typed or looked up, and the
    // account name, which E_NumeroContaExit refreshes from the number.
    const widgets::LookupRow conta = widgets::addLookupRow(header, QStringLiteral("Conta Corrente Default"), bank,
                                                           QStringLiteral("NUMERO_CONTA"), "E_NumeroConta", "b_conta",
                                                           QStringLiteral("NOME_CONTA_CORRENTE"), "E_NomeConta");
    E_NumeroConta = conta.edit;
    b_conta = conta.button;
    b_conta->setToolTip(QStringLiteral("Pesquisa Número das Contas"));
    // Clicking the button must not pull the focus by itself; b_contaClick moves it to the account
    // number instead.
    b_conta->setFocusPolicy(Qt::NoFocus);
    E_NomeConta = conta.description;

    pgcBanco = new QTabWidget(Panel_Client);
    layout->addWidget(pgcBanco, 1);
    // The pages are created without a parent because addTab hands them to the tab widget, which
    // then owns them.
    TS_PagamentoEletronico = new QWidget;
    TS_Modelos = new QWidget;
    pgcBanco->addTab(TS_PagamentoEletronico, QStringLiteral("Pagamento Eletrônico"));
    pgcBanco->addTab(TS_Modelos, QStringLiteral("Modelos"));

    auto *fieldsLayout = new QVBoxLayout(TS_PagamentoEletronico);
    auto *fieldButtons = new QHBoxLayout;
    B_Adiciona = gridButton(TS_PagamentoEletronico, "B_Adiciona", QStringLiteral("&Adiciona"), QStringLiteral("Adiciona Pagamento Eletrônico"));
    B_Modifica = gridButton(TS_PagamentoEletronico, "B_Modifica", QStringLiteral("&Modifica"), QStringLiteral("Modifica Pagamento Eletrônico"));
    B_ExcluiConfig = gridButton(TS_PagamentoEletronico, "B_ExcluiConfig", QStringLiteral("&Exclui"), QStringLiteral("Exclui Pagamento Eletrônico"));
    B_Copia = gridButton(TS_PagamentoEletronico, "B_Copia", QStringLiteral("Cópia"), QStringLiteral("Cópia"));
    for (auto *b : {B_Adiciona, B_Modifica, B_ExcluiConfig, B_Copia})
        fieldButtons->addWidget(b);
    fieldButtons->addStretch(1);
    fieldsLayout->addLayout(fieldButtons);
    grdCamposBoleto = new widgets::DBGrid(TS_PagamentoEletronico);
    grdCamposBoleto->setObjectName(QStringLiteral("DBGrid1"));
    // Rows are not typed in the grid. Inserting, changing and deleting go through the buttons to
    // F_BancoConfigBoleto, which keeps the storing of the bank and the defaults of a new row on
    // one path.
    grdCamposBoleto->setGridReadOnly(true);
    grdCamposBoleto->allowInsert = false;
    grdCamposBoleto->allowDelete = false;
    grdCamposBoleto->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is relative to the grid's viewport, so it is mapped from the
    // viewport; mapping from the grid itself would shift the menu by the header's size.
    connect(grdCamposBoleto, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { mnuGrade->popup(grdCamposBoleto->viewport()->mapToGlobal(pos)); });
    fieldsLayout->addWidget(grdCamposBoleto, 1);

    auto *modelos = new QHBoxLayout(TS_Modelos);
    B_Cheque = new widgets::Button(QStringLiteral("C&heque"), TS_Modelos);
    B_Cheque->setObjectName(QStringLiteral("B_Cheque"));
    B_Boleto = new widgets::Button(QStringLiteral("&Boleto"), TS_Modelos);
    B_Boleto->setObjectName(QStringLiteral("B_Boleto"));
    modelos->addWidget(B_Cheque);
    modelos->addWidget(B_Boleto);
    modelos->addStretch(1);

    Q_Config_Boleto.setObjectName(QStringLiteral("Q_Config_Boleto"));
    // Sorting by TIPO first keeps the bar-code fields (0) together ahead of the typeable-line
    // fields (1), each group in its own ORDEM.
    Q_Config_Boleto.setSql({QStringLiteral("SELECT * FROM KELMO_FIN.V_CONFIG_BOLETO"),
                            QStringLiteral("WHERE CODIGO_BANCO = :CODIGO_BANCO"),
                            QStringLiteral("ORDER BY TIPO, ORDEM")});
    // Changed rows wait in the query's cache, and Upd_Config_Boleto supplies the statements that
    // write them. Reading uses V_CONFIG_BOLETO but writing targets Config_Boleto, so a new stored
    // column has to be added to the insert and update statements as well.
    Q_Config_Boleto.cachedUpdates = true;
    Q_Config_Boleto.updateObject = &Upd_Config_Boleto;
    Upd_Config_Boleto.insertSql = {
        QStringLiteral("INSERT INTO Kelmo_Fin.Config_Boleto"),
        QStringLiteral("(SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO, NOME_CAMPO, POSICAO, TAMANHO, DESCRICAO, TIPO)"),
        QStringLiteral("VALUES (:SEQUENCIAL_CONFIG_BOLETO, :ORDEM, :CODIGO_BANCO, :NOME_CAMPO, :POSICAO, :TAMANHO, :DESCRICAO, :TIPO)")};
    // The row is found by the key's old value, and the key is not in the SET list, so an update
    // cannot renumber a row.
    Upd_Config_Boleto.modifySql = {
        QStringLiteral("UPDATE Kelmo_Fin.Config_Boleto SET ORDEM = :ORDEM, CODIGO_BANCO = :CODIGO_BANCO,"),
        QStringLiteral("  NOME_CAMPO = :NOME_CAMPO, POSICAO = :POSICAO, TAMANHO = :TAMANHO, DESCRICAO = :DESCRICAO, TIPO = :TIPO"),
        QStringLiteral("WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO")};
    Upd_Config_Boleto.deleteSql = {
        QStringLiteral("DELETE FROM Kelmo_Fin.Config_Boleto WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO")};
    Q_Config_Boleto.afterInsert = [this](db::DataSet &dataSet) { Q_Config_BoletoAfterInsert(dataSet); };
    DS_Config_Boleto.setObjectName(QStringLiteral("DS_Config_Boleto"));
    DS_Config_Boleto.setDataSet(&Q_Config_Boleto);
    grdCamposBoleto->setDataSource(&DS_Config_Boleto);
    widgets::GridColumn tipo = widgets::gridColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 110);
    // The column stores a number and shows a text. The default of 0 set in
    // Q_Config_BoletoAfterInsert therefore appears as "Código Barra".
    tipo.pickList = {{0, QStringLiteral("Código Barra")}, {1, QStringLiteral("Linha Digitável")}};
    grdCamposBoleto->setColumns({widgets::gridColumn(QStringLiteral("ORDEM"), QStringLiteral("Ordem"), 50),
                         widgets::gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220),
                         widgets::gridColumn(QStringLiteral("NOME_CAMPO"), QStringLiteral("Campo"), 160),
                         widgets::gridColumn(QStringLiteral("POSICAO"), QStringLiteral("Posição"), 60),
                         widgets::gridColumn(QStringLiteral("TAMANHO"), QStringLiteral("Tamanho"), 60),
                         tipo});

    FirstTabField = E_Codigo;
    b_conta->onClick = [this](QObject *) { runAction([this] { b_contaClick(); }); };
    E_NumeroConta->onExit = [this](QObject *) { E_NumeroContaExit(); };
    E_NumeroConta->onKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        // Clears the key before the search opens, so code that reads it after this handler no
        // longer sees F3. The search then runs through the button's own click.
        if (key == Qt::Key_F3) {
            key = 0;
            b_conta->click();
        }
    };
    B_Adiciona->onClick = [this](QObject *) { runAction([this] { B_AdicionaClick(); }); };
    B_Modifica->onClick = [this](QObject *) { runAction([this] { B_ModificaClick(); }); };
    B_ExcluiConfig->onClick = [this](QObject *) { runAction([this] { B_ExcluiConfigClick(); }); };
    B_Copia->onClick = [this](QObject *) { runAction([this] { B_CopiaClick(); }); };
    B_Boleto->onClick = [this](QObject *) { runAction([this] { B_BoletoClick(); }); };
    // Called without runAction because B_GravaClick wraps its own body in it. The cheque button
    // shares the handler, so opening the cheque layout also saves the bank and closes the editor
    // afterwards.
    B_Grava->onClick = [this](QObject *) { B_GravaClick(); };
    B_Cheque->onClick = [this](QObject *) { B_GravaClick(); };
    // Double click and the menu actions press the buttons instead of calling the handlers, so all
    // of them pass through the same runAction wrapper.
    grdCamposBoleto->onDblClick = [this](QObject *) { B_Modifica->click(); };
    connect(actAdiciona, &QAction::triggered, this, [this] { B_Adiciona->click(); });
    connect(actModifica, &QAction::triggered, this, [this] { B_Modifica->click(); });
    connect(actExclui, &QAction::triggered, this, [this] { B_ExcluiConfig->click(); });

    // Keeps the handler the base class installed and calls it first. The copy is needed because
    // onCreate is replaced right after; calling onCreate inside the new handler would recurse.
    auto baseCreate = onCreate;
    onCreate = [this, baseCreate] {
        baseCreate();
        FormCreate();
    };
    auto baseShow = onShow;
    onShow = [this, baseShow] {
        baseShow();
        FormShow();
    };
}

// Members are destroyed before the base classes, and the field dialog was given Q_Config_Boleto
// and DS_Config_Boleto. Deleting it here ends it while both still exist. If FormCreate has not
// run, the pointer is null and the delete does nothing.
TF_BancoDetalhe::~TF_BancoDetalhe()
{
    delete F_BancoConfigBoleto;
    if (F_BancoDetalhe == this)
        F_BancoDetalhe = nullptr;
}

void TF_BancoDetalhe::FormCreate()
{
    FirstTabField = E_Codigo;
    // The callback captures this editor, so the dialog must not outlive it; the destructor sees to
    // that.
    F_BancoConfigBoleto = ui::Form::create<TF_BancoConfigBoleto>(
        this, banco::CamposBoleto{Q_Config_Boleto, DS_Config_Boleto, [this] { reopenConfigBoleto(); }});
}

void TF_BancoDetalhe::FormShow()
{
    reopenConfigBoleto();
    pgcBanco->setCurrentWidget(TS_PagamentoEletronico);
}

// Drops slip-field changes still in the cache, then reruns the query for the bank row's present
// code. The parameter is not linked to the bank row, so this must be called again whenever the
// code may have changed. A bank without a code binds null, which equals nothing in SQL, and the
// grid comes up empty.
void TF_BancoDetalhe::reopenConfigBoleto()
{
    Q_Config_Boleto.close();
    Q_Config_Boleto.cancelUpdates();
    Q_Config_Boleto.paramByName(QStringLiteral("CODIGO_BANCO"))
        .setValue(m_banco.dados.fieldByName(QStringLiteral("CODIGO_BANCO"))->value());
    Q_Config_Boleto.open();
}

void TF_BancoDetalhe::b_contaClick()
{
    E_NumeroConta->setFocus(Qt::OtherFocusReason);
    // the bank code is read from its numeric field, so it goes into the text as a number
    const qint64 codigo = m_banco.dados.fieldByName(QStringLiteral("CODIGO_BANCO"))->asInteger();
    // Lists only accounts whose branch belongs to this bank, reached through AGENCIA because the
    // account itself is joined by its branch code.
    const QString sql = QStringLiteral("SELECT C.NOME \"Conta Corrente\", C.NUMERO_CONTA \"Número Conta\""
                                       " FROM KELMO_FIN.CONTA_CORRENTE C"
                                       " JOIN KELMO_FIN.AGENCIA A ON A.CODIGO_AGENCIA = C.CODIGO_AGENCIA"
                                       " WHERE A.Codigo_Banco = %1")
                            .arg(codigo);
    const QVariant numero = F_PesquisaGlobal5->Open(sql, 2, 1, 1, pgWordSearch, QStringLiteral("Conta Corrente"));
    // A null answer means no account was picked, and the bank row is left as it was, without even
    // entering edit mode.
    if (numero.isNull())
        return;
    db::DataSet &bank = m_banco.dados;
    // The row may already be in insert or edit state, and then it is left there; only a row being
    // browsed is switched to edit.
    if (bank.state() == db::DataSetState::Browse)
        bank.edit();
    bank.fieldByName(QStringLiteral("NUMERO_CONTA"))->setValue(numero);
    // Setting the field from code does not leave the edit, so the exit handler is called by hand
    // to bring the account name in line with the new number.
    E_NumeroContaExit();
}

// Copies the account's name into the bank row. Outside insert and edit it returns at once, so
// tabbing through a browsed row neither queries nor writes. An empty number clears the name
// instead of searching for null.
void TF_BancoDetalhe::E_NumeroContaExit()
{
    db::DataSet &bank = m_banco.dados;
    if (bank.state() != db::DataSetState::Insert && bank.state() != db::DataSetState::Edit)
        return;
    db::Field *numero = bank.fieldByName(QStringLiteral("NUMERO_CONTA"));
    const QVariant nome = numero->isNull()
                              ? QVariant()
                              : BuscaCampo(QStringLiteral("KELMO_FIN.CONTA_CORRENTE"), QStringLiteral("NOME"),
                                           QStringLiteral("NUMERO_CONTA"), numero->value());
    bank.fieldByName(QStringLiteral("NOME_CONTA_CORRENTE"))->setValue(nome);
}

// Does nothing when the row is not being edited. The pending exit handlers run before Grava so
// that values they derive, such as the account name, are part of what is stored. If storing
// throws, the caller's remaining steps are skipped too.
void TF_BancoDetalhe::storeBankBeingTyped()
{
    db::DataSet &bank = m_banco.dados;
    if (bank.state() != db::DataSetState::Insert && bank.state() != db::DataSetState::Edit)
        return;
    ExecutaOnExit();
    Grava();
    bank.edit();
}

void TF_BancoDetalhe::B_AdicionaClick()
{
    storeBankBeingTyped();
    reopenConfigBoleto();                                   // a bank stored just now has its code now
    try {
        // The insert fires Q_Config_BoletoAfterInsert, which asks the database for a key and an
        // order number and can therefore throw while the new row is open.
        F_BancoConfigBoleto->NovoRegistro(&Q_Config_Boleto);
    } catch (...) {
        // a row whose defaults failed (no key from the sequence) is not left in the grid
        if (Q_Config_Boleto.state() == db::DataSetState::Insert)
            Q_Config_Boleto.cancel();
        // Passes the error on to runAction after the cleanup; without it the click would end as if
        // the row had been added.
        throw;
    }
}

// The bank is stored before the grid is checked, so clicking on an empty grid still saves a bank
// being typed.
void TF_BancoDetalhe::B_ModificaClick()
{
    storeBankBeingTyped();
    if (Q_Config_Boleto.isEmpty())
        return;
    F_BancoConfigBoleto->AlteraRegistro(&Q_Config_Boleto);
}

void TF_BancoDetalhe::B_ExcluiConfigClick()
{
    storeBankBeingTyped();
    if (Q_Config_Boleto.isEmpty())
        return;
    F_BancoConfigBoleto->ExcluiRegistro(&Q_Config_Boleto, true, 0);
}

// The origin labels are filled from the bank row in memory, while the dialog itself receives the
// same row through m_banco.
void TF_BancoDetalhe::B_CopiaClick()
{
    db::DataSet &bank = m_banco.dados;
    banco::runOwnedDialog<TF_BancoCopiaConfigBoleto>(
        this,
        [&bank](TF_BancoCopiaConfigBoleto *dialog) {
            dialog->L_BancoOrigem->setText(bank.fieldByName(QStringLiteral("CODIGO_BANCO"))->asString());
            dialog->L_NomeBancoOrigem->setText(bank.fieldByName(QStringLiteral("Nome"))->asString());
        },
        m_banco);
}

void TF_BancoDetalhe::B_BoletoClick()
{
    storeBankBeingTyped();
    banco::runOwnedDialog<TF_BancoNomeProcedureBoleto>(this, {}, m_banco);
}

// Runs from both the save and the cheque button. The order matters: exit handlers, then storing,
// then the cheque dialog on the stored row, then closing. An exception in an earlier step skips
// closeForm, so the editor stays open with what was typed.
void TF_BancoDetalhe::B_GravaClick()
{
    runAction([this] {
        ExecutaOnExit();
        Grava();
        // the positions of the cheque layout are typed on the stored row; the editor's closing
        // question stores them
        banco::runOwnedDialog<TF_BancoDetalheCheque>(this, {}, m_banco);
        closeForm();
    });
}

void TF_BancoDetalhe::Q_Config_BoletoAfterInsert(db::DataSet &dataSet)
{
    // The key comes first, so if the sequence fails no other default is set, and B_AdicionaClick
    // cancels the row.
    dataSet.fieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))
        ->setValue(qint64(ProximaSequencia(QStringLiteral("KELMO_FIN.SQ_CONFIG_BOLETO"))));
    dataSet.fieldByName(QStringLiteral("TIPO"))->setValue(0);
    // Takes the code from the same field that reopenConfigBoleto filters by, so the new row
    // belongs to the bank whose grid is open.
    dataSet.fieldByName(QStringLiteral("CODIGO_BANCO"))
        ->setValue(m_banco.dados.fieldByName(QStringLiteral("CODIGO_BANCO"))->value());
    db::Query ordem;
    // The number is taken over the whole table and not per bank: with 12 as the highest order
    // stored, the new row gets 13. On an empty table MAX yields null, and so does the field.
    ordem.setSql(QStringLiteral("SELECT MAX(ordem) + 1 FROM Kelmo_Fin.Config_Boleto"));
    ordem.open();
    dataSet.fieldByName(QStringLiteral("Ordem"))->setValue(ordem.field(0)->value());
}
