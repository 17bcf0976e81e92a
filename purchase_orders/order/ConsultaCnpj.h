#pragma once
// The taxpayer-registry consult of the order save: a registry-consult window owned by the
// calendar (it stays until the calendar is destroyed) answers 0 active, 1 not active, -1 no
// usable answer.

#include <QString>

class QWidget;

int consultaCadastroPadrao(QWidget *owner, const QString &cnpj, const QString &uf, qint64 codigoEmpresa);
