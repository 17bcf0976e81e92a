#pragma once
// The default weighing slip's data read from the database for one slaughter lot: the lot's header,
// its weighings and the totals over the weighing range (the first to the last weighing of the lot)
// plus the lot's sanitary slaughters, which count once each with their average weight.
//
// The text file counts whole carcasses under side A's typification and quality; the printed slip
// counts each side as half a carcass, side B under its own typification and quality when it has
// them. Every query runs on "Data_Base" with bound parameters and is freed with this object.

#include "weighing/slips/FonteRomaneio.h"
#include "weighing/slips/RomaneioPesagemTexto.h"

#include <memory>

namespace db {
class Query;
}

class FonteRomaneioBanco final : public FonteRomaneio
{
public:
    // Opens the header and the weighings; the range is that of the lot's weighings unless
    // ultimaCabeca (the caller's last weighing) is not 0.
    FonteRomaneioBanco(qint64 codigoEmpresa, qint64 idLoteAbate, FormaRomaneio forma, double ultimaCabeca = 0);
    ~FonteRomaneioBanco() override;

    double primeiraCabeca() const { return m_primeira; }
    double ultimaCabeca() const { return m_ultima; }

    QString nomeEmpresa() override;
    CabecalhoRomaneio cabecalho() override;
    QList<PesagemRomaneio> pesagens() override;
    TotaisRomaneio totais(qint64 especie) override;
    QList<EspecieRomaneio> especies() override;
    int quantidadeEspeciesPesadas() override;
    QList<LinhaResumoRomaneio> classificacoes(qint64 especie) override;
    QList<LinhaResumoRomaneio> tipificacoes(qint64 especie) override;
    QList<LinhaResumoRomaneio> qualidades(qint64 especie) override;
    QList<LinhaCombinadaRomaneio> combinado() override;
    QList<LinhaPrecoRomaneio> classificacoesComPreco(qint64 especie) override;

private:
    // Binds the lot of the header, the range and, where the query has it, the species.
    db::Query &abre(db::Query &query, qint64 especie);
    QList<LinhaResumoRomaneio> resumo(db::Query &query, qint64 especie);

    qint64 m_empresa;
    qint64 m_loteCabecalho = 0;   // the totals follow the header's lot: 0 when it has no row
    double m_primeira = 0;
    double m_ultima = 0;
    std::unique_ptr<db::Query> m_cabecalho, m_pesagens, m_totais, m_especies, m_especiesPesadas,
        m_classificacao, m_tipificacao, m_qualidade, m_combinado, m_classificacaoPreco;
};
