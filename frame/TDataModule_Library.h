#pragma once
// The library's shared data module: the database "Data_Base" that DBSync attaches to the host's
// connection, the language dispatcher and the grid texts' localizer.

#include "frame/GridLocalizer.h"
#include "frame/GridStyleSheet.h"
#include "frame/LanguageDispatcher.h"
#include "platform/db/Database.h"

#include <QObject>
#include <QStringList>

class TDataModule_Library : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *owner = nullptr);
    ~TDataModule_Library() override;

    db::Database dbPrincipal;                              // alias "Data_Base"
    LanguageDispatcher siLangDispatcher_Main;
    GridLocalizer cxLocalizer;
    StyleRepository Main_StyleRepository;                 // grid style sheets Default and Default2

    void DataModuleCreate();
    // Runs only when dbPrincipal opens a connection of its own, never after DBSync attached one.
    void onPrincipalAfterConnect(db::Database &database);
    void SetEmpresa(double empresa);

    // The parameter list before DBSync replaces it: the driver settings, the default company and
    // the server, user and password of the settings BRELVEX_ODBC_BASE, BRELVEX_DB_USER and
    // BRELVEX_DB_PASSWORD (kept in memory only).
    static QStringList designParams();
    // Opens dbPrincipal's own connection from its parameters ("SERVER NAME" is an ODBC connection
    // string without user and password).
    void connectOwn();
};

extern TDataModule_Library *DataModule_Library;
