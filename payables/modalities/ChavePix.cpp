/*
 * Maps the key-type items of a PIX tab to stored codes and back, filters typed characters and
 * checks the finished key according to its type. The functions hold no state, so the caller passes
 * the item and text each time and handles the CodigoRecusado thrown by the final check.
 */
#include "ChavePix.h"

#include "payables/modalities/CodigoBarras.h"

namespace modalidade {

namespace {

bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QString CodigoTipoChave(int item)
{
    // Codes run one ahead of the items: item 2 gives "03".
    return item >= ChaveTelefone && item <= ChaveDadosBancarios ? QStringLiteral("0%1").arg(item + 1) : QString();
}

int ItemTipoChave(const QString &codigo)
{
    for (int item = ChaveTelefone; item <= ChaveDadosBancarios; ++item)
        if (CodigoTipoChave(item) == codigo)
            return item;
    return -1;
}

int TamanhoMaximoChave(int item)
{
    switch (item) {
    // Room for "+55", a two-digit area code and a nine-digit number: 3 + 2 + 9 = 14.
    case ChaveTelefone: return 14;
    case ChaveEmail: return 77;
    case ChaveCpfCnpj: return 14;
    default: return 40;
    }
}

bool AceitaTeclaChave(int item, QString &texto, QChar tecla)
{
    if (item != ChaveTelefone && item != ChaveCpfCnpj)
        return true;
    // Character 8 is backspace, which must pass along with the digits.
    if (!digito(tecla) && tecla != QChar(8))
        return false;
    // With "1" present and "9" typed, the text becomes "+551" and, once the character lands,
    // "+5519".
    if (item == ChaveTelefone && texto.size() == 1 && digito(texto[0]))
        texto = QStringLiteral("+55") + texto;
    return true;
}

QString VerificaChavePix(int item, const QString &chave)
{
    const QString aparada = chave.trimmed();
    if (item == ChaveEmail && !aparada.isEmpty() && !aparada.contains(QLatin1Char('@')))
        throw CodigoRecusado(CodigoRecusado::Motivo::Chave,
                             QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."));
    if (item == ChaveCpfCnpj && !aparada.isEmpty() && aparada.size() != 11 && aparada.size() != 14)
        throw CodigoRecusado(CodigoRecusado::Motivo::Chave,
                             QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."));
    return chave.toUpper();
}

bool DadosBancariosEditaveis(bool grupoHabilitado, int item)
{
    return !grupoHabilitado || item < 0 || item == ChaveDadosBancarios;
}

} // namespace modalidade
