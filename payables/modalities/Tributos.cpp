/*
 * Works out how the tax fields of a payment record are presented for a paying bank and
 * form-of-launch code, and keeps the record consistent when those choices change.
 * apresentacaoTributo turns bank, layout and code into a caption, a set of panels and a reference
 * state, from a constant table or, for three banks, by a numeric rule. The remaining functions
 * write to the record when its INSS payment code, form of launch or FGTS mark changes.
 * Presentation and change of form both group banks through familia(), and state lives only in the
 * record passed in.
 */
#include "Tributos.h"

#include "payables/modalities/BancosBoleto.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace modalidade {

namespace {

// Families of banks that present their tax sub-tab alike.
enum class Familia { BB, Santander, Real, ItauBradesco, Unibanco, Lista, Nenhuma };

// The layout matters for bank 237 alone: it joins Itaú's family under kCnab240 and has no tax
// family under another layout. Bank 399 falls to Nenhuma, which is why FormaLancamentoTrocada
// tests that number itself.
Familia familia(int banco, const QString &leiautePagfor)
{
    switch (banco) {
    case 1: return Familia::BB;
    case 33: return Familia::Santander;
    case 356: return Familia::Real;
    case 341: return Familia::ItauBradesco;
    case 237: return leiautePagfor == kCnab240 ? Familia::ItauBradesco : Familia::Nenhuma;
    case 409: return Familia::Unibanco;
    case 41: case 637: case 756: return Familia::Lista;
    default: return Familia::Nenhuma;
    }
}

// One row serves a family and one or more codes that look the same: "22,23,24" gives three codes a
// single presentation. The panels are bits of PainelTributo joined with |.
struct Linha
{
    Familia familia;
    const char *codigos;                               // comma-separated
    const char *legenda;
    unsigned paineis;
    int referencia;                                    // -1 left as it is, 0 disabled, 1 enabled
                                                       // (Santander's and Real's reference is always on
                                                       // screen for a tax code, only switched on or off)
};

constexpr unsigned Ex = PainelExercicio, Pa = PainelParcela, Rb = PainelReceitaBruta, Oe = PainelOutrasEntidades,
                   Ie = PainelInscricaoEstadual, Da = PainelDividaAtiva, Ts = PainelTipoServico, Ho = PainelHonorario,
                   Re = PainelReferencia, Cp = PainelCodigoPagamento, Td = PainelTipoDocumento, Gps = PainelBuscaGps;

// Each pair of family and code stands in one row at most, and the search stops at the first match,
// so a second row for the same pair would never be reached. A pair without a row is no tax form:
// "21" has one for BB but none for Real.
const Linha kLinhas[] = {
    {Familia::BB, "16", "Exercício (DDMMAAAA)", Ex | Oe, -1},
    {Familia::BB, "17", "Exercício (MMAAAA)", Ex | Oe, -1},
    {Familia::BB, "18", "Exercício (MMAAAA)", Ex | Rb | Oe, -1},
    {Familia::BB, "21", "Exercício (MMAAAA) / N° Parcela", Ex | Ie, -1},
    {Familia::BB, "22,23,24", "Exercício (MMAAAA)", Ex | Pa | Oe | Ie | Da, -1},
    {Familia::Santander, "16", "Exercício (\"DDMMAAAA\")", Ex | Oe | Ts, 1},
    {Familia::Santander, "17", "Exercício (\"MMAAAA\")", Ex | Oe | Ts, 0},
    {Familia::Santander, "18", "Exercício (\"DDMMAAAA\")", Ex | Rb | Oe | Ts | Re, -1},
    {Familia::Santander, "22,23,24", "Exercício (\"MMAAAA\")", Ex | Pa | Ie | Da | Ts | Re, -1},
    {Familia::Real, "16", "Exercício (\"DDMMAAAA\")", Ex | Oe | Ts, 1},
    {Familia::Real, "17", "Exercício (\"MMAAAA\")", Ex | Oe | Ts, 0},
    {Familia::Real, "18", "Exercício (\"DDMMAAAA\")", Ex | Rb | Oe | Ts | Re, -1},
    {Familia::Real, "22,23,24", "Exercício (\"MMAAAA\")", Ex | Pa | Ie | Da | Ts | Re, -1},
    {Familia::ItauBradesco, "16", "Exercício (DDMMAAAA)", Ex | Oe | Ts | Cp | Re, -1},
    {Familia::ItauBradesco, "17", "Exercício (MMAAAA)", Ex | Oe | Ts, -1},
    {Familia::ItauBradesco, "18", "Exercício (DDMMAAAA)", Ex | Rb | Oe | Ts, -1},
    {Familia::ItauBradesco, "22", "Exercício (MMAAAA)", Ex | Pa | Ie | Da | Ho | Ts, -1},
    {Familia::Unibanco, "05", "Exercício (AAAAMMDD)", Ex | Rb | Oe | Ts, 0},
    {Familia::Unibanco, "06", "Exercício (AAAAMMDD)", Ex | Oe | Ts, 1},
    {Familia::Unibanco, "07", "Exercício (AAAAMM)", Ex | Oe | Ts | Td | Gps, 1},
};

// The look-up-list banks: their tax codes run from "16" to "18" (Sofisa to "27").
std::optional<ApresentacaoTributo> tributoLista(int banco, const QString &codigo)
{
    bool ok = false;
    const int n = codigo.toInt(&ok);
    // The length test turns away forms that toInt would accept, such as "016" or "+16". With banco
    // 637 the code "22" passes; with 41 or 756 it gives nullopt.
    if (!ok || codigo.size() != 2 || n < 16 || n > (banco == 637 ? 27 : 18))
        return std::nullopt;
    // The length limit follows the caption: eight characters for DDMMAAAA, six for MMAAAA. Code
    // "16" gets limit 8 plus the reference and payment-code panels, "18" gets limit 8 and the
    // exercise alone, and "17" gets limit 6.
    if (n == 16 || n == 18) {
        ApresentacaoTributo a{QStringLiteral("Exercício (DDMMAAAA)"), Ex, std::nullopt, 8};
        if (n == 16)
            a.paineis |= Re | Cp;
        return a;
    }
    return ApresentacaoTributo{QStringLiteral("Exercício (MMAAAA)"), Ex, std::nullopt, 6};
}

} // namespace

std::optional<ApresentacaoTributo> apresentacaoTributo(int banco, const QString &leiautePagfor, const QString &codigo)
{
    const Familia f = familia(banco, leiautePagfor);
    if (f == Familia::Lista)
        return tributoLista(banco, codigo);
    for (const Linha &l : kLinhas) {
        // Splitting the list compares whole codes, so "2" or "22,23" does not match the row
        // "22,23,24". Familia::Nenhuma has no row and therefore ends in nullopt.
        if (l.familia != f || !QString::fromLatin1(l.codigos).split(QLatin1Char(',')).contains(codigo))
            continue;
        ApresentacaoTributo a{QString::fromUtf8(l.legenda), l.paineis, std::nullopt, 0};
        // The row's three-way number becomes an optional: Santander's "16" yields true, its "17"
        // yields false, and -1 leaves nullopt so the caller does not touch the reference.
        if (l.referencia >= 0)
            a.referenciaHabilitada = l.referencia == 1;
        return a;
    }
    return std::nullopt;
}

// Reads the typed code, looks it up and writes key and description only after the query has ended
// without an error. The caller tells from the result whether MensagemCodigoPagamento is due: only
// NaoEncontrado means that a look-up ran and found no row.
CodigoPagamento AplicaCodigoPagamento(db::DataSet &registro)
{
    const db::Field *codigo = registro.fieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
    if (codigo->isNull() || codigo->asInteger() == 0)
        return CodigoPagamento::NaoConsultado;
    QVariant id, descricao;
    try {
        db::Query q;
        q.setSql(QStringLiteral("SELECT /*PRG #6018 */ id_parametro_pagamento_inss, descricao"
                                " FROM kelmo_rh.parametro_pagamento_inss WHERE codigo = :codigo_parametro_pag_inss"));
        q.paramByName(QStringLiteral("codigo_parametro_pag_inss")).setValue(codigo->asInteger());
        q.open();
        // Without a row both variants stay invalid. They are still written below, so the key and
        // description of an earlier code do not remain beside one that was not found.
        if (!q.eof()) {
            id = q.field(0)->value();
            descricao = q.field(1)->value();
        }
    } catch (const db::Error &) {
        return CodigoPagamento::NaoConsultado;         // a failed look-up leaves the record as it is
    }
    registro.fieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"))->setValue(id);
    registro.fieldByName(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"))->setValue(descricao);
    return id.isValid() ? CodigoPagamento::Encontrado : CodigoPagamento::NaoEncontrado;
}

QString MensagemCodigoPagamento() { return QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"); }

void FormaLancamentoTrocada(db::DataSet &registro, int banco, const QString &leiautePagfor, const QString &codigo)
{
    if (!registro.isEditing())
        return;
    QStringList campos = {QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"), QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"),
                          QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS")};
    const Familia f = familia(banco, leiautePagfor);
    const bool dezesseis = codigo == QLatin1String("16");
    if (f == Familia::Lista) {
        // These banks lose the fields only in a record being inserted, and only for a valid tax
        // code other than "16". For bank 41 in a new record, "17" clears four fields, while "16"
        // and "30" clear none.
        if (registro.state() != db::DataSetState::Insert || dezesseis || !tributoLista(banco, codigo))
            return;
        campos << QStringLiteral("NUMERO_REFERENCIA_TRIBUTO");
    } else if ((f == Familia::ItauBradesco && dezesseis) || (banco == 399 && codigo == QLatin1String("34"))) {
        return;
    }
    // the description goes with its code: it would describe a code no longer there
    for (const QString &campo : std::as_const(campos))
        if (db::Field *c = registro.findField(campo); c && !c->isNull())
            c->clear();
}

// The result says that the record was in edit state, not that a field was written: marking FGTS on
// an existing record returns true with no value set here.
bool MarcaFgts(db::DataSet &registro, int banco)
{
    if (!registro.isEditing())
        return false;
    const bool marcado = registro.fieldByName(QStringLiteral("PAGAMENTO_FGTS"))->asInteger() == 1;
    if (marcado && registro.state() == db::DataSetState::Insert)
        registro.fieldByName(QStringLiteral("TIPO_CONTRIBUINTE"))->setValue(QStringLiteral("2"));
    if (!marcado && (banco == 1 || banco == 356))
        registro.fieldByName(QStringLiteral("FINALIDADE_DOC"))->setValue(QStringLiteral("98"));
    return true;
}

} // namespace modalidade
