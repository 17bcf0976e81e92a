/*
 * Judges a stored name, takes a permitted type from it and writes the bytes to a private file.
 */
#include "payables/attachments/DocumentoArmazenado.h"

#include "platform/files/PrivateFolder.h"

#include <QFile>
#include <QFileInfo>

namespace documentos {

namespace {

// Backslashes become slashes first, so "C:\docs\nota.pdf" gives "nota.pdf" on systems where only
// '/' separates.
QString ultimaParte(const QString &armazenado)
{
    return QFileInfo(QString(armazenado).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName().trimmed();
}

} // namespace

QString problemaNome(const QString &armazenado)
{
    for (const QChar c : armazenado)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("O nome do arquivo contém caracteres de controle.");
    // Measured after encoding, since one accented letter can take several bytes.
    if (QFile::encodeName(ultimaParte(armazenado)).size() > kTamanhoMaximoNome)
        return QStringLiteral("O nome do arquivo é longo demais para o sistema de arquivos.");
    return {};
}

QString tipoDocumento(const QString &armazenado, const QStringList &tipos)
{
    const QString base = ultimaParte(armazenado);
    if (base.isEmpty() || base.startsWith(QLatin1Char('.')))
        return {};
    // Takes what follows the last dot: "nota.v2.PDF" gives "pdf".
    const QString tipo = QFileInfo(base).suffix().toLower();
    return tipos.contains(tipo) ? tipo : QString();
}

QString gravaDocumento(const QString &prefixo, const QString &tipo, const QByteArray &bytes)
{
    files::PrivateFile arquivo = files::privateFolder().create(prefixo, QLatin1Char('.') + tipo);
    arquivo.device().write(bytes);
    // Flushed before the path is returned, so the viewer does not meet buffered bytes still
    // unwritten.
    arquivo.flush();
    return arquivo.path();
}

} // namespace documentos
