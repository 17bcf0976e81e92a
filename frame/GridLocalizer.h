#pragma once
// Translated texts of the grid and editor controls, from "traducaodevexpress.ini" beside the
// host program. The file holds one section per language, each with "key=text" lines; the
// second section is used (the last one when the file holds fewer).

#include <QHash>
#include <QString>
#include <QStringList>

class GridLocalizer
{
public:
    // Loads the file and activates the localizer; throws when the file exists but cannot be read.
    void loadFromFile(const QString &path);
    bool isActive() const { return m_active; }
    QString language() const { return m_language; }
    QStringList languages() const { return m_languages; }
    QString text(const QString &key, const QString &fallback) const;

    static GridLocalizer *main();                          // the data module's, or nullptr
    static void setMain(GridLocalizer *localizer);

private:
    bool m_active = false;
    QString m_language;
    QStringList m_languages;
    QHash<QString, QString> m_texts;
};
