/*
 * Parses an ini text of language sections, keeps the pairs of one section and answers look-ups
 * from them. While nothing is loaded, or for a key the section lacks, the caller's fallback comes
 * back. setMain publishes one localizer to main() and to the grids.
 */
#include "frame/GridLocalizer.h"
#include "platform/widgets/ColumnTitle.h"

#include <QFile>
#include <QList>
#include <stdexcept>

namespace {
GridLocalizer *mainLocalizer = nullptr;
}

void GridLocalizer::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()).toStdString());

    QList<QHash<QString, QString>> sections;
    m_languages.clear();
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            m_languages.append(line.mid(1, line.size() - 2));
            sections.append(QHash<QString, QString>());
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // A line without a key, without "=" or before the first section is skipped; only the key
        // is trimmed at the "=", so a text may start with blanks.
        if (eq > 0 && !sections.isEmpty())
            sections.last().insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    if (sections.isEmpty())
        return;
    // Two or more sections give index 1; a single one gives qMin(1, 0) = 0.
    const int chosen = qMin(1, int(sections.size()) - 1);
    m_texts = sections.at(chosen);
    m_language = m_languages.at(chosen);
    m_active = true;
}

QString GridLocalizer::text(const QString &key, const QString &fallback) const
{
    return m_active ? m_texts.value(key, fallback) : fallback;
}

GridLocalizer *GridLocalizer::main()
{
    return mainLocalizer;
}

// The grids' text source keeps this raw pointer, so call setMain(nullptr) before the localizer is
// destroyed.
void GridLocalizer::setMain(GridLocalizer *localizer)
{
    mainLocalizer = localizer;
    // the grids read their own texts (the empty-grid line) from the active localizer
    if (localizer)
        widgets::setGridTextSource([localizer](const QString &key, const QString &fallback) {
            return localizer->text(key, fallback);
        });
    else
        widgets::setGridTextSource(nullptr);
}
