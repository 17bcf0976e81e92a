#pragma once
// What the header rules ask of the detail window open on the order, when there is one: whether
// it is writing back a situation (the checks stand aside), the modification it started from,
// whether it is shown, whether approved orders may take new items, and the focus on the control
// a refusal names. The detail window implements it; the calendar tells the rules where to find it.

#include <QString>

class OrdemCompraDetalheJanela
{
public:
    virtual bool atualizandoSituacao() const = 0;
    virtual void esqueceModificacao() = 0;                  // a new order starts from no modification
    virtual bool aberta() const = 0;
    virtual bool habilitaBotaoInclui() = 0;
    // Focuses the named control when it is shown, enabled and takes the focus.
    virtual void focaControle(const QString &nome) = 0;

protected:
    ~OrdemCompraDetalheJanela() = default;
};
