/*
 * Lets the user add, edit and delete the occurrences of a payable title, through an entry window
 * and two buttons placed on the title's own page. The buttons save the pending title where needed,
 * run the shared record routines on the occurrence query and then reload the title. Inside the
 * window, leaving the type's code decides how the complement is entered, and each change of that
 * edit is copied to the record. The rules object in m_titulo owns the checks on posting and
 * deleting and must outlive this window, which hooks its focus callback.
 */
#include "payables/occurrences/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/ButtonMenu.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/FieldRow.h"
#include "platform/widgets/GridTable.h"
#include "platform/widgets/LookupRow.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QSignalBlocker>
#include <QTextCursor>

TF_Titulo_Pagar_Detalhe_Ocorrencia *F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;

using ocorrencias::OcorrenciaTituloPagar;
using ocorrencias::Tipo;

namespace {

// A date typed as the occurrence asks: day and month digits optional, the year's required.
const QString mascaraData = QStringLiteral("00/00/9999");

} // namespace

// Builds the fields by hand and binds them to the title's data source, except the complement. The
// parameter has been moved from, so the body must use m_titulo.
TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget *owner, Titulo titulo)
    : TF_DetailGrid2(owner), m_titulo(std::move(titulo))
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    setWindowTitle(QStringLiteral("Detalhes Ocorrências"));
    db::DataSource *fonte = m_titulo.fonte;
    auto *form = new QFormLayout(Panel_Client);
    edtData = widgets::addFieldRow<widgets::DBDateEdit>(form, QStringLiteral("Data"), fonte, QStringLiteral("DATA"),
                                                        "AdrockDBDateTimeEdit1");
    const auto ocorrencia = widgets::addLookupRow(form, QStringLiteral("Ocorrência"), fonte, QStringLiteral("ID_OCORRENCIA_PAGAR"),
                                                  "DBEdit1", "b_ocorrencia", QStringLiteral("DESCRICAO_OCORRENCIA"),
                                                  "edtDescricaoOcorrencia");
    edtOcorrencia = ocorrencia.edit;
    b_ocorrencia = ocorrencia.button;
    edtDescricaoOcorrencia = ocorrencia.description;
    // A plain edit, not a data-bound one, because the text shown and the value stored differ: a
    // date is shown with separators and stored without. onComplementoChange carries the text to
    // the record.
    edtComplemento = new widgets::Edit(Panel_Client);
    edtComplemento->setObjectName(QStringLiteral("AdrockMaskEdit1"));
    form->addRow(QStringLiteral("Complemento"), edtComplemento);
    edmObservacao = widgets::addFieldRow<widgets::DBMemo>(form, QStringLiteral("Observação"), fonte, QStringLiteral("OBSERVACAO"),
                                                          "DBMemo1");
    // the note takes at most tamanhoObservacao characters: what is typed or pasted beyond is dropped
    connect(edmObservacao, &QPlainTextEdit::textChanged, this, [this] {
        // The excess is cut just before the cursor, where typed or pasted text ends, so the older
        // text behind it survives. With 5 characters too many and the cursor at 300, positions 295
        // to 300 go. Read-only notes are not shortened.
        const QString texto = edmObservacao->toPlainText();
        const int excesso = int(texto.size()) - tamanhoObservacao;
        if (excesso <= 0 || edmObservacao->isReadOnly())
            return;
        QTextCursor cursor = edmObservacao->textCursor();
        const int fim = cursor.position();
        const int inicio = std::max(0, fim - excesso);
        cursor.setPosition(inicio);
        cursor.setPosition(fim, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // Needed when the cursor stands closer to the start than the excess is long: with 5 too
        // many and the cursor at 2, only two characters go above and the rest is cut from the end.
        // Each removal fires textChanged again, but that ends once the length fits.
        if (edmObservacao->toPlainText().size() > tamanhoObservacao)
            edmObservacao->setPlainText(edmObservacao->toPlainText().left(tamanhoObservacao));
    });

    b_ocorrencia->onClick = [this](QObject *) { runAction([this] { b_ocorrenciaClick(); }); };
    edtOcorrencia->onExit = [this](QObject *) { runAction([this] { onOcorrenciaExit(); }); };
    edtOcorrencia->onKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_ocorrencia->isEnabled()) {
            key = 0;
            b_ocorrencia->click();
        }
    };
    // textChanged also fires for setText, unlike textEdited, so the values that onOcorrenciaExit
    // fills into the edit reach the record by this same path.
    connect(edtComplemento, &QLineEdit::textChanged, this, [this] { runAction([this] { onComplementoChange(); }); });
    // A refused post can happen while this window is hidden or the code edit is disabled, so both
    // are tested before the focus is moved.
    m_titulo.regras->focaCodigo = [this] {
        if (isVisible() && edtOcorrencia->isEnabled())
            edtOcorrencia->setFocus();
    };

    FirstTabField = edtData;
    onShow = [this] { FormShow(); };
    B_Novo->onClick = [this](QObject *sender) { B_NovoClick(sender); };
}

// The rules object lives on, and its callback holds this, so it must be emptied here. The global
// pointer is reset only if it still names this window, leaving a newer one alone.
TF_Titulo_Pagar_Detalhe_Ocorrencia::~TF_Titulo_Pagar_Detalhe_Ocorrencia()
{
    m_titulo.regras->focaCodigo = nullptr;
    if (F_Titulo_Pagar_Detalhe_Ocorrencia == this)
        F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
}

db::Query &TF_Titulo_Pagar_Detalhe_Ocorrencia::ocorrencias() const
{
    return m_titulo.regras->Q_HistoricoOcorrencia;
}

// Puts the grid's columns and the two buttons on the title's page, which must already have a
// layout. The buttons belong to the page while their handlers capture this window, so the window
// has to exist for as long as they can be clicked. OBSERVACAO_MOSTRAR holds just the first 250
// characters of the note.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::ligaAba(QWidget *pagina, widgets::DBGrid *grade)
{
    grade->setColumns({widgets::gridColumn(QStringLiteral("ID_HISTORICO_OCORRENCIA"), QStringLiteral("Id"), 60),
                       widgets::gridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80),
                       widgets::gridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 90),
                       widgets::gridColumn(QStringLiteral("ID_OCORRENCIA_PAGAR"), QStringLiteral("Ocorrência"), 70),
                       widgets::gridColumn(QStringLiteral("DESCRICAO_OCORRENCIA"), QStringLiteral("Descrição"), 200),
                       widgets::gridColumn(QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"), 120),
                       widgets::gridColumn(QStringLiteral("OBSERVACAO_MOSTRAR"), QStringLiteral("Observação"), 300)});
    auto *botoes = new QWidget(pagina);
    auto *layout = new QHBoxLayout(botoes);
    b_add_ocorrencia = new widgets::SpeedButton(QStringLiteral("Adiciona"), botoes);
    b_add_ocorrencia->setObjectName(QStringLiteral("b_add_ocorrencia"));
    b_del_ocorrencia = new widgets::SpeedButton(QStringLiteral("Exclui"), botoes);
    b_del_ocorrencia->setObjectName(QStringLiteral("b_del_ocorrencia"));
    layout->addWidget(b_add_ocorrencia);
    layout->addWidget(b_del_ocorrencia);
    layout->addStretch();
    pagina->layout()->addWidget(botoes);
    b_add_ocorrencia->onClick = [this](QObject *) { runAction([this] { b_add_ocorrenciaClick(); }); };
    b_del_ocorrencia->onClick = [this](QObject *) { runAction([this] { b_del_ocorrenciaClick(); }); };
    // the grid's menu presses the buttons, and only while they are enabled
    widgets::addButtonItem(grade, b_add_ocorrencia, "Adiciona2", QStringLiteral("Adiciona"), QKeySequence(Qt::Key_Insert));
    widgets::addButtonItem(grade, b_del_ocorrencia, "Exclui2", QStringLiteral("Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_add_ocorrenciaClick()
{
    // A title being inserted is saved first, because the occurrence stores its key and must not
    // point to a title that does not exist yet. An existing title is saved only if it is being
    // edited and has no DATA_BAIXA.
    if ((db::isNull(m_titulo.campo("DATA_BAIXA")) && m_titulo.editando()) || m_titulo.inserindo())
        m_titulo.gravaTitulo();
    NovoRegistro(&ocorrencias());
    // The title is read again since the new occurrence may have changed it in the database.
    // Closing and opening the query then brings in the columns that the insert does not write,
    // such as the shortened note and the logistics id.
    m_titulo.recarregaTitulo();
    ocorrencias().close();
    ocorrencias().open();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_del_ocorrenciaClick()
{
    if (ocorrencias().isEmpty())
        return;
    // Refusals leave by exception, so the order counts: a user without the right is stopped before
    // the title is saved. The rules in antesDeExcluir follow later, when the row is actually
    // deleted.
    m_titulo.regras->verificaPermissaoExclusao();
    if (db::isNull(m_titulo.campo("DATA_BAIXA")) && m_titulo.editando())
        m_titulo.gravaTitulo();
    m_titulo.regras->verificaLogistica();
    ExcluiRegistro(&ocorrencias());
    // Deleting an occurrence that had changed the title may change it back in the database, so the
    // row shown has to be read again.
    m_titulo.recarregaTitulo();
}

// The same window can be shown more than once, so the mask and text left by the previous
// occurrence are removed. The date is not for the user to enter: novaOcorrencia sets it from the
// server's clock.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow()
{
    TF_DetailGrid2::FormShow();
    edtData->setEnabled(false);
    edtComplemento->setInputMask(QString());
    edtComplemento->clear();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(QObject *Sender)
{
    if (edtOcorrencia->isEnabled() && edtOcorrencia->isVisible())
        edtOcorrencia->setFocus();
    TF_DetailGrid2::B_NovoClick(Sender);
}

// The list offers only types the user may use, but a code can also be typed, so onOcorrenciaExit
// still checks the permission. A null result leaves the record as it was.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick()
{
    edtOcorrencia->setFocus(Qt::OtherFocusReason);
    const auto janela = ui::createScoped(F_PesquisaGlobal, this);
    janela->Query.setSql(QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_OCORRENCIA_PAGAR \"Código\"\n"
                                        "  FROM KELMO_FIN.OCORRENCIA_PAGAR\n"
                                        " WHERE UPPER(DESCRICAO) LIKE UPPER(:WordSearch)\n"
                                        "   AND KELMO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) = 1\n"
                                        " ORDER BY DESCRICAO"));
    // The result column is counted from 1, so 2 means the code and not the description.
    janela->ResultField = 2;
    janela->WordSearch = true;
    const QVariant escolhido = janela->Open();
    if (db::isNull(escolhido))
        return;
    // The record must be in edit state before the code is set, and onOcorrenciaExit would
    // otherwise return at once. That handler is called directly because setting the field does not
    // make the edit lose the focus.
    if (!ocorrencias().isEditing())
        ocorrencias().edit();
    ocorrencias().fieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->setValue(escolhido);
    onOcorrenciaExit();
}

// Applies the chosen type to the record and to the complement edit. The description is written
// even for an unknown code, which empties it, so the text of an earlier type does not stay beside
// the new code.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::onOcorrenciaExit()
{
    db::Query &o = ocorrencias();
    if (!o.isEditing())
        return;
    const Tipo tipo = Tipo::le(o.fieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->value());
    o.fieldByName(QStringLiteral("DESCRICAO_OCORRENCIA"))->setValue(tipo.descricao);
    if (!tipo.existe)
        return;
    poeMascara(QString());
    // The right is checked here as well as in antesDeGravar, so the user learns of it on leaving
    // the code and not only on saving.
    if (!tipo.permitido) {
        edtOcorrencia->setFocus();
        ui::dialogs().showError(OcorrenciaTituloPagar::msgPermissaoTipo(UsuarioBanco(), tipo.descricao));
        throw db::SilentAbort();
    }
    db::Field *complemento = o.fieldByName(QStringLiteral("COMPLEMENTO"));
    // The "." stands for "no complement" and satisfies the rule in antesDeGravar that the field
    // must not be empty. It is written straight to the field, so the edit itself does not show it.
    if (!tipo.complemento) {
        complemento->setValue(QStringLiteral("."));
        edtComplemento->setEnabled(false);
        return;
    }
    // An earlier type may have disabled the edit, so it is enabled before the cases below, two of
    // which disable it again.
    edtComplemento->setEnabled(true);
    if (tipo.tipoComplemento == QLatin1String("D")) {
        poeMascara(mascaraData);
    } else if (tipo.tipoComplemento == QLatin1String("C")) {
        // "U" and "R" offer the title's current number or bank number as a starting text that the
        // user can change. "G" fills in "." and locks the edit; another code leaves the text to
        // the user.
        if (tipo.campoModificacao == QLatin1String("U"))
            edtComplemento->setText(m_titulo.campo("NUMERO_TITULO").toString());
        else if (tipo.campoModificacao == QLatin1String("R"))
            edtComplemento->setText(m_titulo.campo("NUMERO_TITULO_BANCO").toString());
        else if (tipo.campoModificacao == QLatin1String("G")) {
            edtComplemento->setText(QStringLiteral("."));
            edtComplemento->setEnabled(false);
        }
    } else if (tipo.tipoComplemento == QLatin1String("V")) {
        complemento->setValue(QStringLiteral("."));
        edtComplemento->setEnabled(false);
    }
}

// Qt empties an edit whose mask changes: a mask set again by a later exit keeps what was typed.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::poeMascara(const QString &mascara)
{
    if (edtComplemento->inputMask() == mascara)
        return;
    // Without the blocker, the text emptied by the new mask would run onComplementoChange and
    // store an empty complement in the record.
    const QSignalBlocker bloqueio(edtComplemento);
    edtComplemento->setInputMask(mascara);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::onComplementoChange()
{
    db::Query &o = ocorrencias();
    if (!o.isEditing())
        return;
    // a date's separators are not stored, only its digits
    QString texto = edtComplemento->text();
    // Slashes are removed only under a mask, so those in a free text are kept. The date 05/03/2024
    // is stored as "05032024", and a mask left blank gives an empty string, which antesDeGravar
    // refuses.
    if (!edtComplemento->inputMask().isEmpty())
        texto.remove(QLatin1Char('/'));
    o.fieldByName(QStringLiteral("COMPLEMENTO"))->setValue(texto.trimmed());
}
