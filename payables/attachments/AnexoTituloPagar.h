#pragma once
// The files attached to a payable title as the title window keeps them: the attachments'
// statement (never their bytes) and update object, a new attachment's defaults and the rules
// before it is posted, the store of a chosen file's bytes, and the opening of a stored file for
// viewing. No window.

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>

namespace anexos {

class AnexoTituloPagar
{
public:
    static const QString msgSemArquivo, msgSemDescricao;

    // Sets `anexos` up as the title's attachments; `chave` gives the title's key.
    AnexoTituloPagar(db::Query &anexos, std::function<QVariant()> chave);
    ~AnexoTituloPagar();

    db::Query &Q_TituloPagarAnexos;
    db::UpdateSQL UPD_TituloPagarAnexos;

    void novoAnexo(db::DataSet &a);
    void antesDeGravar(db::DataSet &a);

private:
    std::function<QVariant()> m_chave;
};

// Writes the bytes of the file at `caminho` (the user's choice) into the attachment `id`, inside
// the caller's transaction; an unreadable file throws.
void gravaArquivo(const QVariant &id, const QString &caminho);

// Reads the stored attachment `id` (the table's row, not the cache), writes it into the private
// folder under a generated name with the stored name's type and hands that file to the viewer;
// nothing is run. A stored name that is no file's name, or no document's, is refused with a
// warning. Returns the path written, empty when refused.
QString abreAnexo(const QVariant &id);
// The same for a stored file read by `selecao` (its name and bytes, by the parameter :ID_ANEXO).
QString abreArquivoArmazenado(const QString &selecao, const QVariant &id);

// The desktop's viewer (tests put their own).
extern std::function<bool(const QString &caminho)> abreDocumento;

} // namespace anexos
