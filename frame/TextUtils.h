#pragma once
// Fixed-width text for the text-mode weighing slips and the check digits of Brazilian bank-slip
// (boleto) data. No state, no database. Positions are 1-based where the comments name them; a
// "blank" is U+0020 only, never a tab or another space character.

#include <QString>

QString SomenteNumeros(const QString &texto);
QString RemoveEspacosDireita(const QString &texto);
QString RemoveEspacosEsquerda(const QString &texto);
QString RemoveEspacos(const QString &texto);
QString RepeteCaractere(QChar caractere, int quantidade);

// Each of these first trims the text; AlinhaDireita and AlinhaEsquerda always give exactly n
// characters (cutting on the right), the others never cut.
QString AlinhaDireita(const QString &texto, int n);
QString AlinhaEsquerda(const QString &texto, int n);
QString CompletaDireita(const QString &texto, int n);
QString Centraliza(const QString &texto, int n);
QString ZerosEsquerda(const QString &texto, int n);

// The callers check the lengths (44-digit bar code, 47-digit typeable line, account of at most
// 7 digits). A missing position or a character that is not a digit throws db::Error, as an
// integer conversion of that character would.
bool ValidaCodigoBarras(const QString &codigoBarras);
bool ValidaLinhaDigitavel(const QString &linhaDigitavel);
QString DigitoContaBradesco(const QString &conta);

// Modulus 10 or 11 check digit, walking from the right and skipping anything that is not a
// digit; any other modulus gives 0.
int DigitoModulo(const QString &digitos, int modulo);
