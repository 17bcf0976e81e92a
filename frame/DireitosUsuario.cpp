/*
 * Asks the database package for the three prohibition flags in one DUAL row; NVL makes a Null flag
 * 0, and just the value 1 becomes true, so 0 or 2 leaves the operation allowed.
 */
#include "frame/DireitosUsuario.h"
#include "platform/db/Query.h"

DireitosUsuario LeDireitosUsuario()
{
    db::Query q;
    q.setSql(QStringLiteral("SELECT NVL(kelmo.pkg_kelmo.get_NO_INSERT(),0) NO_INSERT, "
                            "NVL(kelmo.pkg_kelmo.get_NO_UPDATE(),0) NO_UPDATE, "
                            "NVL(kelmo.pkg_kelmo.get_NO_DELETE(),0) NO_DELETE FROM DUAL"));
    q.open();
    DireitosUsuario rights;
    rights.NO_Insert = q.fieldByName(QStringLiteral("NO_INSERT"))->asInteger() == 1;
    rights.NO_Update = q.fieldByName(QStringLiteral("NO_UPDATE"))->asInteger() == 1;
    rights.NO_Delete = q.fieldByName(QStringLiteral("NO_DELETE"))->asInteger() == 1;
    return rights;
}
