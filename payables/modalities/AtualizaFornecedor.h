#pragma once
// Writing the payee's bank account or PIX key of a modality record back into the supplier
// register. Bank account data redirect payments, so the write needs the update right that the
// ERP's supplier maintenance window reads (KELMO.PKG_KELMO.GET_NO_UPDATE, as every base window
// reads it), never replaces a stored value by an empty one, and leaves one row in the audit log
// (KELMO.LOG_KELMO) naming every changed column with its old and new value, in the same
// transaction as the update.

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
    const char *what() const noexcept override { return "sem direito de alteração do fornecedor"; }
};

bool PodeManterFornecedor();

// The audit log's form and action of a write-back.
extern const QString kFormAuditoria, kAcaoAuditoria;

// The PIX key is written instead of the bank account at these paying banks, for modalities "45"
// (key transfer) and "47" (QR code).
bool AtualizaChavePix(int bancoModalidade, const QString &modalidade);

// Writes the record's payee data to the supplier: its PIX key (checked and upper-cased first) or
// its bank, branch and account. Returns the number of columns changed. Throws AtualizacaoRecusada
// without the right, CodigoRecusado for a key that fails its check, db::Error for a supplier that
// does not exist or a failed statement (nothing is written then).
int AtualizaCadastroFornecedor(const db::DataSet &registro, qint64 codigoFornecedor);

} // namespace modalidade
