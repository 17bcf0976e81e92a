#pragma once
// A payable title's cost lines as the title window edits them: the lines' statement with its
// descriptions and update object, the totals read from what is stored, a new line's defaults,
// the rules a line passes before it is posted and before it is deleted. No window: the title is
// read through the field reader the caller hands over (the title window's row).

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace custos {

// A column of the title being edited (SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_EMPRESA, ...).
using CampoTitulo = std::function<QVariant(const char *campo)>;

// The unified chart's account of a commitment for a company (the commitment code is the account's
// CONTA), as Q_ContaContabil reads its first row: Null and 0 without one.
struct ContaContabil
{
    QVariant codigoContaContabil, conta, objetoUnico, descricaoObjeto;
    int possuiCentroCusto = 0;
    int possuiObjetoCusto = 0;                              // the cost objects configured for it ("P")

    static ContaContabil le(const QVariant &empenho, const QVariant &empresa);
};

// The accounts of the company (the parameter named) and of the companies it is a branch of;
// `conta` is the account table's alias.
QString daEmpresa(const char *conta, const char *parametro = "empresa");

class CustoTituloPagar
{
public:
    static const QString msgEmpenhoUsuario, msgObjetoUsuario, msgEmpenhoObjeto, msgObjetoCadastro, msgGrupoEmpenho,
        msgNotaEntrada, msgEmpenhoVazio;
    static QString msgPrazoMinimo(int dias);
    static const QString msgContaUsuario, msgObjetoContaUsuario, msgContaObjeto, msgObjetoConta, msgContaInvalida;

    // Sets `linhas` up as the title's lines (statement, cached updates, update object, events).
    CustoTituloPagar(db::Query &linhas, CampoTitulo titulo);
    ~CustoTituloPagar();

    db::Query &Q_Custo_Titulo_Pagar;
    db::Query Q_Total_Custo;
    db::DataSource DS_Total_Custo;
    db::UpdateSQL Upd_Custo_Titulo_Pagar;
    // Run after every opening of the lines (the tab's totals).
    std::function<void()> aoAbrir;
    // The line window's account check of a commitment (its cost-object lock), run by the rules
    // under the unified chart.
    std::function<void(const QVariant &empenho)> verificaConta;

    // Reopens the totals for the title: one row (VALOR_DISTRIBUIDO, A_DISTRIBUIR) when it has lines.
    void abreTotal();
    // What is left to apportion: A_DISTRIBUIR, or the title's value without a line.
    double aDistribuir();
    double distribuido();
    // "Atenção! Faltam ..." when something is left to apportion, else empty.
    QString avisoFaltante();

    // The regeneration of an entry-note title's lines from the note (GeraCustoTituloPagar). Due
    // when the title has a note, has no stored line or a value other than the stored one, and the
    // cost-system date is set and not after the title's issue date.
    bool regeracaoDevida() const;
    // The title's value written by key (one update), before the title itself is stored.
    void gravaValor();
    // The note's lines generated for the title with the due date shown, committed in the same
    // block; the lines are read again.
    void geraDaNota(const QVariant &vencimento);

    // Q_Custo_Titulo_PagarAfterInsert, BeforePost and BeforeDelete; a failed rule shows its
    // message and raises a silent abort.
    void novaLinha(db::DataSet &linha);
    void antesDeGravar(db::DataSet &linha);
    void antesDeExcluir(db::DataSet &linha);

private:
    // The entry-note lock: the title's note was entered on or after the cost-system date.
    bool travadoPelaNota();
    void verificaPrazo(const QVariant &empenho);
    void verificaContaContabil(db::DataSet &linha);
    CampoTitulo m_titulo;
};

} // namespace custos
