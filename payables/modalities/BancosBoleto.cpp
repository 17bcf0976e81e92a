/*
 * Finds, for a paying bank, the table row describing its slip entry or its entry for bills and
 * taxes with a bar code. Both lookups scan a constant table and return a pointer to the matching
 * row, or nullptr when the bank has none. Slip rows are chosen by bank and payment-file layout,
 * tax rows by bank alone. A slip row also carries the list of modalities that modalidadeChecada
 * tests.
 */
#include "BancosBoleto.h"

#include <QStringList>

namespace modalidade {

namespace {

// Bank and layout flag together identify a row, and 237 is the one bank with two rows. The
// modality lists come in two spellings, with and without a space after the comma, and the way a
// row is matched has to suit its spelling: see modalidadeChecada.
const BancoBoleto kBoleto[] = {
    {1, false, "TabBrasil", "edtCodBarBB", "rgTipoLayoutBB", "btnApagaCodBarBB", "30,31", false, nullptr, false, false},
    {33, false, "TabSantander", "edtCodBarSantander", "rgTipoLayoutSantander", "SpeedButton23", "11,30,31", false,
     nullptr, false, true},
    {41, false, "tabBanrisulTT", "edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", "btnBanrisulCodBarraLimpa",
     "30, 31", true, "edtBanrisulBancoFornecedorTT", false, false},
    {237, false, "TabBradesco", "ed_Codigo_Barra", "rg_Linha_Barra", "SpeedButton1", "31", false, nullptr, false, false},
    {237, true, "TabBradescoCNAB240", "edtCodBarBradesco", "rgTipoLayoutBradesco", "SpeedButton26", "19,30,31", false,
     nullptr, false, false},
    {341, false, "TabItau", "edtCodBarItau", "rgTipoLayoutItau", "SpeedButton22", "13,19,28,30,31", false, nullptr,
     false, false},
    {356, false, "TabReal", "edtCodBarReal", "rgTipoLayoutReal", "SpeedButton16", "30,31", false, nullptr, false, false},
    {399, false, "TabHSBC", "edtCodBarHSBC", "rgTipoLayoutHSBC", "SpeedButton12", "31", false, nullptr, false, false},
    {409, false, "TabUnibanco", "edtCodBarUnb", "rgTipoLayoutUnb", "SpeedButton18", "30,31", false, nullptr, false,
     false},
    {422, false, "tabSafraTitulo", "edtSafraCodBarraTT", "rgpSafraTipoLayout", "btnSafraCodBarraLimpa", "CAB, COB",
     true, "edtSafraBancoFornecedorTT", false, false},
    {637, false, "tabSofisaTT", "edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "btnSofisaCodBarraLimpa", "30, 31", true,
     "edtSofisaBancoFornecedorTT", false, false},
    {745, false, "TabCitibank", "edtCodBarCtb", "rgTipoLayoutCtb", "SpeedButton20", "081", false, nullptr, true, false},
    {756, false, "TbSSicoob", "EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "SpBCodigoBarraSicoob", "30, 31", true,
     "DBEdtCodBancoFornSicoob", false, false},
};

// One row per bank, with four digit-line names each, in order from 1 to 4. The names follow no
// uniform pattern (bank 41 mixes "EdtLinDig1" with "edtLinDig2"), so each is spelled out in full.
// The last entry is nullptr for banks 33 and 237.
const BancoTributo kTributo[] = {
    {33, "TabContasTributosComCodigoBarrasSantander", "edtCodBarraSantanderCtaTriComCodigoBarra",
     {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
      "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
     "rgTipoLayoutSantanderCtaTriComCodigoBarra", "edtDataVencimentoSantanderCtaTriComCodigoBarra",
     "edtValorSantanderCtaTriComCodigoBarra", false, "SpeedButton24", "SpeedButton28", true, nullptr},
    {41, "tabBanrisulContasTributosComCodigoBarras", "EdtCodBarraBanrisulCtaTriComCodigoBarra",
     {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
      "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
     "RdGTipoLayoutTributosBanrisul", "edtDataVencimentoBanrisulCtaTriComCodigoBarra",
     "edtValorBanrisulCtaTriComCodigoBarra", true, "SpeedButton39", "btnBanrisulCodBrrasLimpaLinhaDigitavel", false,
     "cxDBCheckBox2"},
    {237, "TabContasTributosComCodigoBarras", "edtCodBarraBradescoCtaTriComCodigoBarra",
     {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
      "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
     "rgTipoLayoutBradescoCtaTriComCodigoBarra", "edtDataVencimentoCtaTriComCodigoBarra",
     "edtValorCtaTriComCodigoBarra", false, "SpeedButton27", "SpeedButton13", false, nullptr},
    {637, "tabSofisaContasTributosComCodigoBarras", "EdtCodBarraSofisaCtaTriComCodigoBarra",
     {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
      "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
     "RdGTipoLayoutTributosSofisa", "EdtDataVencimentoSofisaCtaTriComCodigoBarra",
     "edtValorSofisaCtaTriComCodigoBarra", true, "btnCodBarraSofisaCtaTriComCodigoBarra",
     "btnSofisaCodBrrasLimpaLinhaDigitavel", false, "cxDBCheckBox1"},
    {756, "TbSContasTributosComCodigoBarrasSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra",
     {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
      "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
     "RdGTipoLayoutTributosSicoob", "EdtDataVencimentoSicoobCtaTriComCodigoBarra",
     "edtValorSicoobCtaTriComCodigoBarra", false, "SpeedButton30", "SpeedButton32", false,
     "CkBPgtoFGTSSicoob"},
};

} // namespace

// The returned row lives in the static table: callers do not own it, and must expect nullptr for a
// bank that is not listed.
const BancoBoleto *bancoBoleto(int banco, const QString &leiautePagfor)
{
    // The layout counts for bank 237 alone. 237 with kCnab240 gives "TabBradescoCNAB240" and with
    // any other layout "TabBradesco"; 341 with kCnab240 still gives "TabItau", because the flag
    // stays false and matches its row.
    const bool cnab240 = banco == 237 && leiautePagfor == kCnab240;
    for (const BancoBoleto &b : kBoleto)
        if (b.banco == banco && b.cnab240 == cnab240)
            return &b;
    return nullptr;
}

bool modalidadeChecada(const BancoBoleto &banco, const QString &modalidade)
{
    const QString lista = QString::fromLatin1(banco.modalidades);
    // Here the modality is searched as text within the whole list, so "COB" is found in "CAB, COB"
    // despite the space. The empty check is needed because an empty string counts as contained in
    // every string.
    if (banco.contido)
        return !modalidade.isEmpty() && lista.contains(modalidade);
    // Here a whole item must match: "13,19,28,30,31" accepts "30" but not "3". Items are not
    // trimmed, so a list read this way must have no spaces, or " 31" would fail to equal "31".
    return lista.split(QLatin1Char(',')).contains(modalidade);
}

// A bank can have a slip row and no row here: 341 is in kBoleto, yet gives nullptr from this
// function.
const BancoTributo *bancoTributo(int banco)
{
    for (const BancoTributo &b : kTributo)
        if (b.banco == banco)
            return &b;
    return nullptr;
}

} // namespace modalidade
