#pragma once
// The slips' golden files (WEIGHING_SLIPS_GOLDEN_DIR): a produced text compared with its file;
// BRELVEX_UPDATE_GOLDEN=1 writes the file instead (then review the diff).

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace golden {

inline QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void comparaComGolden(const QByteArray &produzido, const char *nome)
{
    const QString golden = QStringLiteral(WEIGHING_SLIPS_GOLDEN_DIR "/") + QString::fromLatin1(nome);
    if (qEnvironmentVariableIntValue("BRELVEX_UPDATE_GOLDEN") == 1) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(produzido);
    }
    const QByteArray esperado = leArquivo(golden);
    ASSERT_FALSE(esperado.isEmpty()) << nome;
    EXPECT_EQ(produzido.toStdString(), esperado.toStdString()) << nome;
}

} // namespace golden
