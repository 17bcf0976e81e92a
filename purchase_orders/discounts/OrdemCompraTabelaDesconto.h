#pragma once
// The discount table of a cattle order without a window: the order's rows with their company
// table row, classification, typification and quality (only the percentage is ever changed
// through it), the copy of the company's rows of a species when an item enters it and their
// removal when no item needs them any more, and who may include or change rows.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QObject>
#include <memory>

class OrdemCompraTabelaDesconto : public QObject
{
    Q_OBJECT
public:
    explicit OrdemCompraTabelaDesconto(QObject *parent = nullptr);

    db::Query *Q_TabelaDesconto;
    db::DataSource *DS_TabelaDesconto;
    db::UpdateSQL UDT_TabelaDesconto;

    void abre(const QVariant &ordem);                       // closes and reopens for the order

    // The company's rows of a species the order lacks, copied with their percentage. Runs in
    // the caller's transaction and commits nothing; returns the rows copied.
    static int InsereTabelaDescontoEspecie(const QVariant &ordem, const QVariant &especie, const QVariant &empresa);
    // Removes the order's rows of a species unless another item of the order (not `item`) still
    // has that species. In the caller's transaction; returns the rows removed.
    static int ExcluiTabelaDescontoEspecie(const QVariant &item, const QVariant &ordem, const QVariant &especie,
                                           const QVariant &empresa);

    // The company's rows missing from an order, filtered by species, classification,
    // typification and quality (0: any), as the insertion window lists them.
    static QString sqlConsulta();
    // Copies one company row into the order (the insertion window, one row at a time).
    static void insereLinha(const QVariant &idTabelaDesconto, const QVariant &ordem, const QVariant &percentual);

    // Q_VerificaTabelaDesconto, for the billing release of the order's lots: the species,
    // classification, typification and quality (ESPECIE, CLASSIFICACAO, TIPIFICACAO, QUALIDADE) of
    // its lots' price rows that the order's table has no row for; empty when every one has.
    static std::unique_ptr<db::Query> VerificaTabelaDesconto(const QVariant &ordem);

    // The four codes of a row, as the discount windows look them up.
    enum Codigo { Especie, Classificacao, Tipificacao, Qualidade };
    static QString tabelaDe(int codigo);                    // its table, whose DESCRICAO names it
    static QString chaveDe(int codigo);                     // its key column
    // The look-up SELECT of a code, tagged with the window's program; classifications of the
    // company and, unless 0, of the species.
    static QString sqlPesquisa(int codigo, const char *programa, qint64 empresa, qint64 especie);

    // Whether the include and change buttons are enabled for an order in `situacao` (with its
    // modification id), the user's altera_tab_desconto_gado right and whether the focused lot
    // was released for billing.
    static bool botoesHabilitados(const QString &situacao, const QVariant &idModificaOc, bool direitoAlterar, bool loteLiberado);
    // The user's altera_tab_desconto_gado right.
    static bool direitoAlterar();
};
