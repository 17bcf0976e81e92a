/*
 * Hands its own footer text to the base constructor, which builds the layout.
 */
#include "forms/reports/TF_Relatorio_Default.h"

TF_Relatorio_Default::TF_Relatorio_Default() : TF_Relatorio_Default5(QStringLiteral("KELMO - Sistemas Corporativos")) {}
