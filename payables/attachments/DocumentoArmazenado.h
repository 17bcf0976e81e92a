#pragma once
// A document kept in the database with the name it was stored under (a title's or an entry
// note's attachment, a producer's signature card), written out for the desktop's viewer. The
// stored name only tells the document's type: on disk the file gets a generated name in the
// private folder, so no stored name decides what a file is called or where it goes.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace documentos {

// The longest name a file may have, in bytes of the file system's encoding.
constexpr int kTamanhoMaximoNome = 255;

// What keeps the stored name from being a file's name, empty when nothing does: a NUL or any
// other control character anywhere in it, or a last part (after either separator) longer than
// kTamanhoMaximoNome bytes.
QString problemaNome(const QString &armazenado);

// The type of the stored name's last part (either separator), in lower case, when it is one of
// `tipos`; empty for a name without a type, a hidden or empty name, or any other type.
QString tipoDocumento(const QString &armazenado, const QStringList &tipos);

// Writes `bytes` into a new file of the private folder named `prefixo`, '_', a generated part and
// '.' + `tipo`; the path written.
QString gravaDocumento(const QString &prefixo, const QString &tipo, const QByteArray &bytes);

} // namespace documentos
