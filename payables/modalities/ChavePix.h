#pragma once
// The payee's PIX key of a modality record: its type (TIPO_CHAVE, the item of the tab's key-type
// group), what may be typed into the key, the checks when the key is left and its length limit.
// No window, no database.

#include <QString>

namespace modalidade {

// Items of the key-type groups, in this order; no choice is -1. 'Dados Bancários' only on the
// Banrisul tab.
enum TipoChavePix { ChaveTelefone = 0, ChaveEmail = 1, ChaveCpfCnpj = 2, ChaveAleatoria = 3, ChaveDadosBancarios = 4 };

QString CodigoTipoChave(int item);                     // "01".."05", empty for no choice
int ItemTipoChave(const QString &codigo);              // -1 for anything else
int TamanhoMaximoChave(int item);

// One typed character: false when it is discarded. A phone key typed as digits takes the "+55"
// prefix while its second character is typed (`texto` is the key before the character lands).
bool AceitaTeclaChave(int item, QString &texto, QChar tecla);

// The key as stored (upper case) once it passes its type's checks; throws CodigoRecusado.
QString VerificaChavePix(int item, const QString &chave);

// Banrisul: the payee's bank data may be typed when the type group is disabled, has no choice or
// is on 'Dados Bancários'.
bool DadosBancariosEditaveis(bool grupoHabilitado, int item);

} // namespace modalidade
