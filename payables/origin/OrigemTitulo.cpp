/*
 * Holds the origin rules as plain functions over letters, positions and enabled flags, with no
 * widget involved. The list from itens fixes the positions on which clique and
 * somenteOutrasDespesas rely, so an item inserted before the end changes what they mean.
 */
#include "payables/origin/OrigemTitulo.h"

#include "platform/db/Variant.h"

namespace origem {

QList<Item> itens(bool academico)
{
    QList<Item> lista{{QStringLiteral("M"), QStringLiteral("Notas de Entradas")},
                      {QStringLiteral("T"), QStringLiteral("Contratos")},
                      {QStringLiteral("A"), QStringLiteral("Adiantamento")},
                      {QStringLiteral("D"), QStringLiteral("Outras Despesas")},
                      {QStringLiteral("P"), QStringLiteral("Previsões")}};
    if (academico)
        lista.append({QStringLiteral("C"), QStringLiteral("Acadêmico")});
    // With the academic item "O" and "L" sit at 6 and 7, without it at 5 and 6, so they are to be
    // looked up by letter.
    lista.append({QStringLiteral("O"), QStringLiteral("Conversão")});
    lista.append({QStringLiteral("L"), QStringLiteral("Folha Pagamento")});
    return lista;
}

int posicao(const QList<Item> &itens, const QString &letra)
{
    for (int i = 0; i < itens.size(); ++i)
        if (itens.at(i).letra == letra)
            return i;
    return -1;
}

bool regrasAoMostrar(const QList<Item> &itens, EstadoItens &estado, const QString &origem, bool editando)
{
    auto desabilita = [&](const char *letra) {
        const int i = posicao(itens, QString::fromLatin1(letra));
        if (i >= 0 && i < estado.size())
            estado[i] = false;
    };
    const bool grupo = origem != QLatin1String("O");
    if (grupo)
        desabilita("O");
    if (editando)
        desabilita("L");
    desabilita("A");
    return grupo;
}

void somenteOutrasDespesas(EstadoItens &estado)
{
    // Position 3 is switched on even if it was off. With eight items "L" at 7 is left alone; with
    // seven it is at 6 and is switched off.
    for (int i = 0; i < estado.size() && i < 7; ++i)
        estado[i] = i == 3;
}

bool tituloAvulso(const QString &origem, bool listaVisivel)
{
    return listaVisivel && (origem == QLatin1String("D") || origem == QLatin1String("P"));
}

bool previsaoReaberta(bool editando, const QString &valorGrupo, const QString &situacaoAprovacao)
{
    return editando && valorGrupo == QLatin1String("P")
           && (situacaoAprovacao == QLatin1String("N") || situacaoAprovacao == QLatin1String("V"));
}

Clique clique(int posicao, bool temNotas)
{
    // Positions 0 to 2 keep the entry notes, so the question arises from 3 on. With notes,
    // position 3 asks and position 1 does not; -1 falls to the default and asks nothing.
    Clique c{false, true, false, posicao > 2 && temNotas};
    switch (posicao) {
    case 0:
        c.abaNotaEntrada = true;
        c.empresaHabilitada = false;
        c.marcaNotaEntrada = true;
        break;
    case 1:
    case 2:
        c.abaNotaEntrada = true;
        c.empresaHabilitada = false;
        break;
    default:
        break;
    }
    return c;
}

Visibilidade visibilidade(const QString &valor, int contratosCambio)
{
    return {valor == QLatin1String("M") || valor == QLatin1String("T") || valor == QLatin1String("A"),
            valor == QLatin1String("T") && contratosCambio == 0, valor == QLatin1String("C")};
}

bool mostraCotacaoDia(const QVariant &indice, const QVariant &moedaNacional, const QVariant &moedaEstrangeira1)
{
    if (db::isNull(indice))
        return false;
    const qint64 i = indice.toLongLong();
    // An unset national currency excludes nothing, while an unset foreign one always gives false.
    return (db::isNull(moedaNacional) || i != moedaNacional.toLongLong()) && !db::isNull(moedaEstrangeira1)
           && i == moedaEstrangeira1.toLongLong();
}

Valores valoresNovoTitulo(double valor, qint64 indice, double cotacao)
{
    Valores v{};
    // Index 1 swaps total and title value. For 100 at a quote of 5, index 2 gives total 100 and
    // title 500, index 1 gives total 500 and title 100; both give 500 updated and 100 open.
    if (indice != 1) {
        v.valorTotal = valor;
        v.valorTitulo = valor * cotacao;
    } else {
        v.valorTotal = valor * cotacao;
        v.valorTitulo = valor;
    }
    v.valorAtualizado = valor * cotacao;
    v.valorAberto = valor;
    return v;
}

} // namespace origem
