#pragma once
// The small statement chores the order windows' page classes share.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>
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

// A named data source owned by its page, showing `dados`.
inline db::DataSource *fonte(QObject *parent, const char *nome, db::DataSet *dados)
{
    auto *s = new db::DataSource(parent);
    s->setObjectName(QLatin1String(nome));
    s->setDataSet(dados);
    return s;
}

using Parametros = std::initializer_list<std::pair<const char *, QVariant>>;

// Binds parameters by name.
inline void vincula(db::Query &q, Parametros params)
{
    for (const auto &[nome, valor] : params)
        q.paramByName(QString::fromUtf8(nome)).setValue(valor);
}

// Runs one statement with its parameters bound by name.
inline void executa(const QString &sql, Parametros params)
{
    db::Query q;
    q.setSql(sql);
    vincula(q, params);
    q.execSQL();
}

// A statement opened with its parameters bound by name, owned by the caller.
inline std::unique_ptr<db::Query> abre(const QString &sql, Parametros params)
{
    auto q = std::make_unique<db::Query>();
    q->setSql(sql);
    vincula(*q, params);
    q->open();
    return q;
}

// The first column of the first row of a statement; Null when there is no row.
inline QVariant valor(const QString &sql, Parametros params)
{
    const auto q = abre(sql, params);
    return q->isEmpty() ? QVariant() : q->field(0)->value();
}

// Closes a query, binds its parameters again and opens it.
inline void reabre(db::Query *q, Parametros params)
{
    q->close();
    vincula(*q, params);
    q->open();
}

// A column of the current row of an open data set; Null when it is closed, empty or lacks it.
inline QVariant campo(const db::DataSet *ds, const char *nome)
{
    if (!ds || !ds->isActive() || ds->isEmpty())
        return {};
    const db::Field *f = ds->findField(QString::fromUtf8(nome));
    return f ? f->value() : QVariant();
}

} // namespace comandos
