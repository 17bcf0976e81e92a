#pragma once
// Tax payments of a modality record: which fields each bank's tax sub-tab shows for a tax form of
// launch (one row per bank and code, as data), and the look-up of the INSS payment code.

#include <QString>

#include <optional>

namespace db {
class DataSet;
}

namespace modalidade {

// The optional panels of a tax sub-tab; the contributor fields are always shown.
enum PainelTributo : unsigned {
    PainelExercicio = 1u << 0,
    PainelParcela = 1u << 1,
    PainelReceitaBruta = 1u << 2,
    PainelOutrasEntidades = 1u << 3,
    PainelInscricaoEstadual = 1u << 4,
    PainelDividaAtiva = 1u << 5,
    PainelTipoServico = 1u << 6,
    PainelHonorario = 1u << 7,
    PainelReferencia = 1u << 8,
    PainelCodigoPagamento = 1u << 9,
    PainelTipoDocumento = 1u << 10,
    PainelBuscaGps = 1u << 11,
};

struct ApresentacaoTributo
{
    QString legendaExercicio;
    unsigned paineis = 0;
    std::optional<bool> referenciaHabilitada;          // nullopt: the reference's state is left as it is
    int tamanhoExercicio = 0;                          // 0: no limit set
};

// The tax sub-tab for a tax code of the paying bank's launch-form list; nullopt when the code is
// no tax form of that bank.
std::optional<ApresentacaoTributo> apresentacaoTributo(int banco, const QString &leiautePagfor, const QString &codigo);

// The payment code ("Código Pagamento") as the user leaves it: fills the parameter's key and
// description. A code that is empty or 0 is not looked up; a failed look-up changes nothing.
enum class CodigoPagamento { NaoConsultado, Encontrado, NaoEncontrado };
CodigoPagamento AplicaCodigoPagamento(db::DataSet &registro);
QString MensagemCodigoPagamento();

// A new form of launch chosen (edit state): the INSS payment code and its description stay only
// for the form that asks for them ("16" on Itaú and Bradesco CNAB 240, "34" on HSBC). The
// look-up-list banks (Banrisul, Sofisa, SICOOB) keep them but, in a new record, drop them with
// the reference number for every tax code but "16".
void FormaLancamentoTrocada(db::DataSet &registro, int banco, const QString &leiautePagfor, const QString &codigo);

// The "Pagamento de FGTS" mark changed: in edit state only, a new record marked takes contributor
// type 2, and Banco do Brasil and Real unmarked take service type "98". True when it acted (the
// form's presentation is then due again).
bool MarcaFgts(db::DataSet &registro, int banco);

} // namespace modalidade
