/*
 * Holds the rules a payable title passes through on the list's row: defaults for a new title,
 * checks and derived fields before saving, a refresh when editing starts, the conditions for
 * deleting, and the audit texts. A refused rule shows its dialog and throws db::SilentAbort, or
 * db::Error for an enrolment that is no integer, so the caller has to let the exception stop the
 * save or delete. The rules change the row in memory and read the database through bound
 * parameters; none of them posts the row. What novoTitulo sets is checked again by antesDeGravar,
 * since the user can edit it in between.
 */
#include "payables/detail/TituloPagarRegras.h"

#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"

#include <QLocale>

namespace titulos {

const QString Regras::msgFornecedorInexistente = QStringLiteral("Fornecedor inexistente ou inativo!");
const QString Regras::msgFornecedorInativo = QStringLiteral("ATENÇÃO: Este fornecedor está inativo !");
const QString Regras::msgEntidadeInativa =
    QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
const QString Regras::msgEmpresa = QStringLiteral("Empresa não permitida para este usuário! ");
const QString Regras::msgLocal = QStringLiteral("Local de Cobrança não permitido para este usuário! ");
const QString Regras::msgDescontoSemData = QStringLiteral(
    "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!");
const QString Regras::msgEspecie = QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!");
// ValidaDataEmissao appends the permitted range of dates to this text.
const QString Regras::msgDataEmissao = QStringLiteral("Data de Emissão não permitida!");
const QString Regras::msgOrigemProtegida = QStringLiteral(
    "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão por suas respectivas Telas!");
const QString Regras::msgAprovado = QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!");
const QString Regras::msgVistado = QStringLiteral("Atenção! Não é permitido excluir um título já vistado!");
const QString Regras::msgReprovado = QStringLiteral("Atenção! Não é permitido excluir um título reprovado!");
const QString Regras::msgMatricula = QStringLiteral("A matrícula informada não pertence a mesma empresa do título!");
// %1 receives the limit in days found by verificaVencimentoFuturo.
const QString Regras::msgVencimentoFuturo = QStringLiteral("Data vencimento maior que %1 dias!");
const QString Regras::msgContratoVazio = QStringLiteral("É necessário informar o contrato !");
const QString Regras::msgContratoFornecedor = QStringLiteral("Este contrato não pertence a este fornecedor !");
const QString Regras::msgFavorecidoAprovado = QStringLiteral(
    "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo de aprovação!");

namespace {

// A column the stand-in's list may not carry is left alone.
void poe(db::DataSet &t, const char *campo, const QVariant &valor)
{
    if (db::Field *f = t.findField(QString::fromLatin1(campo)))
        f->setValue(valor);
}

// A column the list does not carry reads as an empty QVariant, which converts to 0 or to an
// invalid date, so callers handle it like an empty field.
QVariant de(const db::DataSet &t, const char *campo)
{
    db::Field *f = t.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

QString texto(const db::DataSet &t, const char *campo)
{
    db::Field *f = t.findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

// The three helpers differ only in the kind of dialog. None returns, so code after a call can rely
// on the condition having been met.
[[noreturn]] void recusa(const QString &mensagem)
{
    ui::dialogs().showError(mensagem);
    throw db::SilentAbort();
}

[[noreturn]] void informa(const QString &mensagem)
{
    ui::dialogs().showInformation(mensagem);
    throw db::SilentAbort();
}

[[noreturn]] void avisa(const QString &mensagem)
{
    ui::dialogs().showWarning(mensagem);
    throw db::SilentAbort();
}

// A code of 0 or less counts as none.
qint64 codigo(const QVariant &v)
{
    return db::isNull(v) ? 0 : qMax<qint64>(0, v.toLongLong());
}

// Oracle compares text case-sensitively by default, so the name is brought to one form before it
// is matched with ESPECIE_TITULO_USUARIO.
QString usuario() { return UsuarioBanco().trimmed().toUpper(); }

// No user is bound: any limit by user has to come from EMPRESAS_PERMITIDAS itself. A row yields
// the literal 1, no row an empty value and so false.
bool permitida(const QVariant &empresa)
{
    return !db::isNull(consulta(QStringLiteral("SELECT 1 FROM KELMO.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :empresa"),
                                {{"empresa", empresa}}));
}

// Brazilian format whatever the workstation's locale: 1234.5 gives "1.234,50", and an empty or
// absent value gives "0,00".
QString valorTexto(const db::DataSet &t, const char *campo)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(de(t, campo).toDouble(), 'f', 2);
}

} // namespace

// The caller owns the open query and must keep it alive while it reads the fields, which belong to
// it.
std::unique_ptr<db::Query> abre(const QString &sql, Parametros params)
{
    auto q = std::make_unique<db::Query>();
    q->setSql(sql);
    for (const auto &[nome, valor] : params)
        q->paramByName(QString::fromLatin1(nome)).setValue(valor);
    q->open();
    return q;
}

// Only the first column of the first row counts. No row and a null column look alike to the
// caller, which is why the existence checks select the literal 1: there an empty result can only
// mean no row.
QVariant consulta(const QString &sql, Parametros params)
{
    const auto q = abre(sql, params);
    return q->isEmpty() ? QVariant() : q->field(0)->value();
}

void executa(const QString &sql, Parametros params)
{
    db::Query q;
    q.setSql(sql);
    for (const auto &[nome, valor] : params)
        q.paramByName(QString::fromLatin1(nome)).setValue(valor);
    q.execSQL();
}

namespace {

// An academic title's document is an enrolment of a course of the title's company with a
// contracting party.
void verificaMatricula(const db::DataSet &t)
{
    const QString documento = texto(t, "DOCUMENTO").trimmed();
    bool inteiro = false;
    const qint64 matricula = documento.toLongLong(&inteiro);
    // The whole text has to be a number: "123" passes, "123A" and an empty document do not. This
    // raises db::Error with its own text and shows no dialog here, unlike the other refusals.
    if (!inteiro)
        throw db::Error(QStringLiteral("'%1' não é um número inteiro válido").arg(documento));
    if (db::isNull(consulta(QStringLiteral("SELECT 1 FROM KELMO_ACAD.MATRICULA M\n"
                                           "  JOIN KELMO_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE\n"
                                           "  JOIN KELMO_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO\n"
                                           " WHERE M.ID_MATRICULA = :matricula AND C.CODIGO_EMPRESA = :empresa\n"
                                           "   AND M.ID_CONTRATANTE IS NOT NULL"),
                            {{"matricula", matricula}, {"empresa", de(t, "CODIGO_EMPRESA")}})))
        recusa(Regras::msgMatricula);
}

// The collecting company's limit of days between issue and due date, 0 for none.
void verificaVencimentoFuturo(const db::DataSet &t)
{
    // A company without a parameter row gives an empty value, read as 0, which switches the limit
    // off just like a stored 0.
    const int limite = consulta(QStringLiteral("SELECT NVL(DIAS_VENCIMENTO_FUTURO_PAGAR, 0) FROM KELMO_FIN.PARAMETROS\n"
                                               " WHERE CODIGO_EMPRESA = :empresa"),
                                {{"empresa", de(t, "CODIGO_EMPRESA_LOCAL")}})
                           .toInt();
    const QDate emissao = de(t, "DATA_EMISSAO").toDate(), vencimento = de(t, "DATA_VENCIMENTO").toDate();
    // The limit itself is still accepted. With 30 days and an issue on 1 March, a due date of 31
    // March is 30 days away and passes; 1 April is 31 days away and is refused. A missing date
    // skips the check.
    if (limite > 0 && emissao.isValid() && vencimento.isValid() && limite < emissao.daysTo(vencimento))
        informa(Regras::msgVencimentoFuturo.arg(limite));
}

// A contract title without an exchange contract names a supply, deposit or guarantee contract
// of its supplier (or of no supplier).
void verificaContrato(const db::DataSet &t)
{
    // Either the exchange flag or a linked exchange contract exempts the title from naming an
    // ordinary contract.
    if (de(t, "CONTRATO_CAMBIO").toInt() != 0 || codigo(de(t, "ID_CONTRATO_CAMBIO")) != 0)
        return;
    const qint64 contrato = codigo(de(t, "ID_CONTRATO"));
    if (contrato == 0)
        avisa(Regras::msgContratoVazio);
    if (db::isNull(consulta(QStringLiteral("SELECT 1 FROM KELMO_FIN.CONTRATO C\n"
                                           "  JOIN KELMO_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
                                           " WHERE C.ID_CONTRATO = :contrato AND T.TIPO IN ('FO', 'DP', 'CG')\n"
                                           "   AND (C.CODIGO_FORNECEDOR = :fornecedor OR C.CODIGO_FORNECEDOR IS NULL)"),
                            {{"contrato", contrato}, {"fornecedor", de(t, "CODIGO_FORNECEDOR")}})))
        avisa(Regras::msgContratoFornecedor);
}

// The favored party's bank account between the supplier's entity and the favored one's; the
// favored party of an approved title stays as it was approved.
void verificaFavorecido(db::DataSet &t)
{
    const qint64 favorecido = codigo(de(t, "CODIGO_FAVORECIDO"));
    QVariant conta;
    // Without a favored party the account stays empty, and the line after the query clears any
    // account left from an earlier choice. MIN always returns one row: the lowest account id when
    // several link the two entities, null when none does.
    if (favorecido > 0)
        conta = consulta(QStringLiteral("SELECT MIN(C.ID_CONTA_CORRENTE_ENTIDADE)\n"
                                        "  FROM KELMO_FIN.CONTA_CORRENTE_ENTIDADE C\n"
                                        "  JOIN KELMO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                        "  JOIN KELMO_MAT.FORNECEDOR FAV ON FAV.ID_ENTIDADE = C.ID_ENTIDADE_FAVORECIDO\n"
                                        " WHERE F.CODIGO_FORNECEDOR = :fornecedor AND FAV.CODIGO_FORNECEDOR = :favorecido"),
                         {{"fornecedor", de(t, "CODIGO_FORNECEDOR")}, {"favorecido", favorecido}});
    poe(t, "ID_CONTA_CORRENTE_ENTIDADE", conta);
    // Only an edited title has a stored approval to protect; for an inserted one the account is
    // all there is to set.
    if (t.state() != db::DataSetState::Edit)
        return;
    // The stored row is read because the one in memory may already hold the new favored party.
    const auto gravado = abre(QStringLiteral("SELECT CODIGO_FAVORECIDO, SITUACAO_APROVACAO FROM KELMO_FIN.TITULO_PAGAR\n"
                                             " WHERE SEQUENCIAL_TITULO_PAGAR = :chave"),
                              {{"chave", de(t, "SEQUENCIAL_TITULO_PAGAR")}});
    if (gravado->isEmpty() || gravado->field(1)->asString() != QLatin1String("A"))
        return;
    // Both sides go through codigo, so a stored null and a 0 in the row count as the same absence
    // and do not trigger a refusal.
    if (codigo(gravado->field(0)->value()) != favorecido)
        recusa(Regras::msgFavorecidoAprovado);
}

} // namespace

// Writes the defaults into a row that must already be open for insertion. Fields set through
// fieldByName are expected in every list that calls this; those set through poe may be absent.
void Regras::novoTitulo(db::DataSet &t, const QVariant &empresaEscolhida)
{
    t.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->setValue(qint64(ProximaSequencia(QStringLiteral("KELMO_FIN.SQ_TITULO_PAGAR"))));
    const QVariant atual = EmpresaAtual();
    // An empty choice converts to 0 and falls back to the user's current company.
    const QVariant empresa = empresaEscolhida.toLongLong() != 0 ? empresaEscolhida : atual;
    t.fieldByName(QStringLiteral("CODIGO_EMPRESA"))->setValue(empresa);
    poe(t, "RAZAO_SOCIAL_EMPRESA", BuscaCampo(QStringLiteral("KELMO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                              QStringLiteral("CODIGO_EMPRESA"), empresa));
    // The collecting company comes from the parameters of the current company, not of the one
    // chosen for the title; without a setting, the current company collects.
    QVariant local = consulta(QStringLiteral("SELECT CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM KELMO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
                              {{"empresa", atual}});
    if (db::isNull(local))
        local = atual;
    t.fieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->setValue(local);
    poe(t, "RAZAO_SOCIAL_LOCAL", BuscaCampo(QStringLiteral("KELMO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                            QStringLiteral("CODIGO_EMPRESA"), local));
    poe(t, "CODIGO_USUARIO", CodigoUsuarioBanco());
    // Origin D is what habilitarDataEmissao looks for, so a title created here is subject to the
    // issue date window when one is configured.
    t.fieldByName(QStringLiteral("ORIGEM"))->setValue(QStringLiteral("D"));
    // a user limited to his own titles sees the one he creates
    t.fieldByName(QStringLiteral("USUARIO_CRIACAO"))->setValue(UsuarioBanco());
    poe(t, "MODALIDADE_PAGAMENTO", QStringLiteral("00"));
    for (const char *campo : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "MORA_DIARIA",
                              "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO",
                              "VALOR_FECHAMENTO_CAMBIO"})
        poe(t, campo, 0);
    // The two fields have to agree: antesDeGravar derives the stored P or V from the displayed
    // text, and a description other than "%" would turn the type into V.
    poe(t, "TIPO_DESCONTO", QStringLiteral("P"));
    poe(t, "DESC_TIPO_DESCONTO", QStringLiteral("%"));

    db::Query especie;
    // Only the first row is used: species DUP if the user may use it, otherwise TIT, otherwise the
    // permitted one with the lowest key.
    especie.setSql(QStringLiteral("SELECT E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO\n"
                                  "  FROM KELMO_FIN.ESPECIE_TITULO E\n"
                                  "  JOIN KELMO_FIN.ESPECIE_TITULO_USUARIO U ON U.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO\n"
                                  " WHERE U.USUARIO = :usuario\n"
                                  " ORDER BY CASE E.CODIGO_ESPECIE WHEN 'DUP' THEN 0 WHEN 'TIT' THEN 1 ELSE 2 END,\n"
                                  "          E.SEQUENCIAL_ESPECIE_TITULO"));
    especie.paramByName(QStringLiteral("usuario")).setValue(usuario());
    especie.open();
    // A user without any permitted species starts with key 0 and an empty code; the species check
    // in antesDeGravar then refuses the save.
    const bool tem = !especie.isEmpty();
    t.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->setValue(tem ? especie.field(0)->value() : QVariant(0));
    t.fieldByName(QStringLiteral("CODIGO_ESPECIE"))->setValue(tem ? especie.field(1)->value() : QVariant(QString()));
    poe(t, "DESCRICAO_ESPECIE_TITULO", tem ? especie.field(2)->value() : QVariant());

    // The currency follows the title's company, which may differ from the current one.
    const QVariant indice =
        BuscaCampo(QStringLiteral("KELMO_FIS.EMPRESA"), QStringLiteral("CODIGO_INDICE"), QStringLiteral("CODIGO_EMPRESA"), empresa);
    t.fieldByName(QStringLiteral("CODIGO_INDICE"))->setValue(indice);
    poe(t, "DESCRICAO_INDICE",
        BuscaCampo(QStringLiteral("KELMO_FIN.INDICE"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INDICE"), indice));
    // These amounts take the display format of VALOR, so they show the same decimals as the
    // title's value.
    const QString formato = t.fieldByName(QStringLiteral("VALOR"))->displayFormat;
    for (const char *campo : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        if (db::Field *f = t.findField(QString::fromLatin1(campo)))
            f->displayFormat = formato;
    t.fieldByName(QStringLiteral("DATA_EMISSAO"))->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

// Returning normally means the row may be saved. Derived fields are filled in between the checks,
// so a later refusal leaves the earlier changes in the row; running it again recalculates them.
// The order matters where a check uses a field set above it, as with the species.
void Regras::antesDeGravar(db::DataSet &t, const JanelaTitulo &janela, const QDate &hoje)
{
    if (db::Field *modalidade = t.findField(QStringLiteral("MODALIDADE_PAGAMENTO")); modalidade && modalidade->isNull())
        modalidade->setValue(QStringLiteral("00"));
    const QVariant fornecedor = de(t, "CODIGO_FORNECEDOR");
    if (!db::isNull(fornecedor))
        poe(t, "RAZAO_SOCIAL_FORNECEDOR", BuscaCampo(QStringLiteral("KELMO_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                                                     QStringLiteral("CODIGO_FORNECEDOR"), fornecedor));
    // The test is on the name, not the code, so a code whose look-up brings no name is refused.
    // The list must carry RAZAO_SOCIAL_FORNECEDOR, since an absent column reads as empty here.
    if (db::isNull(de(t, "RAZAO_SOCIAL_FORNECEDOR")))
        recusa(msgFornecedorInexistente);
    // The key is taken again from the code in the row, so the permission check further down tests
    // the species the user sees and not a key left from an earlier choice.
    t.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))
        ->setValue(BuscaCampo(QStringLiteral("KELMO_FIN.ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                              QStringLiteral("CODIGO_ESPECIE"), texto(t, "CODIGO_ESPECIE")));
    const QVariant chave = de(t, "SEQUENCIAL_TITULO_PAGAR");
    poe(t, "FAVORECIDO", consulta(QStringLiteral("SELECT SUBSTR(KELMO_FIN.DESCRICAO_TITULO(:chave), 1, 40) FROM DUAL"),
                                  {{"chave", chave}}));
    const QString origem = texto(t, "ORIGEM");
    if (origem == QLatin1String("C"))
        verificaMatricula(t);
    if (janela.comCustos)
        verificaVencimentoFuturo(t);
    // Two columns are needed, so consulta does not serve. The supplier itself is checked first,
    // then its entity; a supplier without an entity skips the second check.
    db::Query f;
    f.setSql(QStringLiteral("SELECT SITUACAO, ID_ENTIDADE FROM KELMO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :fornecedor"));
    f.paramByName(QStringLiteral("fornecedor")).setValue(fornecedor);
    f.open();
    if (!f.isEmpty()) {
        if (f.field(0)->asString() == QLatin1String("I"))
            recusa(msgFornecedorInativo);
        if (!f.field(1)->isNull() && EntidadeAtiva(f.field(1)->asInteger()) == 0)
            recusa(msgEntidadeInativa);
    }
    if (origem == QLatin1String("T"))
        verificaContrato(t);
    // the abatement is what the title's abatement occurrences add up to, whatever was typed
    const QVariant abatimento = consulta(
        QStringLiteral("SELECT NVL(SUM(TO_NUMBER(H.COMPLEMENTO)), 0)\n"
                       "  FROM KELMO_FIN.HISTORICO_OCORRENCIA H\n"
                       "  JOIN KELMO_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
                       " WHERE H.SEQUENCIAL_TITULO_PAGAR = :chave AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A'\n"
                       "   AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1"),
        {{"chave", chave}});
    // With no matching occurrence the sum is 0, so a typed 50 goes back to 0; with occurrences of
    // 10 and 20 it becomes 30. The field is written only when null or different, so a correct row
    // is not marked as changed.
    if (db::Field *f = t.findField(QStringLiteral("ABATIMENTO")); f && (f->isNull() || f->value().toDouble() != abatimento.toDouble()))
        f->setValue(abatimento.toDouble());
    // The title's company and the collecting company are checked separately, each with its own
    // message, because a user may have access to one and not the other.
    if (!permitida(de(t, "CODIGO_EMPRESA")))
        recusa(msgEmpresa);
    if (!permitida(de(t, "CODIGO_EMPRESA_LOCAL")))
        recusa(msgLocal);
    // The callback is optional. These two refusals do not use recusa because the focus has to move
    // after the message and before the exception leaves the method.
    auto foca = [&](const char *campo) {
        if (janela.foca)
            janela.foca(campo);
    };
    if (de(t, "DESCONTO").toDouble() != 0 && db::isNull(de(t, "DATA_DESCONTO"))) {
        ui::dialogs().showError(msgDescontoSemData);
        foca("DATA_DESCONTO");
        throw db::SilentAbort();
    }
    if (db::isNull(consulta(QStringLiteral("SELECT 1 FROM KELMO_FIN.ESPECIE_TITULO_USUARIO\n"
                                           " WHERE SEQUENCIAL_ESPECIE_TITULO = :especie AND USUARIO = :usuario"),
                            {{"especie", de(t, "SEQUENCIAL_ESPECIE_TITULO")}, {"usuario", usuario()}}))) {
        ui::dialogs().showError(msgEspecie);
        foca("CODIGO_ESPECIE");
        throw db::SilentAbort();
    }
    // Anything other than "%", an empty description included, is stored as V.
    poe(t, "TIPO_DESCONTO", texto(t, "DESC_TIPO_DESCONTO") == QLatin1String("%") ? QStringLiteral("P") : QStringLiteral("V"));
    // Kept in a variable so that the issue date is locked only after the date has passed, and only
    // for titles the date rule applies to.
    const bool conferida = habilitarDataEmissao(t);
    // ValidaDataEmissao has already shown its message, so only the abort is left to raise.
    if (!ValidaDataEmissao(t, hoje))
        throw db::SilentAbort();
    if (conferida && janela.travaEmissao)
        janela.travaEmissao();
    // Comes last, so the favored party's account is set only on a title that has passed the other
    // checks.
    verificaFavorecido(t);
}

// Without the parameter the result is 0, which turns the issue date rule off. Decimals are cut
// off: 5.9 counts as 5 days.
int Regras::DiasEmissaoAvulso()
{
    // a decimal column: read as a number first, "5.0000" is no integer text
    return int(consulta(QStringLiteral("SELECT VALOR_N FROM KELMO_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$dias_emissao_titulo_avulso'"), {})
                   .toDouble());
}

bool Regras::habilitarDataEmissao(const db::DataSet &t)
{
    // The tests go from cheap to costly: the parameter is queried only for a title being inserted
    // with origin D.
    return t.state() == db::DataSetState::Insert && texto(t, "ORIGEM") == QLatin1String("D") && DiasEmissaoAvulso() > 0;
}

bool Regras::ValidaDataEmissao(const db::DataSet &t, const QDate &hoje)
{
    if (!habilitarDataEmissao(t))
        return true;
    // Both ends are included. With 5 days and today 10 March, dates from 5 to 10 March pass, while
    // 4 March and 11 March are refused. An empty issue date sorts before any valid date and is
    // refused too.
    const QDate inicio = hoje.addDays(-DiasEmissaoAvulso());
    const QDate emissao = de(t, "DATA_EMISSAO").toDate();
    if (emissao >= inicio && emissao <= hoje)
        return true;
    ui::dialogs().showWarning(msgDataEmissao + QLatin1Char('\r') + QStringLiteral(" Informe uma data entre ")
                                  + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ")
                                  + hoje.toString(QStringLiteral("dd/MM/yyyy")),
                              QStringLiteral("Atenção"));
    return false;
}

// Brings the approval status and due date of the row up to what is stored now, since the list may
// have been read before another user changed them.
void Regras::aposEditar(db::DataSet &t)
{
    if (db::Field *liquido = t.findField(QStringLiteral("VALOR_LIQUIDO")))
        liquido->displayFormat = QStringLiteral("##,###,##0.00");
    const auto gravado = abre(QStringLiteral("SELECT SITUACAO_APROVACAO,\n"
                                             "       DECODE(SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado',\n"
                                             "              'R', 'Não Aprovado') SITUACAO, DATA_VENCIMENTO\n"
                                             "  FROM KELMO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :chave"),
                              {{"chave", de(t, "SEQUENCIAL_TITULO_PAGAR")}});
    // The title no longer exists in the table; the row keeps what it has.
    if (gravado->isEmpty())
        return;
    // only what differs is written, so an unchanged title still reads as unchanged
    for (const char *campo : {"SITUACAO_APROVACAO", "SITUACAO", "DATA_VENCIMENTO"}) {
        db::Field *f = t.findField(QString::fromLatin1(campo));
        const QVariant novo = gravado->fieldByName(QString::fromLatin1(campo))->value();
        if (!f)
            continue;
        // The due date is compared as a date, so a different time of day or text form does not
        // count as a change.
        const bool data = qstrcmp(campo, "DATA_VENCIMENTO") == 0;
        // When either side is null, they are equal only if both are. An empty status in the row
        // against a stored A compares true with false, so A is written; two nulls leave the field
        // alone.
        const bool igual = db::isNull(f->value()) || db::isNull(novo)
                               ? db::isNull(f->value()) == db::isNull(novo)
                               : (data ? f->value().toDate() == novo.toDate() : f->value().toString() == novo.toString());
        if (!igual)
            f->setValue(novo);
    }
}

void Regras::antesDeExcluir(db::DataSet &t, const QString &vOrigem)
{
    const QString origem = texto(t, "ORIGEM");
    // An vOrigem of "O" lifts the protection by origin only; the approval checks below still
    // apply.
    if (vOrigem != QLatin1String("O")
        && (origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A") || origem == QLatin1String("O")))
        informa(msgOrigemProtegida);
    // With any other setting, approval records do not prevent the deletion.
    if (LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() != 1)
        return;
    const QVariant chave = de(t, "SEQUENCIAL_TITULO_PAGAR");
    // Counts the approval records, not the status column of the title, so a record of the given
    // type blocks the deletion whatever that status says.
    auto conta = [&](const char *tipo) {
        return consulta(QStringLiteral("SELECT COUNT(*) FROM KELMO_FIN.TITULO_PAGAR_APROVACAO\n"
                                       " WHERE SEQUENCIAL_TITULO_PAGAR = :chave AND TIPO = :tipo"),
                        {{"chave", chave}, {"tipo", QString::fromLatin1(tipo)}})
            .toInt();
    };
    // Only the first reason found is shown: a title both checked and approved is reported as
    // approved.
    if (conta("A") > 0)
        informa(msgAprovado);
    if (conta("V") > 0)
        informa(msgVistado);
    if (conta("R") > 0)
        informa(msgReprovado);
}

// Describes the row as it stands at the moment of the call, so values from before a change have to
// be captured before it. A column the list lacks leaves its place empty.
QString Regras::logAlteracao(const db::DataSet &t)
{
    return QStringLiteral("Chave: ") + texto(t, "SEQUENCIAL_TITULO_PAGAR") + QStringLiteral("; Emissao: ") + texto(t, "DATA_EMISSAO")
        + QStringLiteral("; Vencimento: ") + texto(t, "DATA_VENCIMENTO") + QStringLiteral("; Valor: ") + valorTexto(t, "VALOR")
        + QStringLiteral("; Baixa: ") + texto(t, "DATA_BAIXA") + QStringLiteral("; Valor Pago: ") + valorTexto(t, "VALOR_PAGO")
        + QStringLiteral("; Local de cobrança: ") + texto(t, "CODIGO_EMPRESA_LOCAL");
}

// The text is cleared only after it has been written, so the next call does not record it twice.
// When auditing does not apply, the caller's text stays as it was.
void Regras::Registra_Log_Kelmo(QString &log, const QString &action, const QString &form)
{
    if (!AuditoriaPermitida(LeConfiguracao(QStringLiteral("ativa_log_auditoria")), UsuarioBanco(), PermiteLogAuditoria))
        return;
    GravaLogAuditoria(log, action, form);
    log.clear();
}

// Identifies the title by its number where logAlteracao uses the key. It reads the row, so it has
// to be called while the title is still there.
QString Regras::logExclusao(const db::DataSet &t)
{
    return QStringLiteral("Número: ") + texto(t, "NUMERO_TITULO") + QStringLiteral("; Emissao: ") + texto(t, "DATA_EMISSAO")
        + QStringLiteral("; Vencimento: ") + texto(t, "DATA_VENCIMENTO") + QStringLiteral("; Valor: ") + valorTexto(t, "VALOR")
        + QStringLiteral("; Baixa: ") + texto(t, "DATA_BAIXA") + QStringLiteral("; Valor Pago: ") + valorTexto(t, "VALOR_PAGO");
}

} // namespace titulos
