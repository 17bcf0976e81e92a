// The modality window's tax sub-tabs: the tax (and vehicle-tax) fields built into each bank's sub-tab once the
// bank's forms of launch have made it, presented for the record's form of launch, and the look-up
// of the INSS payment codes that they and the HSBC federal-tax form search.
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "payables/modalities/SubAbaIpva.h"
#include "payables/modalities/SubAbaTributo.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <algorithm>

namespace {

// The tax sub-tab of each bank that has one, by its page's name.
struct PaginaTributo
{
    int banco;
    bool cnab240;
    const char *pagina;
};

const PaginaTributo kPaginasIpva[] = {
    {33, false, "TabIpvaSantander"}, {341, false, "TabIpvaItau"}, {356, false, "TabIpvaReal"}, {237, true, "TabIpvaBradeco"},
};

template <class SubAba>
bool temSubAba(const QList<SubAba *> &abas, const QWidget *pagina)
{
    return std::any_of(abas.cbegin(), abas.cend(), [pagina](const QObject *aba) { return aba->parent() == pagina; });
}

const PaginaTributo kPaginasTributo[] = {
    {1, false, "TabTributoBB"},      {33, false, "TabTributoSantander"}, {341, false, "TabTributoItau"},
    {356, false, "TabTributoReal"},  {409, false, "TabTributoUnb"},      {237, true, "TabTributoBradesco"},
    {41, false, "tabBanrisulTributo"}, {637, false, "tabSofisaTributo"}, {756, false, "TbSTributoSicoob"},
};

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::ajustaSubAbasTributo()
{
    // the sub-tabs come with the banks' forms of launch; each gets its fields the first time it is found
    for (const PaginaTributo &p : kPaginasTributo) {
        QWidget *pagina = pgcBancos->findChild<QWidget *>(QString::fromLatin1(p.pagina));
        if (!pagina || temSubAba(subAbasTributo, pagina))
            continue;
        auto *aba = new modalidade::SubAbaTributo(pagina, p.banco, p.cnab240 ? modalidade::kCnab240 : QString(), m_registros);
        aba->pesquisaCodigo = &PesquisaCodigoPagamentoInss;
        aba->pesquisaGps = &PesquisaCodigoGps;
        if (p.banco == 41 || p.banco == 637 || p.banco == 756)
            aba->listaTipoServico(m_fontesListas.value(Q_FinalidadeDocPagto));
        subAbasTributo << aba;
    }
    for (const PaginaTributo &p : kPaginasIpva) {
        QWidget *pagina = pgcBancos->findChild<QWidget *>(QString::fromLatin1(p.pagina));
        if (pagina && !temSubAba(subAbasIpva, pagina))
            subAbasIpva << new modalidade::SubAbaIpva(pagina, p.banco, p.cnab240 ? modalidade::kCnab240 : QString(), m_registros);
    }
    if (!MainTable || !MainTable->isActive())
        return;
    const int banco = int(MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->asInteger());
    const QString codigo = MainTable->fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->asString();
    const bool fgts = MainTable->fieldByName(QStringLiteral("PAGAMENTO_FGTS"))->asInteger() == 1;
    for (modalidade::SubAbaIpva *aba : std::as_const(subAbasIpva))
        if (aba->banco() == banco)
            aba->apresenta(codigo);
    for (modalidade::SubAbaTributo *aba : std::as_const(subAbasTributo)) {
        if (aba->banco() != banco || (banco == 237 && aba->leiaute() != leiaute_pagfor))
            continue;
        aba->apresenta(codigo);
        // Banco do Brasil and Real take the FGTS fields on the tax sub-tab beside the slip's
        if ((banco == 1 || banco == 356) && codigo == QLatin1String("11"))
            aba->mostraFgts(fgts);
    }
}

QVariant TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoPagamentoInss(QWidget *dono)
{
    const auto janela = ui::createScoped(F_PesquisaGlobal, dono);
    janela->Query.setSql(QStringLiteral("SELECT /*PRG #6018 */ codigo \"Código\", SUBSTR(descricao, 1, 250) \"Descrição\"\n"
                                        "  FROM kelmo_rh.parametro_pagamento_inss\n"
                                        " WHERE descricao LIKE :WordSearch\n"
                                        " ORDER BY codigo"));
    janela->ResultField = 1;
    janela->WordSearch = true;
    return janela->Open();
}
