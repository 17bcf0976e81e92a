/*
 * Asks the document manager for a taxpayer's registration and condenses the XML reply into one
 * TXMLCadastro and a result code. consultaCNPJ is the way in: it has ConsultaCadastroManager
 * obtain a reply, from the cache table or over HTTP, and then decides by the status code. The
 * reply is checked once as real XML by defeitoDaResposta, and after that its fields are cut out by
 * plain tag search. The whole reply stays in the record's XML field, because
 * analisaVariosCadastros walks it again when several registrations came back.
 */
#include "integration/ConsultaCadastro.h"

#include "frame/SharedRoutines.h"
#include "frame/TextUtils.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/http/HttpClient.h"
#include "platform/soap/ForeignXmlReader.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace sefaz {

// The search is case-sensitive, and an empty sSubString counts as found.
bool FindString(const QString &sSubString, const QString &sString)
{
    return sString.contains(sSubString);
}

// Only a bare tag matches, so an element written with attributes or a namespace prefix yields an
// empty text. For "<IE>123</IE>" the opening tag is at 0 and the closing one at 7, so 3 characters
// are taken from position 4. Entities in the text are returned still encoded.
QString GetValueTag(const QString &sTag, const QString &sXML)
{
    const QString abre = QLatin1Char('<') + sTag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + sTag + QLatin1Char('>');
    const qsizetype inicio = sXML.indexOf(abre);
    const qsizetype fim = sXML.indexOf(fecha);
    if (inicio < 0 || fim < 0 || fim < inicio + abre.size())
        return {};
    return sXML.mid(inicio + abre.size(), fim - inicio - abre.size());
}

// Decodes in a single pass and never looks again at what it has written: "&amp;lt;" becomes "&lt;"
// and not "<". Anything that is not a known entity stays in the text as it came.
QString decodificaEntidades(const QString &text)
{
    // the entities the manager writes: markup characters and the accented letters of Latin-1
    static const QHash<QString, QChar> nomes = [] {
        struct Entidade { const char *nome; ushort codigo; };
        static const Entidade entidades[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0},
            {"ordf", 0xAA}, {"ordm", 0xBA}, {"deg", 0xB0},
            {"Agrave", 0xC0}, {"Aacute", 0xC1}, {"Acirc", 0xC2}, {"Atilde", 0xC3}, {"Auml", 0xC4}, {"Ccedil", 0xC7},
            {"Egrave", 0xC8}, {"Eacute", 0xC9}, {"Ecirc", 0xCA}, {"Euml", 0xCB}, {"Igrave", 0xCC}, {"Iacute", 0xCD},
            {"Icirc", 0xCE}, {"Iuml", 0xCF}, {"Ntilde", 0xD1}, {"Ograve", 0xD2}, {"Oacute", 0xD3}, {"Ocirc", 0xD4},
            {"Otilde", 0xD5}, {"Ouml", 0xD6}, {"Ugrave", 0xD9}, {"Uacute", 0xDA}, {"Ucirc", 0xDB}, {"Uuml", 0xDC},
            {"agrave", 0xE0}, {"aacute", 0xE1}, {"acirc", 0xE2}, {"atilde", 0xE3}, {"auml", 0xE4}, {"ccedil", 0xE7},
            {"egrave", 0xE8}, {"eacute", 0xE9}, {"ecirc", 0xEA}, {"euml", 0xEB}, {"igrave", 0xEC}, {"iacute", 0xED},
            {"icirc", 0xEE}, {"iuml", 0xEF}, {"ntilde", 0xF1}, {"ograve", 0xF2}, {"oacute", 0xF3}, {"ocirc", 0xF4},
            {"otilde", 0xF5}, {"ouml", 0xF6}, {"ugrave", 0xF9}, {"uacute", 0xFA}, {"ucirc", 0xFB}, {"uuml", 0xFC},
        };
        QHash<QString, QChar> h;
        for (const Entidade &e : entidades)
            h.insert(QLatin1String(e.nome), QChar(e.codigo));
        return h;
    }();

    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'&') {
            out.append(text.at(i));
            continue;
        }
        const qsizetype fim = text.indexOf(u';', i + 1);
        // The limit allows 11 characters between "&" and ";". A plain ampersand with a semicolon
        // much further on is therefore kept as text.
        if (fim < 0 || fim - i > 12) {
            out.append(text.at(i));
            continue;
        }
        const QString nome = text.mid(i + 1, fim - i - 1);
        bool ok = false;
        if (nome.startsWith(u'#')) {
            // "&#231;" and "&#xE7;" both give 231, the letter ç. Malformed digits leave ok false,
            // and the ampersand is then copied like any other character.
            const uint codigo = nome.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? nome.mid(2).toUInt(&ok, 16)
                                                                                         : nome.mid(1).toUInt(&ok, 10);
            if (ok && codigo > 0 && codigo <= 0x10FFFF) {
                // A code above 0xFFFF needs two UTF-16 units, which a single QChar could not hold.
                out.append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&codigo), 1));
                // i moves to the semicolon, and the loop's own increment steps past it.
                i = fim;
                continue;
            }
        } else if (const auto it = nomes.constFind(nome); it != nomes.constEnd()) {
            out.append(*it);
            i = fim;
            continue;
        }
        out.append(text.at(i));
    }
    return out;
}

// "01310100" becomes "01310-100". The qMin keeps a short text from being padded up to position 5:
// "123" becomes "123-".
QString formataCep(const QString &cep)
{
    if (cep.isEmpty())
        return cep;
    QString c = cep;
    return c.insert(qMin<qsizetype>(5, c.size()), u'-');
}

QString enderecoBase(const QString &host, const QString &porta)
{
    const QString h = host.trimmed();
    if (h.left(4).toLower() != QLatin1String("http"))
        return QStringLiteral("https://") + h + QLatin1Char(':') + porta;
    return h + QLatin1Char(':') + porta;
}

QString limpaMensagemErro(const QString &xml)
{
    QString m = xml;
    // The long marker has to go first. It contains "exception" when case is ignored, so removing
    // "EXCEPTION" earlier would leave "EspdManNFe" behind in the message.
    for (const char *marca : {"EspdManNFeException", "EXCEPTION", "|", ";"})
        m.remove(QLatin1String(marca), Qt::CaseInsensitive);
    return m;
}

bool respostaDeErro(const QString &xml)
{
    return FindString(QStringLiteral("EXCEPTION"), xml) || FindString(QStringLiteral("EspdManNFeException"), xml);
}

// Walks the reply as a token stream and returns the first defect met, as a phrase that
// respostaInvalida can embed. This protects GetValueTag, which takes the first match and would not
// notice a repeated or truncated element.
QString defeitoDaResposta(const QString &xml)
{
    // the manager writes HTML's named entities (&acirc;), which the fields decode later: for the
    // check of the form they stand for one character
    static const QRegularExpression entidade(QStringLiteral("&(?!(?:amp|lt|gt|quot|apos);)[A-Za-z][A-Za-z0-9]{0,10};"));
    // XML itself predefines only the five entities the pattern leaves alone; any other name would
    // be reported as undeclared. The replacement is made in a copy, so the caller's text keeps its
    // entities.
    QString semEntidades = xml;
    semEntidades.replace(entidade, QStringLiteral("?"));
    ForeignXmlReader leitor(semEntidades.toUtf8(), QStringLiteral("Manager eDoc, consulta de cadastro"));
    // The first set belongs to the document level. Each start tag pushes a set and each end tag
    // pops one, so last() is always the set of the element now open.
    QList<QSet<QString>> filhos{{}};                        // names of the children of each open element
    QString codigo;                                         // the open cStat or cSit, with its text
    QString textoCodigo;
    bool consulta = false;
    while (!leitor.atEnd()) {
        const auto token = leitor.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString nome = leitor.name().toString();
            // Names are compared among siblings only: a cSit in each of two infCad blocks is fine,
            // two cSit in the same block are not.
            if (filhos.last().contains(nome) && nome != QLatin1String("infCad"))
                return QStringLiteral("o elemento <%1> aparece mais de uma vez").arg(nome);
            filhos.last().insert(nome);
            filhos.append(QSet<QString>());
            consulta = consulta || nome == QLatin1String("retConsCad");
            if (nome == QLatin1String("cStat") || nome == QLatin1String("cSit")) {
                codigo = nome;
                textoCodigo.clear();
            }
        } else if (token == QXmlStreamReader::Characters && !codigo.isEmpty()) {
            // The reader may deliver one text in several pieces, so they are joined before the
            // check.
            textoCodigo += leitor.text();
        } else if (token == QXmlStreamReader::EndElement) {
            filhos.removeLast();
            // The first end tag after a code element opened settles it. Surrounding blanks are
            // accepted, but an empty element fails because the pattern wants at least one digit.
            if (!codigo.isEmpty()) {
                static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
                if (!digitos.match(textoCodigo.trimmed()).hasMatch())
                    return QStringLiteral("<%1> \"%2\" não é um código").arg(codigo, textoCodigo.left(20));
                codigo.clear();
            }
        }
    }
    // A parse error also ends the loop, so it can only be told from a normal end here. Without
    // this test a reply cut off after retConsCad would pass.
    if (leitor.hasError())
        return QStringLiteral("não é um XML bem formado (%1)").arg(leitor.errorString());
    if (!consulta)
        return QStringLiteral("não traz <retConsCad>");
    return {};
}

// Line breaks are collapsed and the quote stops at 120 characters, so a whole HTML page still
// gives a short one-line message.
QString respostaInvalida(const QString &defeito, const QString &xml)
{
    return QStringLiteral("resposta inválida do serviço: %1; recebido: %2").arg(defeito, xml.simplified().left(120));
}

} // namespace sefaz

using namespace sefaz;

// Returns a reference to one value shared by all instances. It is read anew for each request, so
// an assignment takes effect from the next one.
int &ConsultaCadastro::tempoLimiteMs()
{
    static int prazo = 12000;
    return prazo;
}

ConsultaCadastro::ConsultaCadastro(Progresso progresso)
    : m_progresso(std::move(progresso))
{
}

void ConsultaCadastro::progresso(const QString &texto) const
{
    // Calling an empty std::function would throw, and the constructor's default is an empty one.
    if (m_progresso)
        m_progresso(texto);
}

// Fills the record from one block; a tag that is missing empties its field. Names and address
// texts are decoded, while codes and numbers are taken as they stand.
void ConsultaCadastro::leBloco(const QString &bloco, TXMLCadastro &r, bool endereco, bool cepSoDigitos) const
{
    r.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), bloco);
    r.Nome = decodificaEntidades(GetValueTag(QStringLiteral("xNome"), bloco));
    r.Fantasia = decodificaEntidades(GetValueTag(QStringLiteral("xFant"), bloco));
    r.CNPJ = GetValueTag(QStringLiteral("CNPJ"), bloco);
    r.IE = GetValueTag(QStringLiteral("IE"), bloco);
    r.UF = GetValueTag(QStringLiteral("UF"), bloco);
    r.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), bloco);
    r.CNAE = GetValueTag(QStringLiteral("CNAE"), bloco);
    if (!endereco)
        return;
    r.Endereco = GetValueTag(QStringLiteral("xLgr"), bloco);
    const QString complemento = GetValueTag(QStringLiteral("xCpl"), bloco);
    if (!complemento.isEmpty())
        r.Endereco += QStringLiteral(", ") + complemento;
    // Decoded only after the complement has been joined on, so street and complement are both
    // covered in one call.
    r.Endereco = decodificaEntidades(r.Endereco);
    r.Numero = GetValueTag(QStringLiteral("nro"), bloco);
    r.Bairro = decodificaEntidades(GetValueTag(QStringLiteral("xBairro"), bloco));
    const QString cep = GetValueTag(QStringLiteral("CEP"), bloco);
    r.CEP = cepSoDigitos ? SomenteNumeros(cep) : cep;
    r.Cidade.clear();
    if (FindString(QStringLiteral("<xMun>"), bloco))
        r.Cidade = decodificaEntidades(GetValueTag(QStringLiteral("xMun"), bloco));
    // The municipality's name is preferred. When it is missing, empty or just "-", the IBGE code
    // is looked up in kelmo_fin.cidade, narrowed to the state, so UF must already have been read.
    // The state comes from the reply and goes into the condition as text, hence the quoting.
    if ((r.Cidade.isEmpty() || r.Cidade == QLatin1String("-")) && FindString(QStringLiteral("<cMun>"), bloco)) {
        const QString cMun = GetValueTag(QStringLiteral("cMun"), bloco).trimmed();
        bool numerico = false;
        const qint64 codigo = cMun.toLongLong(&numerico);
        const QVariant cidade = BuscaCampo(QStringLiteral("kelmo_fin.cidade"), QStringLiteral("descricao"),
                                           QStringLiteral("codigo_municipio_ibge"),
                                           numerico ? QVariant(codigo) : QVariant(cMun),
                                           QStringLiteral("uf = ") + db::quoteLiteral(r.UF));
        r.Cidade = decodificaEntidades(cidade.toString());
    }
}

// Reads the current company's manager settings, then looks for a usable cached reply and only
// without one sends the request. The settings are read outside the try, so a failure there reaches
// the caller, while later failures become MotivoRetorno.
void ConsultaCadastro::ConsultaCadastroManager(const QString &documento, const QString &uf, TXMLCadastro &r)
{
    db::Query parametros;
    parametros.setSql(QStringLiteral(
        "SELECT p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, p.edoc_senha, e.cgc cnpj\n"
        "  FROM kelmo_nfe.parametros p\n"
        "  JOIN kelmo_fis.empresa e ON e.codigo_empresa = p.codigo_empresa\n"
        " WHERE p.codigo_empresa = kelmo.pkg_kelmo.get_empresa()"));
    parametros.open();
    if (parametros.eof()) {
        r.SituacaoCadastro.clear();
        r.SituacaoRetorno.clear();
        r.MotivoRetorno = QStringLiteral("Parametros NFE não configurado para a empresa");
        return;
    }
    const auto campo = [&](const char *nome) { return parametros.fieldByName(QLatin1String(nome))->asString(); };
    const QString base = enderecoBase(campo("edoc_host"), campo("edoc_porta"));
    const QString grupo = campo("edoc_grupo");
    const QString cnpjEmpresa = campo("cnpj");
    const QString usuario = campo("edoc_usuario");
    const QString senha = campo("edoc_senha");
    parametros.close();

    try {
        db::Query cache;
        cache.setSql(QStringLiteral("SELECT xml FROM kelmo.cache_cadastro\n"
                                    " WHERE cnpj = :cnpj AND uf = :uf AND data >= SYSDATE - INTERVAL '1' DAY\n"
                                    " ORDER BY data DESC"));
        cache.paramByName(QStringLiteral("cnpj")).setValue(documento);
        cache.paramByName(QStringLiteral("uf")).setValue(uf);
        cache.open();
        QString xml;
        // Stops at the newest row of the last day that has a cStat; rows without one are passed
        // over.
        for (cache.first(); !cache.eof() && xml.isEmpty(); cache.next()) {
            const QString guardado = cache.field(0)->asString();
            if (!GetValueTag(QStringLiteral("cStat"), guardado).isEmpty())
                xml = guardado;
        }
        cache.close();
        // the reply is read by searching its tags: one carrying a DOCTYPE, cached or fresh, is
        // refused before any tag is read or the reply cached
        const QString origem = QStringLiteral("Manager eDoc, consulta de cadastro");
        ForeignXmlReader::refuseDoctype(xml.toUtf8(), origem);
        // Emptying xml is what sends the flow on to the request below, exactly as if nothing had
        // been cached.
        if (!xml.isEmpty() && !defeitoDaResposta(xml).isEmpty())
            xml.clear();                                    // a row no registry answer: asked again

        if (xml.isEmpty()) {
            // the values travel percent-encoded, so a document or state cannot add keys to the query
            const auto valor = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
            QUrl url(base + QStringLiteral("/ManagerAPIWeb/nfe/conscad"));
            url.setQuery(QStringLiteral("grupo=") + valor(grupo) + QStringLiteral("&cnpj=") + valor(cnpjEmpresa)
                         + QStringLiteral("&CNPJConsCad=") + valor(documento) + QStringLiteral("&UF=") + valor(uf));

            http::Request req;
            req.method = "GET";
            req.url = url;
            req.setHeader("encode", "true");
            req.setHeader("cnpj", cnpjEmpresa.toUtf8());
            req.setHeader("grupo", grupo.toUtf8());
            req.basicAuth = true;
            req.user = usuario;
            req.password = senha;
            http::Client client;
            client.deadlineMs = tempoLimiteMs();
            const http::Reply reply = client.send(req);
            // Caught at the end of this method, so a 503 shows up in MotivoRetorno as "HTTP 503"
            // with the server's reason.
            if (!reply.isSuccess())
                throw db::Error(QStringLiteral("HTTP %1 %2").arg(reply.status).arg(QString::fromUtf8(reply.reason)));
            ForeignXmlReader::refuseDoctype(reply.body, origem);
            xml = QString::fromUtf8(reply.body);
            // an HTML page of a proxy or a cut or doubled body is told as such and never cached
            const QString defeito = respostaDeErro(xml) ? QString() : defeitoDaResposta(xml);
            if (!defeito.isEmpty()) {
                r.XML = xml;
                r.SituacaoCadastro.clear();
                r.SituacaoRetorno.clear();
                r.MotivoRetorno = respostaInvalida(defeito, xml);
                return;
            }
            // A reply of more than 4000 characters is still used but not stored, so the next
            // consult for the same document asks the manager again.
            if (!respostaDeErro(xml) && xml.size() <= 4000 && !GetValueTag(QStringLiteral("cStat"), xml).isEmpty()) {
                db::Query grava;
                // One block clears old rows, replaces the pair's own row and inserts the new one.
                // The cut-off is a midnight: on the 10th at 15:00 rows dated up to the 8th at
                // 00:00 go. Rows can thus outlive the one day in which they are read.
                grava.setSql(QStringList{
                    QStringLiteral("BEGIN"),
                    QStringLiteral("  DELETE FROM kelmo.cache_cadastro WHERE data <= trunc(SYSDATE - INTERVAL '2' DAY);"),
                    QStringLiteral("  DELETE FROM kelmo.cache_cadastro WHERE cnpj = :cnpj AND uf = :uf;"),
                    QStringLiteral("  INSERT INTO kelmo.cache_cadastro (cnpj, uf, xml) VALUES (:cnpj_novo, :uf_novo, :xml);"),
                    QStringLiteral("END;"),
                });
                grava.paramByName(QStringLiteral("cnpj")).setValue(documento);
                grava.paramByName(QStringLiteral("uf")).setValue(uf);
                grava.paramByName(QStringLiteral("cnpj_novo")).setValue(documento);
                grava.paramByName(QStringLiteral("uf_novo")).setValue(uf);
                grava.paramByName(QStringLiteral("xml")).setValue(xml);
                grava.execSQL();
            }
        }

        r.XML = xml;
        if (respostaDeErro(xml)) {
            r.SituacaoCadastro.clear();
            r.SituacaoRetorno.clear();
            r.MotivoRetorno = limpaMensagemErro(xml);
            return;
        }
        // Reads the first infCad only, with the CEP reduced to digits; consultaCNPJ adds the
        // hyphen later. The status comes from the whole reply, not from the block.
        leBloco(GetValueTag(QStringLiteral("infCad"), xml), r, true, true);
        r.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), xml);
        r.MotivoRetorno = GetValueTag(QStringLiteral("xMotivo"), xml);
    } catch (const std::exception &e) {
        // Cache failures end here as well as service failures. The empty status makes consultaCNPJ
        // return -1.
        r.SituacaoCadastro.clear();
        r.SituacaoRetorno.clear();
        r.MotivoRetorno = QString::fromUtf8(e.what());
    }
}

int ConsultaCadastro::consultaCNPJ(const QString &cnpj, const QString &uf, TXMLCadastro &r)
{
    progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));
    try {
        ConsultaCadastroManager(cnpj, uf, r);
        progresso(QStringLiteral("Analisando retorno"));
        progresso(QStringLiteral("Retorno: ") + r.SituacaoRetorno + QStringLiteral(" - ") + r.MotivoRetorno);
    } catch (const std::exception &e) {
        // only the parameters' own query can get here
        r.SituacaoRetorno.clear();
        r.MotivoRetorno = QString::fromUtf8(e.what());
        progresso(QStringLiteral("Conexão com eDoc falhou"));
    }
    // With a single registration the record is already filled, and only cSit is left to decide
    // between 0 and 1.
    if (r.SituacaoRetorno == QLatin1String("111")) {
        r.CEP = formataCep(r.CEP);
        return r.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
    }
    if (r.SituacaoRetorno == QLatin1String("112"))
        return analisaVariosCadastros(cnpj, r);
    return -1;
}

// Goes through the infCad blocks in order, each overwriting the record, and stops at the first
// that is active or whose IE equals the customer's. With cSit "0" and then "1" the result goes
// from 1 to 0 and the second block stays in the record. If nothing stops the loop, the last block
// read remains, with result 1.
int ConsultaCadastro::analisaVariosCadastros(const QString &cnpj, TXMLCadastro &r)
{
    db::Query cliente;
    cliente.setSql(QStringLiteral("SELECT kelmo.so_numero(inscricao_estadual) ie FROM kelmo_fin.cliente\n"
                                  " WHERE kelmo.so_numero(cgc) = kelmo.so_numero(:cnpj)\n"
                                  " ORDER BY codigo_cliente"));
    cliente.paramByName(QStringLiteral("cnpj")).setValue(cnpj);
    cliente.open();
    // Of several customers with this document the one with the lowest codigo_cliente counts.
    // Without one the text is empty, and the IE comparison below is skipped.
    const QString ieCliente = cliente.eof() ? QString() : cliente.field(0)->asString();
    cliente.close();

    const QString abre = QStringLiteral("<infCad>");
    const QString fecha = QStringLiteral("</infCad>");
    int resultado = -1;
    qsizetype pos = r.XML.indexOf(abre);
    while (pos >= 0) {
        const qsizetype fim = r.XML.indexOf(fecha, pos);
        // An unclosed block ends the walk with the result reached so far, which is -1 if no block
        // was complete.
        if (fim < 0)
            break;
        const QString bloco = r.XML.mid(pos, fim + fecha.size() - pos);
        const bool comEndereco = FindString(QStringLiteral("<ender>"), bloco);
        leBloco(bloco, r, comEndereco, false);
        if (comEndereco)
            r.CEP = formataCep(r.CEP);
        progresso(r.Nome);
        resultado = r.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
        if (resultado == 0 || (!ieCliente.isEmpty() && SomenteNumeros(r.IE) == ieCliente))
            break;
        // Searching on from the closing tag keeps the walk moving forward, so it ends after the
        // last block.
        pos = r.XML.indexOf(abre, fim);
    }
    return resultado;
}
