#pragma once
// Carcass weighings of one slaughter lot generated without a scale: new rows after the lot's
// last side number, an overlay of the rows generated before, and the undo of generated rows.
//
// The weights were measured by no scale, so each action is confirmed by a user who holds the
// right (KELMO_RH.FUNCIONARIO.GERA_PESAGEM_CARCACA), is recorded with that user, and runs in one
// transaction: an error leaves the lot as it was. Generated rows are marked (GERADA = 1, origin
// "M"); the overlay, the qualities of the lightest carcasses and the undo touch generated rows
// only, never a weighing from the scale.
//
// Refusals throw db::Error with the message to show.

#include <QDateTime>
#include <QString>

class SorteioPeso;

struct ContagemPesagens
{
    int quantidade = 0;          // every weighing of the lot
    int geradas = 0;             // of which generated
    int maiorCarcaca = 0;        // highest side number of the lot
};

class GeracaoPesagemCarcaca
{
public:
    // Quality and typification every generated carcass starts with.
    static constexpr qint64 QualidadePadrao = 24;
    static constexpr qint64 TipificacaoPadrao = 54;

    GeracaoPesagemCarcaca(qint64 idLoteAbate, SorteioPeso &sorteio);

    static bool temDireito(const QString &usuario);
    // Heads of the lot's order (the sum of its items' quantities).
    int quantidadePrevista() const;
    ContagemPesagens contagem() const;
    // Sets the lot's slaughter start when it has none.
    void gravaInicioAbate(const QDateTime &inicio) const;

    // New rows numbered after the lot's highest side; one head takes the average on both sides.
    void gera(int cabecas, qint64 especie, double media, const QString &usuario);
    // New weights over the lot's generated rows, oldest first, numbered again from the first one.
    void sobrepoe(int cabecas, qint64 especie, double media, const QString &usuario);
    // Deletes the newest generated rows of the species, up to the given heads; answers how many.
    int desfaz(int cabecas, qint64 especie, const QString &usuario);

private:
    void exigeParametros(int cabecas, qint64 especie, double media) const;
    void exigeDireito(const QString &usuario) const;
    void exigeCabecas(int cabecas) const;
    qint64 classificacao(double pesoCarcaca, qint64 especie) const;
    // The lightest generated carcasses (by side B), 30 % of the heads, take the other qualities.
    void qualidadesMaisLeves(int cabecas) const;
    void registra(QChar operacao, qint64 especie, int quantidade, const QString &usuario) const;

    qint64 m_lote;
    SorteioPeso &m_sorteio;
};
