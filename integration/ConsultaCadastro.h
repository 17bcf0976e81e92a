#pragma once
// The taxpayer-registry consult without its window: the request to the NF-e document manager
// with its one-day cache in KELMO.CACHE_CADASTRO, the reading of the registry-consult XML and
// the rules that turn status 111 (one registration) and 112 (several) into a result code.
//
// Everything runs on the shared connection ("Data_Base"); the cache is written inside the
// caller's transaction and never committed here.

#include <QString>
#include <QStringList>
#include <functional>

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

struct TXMLCadastro
{
    QString XML;
    QString SituacaoRetorno;        // cStat
    QString MotivoRetorno;          // xMotivo, or why no answer came
    QString SituacaoCadastro;       // cSit; "1" is active
    QString Nome;
    QString Fantasia;
    QString CNPJ;
    QString IE;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CEP;
    QString UF;
    QString RegimeApuracao;
    QString CNAE;
};

namespace sefaz {

bool FindString(const QString &sSubString, const QString &sString);
// Text between the first "<tag>" and the first "</tag>"; empty when either is missing or the
// closing one comes first.
QString GetValueTag(const QString &sTag, const QString &sXML);
// HTML entities (named, decimal and hexadecimal) turned into their characters.
QString decodificaEntidades(const QString &text);
// "99999999" -> "99999-999": a "-" before the sixth character of a non-empty text.
QString formataCep(const QString &cep);
// Base address of the manager. A host without a scheme gets https, so the basic-authentication
// password never goes out in the clear unless the parameter says http explicitly.
QString enderecoBase(const QString &host, const QString &porta);
// The XML of an error reply with the exception markers, "|" and ";" taken out.
QString limpaMensagemErro(const QString &xml);
// The manager's error reply (its exception markers), which is no XML.
bool respostaDeErro(const QString &xml);
// What makes a reply no registry answer: not well-formed XML, no retConsCad, an element naming a
// child twice (only infCad repeats, one per registration; of two cStat the reader would take one
// without a word), a cStat or cSit that is not a code of digits. Empty for a registry answer.
QString defeitoDaResposta(const QString &xml);
// "resposta inválida do serviço", with what was wrong and the beginning of what came.
QString respostaInvalida(const QString &defeito, const QString &xml);

} // namespace sefaz

class ConsultaCadastro
{
public:
    // Longest wait for the manager's answer, in ms; the product waits 12 s, tests shorten it.
    static int &tempoLimiteMs();

    using Progresso = std::function<void(const QString &)>;
    explicit ConsultaCadastro(Progresso progresso = {});

    // The request with its cache. Never raises for a service or cache problem: the reason goes
    // to MotivoRetorno and SituacaoRetorno stays empty.
    void ConsultaCadastroManager(const QString &documento, const QString &uf, TXMLCadastro &registro);

    // 0 active, 1 not active, -1 no usable answer. Fills `registro` with the registration chosen.
    int consultaCNPJ(const QString &cnpj, const QString &uf, TXMLCadastro &registro);

    // Fields of one infCad block (and of its address when present) into the record.
    void leBloco(const QString &bloco, TXMLCadastro &registro, bool endereco, bool cepSoDigitos) const;

private:
    void progresso(const QString &texto) const;
    int analisaVariosCadastros(const QString &cnpj, TXMLCadastro &registro);
    Progresso m_progresso;
};
