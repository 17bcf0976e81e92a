#pragma once
// The error window: the handler of every exception that a window of the library does not handle.
// A condition the server reports often (a record locked by another user, the connection lost, a
// key or constraint refusing the row...) is told in the system's own words in the active
// language; any other message is shown as the database's translation of it. The raw message is
// kept as technical information the user can copy. A failed accounting posting ("CTB_ONLINE") lists the posting's
// inconsistencies instead.

#include "platform/ui/Form.h"

#include <QString>
#include <exception>

class QAction;
class QMenu;
class QPlainTextEdit;
class QToolButton;

class TF_Erro : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *owner = nullptr);

    QPlainTextEdit *memMensagem = nullptr;
    QMenu *mnuMensagem = nullptr;
    QAction *actCopiarInformacoesTecnicas = nullptr;       // "Copiar informações técnicas"
    QAction *actFechar = nullptr;                          // "Fechar" (Enter)
    QToolButton *btnOK = nullptr;                          // "&OK"
    QString sMensagemTecnica;

    // Never throws: whatever fails while handling an error is shown, not raised.
    void Translate(QObject *sender, const std::exception &error);
    void Translate(const std::exception &error) { Translate(nullptr, error); }
    // The same with a line saying which action failed above the text (e.g. "Falha ao Reprogramar...").
    void Mostra(const QString &contexto, const std::exception &error);

    void CopiarInformacoesTecnicasClick();
    QString informacoesTecnicas() const;                    // the clipboard text

private:
    void mostra(const QString &texto, const QString &tecnica);
    void contabilizacaoInconsistente(const QString &mensagem);
};

extern TF_Erro *F_Erro;

// Shows a failed action's error through F_Erro; before the error window exists (or after it is
// freed) as an error box with the technical text behind its details. Never throws.
void MostraFalha(const QString &contexto, const std::exception &error);
