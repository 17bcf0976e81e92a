#pragma once
// The calendar's steps around a state change that the detail window's own buttons run as well:
// the closing gates, the approval attachment and the history. They work on the calendar's
// current row, the row the detail window edits. The calendar implements it and hands itself on
// in OrdemCompraContexto.

#include <QString>

class OrdemCompraLista
{
public:
    virtual void validaFormaPagamento(qint64 idOrdemCompra) = 0;
    virtual bool ValidaPlanejamentos() = 0;
    virtual bool validarParametrizacaoAprovacaoPrecoAcimaTabela() = 0;
    virtual void fecharOrdemCompraGado() = 0;
    virtual void gerarAnexoParaAprovacao() = 0;
    virtual void gravaPDFOrdemCompra(qint64 idOrdemCompra) = 0;
    virtual void InsereLog(const QString &tipo, qint64 id) = 0;

protected:
    ~OrdemCompraLista() = default;
};
