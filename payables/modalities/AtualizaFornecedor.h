#pragma once
// Writing the payee's bank account or PIX key of a modality record back into the supplier
// register. Bank account data redirect payments, so the write needs the supplier-maintenance right
// (KELMO.DIREITO_USUARIO.MANUTENCAO_FORNECEDOR = 1), never replaces a stored value by an empty one,
// and leaves one row per changed column in KELMO_MAT.FORNECEDOR_AUDITORIA with the old and the
// new value, in the same transaction as the update.

#include <QString>
#include <QVariant>

#include <exception>

namespace db {
class DataSet;
}

namespace modalidade {

class AtualizacaoRecusada : public std::exception
{
public:
    const char *what() const noexcept override { return "sem direito de manutenção do fornecedor"; }
};

bool PodeManterFornecedor();

// The PIX key is written instead of the bank account at these paying banks, for modalities "45"
// (key transfer) and "47" (QR code).
bool AtualizaChavePix(int bancoModalidade, const QString &modalidade);

// Writes the record's payee data to the supplier: its PIX key (checked and upper-cased first) or
// its bank, branch and account. Returns the number of columns changed. Throws AtualizacaoRecusada
// without the right, CodigoRecusado for a key that fails its check, db::Error for a supplier that
// does not exist or a failed statement (nothing is written then).
int AtualizaCadastroFornecedor(const db::DataSet &registro, qint64 codigoFornecedor);

} // namespace modalidade
