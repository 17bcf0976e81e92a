/*
 * Edits one row of the bank-slip field grid, with its edits bound straight to the query the opener
 * lends, so that typing changes that row in memory. The column name can be typed or picked in the
 * search window, and both ways end in E_CampoExit, which checks it against the database's own list
 * of columns. Closing drops whatever was left unstored and has the opener read the grid again.
 */
#include "payables/banks/TF_BancoConfigBoleto.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "payables/banks/BancoControls.h"
#include "platform/widgets/FieldRow.h"

#include <QFormLayout>
#include <QHBoxLayout>

// The query and the data source are held by reference and must outlive this window; only the
// reabre callback is kept as its own object.
TF_BancoConfigBoleto::TF_BancoConfigBoleto(QWidget *owner, banco::CamposBoleto campos)
    : TF_DetailGrid5(owner), m_campos(std::move(campos))
{
    setObjectName(QStringLiteral("F_BancoConfigBoleto"));
    setWindowTitle(QStringLiteral("Detalhes Pagamento Eletrônico"));
    db::DataSource *source = &m_campos.fonte;
    auto *form = new QFormLayout(Panel_Client);
    E_Ordem = widgets::addFieldRow<widgets::DBEdit>(form, QStringLiteral("Ordem"), source, QStringLiteral("ORDEM"), "E_Ordem");

    auto *campoRow = new QWidget(Panel_Client);
    auto *campoLayout = new QHBoxLayout(campoRow);
    campoLayout->setContentsMargins(0, 0, 0, 0);
    E_Campo = new widgets::DBEdit(campoRow);
    E_Campo->setObjectName(QStringLiteral("E_Campo"));
    E_Campo->setDataSource(source);
    E_Campo->setDataField(QStringLiteral("NOME_CAMPO"));
    B_Campo = new widgets::SpeedButton(QStringLiteral("..."), campoRow);
    B_Campo->setObjectName(QStringLiteral("B_Campo"));
    // Without focus of its own, the button can be clicked without leaving E_Campo, so a half-typed
    // name is not checked before the search opens.
    B_Campo->setFocusPolicy(Qt::NoFocus);
    campoLayout->addWidget(E_Campo, 1);
    campoLayout->addWidget(B_Campo);
    form->addRow(QStringLiteral("Campo"), campoRow);

    E_Descricao = widgets::addFieldRow<widgets::DBEdit>(form, QStringLiteral("Descrição"), source, QStringLiteral("DESCRICAO"), "E_Descricao");
    banco::typeInUpperCase(E_Descricao);
    E_Posicao = widgets::addFieldRow<widgets::DBEdit>(form, QStringLiteral("Posição"), source, QStringLiteral("POSICAO"), "E_Posicao");
    E_Tamanho = widgets::addFieldRow<widgets::DBEdit>(form, QStringLiteral("Tamanho"), source, QStringLiteral("TAMANHO"), "E_Tamanho");
    RG_Tipo = new widgets::DBRadioGroup(QStringLiteral(" Tipo "), Panel_Client);
    RG_Tipo->setObjectName(QStringLiteral("RG_Tipo"));
    RG_Tipo->setItems({QStringLiteral("Código Barra"), QStringLiteral("Linha Digitável")});
    // Matched by position with the items above: "Código Barra" stores 0 and "Linha Digitável"
    // stores 1, the same numbers the copy between banks filters by.
    RG_Tipo->values = {QStringLiteral("0"), QStringLiteral("1")};
    RG_Tipo->setDataSource(source);
    RG_Tipo->setDataField(QStringLiteral("TIPO"));
    form->addRow(RG_Tipo);

    FirstTabField = E_Ordem;
    B_Campo->onClick = [this](QObject *) { runAction([this] { B_CampoClick(); }); };
    E_Campo->onExit = [this](QObject *) { E_CampoExit(); };
    E_Campo->onKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            // Zeroing the key marks F3 as used before the search starts.
            key = 0;
            B_Campo->click();
        }
    };
    onClose = [this](ui::CloseAction &action) { FormClose(action); };
}

void TF_BancoConfigBoleto::FormClose(ui::CloseAction &Action)
{
    // The base decides first whether the window may close. When it answers None the window stays
    // open, and the row being edited must be left as it is.
    TF_DetailGrid5::FormClose(Action);
    if (Action == ui::CloseAction::None)
        return;
    // what the grid shows comes from the database again, with whatever this run stored
    db::Query &q = m_campos.query;
    // An insert or edit still pending at this point was not stored, and it is dropped before the
    // grid is read again.
    if (q.state() == db::DataSetState::Insert || q.state() == db::DataSetState::Edit)
        q.cancel();
    m_campos.reabre();
}

// Counts matching columns, so "valor" and "VALOR" give the same answer. ALL_TAB_COLUMNS lists only
// what the connected user has access to, so a column out of that user's reach counts as invalid.
bool TF_BancoConfigBoleto::campoValido(const QString &nome)
{
    db::Query q;
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'KELMO_FIN' AND TABLE_NAME = 'TITULO_PAGAR'"
                            " AND UPPER(COLUMN_NAME) = UPPER(:nome)"));
    q.paramByName(QStringLiteral("nome")).setValue(nome);
    q.open();
    return q.field(0)->asInteger() > 0;
}

void TF_BancoConfigBoleto::B_CampoClick()
{
    E_Campo->setFocus(Qt::OtherFocusReason);
    const QVariant nome = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS"
                       " WHERE OWNER = 'KELMO_FIN' AND TABLE_NAME = 'TITULO_PAGAR'"),
        1, 1, 1, pgSingle, QStringLiteral("Nome do Campo"));
    if (nome.isNull())
        return;
    db::DataSet &q = m_campos.query;
    // A field can be set only while the row is being edited. A row already in insert or edit keeps
    // its state.
    if (q.state() == db::DataSetState::Browse)
        q.edit();
    q.fieldByName(QStringLiteral("NOME_CAMPO"))->setValue(nome);
    // Setting the field from code does not make the focus leave the edit, so the check is run by
    // hand.
    E_CampoExit();
}

void TF_BancoConfigBoleto::E_CampoExit()
{
    // a wrong name is told and the focus goes back, but a save that made this run goes on
    db::DataSet &q = m_campos.query;
    // With the query closed there is no row to read, and in browse nothing is being changed, so
    // leaving the edit asks for no check.
    if (!q.isActive() || q.state() == db::DataSetState::Browse)
        return;
    const QString nome = q.fieldByName(QStringLiteral("NOME_CAMPO"))->asString();
    // A blank name passes without a message, and the test comes first so that no query is spent on
    // it.
    if (nome.trimmed().isEmpty() || campoValido(nome))
        return;
    ui::dialogs().showError(QStringLiteral("Nome de Campo Inválido!"));
    E_Campo->setFocus(Qt::OtherFocusReason);
}
