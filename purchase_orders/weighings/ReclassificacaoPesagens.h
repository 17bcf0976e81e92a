#pragma once
// The rules behind the reclassification of a slaughter lot's weighings: the required gradings of
// a row, the weight class of a carcass, and the writing of each weighing with its slaughter
// record, one transaction per weighing. Window-free.

#include <QList>
#include <QString>
#include <QVariant>

struct PesagemReclassificada
{
    qint64 idCarcacaPesagem = 0;
    QVariant especie;
    QString descricaoEspecie;       // identifier "-" description, as the messages show it
    QVariant tipificacaoA, qualidadeA, tipificacaoB, qualidadeB;
    double pesoTotal = 0;           // in kg, both sides
};

namespace reclassificacao {

// The message of the first grading the row lacks, empty when it has them all; side B's only when
// the company grades side B on its own (bandaB).
QString campoObrigatorioFaltando(const PesagemReclassificada &pesagem, bool bandaB);

// The active class of the species and company whose weight range (inclusive) holds the carcass's
// total; throws db::Error "Atenção! Classificação Pesagem não localizada! ..." when there is none.
qint64 classificacao(const PesagemReclassificada &pesagem, qint64 codigoEmpresa);

// Whether the company grades side B on its own (parametros.utiliza_desclassificacao_banda = 1).
bool utilizaBandaB(qint64 codigoEmpresa);

// Writes each weighing in order, each in its own transaction: its class, its gradings (side B's
// only with bandaB) and modificado = 1, and the same gradings on its slaughter record. The first
// failure rolls its weighing back and ends the walk with the error; earlier ones stay written.
void grava(const QList<PesagemReclassificada> &pesagens, qint64 codigoEmpresa, bool bandaB);

} // namespace reclassificacao
