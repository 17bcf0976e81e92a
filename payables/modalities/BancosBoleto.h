#pragma once
// What differs between the paying banks' tabs for a bank-slip code and a utility or tax code:
// one row per bank (two for Bradesco: the old layout and "CNAB 240"), read by the shared
// handlers of the modality window instead of one copy of them per bank.

#include "payables/modalities/CodigoBarras.h"

#include <QString>

namespace modalidade {

inline const QString kCnab240 = QStringLiteral("CNAB 240");

struct BancoBoleto
{
    int banco;
    bool cnab240;                  // Bradesco only: the tab of the "CNAB 240" payment file
    const char *aba;
    const char *editCodigo;        // the unbound code edit
    const char *grupoLeiaute;      // " Tipo Lay-Out "
    const char *botaoLimpa;
    const char *modalidades;       // the modalities whose codes are checked, see modalidadeChecada
    bool contido;                  // the modality must occur inside `modalidades`, not equal one of them
    const char *editBancoFornecedor; // the slip bank that must be given first; nullptr when none
    bool aparaBrancos;             // Citibank: Enter trims the code before its tests
    bool gravaCodigoBarra;         // Santander: the checked code is also kept as the bar code
};

// The row of the paying bank (`leiautePagfor` chooses between the two Bradesco tabs); nullptr for
// a bank without a slip tab.
const BancoBoleto *bancoBoleto(int banco, const QString &leiautePagfor);

bool modalidadeChecada(const BancoBoleto &banco, const QString &modalidade);

// The utility and tax tab of the five banks that have one.
struct BancoTributo
{
    int banco;
    const char *aba;
    const char *editCodigo;
    const char *editBlocos[4];
    const char *grupoLeiaute;
    const char *editVencimento;
    const char *editValor;
    bool focoNoCodigo;             // the "Bloco 1" message focuses the bar-code edit, the digit
                                   // message block 1; otherwise both focus the block left
    const char *botaoLimpaCodigo;
    const char *botaoLimpaBlocos;
    bool gravaValorDocumento;      // Santander also keeps the value as VALOR_DOCUMENTO
    const char *marcaFgts;         // the "Pagamento de FGTS" mark with the FGTS fields; nullptr when
                                   // the bank takes FGTS elsewhere
};

const BancoTributo *bancoTributo(int banco);

} // namespace modalidade
