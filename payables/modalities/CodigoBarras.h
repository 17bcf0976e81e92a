#pragma once
// The payment codes a modality record is given: a bank slip's 44-digit bar code or 47-digit
// typeable line, and a utility bill's or tax document's 44-digit bar code or 48-digit typeable
// line (four blocks of 12). Checks, the slip line's conversion and the utility code's decode;
// no window, no database. Positions in the comments are 1-based.
//
// A code read by the serial reader goes through the same checks as a typed one before anything
// uses it.

#include <QDate>
#include <QString>

#include <exception>

namespace modalidade {

// Item index of a bank tab's " Tipo Lay-Out " group.
enum class Leiaute { CodigoBarra = 0, LinhaDigitavel = 1 };

// A code refused by a check: the window shows the text in a box of the kind given and leaves the
// focus where its bank's table says, by the reason.
class CodigoRecusado : public std::exception
{
public:
    enum class Motivo { Tamanho, Digito, Bloco1, Valor, Chave };
    CodigoRecusado(Motivo motivo, QString mensagem, bool aviso = false)
        : m_motivo(motivo), m_mensagem(std::move(mensagem)), m_aviso(aviso), m_utf8(m_mensagem.toUtf8()) {}
    Motivo motivo() const { return m_motivo; }
    const QString &mensagem() const { return m_mensagem; }
    bool aviso() const { return m_aviso; }             // a warning box; an error box otherwise
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    Motivo m_motivo;
    QString m_mensagem;
    bool m_aviso;
    QByteArray m_utf8;
};

// Bank slip: throws CodigoRecusado when the code fails its layout's checks. Only the field digits
// of a line are checked (its general digit belongs to the bar code). A code longer or shorter
// than its layout gets the length message; one with anything but digits fails as a wrong check
// digit.
void VerificaCodigoBoleto(const QString &codigo, Leiaute leiaute);
// A slip code's length in its layout: 44 characters for a bar code, 47 for a typeable line.
int TamanhoLeiaute(Leiaute leiaute);
// The layout's message for a code of another length.
QString MensagemTamanho(Leiaute leiaute);

// The bar code of a slip's typeable line: bank, currency, general digit, due factor and value,
// then the free field without the field digits. The caller checked the line.
QString ConverteLinhaDigitavelCodBarra(const QString &linha);

// A decoded utility or tax bar code.
struct TCodBarFEBRABAN
{
    QString codigoBarra;
    QString linhaDigitavelBloco1, linhaDigitavelBloco2, linhaDigitavelBloco3, linhaDigitavelBloco4;
    QDate DataVencimento;                              // null when the code carries none
    double Valor = 0;                                  // in currency units

    QString linhaDigitavel() const
    {
        return linhaDigitavelBloco1 + linhaDigitavelBloco2 + linhaDigitavelBloco3 + linhaDigitavelBloco4;
    }
};

// Checks and decodes a utility or tax bar code. A due date earlier than the title's issue date
// (`emissao`, null: no limit) is not taken. Throws CodigoRecusado.
TCodBarFEBRABAN DecompoeCodBarFEBRABAN(const QString &codigo, const QDate &emissao);
bool CodBarFEBRABANTemVencimento(const QString &codigo, const QDate &emissao);

// Modulus of a utility code's digits from its value identifier (position 3): 10 for 6 or 7,
// 11 for anything else.
int ModuloTributo(const QString &codigo);

// One block of a utility typeable line as the user leaves it; `bloco1` is the tab's first block.
// An empty block passes. Throws CodigoRecusado (Tamanho, Bloco1 or Digito).
void VerificaBlocoTributo(const QString &bloco, const QString &bloco1);

// The 44-digit bar code of four complete blocks (48 characters together), else empty.
QString CodigoDosBlocos(const QString &b1, const QString &b2, const QString &b3, const QString &b4);

// "0.##" with the session's decimal comma, as a floating-point field is shown and joined.
QString FormataValor(double valor);

} // namespace modalidade
