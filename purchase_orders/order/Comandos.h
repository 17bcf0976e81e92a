#pragma once
// The small statement chores the order windows' page classes share.

#include "platform/db/Query.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace comandos {

// A named query owned by its page, with its text; opened later by the page.
inline db::Query *consulta(QObject *parent, const char *nome, const QString &sql)
{
    auto *q = new db::Query(parent);
    q->setObjectName(QLatin1String(nome));
    q->setSql(sql);
    return q;
}

// Runs one statement with its parameters bound by name.
inline void executa(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> params)
{
    db::Query q;
    q.setSql(sql);
    for (const auto &[nome, valor] : params)
        q.paramByName(QLatin1String(nome)).setValue(valor);
    q.execSQL();
}

} // namespace comandos
