#pragma once
// A modality record of a demo title, inserted for the test and held in edit state as the title
// detail window holds it; the row is removed before and after the test.
#include "PayablesFixture.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

class ModalidadeTest : public PayablesTest
{
protected:
    static constexpr int kRegistro = 955101;

    void cleanUp() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = %1")
                          .arg(kRegistro));
    }
    // Inserts the record with the given extra columns and values, and opens it for editing.
    void abreRegistro(const QString &colunas = {}, const QString &valores = {})
    {
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade,"
                                     " sequencial_titulo_pagar%1) VALUES (%2, 970031%3)")
                          .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                          .arg(kRegistro)
                          .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
        registro.setSql(QStringLiteral("SELECT * FROM kelmo_fin.titulo_pagar_modalidade WHERE id_titulo_pagar_modalidade = %1")
                            .arg(kRegistro));
        registro.open();
        registro.edit();
    }
    void TearDown() override
    {
        if (registro.isActive())
            registro.cancel();
        registro.close();
        PayablesTest::TearDown();
    }
    void set(const char *campo, const QVariant &valor) { registro.fieldByName(QString::fromLatin1(campo))->setValue(valor); }
    QString campo(const char *nome) { return registro.fieldByName(QString::fromLatin1(nome))->asString(); }

    db::Query registro;
};
