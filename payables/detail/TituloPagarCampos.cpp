/*
 * Reacts to changes in the fields of a payable title: looks up codes in the database, fills in the
 * matching descriptions, and keeps charges, discounts and dates consistent with each other. The
 * working state is the dataset passed in, read and written by field name through the small helpers
 * below, so a handler sees whatever earlier ones wrote there. Rejected input takes one of three
 * routes: an exception carrying a message, a dialog followed by a silent abort, or a return value
 * the caller must check. The net value is computed in memory from these same fields, so it has to
 * be recalculated after they change.
 */
#include "payables/detail/TituloPagarCampos.h"

#include "frame/SharedRoutines.h"
#include "payables/detail/TituloPagarRegras.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"

namespace titulos {

// Thrown inside a db::Error, whereas the other texts here are shown in a dialog by the code that
// detects the problem.
const QString Campos::msgEmpresa = QStringLiteral("Empresa não permitida!");
const QString Campos::msgFornecedorBloqueadoTitulo = QStringLiteral("Fornecedor bloqueado");
const QString Campos::msgFornecedorBloqueado = QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado");
const QString Campos::msgContrato = QStringLiteral("Este contrato não pertence a este fornecedor !");
const QString Campos::msgMoeda = QStringLiteral("Moeda Inválida");
const QString Campos::msgInformeFornecedor = QStringLiteral("Informe o Fornecedor!");
const QString Campos::msgFavorecidoInvalido = QStringLiteral("Favorecido inválido, ou não ativo no Sistema!");
const QString Campos::msgDataDesconto = QStringLiteral(
    "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!");
const QString Campos::msgVencimentoVazio = QStringLiteral("Atenção! Informe a data de vencimento! ");

namespace {

db::Field *campo(const db::DataSet &t, const char *nome) { return t.fieldByName(QString::fromLatin1(nome)); }
// A null field reads as 0, so the comparisons with 0 below treat "not filled in" and "zero" alike.
double numero(const db::DataSet &t, const char *nome) { return campo(t, nome)->value().toDouble(); }
QDate dia(const db::DataSet &t, const char *nome)
{
    // Null becomes an invalid QDate, which callers must test with isValid() before comparing or
    // counting days.
    const QVariant v = campo(t, nome)->value();
    return db::isNull(v) ? QDate() : v.toDate();
}
QString texto(const db::DataSet &t, const char *nome) { return campo(t, nome)->asString().trimmed(); }
void poe(db::DataSet &t, const char *nome, const QVariant &v) { campo(t, nome)->setValue(v); }
// Trimmed and upper-cased because the queries below match this value against stored user names.
QString usuario() { return UsuarioBanco().trimmed().toUpper(); }

// Stops the current operation without a message of its own, so callers show their dialog first.
// Being noreturn, it lets the code after a failed check assume the check passed.
[[noreturn]] void aborta() { throw db::SilentAbort(); }

} // namespace

// Works on a copy and replaces characters one for one, so the length never changes. Symbols such
// as $, @, ª and º become a dot and accented vowels lose their accent, keeping their case: "Nº
// 12é" becomes "N. 12e". Characters outside the listed codes, ç and ñ among them, pass through
// unchanged.
QString Campos::limpaNumero(const QString &numero)
{
    QString out = numero;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        auto entre = [u](char16_t a, char16_t b) { return u >= a && u <= b; };
        if (u == 36 || u == 64 || u == 94 || u == 96 || u == 126 || u == 170 || u == 180 || u == 186)
            c = QLatin1Char('.');
        else if (entre(192, 196))
            c = QLatin1Char('A');
        else if (entre(200, 203))
            c = QLatin1Char('E');
        else if (entre(204, 207))
            c = QLatin1Char('I');
        else if (entre(210, 214))
            c = QLatin1Char('O');
        else if (entre(217, 220))
            c = QLatin1Char('U');
        else if (entre(224, 228))
            c = QLatin1Char('a');
        else if (entre(232, 235))
            c = QLatin1Char('e');
        else if (entre(236, 239))
            c = QLatin1Char('i');
        else if (entre(242, 246))
            c = QLatin1Char('o');
        else if (entre(249, 252))
            c = QLatin1Char('u');
    }
    return out;
}

// Net amount due on the day given by hoje, computed only from the fields in memory. A title that
// already has a payment date is worth 0.
double Campos::ValorLiquidoLocal(const db::DataSet &t, const QDate &hoje)
{
    if (!db::isNull(campo(t, "DATA_BAIXA")->value()))
        return 0;
    const double valor = numero(t, "VALOR"), abatimento = numero(t, "ABATIMENTO");
    // The rebate comes off first, but the percentage discount further down still uses the full
    // valor.
    const double base = abatimento > 0 ? valor - abatimento : valor;
    const QDate original = dia(t, "DATA_VENCIMENTO_ORIGINAL");
    // a title due on the weekend is paid on Monday without charges
    QDate referencia = original;
    // The reference date moves only when today is a Monday. Due Saturday and paid that Monday, the
    // title is not late; paid on Tuesday, the count starts at the Saturday and gives 3 days.
    if (original.isValid() && hoje.dayOfWeek() == Qt::Monday) {
        if (original.dayOfWeek() == Qt::Saturday)
            referencia = original.addDays(2);
        else if (original.dayOfWeek() == Qt::Sunday)
            referencia = original.addDays(1);
    }
    double multa = 0, mora = 0;
    if (original.isValid() && hoje > referencia) {
        // The fine is charged once however late the payment is, while MORA_DIARIA is multiplied by
        // the days since the reference date. With a fine of 20 and 2 per day, 3 days late adds 20
        // + 6 = 26. Negative fines are ignored.
        multa = qMax(0.0, numero(t, "MULTA"));
        if (numero(t, "MORA_DIARIA") > 0)
            mora = double(referencia.daysTo(hoje)) * numero(t, "MORA_DIARIA");
    }
    const double juros = qMax(0.0, numero(t, "VALOR_JUROS"));
    const double bruto = base + multa + mora + juros;
    double desconto = 0;
    const QDate limite = dia(t, "DATA_DESCONTO");
    // The deadline day itself still earns the discount. With "%" the rate applies to the gross
    // value: 10 on 1000 gives 100, even with a rebate of 100. Any other type means DESCONTO is
    // already an amount.
    if (limite.isValid() && hoje <= limite && numero(t, "DESCONTO") > 0)
        desconto = texto(t, "DESC_TIPO_DESCONTO") == QLatin1String("%") ? numero(t, "DESCONTO") / 100 * valor : numero(t, "DESCONTO");
    double diario = 0;
    // Early payment earns the daily discount for each day left until the original due date,
    // without the Monday shift: 10 days early at 2 per day gives 20.
    if (original.isValid() && hoje < original && numero(t, "DESCONTO_DIARIO") > 0)
        diario = numero(t, "DESCONTO_DIARIO") * double(hoje.daysTo(original));
    double liquido;
    // Without a rebate both discounts add up; with one, only a single discount counts and the
    // fixed one wins. For 1000 with discounts of 50 and 20, the result is 930 without a rebate,
    // and 900 - 50 = 850 with a rebate of 100.
    if (abatimento <= 0)
        liquido = bruto - desconto - diario;
    else
        liquido = desconto > 0 ? bruto - desconto : bruto - diario;
    // The slip fee is added last, so no discount or charge is calculated on it.
    return liquido + numero(t, "TAXA_BOLETO");
}

// Fills two values from different sources. VALOR_ATUALIZADO comes from the database function,
// using the stored row and the server's date; VALOR_LIQUIDO comes from the fields in memory and
// hoje. Edits not yet saved therefore show up only in the second.
void Campos::Calcula_Valor_Liquido(db::DataSet &t, const QDate &hoje)
{
    const QVariant atualizado = consulta(QStringLiteral("SELECT KELMO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE))\n"
                                                        "  FROM KELMO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :chave"),
                                         {{"chave", campo(t, "SEQUENCIAL_TITULO_PAGAR")->value()}});
    if (!t.isEditing())
        return;
    poe(t, "VALOR_ATUALIZADO", atualizado);
    poe(t, "VALOR_LIQUIDO", ValorLiquidoLocal(t, hoje));
}

// Serves any pair of company code and name fields, which the caller passes in. Returns true only
// when the name was written; false means there was no code or the dataset was not being edited. A
// company missing from EMPRESAS_PERMITIDAS raises an error before the name is touched.
bool Campos::empresaSaida(db::DataSet &t, const char *nomeCampo, const char *nome)
{
    const QVariant empresa = campo(t, nomeCampo)->value();
    if (db::isNull(empresa) || !t.isEditing())
        return false;
    if (db::isNull(consulta(QStringLiteral("SELECT 1 FROM KELMO.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :codigo_empresa"),
                            {{"codigo_empresa", empresa}})))
        throw db::Error(msgEmpresa);
    poe(t, nome, BuscaCampo(QStringLiteral("KELMO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), empresa));
    return true;
}

// Has three outcomes: nullopt when the title's origin is not "M" and the rule does not apply,
// false when this company and user have no parameter, and true when one exists, even if nothing
// was written.
std::optional<bool> Campos::DefineLocalCobranca(db::DataSet &t)
{
    if (texto(t, "ORIGEM") != QLatin1String("M"))
        return std::nullopt;
    const auto q = abre(QStringLiteral("SELECT P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL FROM KELMO_FIN.PARAMETRO_LOCAL_COBRANCA P\n"
                                       "  JOIN KELMO_FIS.EMPRESA E ON P.CODIGO_EMPRESA_LOCAL = E.CODIGO_EMPRESA\n"
                                       " WHERE P.CODIGO_EMPRESA = :codigo_empresa AND UPPER(P.USUARIO) = :usuario"),
                        {{"codigo_empresa", campo(t, "CODIGO_EMPRESA")->value()}, {"usuario", usuario()}});
    if (q->isEmpty())
        return false;
    // A new title always takes the configured place. An existing one takes it only if its own is
    // null or 0, so a place already chosen is kept.
    if (t.isEditing() && (t.state() == db::DataSetState::Insert || campo(t, "CODIGO_EMPRESA_LOCAL")->value().toLongLong() == 0)) {
        poe(t, "CODIGO_EMPRESA_LOCAL", q->field(0)->value());
        poe(t, "RAZAO_SOCIAL_LOCAL", q->field(1)->value());
    }
    return true;
}

void Campos::especieSaida(db::DataSet &t)
{
    if (!t.isEditing())
        return;
    // An empty code skips the query and ends in the same rejection as an unknown code or one not
    // granted to this user.
    const QString codigo = texto(t, "CODIGO_ESPECIE");
    const QVariant descricao =
        codigo.isEmpty() ? QVariant()
                         : consulta(QStringLiteral("SELECT E.DESCRICAO FROM KELMO_FIN.ESPECIE_TITULO E\n"
                                                   " WHERE E.CODIGO_ESPECIE = :codigo AND EXISTS (SELECT 1 FROM KELMO_FIN.ESPECIE_TITULO_USUARIO U\n"
                                                   "   WHERE U.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :usuario)"),
                                    {{"codigo", codigo}, {"usuario", usuario()}});
    if (db::isNull(descricao)) {
        ui::dialogs().showInformation(Regras::msgEspecie);
        // Code and description are cleared together before the abort, so no rejected pair is left
        // on the record.
        poe(t, "CODIGO_ESPECIE", QVariant());
        poe(t, "DESCRICAO_ESPECIE_TITULO", QVariant());
        aborta();
    }
    poe(t, "DESCRICAO_ESPECIE_TITULO", descricao);
}

void Campos::fornecedorSaida(db::DataSet &t)
{
    const QVariant fornecedor = campo(t, "CODIGO_FORNECEDOR")->value();
    if (db::isNull(fornecedor) || !t.isEditing())
        return;
    const auto f = abre(QStringLiteral("SELECT RAZAO_SOCIAL, CGC, KELMO_MAT.SITUACAO_FORNECEDOR(CODIGO_FORNECEDOR) SITUACAO, TIPO_PESSOA, ID_ENTIDADE\n"
                                       "  FROM KELMO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :fornecedor AND SITUACAO = 'A'"),
                        {{"fornecedor", fornecedor}});
    // No active supplier with this code: the name is cleared and the method ends quietly, with no
    // dialog and no abort.
    if (f->isEmpty()) {
        poe(t, "RAZAO_SOCIAL_FORNECEDOR", QVariant());
        return;
    }
    // Written before the checks below, so these values are already in the dataset if one of them
    // aborts. Columns are read by position and must follow the SELECT order.
    poe(t, "RAZAO_SOCIAL_FORNECEDOR", f->field(0)->value());
    poe(t, "CGC_FORNECEDOR", f->field(1)->value());
    poe(t, "TIPO_PESSOA_FORNECEDOR", f->field(3)->value());
    // A supplier with no linked entity skips this check. An inactive entity is reported ahead of a
    // blocked supplier, and only one of the two messages appears.
    if (!f->field(4)->isNull() && EntidadeAtiva(f->field(4)->asInteger()) == 0) {
        ui::dialogs().showError(Regras::msgEntidadeInativa);
        aborta();
    }
    if (f->field(2)->asString() == QLatin1String("B")) {
        ui::dialogs().showWarning(msgFornecedorBloqueado, msgFornecedorBloqueadoTitulo);
        aborta();
    }
}

// Only checks and writes nothing. It applies to titles of origin "T" that have a contract.
void Campos::contratoSaida(const db::DataSet &t)
{
    if (texto(t, "ORIGEM") != QLatin1String("T") || texto(t, "ID_CONTRATO").isEmpty())
        return;
    // NVL lets a contract with no supplier of its own match any supplier given. If the title has
    // no supplier, the comparison with null is never true and the contract is refused.
    if (db::isNull(consulta(QStringLiteral("SELECT 1 FROM KELMO_FIN.CONTRATO C\n"
                                           "  JOIN KELMO_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
                                           " WHERE C.ID_CONTRATO = :p_id_contrato AND T.TIPO IN ('FO', 'DP', 'CG')\n"
                                           "   AND NVL(C.CODIGO_FORNECEDOR, :p_fornecedor) = :p_fornecedor"),
                            {{"p_id_contrato", campo(t, "ID_CONTRATO")->value()},
                             {"p_fornecedor", campo(t, "CODIGO_FORNECEDOR")->value()}}))) {
        ui::dialogs().showWarning(msgContrato);
        aborta();
    }
}

void Campos::bancoSaida(db::DataSet &t)
{
    const QVariant banco = campo(t, "CODIGO_BANCO")->value();
    if (db::isNull(banco) || !t.isEditing())
        return;
    poe(t, "NOME_BANCO", BuscaCampo(QStringLiteral("KELMO_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), banco));
}

// Returns false only when the currency is empty during editing. That case warns but does not
// abort, so the caller decides what happens next.
bool Campos::indiceSaida(db::DataSet &t)
{
    if (!t.isEditing())
        return true;
    const QVariant indice = campo(t, "CODIGO_INDICE")->value();
    bool valida = true;
    if (!db::isNull(indice)) {
        poe(t, "DESCRICAO_INDICE",
            BuscaCampo(QStringLiteral("KELMO_FIN.INDICE"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INDICE"), indice));
    } else {
        ui::dialogs().showWarning(msgMoeda);
        valida = false;
    }
    // Runs even when the currency is missing, so these amounts always share the display format of
    // VALOR.
    const QString formato = campo(t, "VALOR")->displayFormat;
    for (const char *nome : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        campo(t, nome)->displayFormat = formato;
    return valida;
}

void Campos::favorecidoSaida(db::DataSet &t)
{
    const qint64 favorecido = campo(t, "CODIGO_FAVORECIDO")->value().toLongLong();
    if (favorecido == 0)
        return;
    // F is the payee and F2 the title's supplier: the account must belong to the supplier's entity
    // and name the payee's entity as beneficiary. If several accounts fit, the ordering makes the
    // one with the lowest ID supply the data. The LEFT JOIN keeps accounts whose bank is not
    // registered.
    const auto f = abre(QStringLiteral("SELECT F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, CCE.CODIGO_BANCO, CCE.AGENCIA,\n"
                                       "       CCE.DIGITO_AGENCIA, CCE.CONTA, CCE.DIGITO_CONTA, B.NOME, CCE.TIPO_PESSOA_FAVORECIDO\n"
                                       "  FROM KELMO_MAT.FORNECEDOR F\n"
                                       "  JOIN KELMO_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE\n"
                                       "  JOIN KELMO_MAT.FORNECEDOR F2 ON F2.ID_ENTIDADE = CCE.ID_ENTIDADE\n"
                                       "  LEFT JOIN KELMO_FIN.BANCO B ON B.CODIGO_BANCO = CCE.CODIGO_BANCO\n"
                                       " WHERE F.CODIGO_FORNECEDOR = :favorecido AND F2.CODIGO_FORNECEDOR = :fornecedor\n"
                                       " ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE"),
                        {{"favorecido", favorecido}, {"fornecedor", campo(t, "CODIGO_FORNECEDOR")->value()}});
    if (f->isEmpty()) {
        for (const char *nome : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            poe(t, nome, QVariant());
        ui::dialogs().showWarning(msgFavorecidoInvalido);
        aborta();
    }
    auto v = [&](int i) { return f->field(i)->value(); };
    auto s = [&](int i) { return f->field(i)->asString(); };
    const QString traco = QStringLiteral("-");
    poe(t, "RAZAO_FAVORECIDO", v(1));
    poe(t, "CGC_FAVORECIDO", v(2));
    // Joined text for display, such as agency 1234 and digit 5 giving "1234-5". The separate parts
    // go into the _CCE fields below.
    poe(t, "BANCO_FAV", s(4) + traco + s(9));
    poe(t, "CODIGO_AGENCIA_FAV", s(5) + traco + s(6));
    poe(t, "CONTA_CORRENTE_FAV", s(7) + traco + s(8));
    poe(t, "CODIGO_BANCO_FAVORECIDO_CCE", v(4));
    poe(t, "AGENCIA_FAVORECIDO_CCE", v(5));
    poe(t, "DIGITO_AGENCIA_CCE", v(6));
    poe(t, "CONTA_FAVORECIDO_CCE", v(7));
    poe(t, "DIGITO_CONTA_FAVORECIDO_CCE", v(8));
    poe(t, "TIPO_PESSOA_FAVORECIDO_CCE", v(10));
}

// Writes only where there is something to clear, leaving fields that are already empty or zero
// untouched.
void Campos::limpaFechamentoCambio(db::DataSet &t)
{
    if (!t.isEditing())
        return;
    if (!db::isNull(campo(t, "DATA_FECHAMENTO_CAMBIO")->value()))
        poe(t, "DATA_FECHAMENTO_CAMBIO", QVariant());
    if (numero(t, "VALOR_FECHAMENTO_CAMBIO") != 0)
        poe(t, "VALOR_FECHAMENTO_CAMBIO", 0);
}

// The mask comes from configuration. Any type other than exactly "J" or "F" yields a null string,
// meaning no mask.
QString Campos::mascaraDocumento(const QString &tipoPessoa)
{
    if (tipoPessoa == QLatin1String("J"))
        return LeConfiguracao(QStringLiteral("MASCARA_CNPJ")).toString();
    if (tipoPessoa == QLatin1String("F"))
        return LeConfiguracao(QStringLiteral("MASCARA_CPF")).toString();
    return QString();
}

// Turns the percentage into an amount: 2 on a VALOR of 1500 gives a fine of 30. A zero percentage
// leaves a fine typed by hand alone. The amount does not follow later changes to VALOR unless this
// runs again.
void Campos::multaPercentual(db::DataSet &t)
{
    if (numero(t, "JUROS_MULTA") > 0 && t.isEditing())
        poe(t, "MULTA", numero(t, "JUROS_MULTA") * numero(t, "VALOR") / 100);
}

// Daily interest and a fixed interest amount exclude each other. This side gives priority to the
// daily one, and valorJuros does the reverse, so call the one that matches the field just edited.
void Campos::moraPercentual(db::DataSet &t)
{
    if (!t.isEditing())
        return;
    // The rate is per day: 0.1 on 1000 gives 1.00 for each day late.
    if (numero(t, "JUROS_MORA") > 0)
        poe(t, "MORA_DIARIA", numero(t, "JUROS_MORA") * numero(t, "VALOR") / 100);
    if (numero(t, "MORA_DIARIA") != 0 && numero(t, "VALOR_JUROS") != 0)
        poe(t, "VALOR_JUROS", 0);
}

void Campos::valorJuros(db::DataSet &t)
{
    if (t.isEditing() && numero(t, "VALOR_JUROS") != 0 && numero(t, "MORA_DIARIA") != 0) {
        poe(t, "MORA_DIARIA", 0);
        // The rate must go too, otherwise the next moraPercentual would rebuild MORA_DIARIA from
        // it and erase the fixed interest.
        poe(t, "JUROS_MORA", 0);
    }
}

// Daily and fixed discounts exclude each other. Here the daily one wins, and the deadline is
// dropped with the fixed discount because it applies only to that.
void Campos::descontoDiario(db::DataSet &t)
{
    if (t.isEditing() && numero(t, "DESCONTO_DIARIO") > 0 && numero(t, "DESCONTO") > 0) {
        poe(t, "DESCONTO", 0);
        poe(t, "DATA_DESCONTO", QVariant());
    }
}

// Counterpart of descontoDiario in which the fixed discount wins. Returns whether there is one;
// without it the deadline has no meaning and is cleared.
bool Campos::descontoFixo(db::DataSet &t)
{
    if (numero(t, "DESCONTO") != 0) {
        if (numero(t, "DESCONTO_DIARIO") != 0)
            poe(t, "DESCONTO_DIARIO", 0);
        return true;
    }
    poe(t, "DATA_DESCONTO", QVariant());
    return false;
}

// Returns true when the deadline was rejected and cleared. A deadline equal to the due date is
// accepted, and nothing is checked while either date is missing. The comparison uses the current
// due date, not the original one.
bool Campos::descontoAposVencimento(db::DataSet &t)
{
    const QDate limite = dia(t, "DATA_DESCONTO"), vencimento = dia(t, "DATA_VENCIMENTO");
    if (!limite.isValid() || !vencimento.isValid() || limite <= vencimento)
        return false;
    ui::dialogs().showInformation(msgDataDesconto);
    poe(t, "DATA_DESCONTO", QVariant());
    return true;
}

// Copies the original date only into an empty due date, so one already entered or renegotiated is
// not overwritten.
void Campos::vencimentoOriginalSaida(db::DataSet &t)
{
    if (t.isEditing() && db::isNull(campo(t, "DATA_VENCIMENTO")->value()))
        poe(t, "DATA_VENCIMENTO", campo(t, "DATA_VENCIMENTO_ORIGINAL")->value());
}

// Makes the due date mandatory by aborting when it is empty. Run vencimentoOriginalSaida first if
// the original date should serve as the default.
void Campos::vencimentoSaida(db::DataSet &t)
{
    if (db::isNull(campo(t, "DATA_VENCIMENTO")->value())) {
        ui::dialogs().showInformation(msgVencimentoVazio);
        aborta();
    }
}

} // namespace titulos
