/*
 * Sets up a plain form with an object name, a window caption and a starting size of 640 by 400.
 */
#include "balance_report/TF_RSaldoDisponivelVencimento.h"

TF_RSaldoDisponivelVencimento *F_RSaldoDisponivelVencimento = nullptr;

TF_RSaldoDisponivelVencimento::TF_RSaldoDisponivelVencimento(QWidget *owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_RSaldoDisponivelVencimento"));
    setWindowTitle(QStringLiteral("ABT050 - Relatório de Saldo Disponível por Vencimento"));
    resize(640, 400);
}
