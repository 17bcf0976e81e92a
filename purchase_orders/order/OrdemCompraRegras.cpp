/*
 * Fills a new order row with defaults, decides whether an edited row may be posted, and clears
 * dependent rows before a delete. The three MainTable handlers are the entry points for those
 * moments; the other checks serve them or answer callers with true or false. Values come from the
 * row being edited through campo, while facts that other users may have changed are read from the
 * database. A refusal goes through recusa, which throws, so the first broken rule ends the post.
 * The post handler also writes to the row, so its steps are not pure checks and their order
 * matters.
 */
#include "purchase_orders/order/OrdemCompraRegras.h"

#include "frame/SharedRoutines.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/order/ConferenciaAssinatura.h"
#include "purchase_orders/order/OrdemCompraCalendario.h"
#include "purchase_orders/order/OrdemCompraSql.h"

namespace {

using comandos::executa;
using comandos::valor;

const QString crlf = QStringLiteral("\r\n");

// Text made only of spaces counts as empty, so a blank typed into a required field does not
// satisfy it.
bool vazio(const QVariant &v)
{
    return db::isNull(v) || v.toString().trimmed().isEmpty();
}

// Empty or zero: a key that points nowhere.
bool zeroOuVazio(const QVariant &v)
{
    return vazio(v) || v.toString().toDouble() == 0;
}

// Brings numbers to one spelling before they are compared or shown: a Decimal 42.00 and a Decimal
// 42 both become "42".
QString texto(const QVariant &v)
{
    return OrdemCompraCalendario::numeroCurto(v);
}

// Drops the time of day, so that comparisons work on whole days. A Null gives an invalid QDate,
// which callers must test before comparing.
QDate dataDe(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// Midnight of the day, the form in which dates are bound to queries that compare with a date
// column by equality.
QDateTime diaDe(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

} // namespace

// Shows the message in the style asked for, then moves the focus, then throws. It does not return
// normally, so callers need no return after it and the code below a call can rely on the rule
// being met.
void OrdemCompraRegras::recusa(Recusa tipo, const QString &texto, const char *controle) const
{
    switch (tipo) {
    case Recusa::Aviso:
        ui::dialogs().showWarning(texto);
        break;
    case Recusa::Erro:
        ui::dialogs().showError(texto);
        break;
    case Recusa::Caixa:
        ui::dialogs().message(ui::MessageKind::Warning, texto, ui::Buttons::Ok, QStringLiteral("Atenção"));
        break;
    }
    // The focus moves after the dialog has been answered, and only when a control was named and a
    // detail window is registered. Without a window the refusal still takes effect.
    if (OrdemCompraDetalheJanela *janela = janelaDetalhe(); controle && janela)
        janela->focaControle(QLatin1String(controle));
    // The user has already seen the reason, so the exception carries no text of its own.
    throw db::SilentAbort();
}

// The two lookup queries only get their names and texts here. They are opened later, once their
// parameters are known: one in verificaBloqueio, the other in the price table step of the post.
OrdemCompraRegras::OrdemCompraRegras(db::Query &mainTable, db::Query &qEmpresa, db::Query &qParametroCompra)
    : MainTable(mainTable), Q_Empresa(qEmpresa), Q_Parametro_Compra(qParametroCompra)
{
    Q_VerificaSituacao.setObjectName(QStringLiteral("Q_VerificaSituacao"));
    Q_VerificaSituacao.setSql(OrdemCompraSql::verificaSituacao());
    QPrecoOriginacao.setObjectName(QStringLiteral("QPrecoOriginacao"));
    QPrecoOriginacao.setSql(OrdemCompraSql::precoOriginacao());
}

// Reads the situation stored in the table rather than the one in the edited row, which is what
// lets the post notice a change made elsewhere.
QString OrdemCompraRegras::situacaoOrdem(const QVariant &idOrdemCompra)
{
    return BuscaCampo(QStringLiteral("KELMO_PEC.ORDEM_COMPRA_GADO"), QStringLiteral("SITUACAO"),
                      QStringLiteral("ID_ORDEM_COMPRA_GADO"), idOrdemCompra).toString();
}

// The current value of the row, including edits that have not been posted yet. The value before
// the edit has to be taken from oldValue.
QVariant OrdemCompraRegras::campo(const char *name) const
{
    return MainTable.fieldByName(QString::fromUtf8(name))->value();
}

// Both the text and the value must differ from the old ones. The same number held in two types or
// spellings, such as 12 and 12.00, can differ in one comparison and agree in the other, and then
// does not count as a change.
bool OrdemCompraRegras::mudou(const char *name) const
{
    const db::Field *f = MainTable.fieldByName(QString::fromUtf8(name));
    return f->asString() != texto(f->oldValue()) && f->value() != f->oldValue();
}

bool OrdemCompraRegras::inserindo() const
{
    return MainTable.state() == db::DataSetState::Insert;
}

QVariant OrdemCompraRegras::numeroOrdem() const
{
    return campo("Número Ordem Compra");
}

// --- defaults ------------------------------------------------------------------------------

void OrdemCompraRegras::MainTableAfterInsert(db::DataSet &)
{
    auto set = [this](const char *name, const QVariant &value) {
        MainTable.fieldByName(QString::fromUtf8(name))->setValue(value);
    };
    // One sequence number feeds both the titled column and the key column, so the two agree from
    // the start. The number is drawn as soon as the insert begins, so an abandoned insert leaves a
    // gap in the sequence.
    const qint64 numero = qint64(ProximaSequencia(QStringLiteral("KELMO_PEC.SQ_ORDEM_COMPRA_GADO")));
    set("Número Ordem Compra", numero);
    set("ID_ORDEM_COMPRA_GADO", numero);
    // With no production line chosen, the company and the line stay Null instead of being read
    // from a closed or empty query.
    const bool temLinha = Q_Empresa.isActive() && !Q_Empresa.isEmpty();
    set("Empresa", temLinha ? Q_Empresa.fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value() : QVariant());
    set("ID_LINHA_PRODUCAO", temLinha ? Q_Empresa.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO"))->value() : QVariant());
    // All four dates and the count at the end share this one midnight value, so the count looks at
    // the very slaughter date the row receives. It comes from the workstation's clock, whereas the
    // post checks the date limits against the server's.
    const QDateTime hoje = diaDe(QDate::currentDate());
    set("Situação", QStringLiteral("PE"));
    for (const char *name : {"Data", "DATA_EMISSAO", "Data Embarque", "Data Abate"})
        set(name, hoje);
    set("Comprador", UsuarioBanco());
    for (const char *name : {"Peso Morto", "Pesar Balança", "Código Moeda"})
        set(name, 1);
    for (const char *name : {"Funrural", "ALIQUOTA_FUNRURAL", "ALIQUOTA_ICMS", "REDUCAO_ICMS", "VALOR_FUNRURAL", "VALOR_ICMS",
                             "Valor Total", "KM_FRETE", "VALOR_TOTAL_FRETE", "TOTAL_PAUTA", "CABECA", "COMPRA_TRANSFERENCIA",
                             "PARTICIPA_PROGRAMA_BONUS", "DESCONSIDERA_DESPESA_ACESSORIA", "RASTREADO",
                             "PRIORIDADE_SOLICITACAO", "NEGOCIACAO_MERCADO_FUTURO"})
        set(name, 0);
    set("Tipo Frete", QStringLiteral("C"));
    set("TIPO_ABATE", QStringLiteral("P"));
    // The window may still hold the modification of the order shown before; it has to let go of it
    // before the new row is worked on.
    if (OrdemCompraDetalheJanela *janela = janelaDetalhe())
        janela->esqueceModificacao();
    set("CAMPO_RESOURCE", valor(QStringLiteral("SELECT /*PRG# 7184*/ COUNT(*) FROM KELMO_PEC.ORDEM_COMPRA_GADO "
                                               "WHERE DATA_ABATE = :data_abate"),
                                {{"data_abate", hoje}}));
}

// --- validation before a post --------------------------------------------------------------

void OrdemCompraRegras::MainTableBeforePost(db::DataSet &)
{
    // While the detail window writes back a situation, none of the rules below run and none of the
    // derived fields are refreshed.
    if (OrdemCompraDetalheJanela *janela = janelaDetalhe(); janela && janela->atualizandoSituacao())
        return;
    const bool insert = inserindo();

    // Once a slaughter lot of the order has a closing date, the rancher and the property are
    // frozen; other fields can still be edited, subject to the rules that follow.
    if (VerificaExisteEscalaAbate() && (mudou("Código Pecuarista") || mudou("ID_PROPRIEDADE_RURAL")))
        recusa(Recusa::Aviso, QStringLiteral("ATENÇÃO! Operação não Permitida!. Escala de Abate já fechada para essa Ordem de "
                                             "Compra, não será possivel alterar Pecuarista e Propriedade Rural."));

    if (!insert) {
        // Guards against two people working on one order. If the row was loaded as "PE" and the
        // table now says "FE", someone closed it meanwhile and this post is refused instead of
        // overwriting that. A new order has no stored row to compare with.
        const QVariant velha = MainTable.fieldByName(QStringLiteral("Situação"))->oldValue();
        if (velha.toString() != situacaoOrdem(numeroOrdem()))
            recusa(Recusa::Aviso, QStringLiteral("ATENÇÃO! Operação Cancelada, a situação desta Ordem de Compra foi "
                                                 "atualizada por Outro processo!"));
    }

    if (vazio(campo("Código Pecuarista")))
        recusa(Recusa::Aviso, QStringLiteral("ATENÇÃO! É necessário informar o Pecuarista!"), "DBEdit2");
    if (vazio(campo("ID_PROPRIEDADE_RURAL")))
        recusa(Recusa::Aviso, QStringLiteral("ATENÇÃO! É necessário informar a Propriedade Rural!"), "DBEdit3");

    if (!insert) {
        db::Query receb;
        receb.setSql(QStringLiteral("SELECT R.PECUARISTA_PRINCIPAL, E.CODIGO_ENTIDADE PECUARISTA\n"
                                    "  FROM KELMO_PEC.RECEBIMENTO_GADO R\n"
                                    "  LEFT JOIN KELMO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO\n"
                                    " WHERE R.ID_ORDEM_COMPRA_GADO = :ordem_compra\n"
                                    " ORDER BY R.ID_RECEBIMENTO_GADO"));
        receb.paramByName(QStringLiteral("ordem_compra")).setValue(numeroOrdem());
        receb.open();
        // Only the first receipt by id is read. It refuses when its flag is 1 and its owner is the
        // very rancher now in the order; the codes are compared in shortest form so that differing
        // numeric types do not matter.
        if (!receb.isEmpty() && receb.fieldByName(QStringLiteral("PECUARISTA_PRINCIPAL"))->asInteger() == 1
            && texto(receb.fieldByName(QStringLiteral("PECUARISTA"))->value()) == texto(campo("Código Pecuarista")))
            recusa(Recusa::Caixa, QStringLiteral("Já existe Recebimento para essa Ordem de Compra !") + crlf
                                      + QStringLiteral("Para alterar o Pecuarista e/ou Propriedade da Ordem de Compra, "
                                                       "desmarque primeiro o flag de Fornecedor diferente no Recebimento!"));
    }

    // The registry is consulted for a new order or a changed property only, so other edits do not
    // depend on the service answering.
    if (insert || mudou("ID_PROPRIEDADE_RURAL"))
        consultaRegistro();

    // The cheap tests on the row come first, and the database is asked only if the rancher or
    // property changed. ValidaSeExistenciaAcerto is true when the order has no settlement, so the
    // update is offered only before one exists.
    if (!insert && (mudou("Código Pecuarista") || mudou("ID_PROPRIEDADE_RURAL")) && ValidaSeExistenciaAcerto()
        && (ValidaNecessidadeAtualizaRecebimento() || ValidaNecessidadeAtualizaNotaFiscal())) {
        // Answering no abandons the whole post, not just the update of the receipts, since the
        // order would otherwise disagree with them.
        if (!ui::dialogs().askYesNo(QStringLiteral("Será necessário atualizar o Pecuarista e/ou Propriedade em todos os "
                                                   "Recebimentos e Notas Fiscais desta Ordem de Compra. Deseja continuar?")))
            throw db::SilentAbort();
        atualizaRecebimentosENotas();
    }

    // ValidaPropriedade has already shown its warning, so this aborts directly rather than through
    // recusa, which would show a second message.
    if (!zeroOuVazio(campo("ID_ENTIDADE_PROPRIETARIO")) && !zeroOuVazio(campo("ID_PROPRIEDADE_RURAL"))
        && !ValidaPropriedade(campo("ID_PROPRIEDADE_RURAL"), campo("ID_ENTIDADE_PROPRIETARIO")))
        throw db::SilentAbort();

    // Each lot yields 0 or 1 and the lowest comes first, so only that value is read. Lots giving 0
    // and 1 pass; lots giving 1 and 1 are refused. An order without lots gives Null and passes.
    const QVariant faturada = valor(
        QStringLiteral("SELECT /*PRG# 3362*/ CASE WHEN A.ID_ACERTO IS NULL OR NVL(A.CANCELADO, 0) = 1 THEN 0\n"
                       "                          WHEN L.DATA_LIBERACAO_FAT IS NOT NULL THEN 1 ELSE 0 END FATURADA\n"
                       "  FROM KELMO_PEC.LOTE_ABATE L\n"
                       "  LEFT JOIN KELMO_PEC.ACERTO_LOTE AL ON AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
                       "  LEFT JOIN KELMO_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO\n"
                       " WHERE L.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
                       " ORDER BY 1"),
        {{"id_ordem_compra_gado", numeroOrdem()}});
    if (!db::isNull(faturada) && faturada.toInt() == 1)
        recusa(Recusa::Aviso, QStringLiteral("Operação não Permitida!") + crlf + QStringLiteral("Ordem de Compra Faturada!"));

    // Applies to an existing order with the detail window open and the validity option on. A
    // missing validity date is refused as well. With a validity of 10/05, slaughter on 10/05
    // passes and on 11/05 does not.
    if (OrdemCompraDetalheJanela *janela = janelaDetalhe(); !insert && janela && janela->aberta()
        && campo("UTILIZA_VALIDADE_OC").toInt() == 1) {
        const QDate validade = dataDe(campo("DATA_VALIDADE"));
        if (!validade.isValid() || validade < dataDe(campo("Data Abate")))
            recusa(Recusa::Aviso, QStringLiteral("Operação não Permitida!") + crlf
                                      + QStringLiteral("A Data do Abate não poderá ser maior que a Data de Validade da "
                                                       "Ordem de Compra!"));
    }

    // Both properties are tested, the negotiated one and, when filled in, the one that receives
    // the cattle. A block on either stops the order.
    verificaBloqueio(campo("ID_PROPRIEDADE_RURAL"));
    if (!zeroOuVazio(campo("ID_PROPRIEDADE_RURAL_RECEB")))
        verificaBloqueio(campo("ID_PROPRIEDADE_RURAL_RECEB"));

    {
        const QVariant dias = valor(QStringLiteral("SELECT DIAS_LIMITE_ABATE FROM KELMO_PEC.PARAMETROS "
                                                   "WHERE CODIGO_EMPRESA = :codigo_empresa"),
                                    {{"codigo_empresa", campo("Empresa")}});
        // Both ends are allowed. With a limit of 30 days and a server date of 10/06, the slaughter
        // date may run from 11/05 to 10/07.
        const QDate hoje = DataHoraServidor().date();
        // without the parameter both limits are empty, read as the date zero: every date is refused
        const QDate zero(1899, 12, 30);
        const QDate abaixo = db::isNull(dias) ? zero : hoje.addDays(-dias.toLongLong());
        const QDate acima = db::isNull(dias) ? zero : hoje.addDays(dias.toLongLong());
        const QDate abate = dataDe(campo("Data Abate"));
        if (db::isNull(dias) || !abate.isValid() || abate < abaixo || abate > acima)
            recusa(Recusa::Aviso, QStringLiteral("A Data do Abate deve estar entre: ") + abaixo.toString(QStringLiteral("dd/MM/yyyy"))
                                      + QStringLiteral(" A ") + acima.toString(QStringLiteral("dd/MM/yyyy")),
                   "AdrockDBDateTimeEdit2");
    }

    // Counts the other orders of the same slaughter day. The order itself is left out because it
    // may already be stored on that day: with three others the field becomes 3, whether the row is
    // new or moved.
    if (insert || mudou("Data Abate"))
        MainTable.fieldByName(QStringLiteral("CAMPO_RESOURCE"))
            ->setValue(valor(QStringLiteral("SELECT COUNT(*) FROM KELMO_PEC.ORDEM_COMPRA_GADO "
                                            "WHERE DATA_ABATE = :data_abate AND ID_ORDEM_COMPRA_GADO <> :id_ordem_compra_gado"),
                             {{"data_abate", diaDe(dataDe(campo("Data Abate")))},
                              {"id_ordem_compra_gado", numeroOrdem()}}));

    // An empty or zero code skips the lookup and leaves the name blank in the calendar text.
    auto nome = [](const QVariant &codigo) {
        if (zeroOuVazio(codigo))
            return QString();
        return BuscaCampo(QStringLiteral("KELMO_VEN.ENTIDADE"), QStringLiteral("NOME"), QStringLiteral("CODIGO_ENTIDADE"), codigo)
            .toString()
            .left(20);
    };
    // Rebuilt on each post that gets this far, so the calendar text follows changes of rancher,
    // adviser and head count.
    MainTable.fieldByName(QStringLiteral("NUMERO_DESCRICAO_OC"))
        ->setValue(OrdemCompraCalendario::textoSimples(numeroOrdem(), nome(campo("Código Pecuarista")),
                                                       nome(campo("Código Assessor")), campo("CABECA")));

    // A closed or empty parameter query reads as 0, which switches off the rules below that ask
    // for 1 or 2.
    auto parametroCompra = [this](const char *name) {
        return Q_Parametro_Compra.isActive() && !Q_Parametro_Compra.isEmpty()
            ? Q_Parametro_Compra.fieldByName(QString::fromUtf8(name))->asInteger()
            : 0;
    };
    if (vazio(campo("NUMERO_CAR")) && parametroCompra("VALIDA_CADAST_AMBIENTAL_RURAL") == 1)
        recusa(Recusa::Aviso, QStringLiteral("Não é possivel efetuar a compra para este pecuarista! ") + crlf
                                  + QStringLiteral("A propriedade rural não possui o Cadastro Ambiental."));
    if (vazio(campo("Código Funcionário")) && parametroCompra("INFORMAR_COMPRADOR_OC") == 1)
        recusa(Recusa::Aviso, QStringLiteral("Não é possivel efetuar a compra para este pecuarista! ") + crlf
                                  + QStringLiteral("A propriedade rural não possui o Comprador Informado."));

    // The company of the chosen line is used here, not the row's own. Without a line it is Null,
    // which equals nothing in SQL, so the lookup below finds no row and the post is refused.
    const QVariant empresa = Q_Empresa.isActive() && !Q_Empresa.isEmpty()
        ? Q_Empresa.fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value()
        : QVariant();
    if (db::isNull(valor(QStringLiteral("SELECT 1 FROM KELMO_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = :codigo_empresa"),
                         {{"codigo_empresa", empresa}})))
        recusa(Recusa::Aviso, QStringLiteral("Não existe parametros de Ordem de Compra de Gado configurado para a empresa ")
                                  + texto(empresa) + QStringLiteral("."));
    if (db::isNull(valor(QStringLiteral("SELECT 1 FROM KELMO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"),
                         {{"codigo_empresa", empresa}})))
        recusa(Recusa::Aviso, QStringLiteral("Não existe parametros de Compra de Gado configurado para a empresa ")
                                  + texto(empresa) + QStringLiteral("."));

    if (!validarOCTerceiro())
        recusa(Recusa::Aviso, QStringLiteral("É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para o "
                                             "Pecuarista ")
                                  + texto(campo("Código Pecuarista")) + QStringLiteral(" - ") + campo("Pecuarista").toString(),
               "DBEdit2");

    // Either the order's own flag or the system-wide setting makes the origin compulsory, so with
    // the setting on it is required for untracked animals too.
    if ((campo("RASTREADO").toInt() == 1 || LeConfiguracao(QStringLiteral("UTILIZA_RASTREABILIDADE")).toInt() == 1)
        && vazio(campo("SIGLA")))
        recusa(Recusa::Aviso, QStringLiteral("Atenção! O sistema está configurado para \"Utilizar Rastreabilidade\", portanto é "
                                             "obrigatório informar a procedência para todas as compras efetuadas, mesmo não "
                                             "sendo animais Rastreados!"),
               "DBEdt_Procedencia");
    if (campo("HABILITADO_UE").toInt() == 1 && vazio(campo("ID_DESTINO_ABATE")))
        recusa(Recusa::Aviso, QStringLiteral("A empresa da Ordem de Compra está com o parâmetro \"Habilitado Exportação para "
                                             "União Européia\" marcado.\rÉ obrigatório informar a PROCEDÊNCIA neste caso."),
               "DBEdt_Procedencia");

    // The adviser is optional, so an empty key skips the test; a filled one must belong to an
    // entity for which EntidadeAtiva answers exactly 1.
    if (!zeroOuVazio(campo("ID_ENTIDADE_ACESSOR")) && EntidadeAtiva(campo("ID_ENTIDADE_ACESSOR").toLongLong()) != 1)
        recusa(Recusa::Erro, QStringLiteral("Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o "
                                            "Cadastro de Entidades! "));
    if (!zeroOuVazio(campo("Código Pecuarista")) && EntidadeAtiva(campo("ID_ENTIDADE_PROPRIETARIO").toLongLong()) != 1)
        recusa(Recusa::Erro, QStringLiteral("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de "
                                            "Entidades! "));

    // This check also warns by itself, so the post only has to be aborted.
    if (!ValidaConferenciaAssinatura(MainTable))
        throw db::SilentAbort();

    if (parametroCompra("VALIDAR_COTA_OC") == 2) {
        // The price table is searched by the order's entry date or by its slaughter date, as the
        // company's parameter says.
        const QDate filtro = dataDe(parametroCompra("COTA_ABATE_DATA_DIGITACAO") == 1 ? campo("Data") : campo("Data Abate"));
        QPrecoOriginacao.close();
        QPrecoOriginacao.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa);
        QPrecoOriginacao.paramByName(QStringLiteral("data_filtro")).setValue(diaDe(filtro));
        QPrecoOriginacao.open();
        // Only a new order needs a table in force and takes its key. An existing order keeps the
        // key it was given, even when its date now falls under another table, although the query
        // is reopened for it as well.
        if (insert) {
            if (QPrecoOriginacao.isEmpty())
                recusa(Recusa::Erro, QStringLiteral("Atenção! Não existe tabela de Preço vigente na data ")
                                         + filtro.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(". Por favor verifique!"));
            MainTable.fieldByName(QStringLiteral("ID_PRECO_ORIGINACAO"))
                ->setValue(QPrecoOriginacao.fieldByName(QStringLiteral("ID_PRECO_ORIGINACAO"))->value());
        }
    }

    const QVariant receb = campo("ID_PROPRIEDADE_RURAL_RECEB");
    const QVariant negoc = campo("ID_PROPRIEDADE_RURAL");
    // An empty receiving property counts as 0. Empty against property 17 compares 0 with 17 and
    // passes, while 17 against 17 is refused, so the field is to be filled only when the two
    // differ.
    if ((zeroOuVazio(receb) ? 0 : receb.toLongLong()) == (zeroOuVazio(negoc) ? 0 : negoc.toLongLong()))
        recusa(Recusa::Erro, QStringLiteral("Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. "
                                            "Por favor verifique!"));
}

void OrdemCompraRegras::consultaRegistro()
{
    db::Query q;
    // The property's own CNPJ goes before the entity's, and the state of the property's city,
    // found through its postal code, before the entity's state. The left joins keep the row when
    // the postal code or city is unknown.
    q.setSql(QStringLiteral("SELECT NVL(PR.CNPJ_PROPRIEDADE, P.CPF_CNPJ) CPF_CNPJ, NVL(CI.UF, P.UF) UF, P.TIPO_ENTIDADE\n"
                            "  FROM KELMO_VEN.ENTIDADE P\n"
                            "  JOIN KELMO_PEC.PECUARISTA PE ON PE.ID_ENTIDADE = P.ID_ENTIDADE\n"
                            "  JOIN KELMO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
                            "  LEFT JOIN KELMO_FIN.CEP CE ON CE.CEP = PR.CEP\n"
                            "  LEFT JOIN KELMO_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
                            " WHERE P.ID_ENTIDADE = :ID_ENTIDADE_PROPRIETARIO"));
    q.paramByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).setValue(campo("ID_PROPRIEDADE_RURAL"));
    q.paramByName(QStringLiteral("ID_ENTIDADE_PROPRIETARIO")).setValue(campo("ID_PECUARISTA"));
    q.open();
    // Only entities of type J go to the registry; others, and a query without a row, are accepted
    // without consulting.
    if (q.isEmpty() || q.fieldByName(QStringLiteral("TIPO_ENTIDADE"))->asString() != u"J")
        return;
    // consultaCNPJ is supplied from outside. If it was not set the answer counts as -1, so the
    // post is refused rather than let through unchecked.
    const int resposta = consultaCNPJ ? consultaCNPJ(q.fieldByName(QStringLiteral("CPF_CNPJ"))->asString(),
                                                     q.fieldByName(QStringLiteral("UF"))->asString(),
                                                     campo("Empresa").toLongLong())
                                      : -1;
    if (resposta == 1)
        recusa(Recusa::Aviso, QStringLiteral("ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente "
                                             "novamente."),
               "DBEdit2");
    if (resposta == -1)
        recusa(Recusa::Aviso, QStringLiteral("ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de conexão "
                                             "ocorreu. Por favor, tente novamente mais tarde."));
}

void OrdemCompraRegras::atualizaRecebimentosENotas()
{
    // One named list serves both statements. An initializer_list does not own its elements, but
    // declared as a variable it keeps their array alive until the method ends; it must not be
    // stored or returned.
    const comandos::Parametros params{{"id_propriedade_rural", campo("ID_PROPRIEDADE_RURAL")},
                        {"id_entidade_proprietario", campo("ID_ENTIDADE_PROPRIETARIO")},
                        {"id_ordem_compra_gado", numeroOrdem()}};
    executa(QStringLiteral("UPDATE KELMO_PEC.RECEBIMENTO_GADO SET ID_PROPRIEDADE_RURAL = :id_propriedade_rural, "
                           "ID_ENTIDADE_PROPRIETARIO = :id_entidade_proprietario WHERE ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado"),
            params);
    // The owner goes into ID_ENTIDADE here and into ID_ENTIDADE_PROPRIETARIO above; the same
    // parameter name covers both.
    executa(QStringLiteral("UPDATE KELMO_PEC.NOTA_FISCAL_PRODUTOR SET ID_PROPRIEDADE_RURAL = :id_propriedade_rural, "
                           "ID_ENTIDADE = :id_entidade_proprietario WHERE ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado"),
            params);
}

void OrdemCompraRegras::verificaBloqueio(const QVariant &idPropriedade, const char *controle)
{
    // The query is a member reopened for each property, so its rows belong to the latest call.
    comandos::reabre(&Q_VerificaSituacao, {{"id_propriedade_rural", idPropriedade}});
    if (Q_VerificaSituacao.isEmpty())
        return;
    // A block of type B stops the order unless its approval is A. Only the first row is looked at,
    // so the order of the query's rows decides which entry counts.
    if (Q_VerificaSituacao.fieldByName(QStringLiteral("TIPO"))->asString() == u"B"
        && Q_VerificaSituacao.fieldByName(QStringLiteral("SITUACAO_APROVACAO"))->asString() != u"A")
        recusa(Recusa::Caixa, QStringLiteral("Atenção! Propriedade Rural Bloqueada!\rMotivo: ")
                                  + Q_VerificaSituacao.fieldByName(QStringLiteral("MOTIVO"))->asString(),
               controle);
}

// --- delete --------------------------------------------------------------------------------

void OrdemCompraRegras::MainTableBeforeDelete(db::DataSet &)
{
    // Removes the modification rows that carry the order's number before the order itself is
    // deleted. MODIFICA_OC goes last, after its items and terms.
    const comandos::Parametros id{{"id", numeroOrdem()}};
    executa(QStringLiteral("DELETE FROM KELMO_PEC.MODIFICA_OC_ITEM WHERE ID_ORDEM_COMPRA_GADO = :id"), id);
    executa(QStringLiteral("DELETE FROM KELMO_PEC.MODIFICA_OC_PRAZO WHERE ID_ORDEM_COMPRA_GADO = :id"), id);
    executa(QStringLiteral("DELETE FROM KELMO_PEC.MODIFICA_OC WHERE ID_ORDEM_COMPRA_GADO = :id"), id);
}

// --- order checks --------------------------------------------------------------------------

bool OrdemCompraRegras::ValidaPropriedade(const QVariant &idPropriedade, const QVariant &idEntidade)
{
    // The property must belong to exactly this entity; a property that exists under another owner
    // gives no row, just as an unknown one does.
    const QVariant existe = valor(QStringLiteral("SELECT 1 FROM KELMO_PEC.PROPRIEDADE_RURAL "
                                                 "WHERE ID_PROPRIEDADE_RURAL = :id_propriedade_rural AND ID_ENTIDADE = :id_entidade"),
                                  {{"id_propriedade_rural", idPropriedade},
                                   {"id_entidade", idEntidade}});
    if (!db::isNull(existe))
        return true;
    ui::dialogs().showWarning(QStringLiteral("ATENÇÃO! A proriedade rural informada não pertence a este produtor."));
    return false;
}

// Tells whether the order may be changed now, from the stored situation and not from the edited
// row. A refusal shows its message and answers false without throwing, so the caller has to act on
// the result.
bool OrdemCompraRegras::VerificaSituacao(bool validar_recebimento)
{
    db::Query q;
    q.setSql(QStringLiteral("SELECT SITUACAO, NVL(ID_MODIFICA_OC, 0) MODIFICAO_OC FROM KELMO_PEC.ORDEM_COMPRA_GADO "
                            "WHERE ID_ORDEM_COMPRA_GADO = :id"));
    q.paramByName(QStringLiteral("id")).setValue(numeroOrdem());
    q.open();
    const QString situacao = q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("SITUACAO"))->asString();
    // An order with a modification under way may be changed whatever its situation, even when
    // approved or cancelled.
    if (!q.isEmpty() && q.fieldByName(QStringLiteral("MODIFICAO_OC"))->asInteger() > 0)
        return true;
    OrdemCompraDetalheJanela *janela = janelaDetalhe();
    // When the window allows new items, the refusals for approved and received orders are lifted;
    // those for cancelled and calculated ones remain.
    const bool inclui = janela && janela->habilitaBotaoInclui();
    auto nega = [](const char *motivo) {
        ui::dialogs().message(ui::MessageKind::Warning, QStringLiteral("ATENÇÃO! Operação não permitida! ") + QString::fromUtf8(motivo),
                              ui::Buttons::Ok, QStringLiteral("Atenção"));
        return false;
    };
    if (situacao == u"AP" && !inclui)
        return nega("Esta Ordem de Compra está Aprovada!");
    if (situacao == u"CA")
        return nega("Esta Ordem de Compra está Cancelada!");
    if (situacao == u"AC")
        return nega("Esta Ordem de Compra está Calculada!");
    // A received order is refused only when the caller asks for that test. With
    // validar_recebimento false, "RE" passes.
    if (situacao == u"RE" && validar_recebimento && !inclui)
        return nega("Esta Ordem de Compra não pode ser alterada pois já foi recebida!");
    // Other situations, "PE" and "FE" among them, pass, and so does an order not found, whose
    // situation is empty text.
    return true;
}

bool OrdemCompraRegras::validarOCTerceiro()
{
    // The rule concerns slaughter type T alone; other types, or an order without a rancher, pass
    // without a query.
    if (campo("TIPO_ABATE").toString() != u"T" || zeroOuVazio(campo("Código Pecuarista")))
        return true;
    // The warehouse must be of the third-party kind, have at least one address and be tied to the
    // rancher's entity. The order holds the rancher's code, so the subquery translates it to the
    // entity id.
    return !db::isNull(valor(QStringLiteral("SELECT 1 FROM KELMO_MAT.V_ALMOXARIFADO A\n"
                                            " WHERE A.TERCEIROS = 2\n"
                                            "   AND EXISTS (SELECT 1 FROM KELMO_MAT.ENDERECO_ALMOXARIFADO EA\n"
                                            "                WHERE EA.ID_ALMOXARIFADO = A.ID_ALMOXARIFADO)\n"
                                            "   AND A.ID_ENTIDADE_RELACIONADA = (SELECT E.ID_ENTIDADE FROM KELMO_VEN.ENTIDADE E\n"
                                            "                                     WHERE E.CODIGO_ENTIDADE = :codigo_pecuarista)"),
                             {{"codigo_pecuarista", campo("Código Pecuarista")}}));
}

// True once at least one weighed carcass of the order's lots has been released for entry.
bool OrdemCompraRegras::VerificaExisteAbate()
{
    return !db::isNull(valor(QStringLiteral("SELECT 1 FROM KELMO_PEC.LOTE_ABATE L\n"
                                            "  JOIN KELMO_PEC.CARCACA_PESAGEM CP ON CP.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
                                            " WHERE L.ID_ORDEM_COMPRA_GADO = :id AND CP.LIBERADO_ENTRADA = 1"),
                             {{"id", numeroOrdem()}}));
}

// One lot with a closing date is enough, even while other lots of the order remain open.
bool OrdemCompraRegras::VerificaExisteEscalaAbate()
{
    return !db::isNull(valor(QStringLiteral("SELECT 1 FROM KELMO_PEC.LOTE_ABATE L\n"
                                            " WHERE L.ID_ORDEM_COMPRA_GADO = :id AND L.DATA_FECHAMENTO IS NOT NULL"),
                             {{"id", numeroOrdem()}}));
}

// The three checks below answer false on a database error, as the rules that call them expect.
bool OrdemCompraRegras::ValidaSeExistenciaAcerto()
{
    try {
        // True when no settlement is found, the reverse of the checks around it. With the false
        // answer on an error, a failed query therefore also holds back the update of the receipts.
        return db::isNull(valor(QStringLiteral("SELECT 1 FROM KELMO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :id"),
                                {{"id", numeroOrdem()}}));
    } catch (const std::exception &) {
        return false;
    }
}

// Searches with the old property and owner, because the receipts still carry the values from
// before the edit. With the new values it would miss the very rows that need updating.
bool OrdemCompraRegras::ValidaNecessidadeAtualizaRecebimento()
{
    try {
        return !db::isNull(valor(QStringLiteral("SELECT 1 FROM KELMO_PEC.RECEBIMENTO_GADO\n"
                                                " WHERE ID_ORDEM_COMPRA_GADO = :id\n"
                                                "   AND ID_PROPRIEDADE_RURAL = :id_propriedade_rural\n"
                                                "   AND ID_ENTIDADE_PROPRIETARIO = :id_entidade_proprietario"),
                                 {{"id", numeroOrdem()},
                                  {"id_propriedade_rural", MainTable.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->oldValue()},
                                  {"id_entidade_proprietario",
                                   MainTable.fieldByName(QStringLiteral("ID_ENTIDADE_PROPRIETARIO"))->oldValue()}}));
    } catch (const std::exception &) {
        return false;
    }
}

// A single entry invoice for the order is enough; unlike the receipt check, it does not compare
// property or owner.
bool OrdemCompraRegras::ValidaNecessidadeAtualizaNotaFiscal()
{
    try {
        return !db::isNull(valor(QStringLiteral("SELECT 1 FROM KELMO_MAT.NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :id"),
                                 {{"id", numeroOrdem()}}));
    } catch (const std::exception &) {
        return false;
    }
}
