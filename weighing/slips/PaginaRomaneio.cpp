#include "weighing/slips/PaginaRomaneio.h"

#include "platform/widgets/DisplayFormat.h"

void PaginaRomaneio::reinicia()
{
    m_linha = 1;
    m_deslocamento = 0;
    m_metadeEsquerda = false;
    m_item = 0;
}

void PaginaRomaneio::QuebraPaginaRomaneio()
{
    if (m_linha < LimitePagina)
        return;
    m_rdprint->Novapagina();
    m_linha = 1;
    m_rdprint->Imp(m_linha, 1, QString());
    m_linha = 2;
}

void PaginaRomaneio::QuebraPaginaComCabecalho(const std::function<void()> &zeraContadores,
                                              const std::function<void()> &cabecalho)
{
    if (!PaginaCheia())
        return;
    m_rdprint->Novapagina();
    m_linha = 1;
    if (zeraContadores)
        zeraContadores();
    m_rdprint->Imp(m_linha, 1, QString());
    m_linha = 2;
    if (cabecalho)
        cabecalho();
}

void PaginaRomaneio::imp(int coluna, const QString &texto)
{
    // Column 5 of a right-hand record lands in column 44.
    m_rdprint->Imp(m_linha, coluna + m_deslocamento, texto);
}

void PaginaRomaneio::registroEmDuasColunas(const std::function<void()> &escreveRegistro)
{
    if (!m_metadeEsquerda) {
        m_deslocamento = 0;
        escreveRegistro();
        m_metadeEsquerda = true;
        return;
    }
    m_deslocamento = DeslocamentoDireita;
    escreveRegistro();
    m_deslocamento = 0;
    m_metadeEsquerda = false;
    ++m_linha;
}

void PaginaRomaneio::registroEmUmaColuna(const std::function<void()> &escreveRegistro)
{
    m_deslocamento = 0;
    escreveRegistro();
    m_metadeEsquerda = false;
    ++m_linha;
}

void PaginaRomaneio::fechaColunas()
{
    // Without this the next text would go on the same line as the lone left record.
    if (m_metadeEsquerda)
        ++m_linha;
    m_metadeEsquerda = false;
    m_deslocamento = 0;
}

QString formataNumero(const QVariant &valor, const QString &mascara, const QLocale &locale)
{
    return widgets::formatValue(valor, mascara, locale);
}

QString formataNumero(double valor, const QString &mascara, const QLocale &locale)
{
    return widgets::formatNumber(valor, mascara, locale);
}

void imprimeDocumento(TRDprint &rdprint, const std::function<void()> &imprime)
{
    try {
        imprime();
    } catch (...) {
        try {
            rdprint.Fechar();
        } catch (...) {
        }
        throw;
    }
    rdprint.Fechar();
}
