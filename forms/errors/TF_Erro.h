#pragma once
// The error window: the handler of every exception that a window of the library does not handle.
// It shows the database's translation of the message and keeps the raw message as technical
// information the user can copy. A failed accounting posting ("CTB_ONLINE") lists the posting's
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

    void CopiarInformacoesTecnicasClick();
    QString informacoesTecnicas() const;                    // the clipboard text

private:
    void mostra(const QString &texto, const QString &tecnica);
    void contabilizacaoInconsistente(const QString &mensagem);
};

extern TF_Erro *F_Erro;
