#pragma once
// What happens to the title list's row as a data-set event, on every path into it (the list's
// buttons and a cattle order's advance alike): the defaults of a new title, the rules checked
// before it is stored, the issue-date window, the rules before it is deleted and the audit
// texts. No window: the caller passes what it shows (the company chosen in the list).

#include "platform/db/DataSet.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace titulos {

using Parametros = std::initializer_list<std::pair<const char *, QVariant>>;
// A statement opened, or run, with its parameters bound by name.
std::unique_ptr<db::Query> abre(const QString &sql, Parametros params);
void executa(const QString &sql, Parametros params);
// The first column of the statement's first row, Null without one.
QVariant consulta(const QString &sql, Parametros params);

// What the title window adds to the checks before storing: whether the title has cost rows
// (the far due-date limit holds only then) and where the focus goes after a refusal.
struct JanelaTitulo
{
    bool comCustos = false;
    std::function<void(const char *campo)> foca;
    // called once a typed issue date has passed its window: the date is no longer edited
    std::function<void()> travaEmissao;
};

struct Regras
{
    static const QString msgFornecedorInexistente, msgFornecedorInativo, msgEntidadeInativa, msgEmpresa, msgLocal,
        msgDescontoSemData, msgEspecie, msgDataEmissao, msgOrigemProtegida, msgAprovado, msgVistado, msgReprovado,
        msgMatricula, msgVencimentoFuturo, msgContratoVazio, msgContratoFornecedor, msgFavorecidoAprovado;

    // AfterInsert: key, companies, creating user, origin "D", zeros, species, currency, issue date.
    // `empresaEscolhida` is the list's company box (0 for all companies).
    static void novoTitulo(db::DataSet &t, const QVariant &empresaEscolhida);

    // BeforePost: each failed rule shows its message and raises a silent abort; the row stays
    // in its insert or edit state.
    static void antesDeGravar(db::DataSet &t, const JanelaTitulo &janela = JanelaTitulo(), const QDate &hoje = QDate::currentDate());

    // AfterEdit: the net value's display format, and the approval situation (with its text) and
    // the due date as stored now: another session may have approved or moved the title since the
    // list read it.
    static void aposEditar(db::DataSet &t);

    // BeforeDelete; `vOrigem` "O" (a conversion deleting its own titles) lifts the origin rule.
    static void antesDeExcluir(db::DataSet &t, const QString &vOrigem);

    static int DiasEmissaoAvulso();
    static bool habilitarDataEmissao(const db::DataSet &t);
    // The issue date of a new title of origin "D" lies within the days allowed before today.
    static bool ValidaDataEmissao(const db::DataSet &t, const QDate &hoje = QDate::currentDate());

    // The audit texts of opening a title for change and of deleting it.
    static QString logAlteracao(const db::DataSet &t);
    static QString logExclusao(const db::DataSet &t);
    // One audit row of `log` when the audit switch reads 0; `log` is then emptied. A database
    // error inside is swallowed: the row is simply missing.
    static void Registra_Log_Kelmo(QString &log, const QString &action, const QString &form);
};

} // namespace titulos
