/*
 * Sets up the shared database component "Data_Base" together with the language dispatcher and the
 * grid localizer, which are registered globally for other code to reach. The constructor fills in
 * the starting parameters and hooks the session set-up to the connection, but does not connect.
 * connectOwn later reads the server, user and password back from those parameters, and the hook
 * then prepares the new session. Destruction withdraws the global registrations and the hook
 * before closing.
 */
#include "frame/TDataModule_Library.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

TDataModule_Library *DataModule_Library = nullptr;

namespace {

const char *const driverSettings[] = {
    "NET PROTOCOL=TNS", "OPEN MODE=READ/WRITE", "SCHEMA CACHE SIZE=8", "LANGDRIVER=BLLT1PT0",
    "SQLQRYMODE=SERVER", "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "SCHEMA CACHE TIME=-1", "MAX ROWS=-1",
    "BATCH COUNT=200", "ENABLE SCHEMA CACHE=FALSE", "SCHEMA CACHE DIR=", "ENABLE BCD=FALSE",
    "ENABLE INTEGERS=FALSE", "LIST SYNONYMS=NONE", "ROWSET SIZE=20", "BLOBS TO CACHE=6144",
    "BLOB SIZE=8192", "DEFAULT COMPANY=1",
};

} // namespace

TDataModule_Library::TDataModule_Library(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    dbPrincipal.setAlias(QStringLiteral("Data_Base"));
    dbPrincipal.setParams(designParams());
    dbPrincipal.afterConnect = [this](db::Database &database) { onPrincipalAfterConnect(database); };
    LanguageDispatcher::setMain(&siLangDispatcher_Main);
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // Withdraws the registration only if it still points at this object's member, so a dispatcher
    // registered later by someone else stays in place.
    if (&LanguageDispatcher::main() == &siLangDispatcher_Main)
        LanguageDispatcher::setMain(nullptr);
    if (GridLocalizer::main() == &cxLocalizer)
        GridLocalizer::setMain(nullptr);
    // The hook captures this, so it is dropped before the members it would use go away.
    dbPrincipal.afterConnect = nullptr;
    // An exception leaving a destructor ends the program, so a failing close is swallowed here.
    try {
        dbPrincipal.close();                               // detaches: the host's connection stays open
    } catch (...) {
    }
}

QStringList TDataModule_Library::designParams()
{
    QStringList lines;
    for (const char *line : driverSettings)
        lines.append(QString::fromLatin1(line));
    // An unset environment variable reads as an empty string, so the line is still added, with
    // nothing after the equals sign.
    lines.append(QStringLiteral("SERVER NAME=") + qEnvironmentVariable("BRELVEX_ODBC_BASE"));
    lines.append(QStringLiteral("USER NAME=") + qEnvironmentVariable("BRELVEX_DB_USER"));
    lines.append(QStringLiteral("PASSWORD=") + qEnvironmentVariable("BRELVEX_DB_PASSWORD"));
    return lines;
}

void TDataModule_Library::DataModuleCreate()
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
    // Without the translation file the localizer is not registered at all, and the destructor's
    // check then finds nothing of ours to withdraw.
    if (!QFileInfo::exists(path))
        return;
    cxLocalizer.loadFromFile(path);
    GridLocalizer::setMain(&cxLocalizer);
}

void TDataModule_Library::connectOwn()
{
    dbPrincipal.connect(db::connectionString(dbPrincipal.param(QStringLiteral("SERVER NAME")),
                                           dbPrincipal.param(QStringLiteral("USER NAME")),
                                           dbPrincipal.param(QStringLiteral("PASSWORD"))));
}

void TDataModule_Library::onPrincipalAfterConnect(db::Database &database)
{
    db::Query query(database.alias());
    // The role KELMO_USER, written in lower case: Oracle folds it, MariaDB compares role names
    // exactly. Its password is the setting BRELVEX_ROLE_PASSWORD where the server asks for one
    // (the dialect's statement carries it there); the stand-in's roles have none.
    query.setSql(database.dialect().enableRoleSql(QStringLiteral("kelmo_user")));
    query.execSQL();
    query.setSql(QStringLiteral("BEGIN KELMO.SET_NLS_PARAMETERS; END;"));
    query.execSQL();
    // The parameter is text, read by the default locale's number rules: "1" gives company 1.
    // Missing or unreadable text clears ok and yields 0, so the company falls back to 1.
    bool ok = false;
    double empresa = QLocale().toDouble(database.param(QStringLiteral("DEFAULT COMPANY")), &ok);
    if (!ok)
        empresa = 1;
    query.setSql(QStringLiteral("BEGIN KELMO.PKG_KELMO.SET_EMPRESA(:empresa); END;"));
    query.paramByName(QStringLiteral("empresa")).setValue(empresa);
    query.execSQL();
}

// Switches the company of the running session through the same procedure the connect hook calls.
// It needs "Data_Base" connected, and a database failure reaches the caller.
void TDataModule_Library::SetEmpresa(double empresa)
{
    db::Query query(QStringLiteral("Data_Base"));
    query.setSql(QStringLiteral("BEGIN KELMO.PKG_KELMO.SET_EMPRESA(:empresa); END;"));
    query.paramByName(QStringLiteral("empresa")).setValue(empresa);
    query.execSQL();
}
