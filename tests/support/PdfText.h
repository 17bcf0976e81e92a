#pragma once
// Readers of produced PDF files through poppler's tools, for tests that compare a report's text.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace reporttest {

// The tool's standard output, or why it failed, so a comparison shows the cause.
inline QString runTool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF file as pdftotext lays it out.
inline QString pdfText(const QString &file)
{
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}

// The same with every run of blanks folded to one, so lines compare whatever the column widths.
inline QString pdfTextFolded(const QString &file)
{
    return pdfText(file).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

} // namespace reporttest
