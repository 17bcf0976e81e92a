#pragma once
// Editing a lot's prices on the "Lotes Abate" page ("Altera Preços do Lote"): a confirmation
// login opens the mode, the order's weight basis, the row's kind and the cattle-purchase
// parameters decide the editable columns, every change recomputes the row's net weight, total
// and Funrural, and a post checks the row before it is written. The row, its justification and
// the daily budget's recalculation are written in one transaction, committed together.

#include "platform/db/TransactionGuard.h"
#include "purchase_orders/lots/PaginaLotes.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace db { class DataSet; class Field; }
class TF_OrdemCompraDetalhe;

class TF_OrdemCompraDetalhePrecos : public QObject
{
    Q_OBJECT
public:
    TF_OrdemCompraDetalhePrecos(const PaginaLotes &pagina, QObject *dono);

    void alteraPrecosClick();                               // "Altera Preços do Lote "
    void AtualizaPesoLiquido();
    void aplicaColunas(bool entrada = false);               // the mode's column rules for the focused row
    void BloqueiaEdicaoPrecos();                            // every price column closed

    bool login_alteracao_LoteAbatePreco = false;
    bool permite_alterar_precos_lote = false;
    double quantidade_anterior = 0;
    QString usuario_alteracao;                              // who typed the password

private:
    void valorDigitado(db::Field *campo);                   // the cell validations
    void passoTotal();
    void antesDeGravar(db::DataSet &preco);
    void depoisDeGravar(db::DataSet &preco);
    void reprecifica(db::DataSet &preco);
    void lookup(const QString &campo);
    QVariant ordem(const char *campo) const;
    QVariant parametroCompra(const char *campo) const;
    QVariant parametro(const char *coluna) const;          // of KELMO_PEC.PARAMETROS for the order's company
    bool pesoVivo() const;
    bool arroba() const;
    double valor(const char *campo) const;
    void define(const char *campo, const QVariant &v);

    TF_OrdemCompraDetalhe *m_janela;
    PaginaLotes m_p;
    bool m_recalculando = false;
    std::unique_ptr<db::TransactionGuard> m_transacao;      // from a post's checks to its commit
};
