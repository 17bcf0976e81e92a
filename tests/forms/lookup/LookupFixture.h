#pragma once
// Look-up windows over a scratch table of the stand-in, run modally with the steps of a user
// scripted inside the modal run.

#include "forms/lookup/FormDbTest.h"

class LookupTest : public FormDbTest
{
protected:
    void SetUp() override
    {
        setUpWith(QStringLiteral("kelmo.tst_lookup"),
                  QStringLiteral("CREATE TABLE kelmo.tst_lookup (id NUMBER(10) PRIMARY KEY, nome VARCHAR2(40),"
                                 " ativo NUMBER(1))"),
                  QString::fromUtf8("INSERT INTO kelmo.tst_lookup VALUES (1, 'Boi Gordo', 1), (2, 'Vaca', 1),"
                                    " (3, 'd''Ávila', 1), (4, 'Bezerro', 0), (5, 'Novilho', 1)"));
    }
};
