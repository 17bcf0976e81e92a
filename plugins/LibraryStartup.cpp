/*
 * Takes a plug-in library through its start, its attachment to the host's connection and its
 * shut-down. The outcome of the start is kept in estado, which the other steps consult before they
 * touch anything. InicializaBiblioteca makes the windows and DataModule_Library, DBSync connects
 * that module's database, LibExit frees most of these instances, and Finaliza runs LibExit again
 * before it takes down the application object and the services.
 */
#include "plugins/LibraryStartup.h"
#include "frame/DialogScript.h"
#include "frame/LibraryApplication.h"
#include "frame/SharedRoutines.h"
#include "frame/TDataModule_Library.h"
#include "forms/errors/TF_Erro.h"
#include "forms/lookup/TF_PesquisaGlobal.h"
#include "forms/lookup/TF_PesquisaGlobal2.h"
#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "forms/lookup/TF_PesquisaGlobal5Report.h"
#include "platform/files/PrivateFolder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Language.h"
#include "platform/ui/Services.h"

#include <stdexcept>
#include <string>

namespace {

enum class Estado { NaoIniciada, Iniciada, Falhou };
// Leaves NaoIniciada once, in InicializaBiblioteca, and is not set back by LibExit. That is why
// DBSync also has to test DataModule_Library.
Estado estado = Estado::NaoIniciada;
std::string falhaInicial;

template <typename T>
void criaJanela(T *&global, const char *nome)
{
    // plain windows owned by the application object, not through its form creation
    global = new T(Application().owner());
    global->setObjectName(QString::fromLatin1(nome));
    global->runCreate();
    DialogScript::watch(global, QString::fromLatin1(nome));
}

// The global is cleared before the delete, so code that runs during destruction finds null instead
// of a dying window. A second call deletes null, which does nothing, so LibExit can be repeated.
template <typename T>
void libera(T *&global)
{
    T *instancia = global;
    global = nullptr;
    delete instancia;
}

// The failed state is tested first so that the caller gets the reason of the original failure, not
// the general message.
void exigeInicializada()
{
    if (estado == Estado::Falhou)
        throw std::runtime_error(falhaInicial);
    if (estado != Estado::Iniciada)
        throw std::runtime_error("The library was not started.");
}

void trataExcecao(const std::exception &erro)
{
    MostraFalha(QString(), erro);
}

} // namespace

void ComponentPack::initialize() {}
void ComponentPack::finalize() {}

QString LibraryStartup::shortDateFormat()
{
    return QStringLiteral("dd/MM/yyyy");
}

bool LibraryStartup::initialized()
{
    return estado == Estado::Iniciada;
}

void LibraryStartup::InicializaBiblioteca(Kind kind, void (*extraLoad)())
{
    // There is no second attempt: a started library returns at once, and a failed one raises its
    // stored message again.
    if (estado != Estado::NaoIniciada) {
        exigeInicializada();
        return;
    }
    try {
        // Has to come first, because the windows and the data module below take
        // Application().owner() as their owner.
        Application().start();
        ui::startServices();
        DialogScript::installFromEnvironment();
        if (extraLoad)
            extraLoad();
        ComponentPack::initialize();
        criaJanela(F_PesquisaGlobal, "F_PesquisaGlobal");
        criaJanela(F_PesquisaGlobal2, "F_PesquisaGlobal2");
        criaJanela(F_PesquisaGlobal5, "F_PesquisaGlobal5");
        if (kind == Kind::Brelvex)
            criaJanela(F_PesquisaGlobal5Report, "F_PesquisaGlobal5Report");
        criaJanela(F_Erro, "F_Erro");
        DataModule_Library = new TDataModule_Library(Application().owner());
        DialogScript::watch(DataModule_Library, QStringLiteral("DataModule_Library"));
        // Set only after everything above has succeeded; an exception on the way leads to Falhou
        // instead.
        estado = Estado::Iniciada;
    } catch (const std::exception &e) {
        estado = Estado::Falhou;
        falhaInicial = e.what();
        throw;
    }
}

void LibraryStartup::DBSync(void *handle)
{
    exigeInicializada();
    if (!DataModule_Library)
        throw std::runtime_error("DBSync after LibExit.");
    db::Database &database = DataModule_Library->dbPrincipal;

    Application().createHandle();                                     // 1
    ui::setExceptionHandler(trataExcecao);                            // 2
    // A repeated DBSync may find data sets open on the earlier connection, so they are closed
    // before the database is.
    database.closeDataSets();                                         // 3
    database.close();
    // This first attachment serves to read the host's connection parameters; the database is then
    // detached, given them and attached again, so that they are in place for the lasting
    // attachment.
    database.attach(handle);                                          // 4
    const QStringList parametros = ParametrosConexaoHost();           // 5
    database.detach();                                                // 6
    database.setParams(parametros);
    database.attach(handle);

    // A LANGUAGE of " 2 " selects language 2; a missing or non-numeric one leaves ok false and
    // selects 1.
    bool ok = false;                                                  // 7
    const int idioma = database.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(ok ? idioma : 1);

    if (DialogScript::active()) {
        QStringList nomes;
        // Only the part before the equals sign is logged, so LANGUAGE=2 appears as LANGUAGE and no
        // parameter value reaches the log.
        for (const QString &linha : parametros)
            nomes.append(linha.section(QLatin1Char('='), 0, 0));
        DialogScript::log(QStringLiteral("params ") + nomes.join(QLatin1Char(',')));
        DialogScript::log(QStringLiteral("language %1").arg(DataModule_Library->siLangDispatcher_Main.activeLanguage()));
    }
}

void LibraryStartup::LibExit()
{
    if (estado != Estado::Iniciada)
        return;
    libera(F_PesquisaGlobal);
    libera(F_PesquisaGlobal2);
    libera(F_PesquisaGlobal5);
    libera(F_Erro);
    libera(DataModule_Library);
    ComponentPack::finalize();
    ui::releaseLanguage();
    // the files the library made (order PDFs, spooled slips) go with it
    files::closePrivateFolder();
}

void LibraryStartup::Finaliza()
{
    if (estado != Estado::Iniciada)
        return;
    // Everything the main block made is freed here, explicitly: by the time the library's
    // static objects are destroyed nothing of the shut-down may still need them.
    ui::setExceptionHandler(nullptr);
    LibExit();                                             // when the host did not call it
    LibraryApplication::destroy();
    // LibExit does not free this window; it belongs to the application's owner, so the pointer is
    // cleared once the application object is gone.
    F_PesquisaGlobal5Report = nullptr;
    DialogScript::uninstall();                             // the windows freed above still logged
    ui::stopServices();
}
