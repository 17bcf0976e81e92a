/* The calling interface of the plug-in libraries Brelvex and Brelvex_2, as the host sees it.
 *
 * Each library exports exactly three functions: DBSync, its window export (Ex_F_OrdemCompra in
 * Brelvex, Ex_F_RSaldoDisponivelVencimento in Brelvex_2) and LibExit. The host calls them on its
 * user-interface thread: DBSync before any window export, LibExit before unloading the library.
 *
 * Every export returns NULL when it succeeded, or a UTF-8 message saying why it failed; the text
 * belongs to the library and stays valid until the library's next call. No exception ever
 * leaves a library.
 */
#ifndef BRELVEX_PLUGIN_EXPORTS_H
#define BRELVEX_PLUGIN_EXPORTS_H

#ifdef __cplusplus
extern "C" {
#endif

/* databaseHandle: the host's open ODBC connection (an SQLHDBC); the reserved arguments are
 * not read. */
typedef const char *(*BrelvexDBSync)(void *reserved, void *databaseHandle, void *reserved2);
/* modal: non-zero runs the window modally (the call returns when it closes); zero shows it and
 * returns, and the host's event loop serves it from then on. */
typedef const char *(*BrelvexWindowExport)(void *reserved, int modal);
typedef const char *(*BrelvexLibExit)(void);

#ifdef __cplusplus
}
#endif

#endif
