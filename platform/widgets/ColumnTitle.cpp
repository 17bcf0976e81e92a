/*
 * Turns database column names into titles a user can read and supplies the grids' own texts.
 * fieldTitle picks the label or the name and passes it to readableTitle, which returns a name
 * unchanged unless looksRaw says it is spelt the database's way. A raw name is cut into runs of
 * letters and digits, and each run goes through the word table, then the joining words, then plain
 * capitalising. The grid texts take a separate path: setGridTextSource stores one function for the
 * whole program and gridText asks it.
 */
#include "platform/widgets/ColumnTitle.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace widgets {

namespace {

// Words of the plant's column names as a user reads them; abbreviations spelt out.
const QHash<QString, QString> &words()
{
    // Built on the first call and shared afterwards. The keys must be capitals without accents,
    // because readableTitle looks words up in upper case.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        const char *const pairs[][2] = {
            {"NUMERO", "Número"}, {"NUM", "Número"}, {"NR", "Nº"}, {"NRO", "Nº"}, {"DESCRICAO", "Descrição"},
            {"SITUACAO", "Situação"}, {"CODIGO", "Código"}, {"COD", "Código"}, {"EMISSAO", "Emissão"},
            {"PRECO", "Preço"}, {"MEDIO", "Médio"}, {"MEDIA", "Média"}, {"ESPECIE", "Espécie"},
            {"TITULO", "Título"}, {"OBSERVACAO", "Observação"}, {"OBSERVACOES", "Observações"},
            {"OBS", "Observação"}, {"SEQUENCIA", "Sequência"}, {"SEQUENC", "Sequência"}, {"SEQ", "Sequência"},
            {"TIPIFICACAO", "Tipificação"}, {"TIPIFICACA", "Tipificação"}, {"CLASSIFICACAO", "Classificação"},
            {"MUNICIPIO", "Município"}, {"PERIODO", "Período"}, {"LIQUIDO", "Líquido"},
            {"HISTORICO", "Histórico"}, {"CALCULO", "Cálculo"}, {"RAZAO", "Razão"}, {"AGENCIA", "Agência"},
            {"RECEBIMENTO", "Recebimento"}, {"RECEBIMEN", "Recebimento"}, {"DT", "Data"}, {"VL", "Valor"},
            {"VLR", "Valor"}, {"QTD", "Qtde"}, {"QTDE", "Qtde"}, {"QUANTIDADE", "Quantidade"},
            {"PERC", "%"}, {"PERCENTUAL", "Percentual"}, {"ABAT", "Abate"}, {"ORDE", "Ordem"},
            {"LOT", "Lote"}, {"NEGOCIACAO", "Negociação"}, {"CONDICAO", "Condição"}, {"ICMS", "ICMS"},
            {"INSS", "INSS"}, {"CPF", "CPF"}, {"CNPJ", "CNPJ"}, {"UF", "UF"}, {"CEP", "CEP"}, {"GTA", "GTA"},
            {"NF", "NF"}, {"PIX", "PIX"}, {"CAR", "CAR"}, {"KM", "km"}, {"KG", "kg"}, {"OC", "OC"},
            {"CONTA", "Conta"}, {"BANCARIA", "Bancária"}, {"ARROBA", "Arroba"}, {"MAXIMO", "Máximo"},
            {"MINIMO", "Mínimo"}, {"PROPRIO", "Próprio"}, {"PROPRIA", "Própria"}, {"ULTIMO", "Último"},
            {"ULTIMA", "Última"}, {"USUARIO", "Usuário"}, {"APROVACAO", "Aprovação"},
            {"LIBERACAO", "Liberação"}, {"OPERACAO", "Operação"}, {"INCLUSAO", "Inclusão"},
            {"ALTERACAO", "Alteração"}, {"EXCLUSAO", "Exclusão"}, {"CARCACA", "Carcaça"},
            {"DISTANCIA", "Distância"}, {"REFERENCIA", "Referência"}, {"COMISSAO", "Comissão"},
            {"FUNCAO", "Função"}, {"RACA", "Raça"}, {"IDADE", "Idade"}, {"FAVORECIDO", "Favorecido"}, {"UE", "UE"}, {"FAT", "Faturamento"},
        };
        // The keys are plain ASCII, but the titles hold accents as UTF-8 bytes, so reading them as
        // Latin-1 would garble them.
        for (const auto &p : pairs)
            t.insert(QString::fromLatin1(p[0]), QString::fromUtf8(p[1]));
        return t;
    }();
    return table;
}

// Joining words keep their small letters inside a title.
bool joiningWord(const QString &upper)
{
    static const QStringList joins = {QStringLiteral("DE"), QStringLiteral("DA"), QStringLiteral("DO"),
                                      QStringLiteral("DAS"), QStringLiteral("DOS"), QStringLiteral("E"),
                                      QStringLiteral("EM"), QStringLiteral("POR"), QStringLiteral("A"),
                                      QStringLiteral("O")};
    return joins.contains(upper);
}

GridTextSource &textSource()
{
    // Held inside the function so that it exists by the first call, whichever of the setter or the
    // reader comes first. It starts empty, which gridText takes as no source.
    static GridTextSource source;
    return source;
}

} // namespace

// One sign is enough: an underscore, a letter next to a digit, or five or more capitals standing
// as a whole word. "VALOR" is raw by the last test, while "ICMS" with four letters is not.
bool looksRaw(const QString &name)
{
    static const QRegularExpression glued(QStringLiteral("[A-Za-z][0-9]|[0-9][A-Za-z]"));
    static const QRegularExpression longCapitals(QStringLiteral("(^|[^A-Za-z])[A-Z]{5,}($|[^A-Za-z])"));
    return name.contains(QLatin1Char('_')) || glued.match(name).hasMatch() || longCapitals.match(name).hasMatch();
}

QString fieldTitle(const db::Field *field, const QString &name)
{
    // The label goes through readableTitle as well, so a label that is itself spelt like a column
    // name is still turned into words.
    return readableTitle(field && !field->displayLabel.isEmpty() ? field->displayLabel : name);
}

QString readableTitle(const QString &name)
{
    if (!looksRaw(name))
        return name;
    static const QRegularExpression parts(QStringLiteral("[A-Za-zÀ-ÿ]+|[0-9]+"));
    QStringList out;
    auto it = parts.globalMatch(name);
    while (it.hasNext()) {
        const QString part = it.next().captured();
        const QString upper = part.toUpper();
        // Dropped only while no word has been taken: "ID_CONTA_BANCARIA" gives "Conta Bancária",
        // but an ID further on is kept.
        if (out.isEmpty() && upper == QLatin1String("ID"))
            continue;                                       // the key's words say what it points at
        // The table comes before the general rule, so abbreviations and accents win: "DT_EMISSAO"
        // gives "Data Emissão". A joining word in first place falls through to the last branch and
        // gets its capital.
        if (const auto found = words().constFind(upper); found != words().constEnd())
            out << *found;
        else if (!out.isEmpty() && joiningWord(upper))
            out << part.toLower();
        else
            out << upper.left(1) + part.mid(1).toLower();
    }
    // A name with nothing left, such as "ID_", comes back as it was, so the title is not blank.
    return out.isEmpty() ? name : out.join(QLatin1Char(' '));
}

bool isKeyColumn(const QString &name)
{
    // The underscore is part of the test, so "IDADE" is not taken for a key.
    return name.startsWith(QLatin1String("ID_"), Qt::CaseInsensitive);
}

void setGridTextSource(GridTextSource source)
{
    textSource() = std::move(source);
}

QString gridText(const QString &key, const QString &fallback)
{
    return textSource() ? textSource()(key, fallback) : fallback;
}

} // namespace widgets
