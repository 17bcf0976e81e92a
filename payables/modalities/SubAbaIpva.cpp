/*
 * Builds the vehicle-tax rows of one bank's tab into a page it is given and binds them to the
 * records' data source, so what the user enters goes straight to the current record. The
 * constructor creates the widgets once, varying rows and choices by bank number. Afterwards
 * apresenta shows or hides the installment panel for each payment code.
 */
#include "payables/modalities/SubAbaIpva.h"

#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/FieldRow.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace modalidade {

namespace {

// Ending of the object names, so 237 gives "rgTipoContribuinteIpvaBradesco". A bank outside the
// list gets an empty ending and keeps the bare names.
QString sufixo(int banco)
{
    switch (banco) {
    case 33: return QStringLiteral("Santander");
    case 341: return QStringLiteral("Itau");
    case 356: return QStringLiteral("Real");
    case 237: return QStringLiteral("Bradesco");
    default: return QString();
    }
}

} // namespace

SubAbaIpva::SubAbaIpva(QWidget *pagina, int banco, const QString &leiautePagfor, db::DataSource *registros)
    : QObject(pagina), m_banco(banco), m_leiaute(leiautePagfor)
{
    auto *form = new QFormLayout;
    if (pagina->layout())
        pagina->layout()->addItem(form);
    else
        pagina->setLayout(form);
    const QString s = sufixo(banco);

    // every vehicle-tax sub-tab has CNPJ as 1 and CPF as 2
    auto *tipo = new widgets::DBRadioGroup(QStringLiteral("Tipo de Identificação do Contribuinte"), pagina);
    tipo->setObjectName(QStringLiteral("rgTipoContribuinteIpva") + s);
    tipo->setItems({QStringLiteral("CNPJ"), QStringLiteral("CPF")});
    tipo->values = {QStringLiteral("1"), QStringLiteral("2")};
    tipo->setDataSource(registros);
    tipo->setDataField(QStringLiteral("TIPO_CONTRIBUINTE"));
    form->addRow(tipo);
    struct Linha
    {
        const char *legenda, *campo;
        // True for a row that is built for bank 33 alone; the loop below skips it for the others.
        bool so33;
    };
    const Linha linhas[] = {
        {"Código Receita (Tributo)", "CODIGO_RECEITA_TRIBUTO", false},
        {"Identificação Contribuinte", "ID_CONTRIBUINTE", false},
        {"Nome Contribuinte", "NOME_CONTRIBUINTE", false},
        {"Exercício/Ano Base (AAAA)", "EXERCICIO", false},
        {"Renavam", "RENAVAM", false},
        {"Novo Renavam", "NOVO_RENAVAM", true},
        {"Unidade Federativa", "UNIDADE_FEDERATIVA", false},
        {"Código Município", "CODIGO_MUNICIPIO", false},
        {"Placa", "PLACA", false},
    };
    for (const Linha &l : linhas)
        if (!l.so33 || banco == 33)
            widgets::addFieldRow<widgets::DBEdit>(form, QString::fromUtf8(l.legenda), registros, QString::fromLatin1(l.campo), "");

    pnlParcela = new QWidget(pagina);
    pnlParcela->setObjectName(QStringLiteral("pnlParcelaIpva") + s);
    parcela = new widgets::DBRadioGroup(QStringLiteral("Parcela"), pnlParcela);
    parcela->setObjectName(QStringLiteral("rgParcelaIpva") + s);
    // The captions in itens and the stored codes in values pair up by position, so each choice
    // must be added to both, in the same order.
    QStringList itens;
    if (banco == 341 || banco == 237) {
        parcela->values << QStringLiteral("0");
        itens << QStringLiteral("Pagamento de DPVAT");
    }
    parcela->values << QStringLiteral("1") << QStringLiteral("2");
    itens << QStringLiteral("Parcela Única com Desconto") << QStringLiteral("Parcela Única sem Desconto");
    // Codes 1 and 2 are taken by the single payments, so installment n is stored as n + 2: Nº 1 as
    // "3", Nº 6 as "8".
    for (int n = 1; n <= 6; ++n) {
        parcela->values << QString::number(n + 2);
        itens << QStringLiteral("Parcela Nº %1").arg(n);
    }
    parcela->setItems(itens);
    parcela->setDataSource(registros);
    parcela->setDataField(QStringLiteral("NUMERO_PARCELA_NOTIFICACAO"));
    (new QVBoxLayout(pnlParcela))->addWidget(parcela);
    form->addRow(pnlParcela);
}

void SubAbaIpva::apresenta(const QString &codigo)
{
    // Sets visibility both ways, so the panel comes back when the code changes from 27 to another.
    pnlParcela->setVisible(!(m_banco == 356 && codigo == QLatin1String("27")));
}

} // namespace modalidade
