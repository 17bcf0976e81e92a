#include "forms/lookup/TF_PesquisaGlobal.h"

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Pesquisa"));
}
