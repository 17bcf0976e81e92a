#pragma once
// The rules of the order header, the row of the calendar's MainTable: the defaults of a new
// order, the checks before every post of the row, the clean-up before a delete and the order
// checks the detail window calls too. Every refusal shows its message and ends the post with a
// silent abort; the row stays in edit or insert and keeps what the user typed. The calendar owns
// the rules; the detail window reaches them through its OrdemCompraContexto.

#include "platform/db/Query.h"
#include "purchase_orders/order/OrdemCompraDetalheJanela.h"

#include <QDate>
#include <functional>

// Refusal of a rule: the message, the focus on the detail window's control when it can take it,
// then the silent abort.
enum class Recusa { Aviso, Erro, Caixa };

class OrdemCompraRegras
{
public:
    // The calendar's data sets the rules read: the order row, the selected line, the company's
    // purchase parameters.
    OrdemCompraRegras(db::Query &mainTable, db::Query &qEmpresa, db::Query &qParametroCompra);

    // The taxpayer-registry consult: 0 active, 1 not active, -1 no usable answer.
    std::function<int(const QString &cnpj, const QString &uf, qint64 codigoEmpresa)> consultaCNPJ;
    // The detail window open on the row, or nullptr; the calendar points it at F_OrdemCompraDetalhe.
    std::function<OrdemCompraDetalheJanela *()> detalhe;

    void MainTableAfterInsert(db::DataSet &dataSet);
    void MainTableBeforePost(db::DataSet &dataSet);
    void MainTableBeforeDelete(db::DataSet &dataSet);

    bool ValidaPropriedade(const QVariant &idPropriedade, const QVariant &idEntidade);
    bool VerificaSituacao(bool validar_recebimento);
    bool validarOCTerceiro();
    bool VerificaExisteAbate();
    bool VerificaExisteEscalaAbate();
    bool ValidaSeExistenciaAcerto();
    bool ValidaNecessidadeAtualizaRecebimento();
    bool ValidaNecessidadeAtualizaNotaFiscal();
    // Refuses a property whose latest block history is a block not approved; the refusal
    // focuses the detail window's control named controle.
    void verificaBloqueio(const QVariant &idPropriedade, const char *controle = nullptr);

    db::Query QPrecoOriginacao;

    // The order's situation as the database holds it now; empty when the order is not there.
    static QString situacaoOrdem(const QVariant &idOrdemCompra);

private:
    [[noreturn]] void recusa(Recusa tipo, const QString &texto, const char *controle = nullptr) const;
    OrdemCompraDetalheJanela *janelaDetalhe() const { return detalhe ? detalhe() : nullptr; }
    QVariant campo(const char *name) const;
    bool mudou(const char *name) const;                    // the field differs from its old value
    bool inserindo() const;
    QVariant numeroOrdem() const;
    void consultaRegistro();
    void atualizaRecebimentosENotas();

    db::Query Q_VerificaSituacao;
    db::Query &MainTable;
    db::Query &Q_Empresa;
    db::Query &Q_Parametro_Compra;
};
