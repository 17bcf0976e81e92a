/*
 * Keeps the monitoring requests of a cattle purchase order: it lists them, sends new ones to the
 * service, asks for the answer to open ones and copies the resulting monitoring number into the
 * order. The request list is the master dataset and a second, read-only query follows its cursor
 * to show the matching monitoring. A click ends in a post on the list, whose events fill the key
 * and write the row to the table at once. The list's query reads ids from a helper table, so abre
 * must fill that before the first reabre. Both click handlers finish by rereading the list and
 * refreshing captions through a local object's destructor, whatever way they exit.
 */
#include "purchase_orders/monitoring/TF_OrdemCompraDetalheMonitoramento.h"

#include "frame/SharedRoutines.h"
#include "integration/NicePlanetAPI.h"
#include "integration/TF_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "purchase_orders/order/Comandos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Table columns the update object writes, besides the key.
const char *const kColunas[] = {
    "id_ordem_compra_gado", "id_propriedade_rural", "id_solicitacao", "data_solicitacao", "usuario_solicitacao",
    "situacao_solicitacao", "descricao_solicitacao", "data_conclusao", "id_monitoramento", "situacao_monitoramento",
    "descricao_monitoramento", "mensagem", "bioma", "latitude", "longitude", "coordenadas_alteradas", "parecer",
    "tipo_monitoramento", "data_monitoramento", "anotacoes", "status", "latitude_decimal", "longitude_decimal",
    "id_smba", "comercializacao", "data_cadastro_partida", "usuario_alteracao_pertida", "blockchainhash",
    "analise_cartografica_compl", "analise_cartografica_parecer", "link_pdf_resultado"};

// Empty text becomes a null QVariant, so a value the service did not send is stored as null and
// also clears what the column held before.
QVariant texto(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }
// An invalid date likewise becomes null instead of reaching the database as a bad timestamp.
QVariant data(const QDateTime &d) { return d.isValid() ? QVariant(d) : QVariant(); }

// The answer columns that a new request and a concluded one both take from the service.
void gravaResposta(db::DataSet &linha, const TMonitoramento &m)
{
    // Pairs column and answer member by hand because their names differ in places, such as
    // nao_teve_comercializacao going to comercializacao and pdf to link_pdf_resultado. A column
    // added here must also be in kColunas, or the update object's SQL will not write it.
    const std::pair<const char *, QVariant> valores[] = {
        {"bioma", texto(m.bioma)}, {"latitude", texto(m.latitude)}, {"longitude", texto(m.longitude)},
        {"coordenadas_alteradas", texto(m.coordenadas_alteradas)}, {"parecer", texto(m.parecer)},
        {"tipo_monitoramento", texto(m.tipo_monitoramento)}, {"data_monitoramento", data(m.data_monitoramento)},
        {"anotacoes", texto(m.anotacoes)}, {"status", texto(m.status)}, {"latitude_decimal", texto(m.latitudeDecimal)},
        {"longitude_decimal", texto(m.longitudeDecimal)}, {"id_smba", texto(m.id_smba)},
        {"comercializacao", texto(m.nao_teve_comercializacao)}, {"data_cadastro_partida", data(m.data_cadastro_partida)},
        {"usuario_alteracao_pertida", texto(m.user_alteracao_partida)}, {"blockchainhash", texto(m.blockChainHash)},
        {"analise_cartografica_compl", texto(m.analise_cartografica_complemento)},
        {"analise_cartografica_parecer", texto(m.analise_cartografica_parecer)}, {"link_pdf_resultado", texto(m.pdf)}};
    for (const auto &[campo, valor] : valores)
        linha.fieldByName(QString::fromLatin1(campo))->setValue(valor);
}

// Both callers use this just for a request whose status is "2". Filling id_monitoramento is what
// ends the pending state: the duplicate check in novaSolicitacao and the button captions both test
// that column for emptiness.
void gravaConclusao(db::DataSet &linha, const TMonitoramento &m)
{
    linha.fieldByName(QStringLiteral("data_conclusao"))->setValue(data(m.data_conclusao));
    linha.fieldByName(QStringLiteral("id_monitoramento"))->setValue(texto(m.monitoramento));
    linha.fieldByName(QStringLiteral("situacao_monitoramento"))->setValue(texto(m.status_monitoramento));
    linha.fieldByName(QStringLiteral("descricao_monitoramento"))->setValue(texto(m.status_monitoramento_descricao));
}

// Null, empty and blank-only values count alike, so a column holding " " is treated as unfilled.
bool vazio(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// Ids may hold 0 in place of null, and both mean that no record is linked. The test is on text: 0
// gives "0" and is true, while 10 gives "10" and is false.
bool zeroOuVazio(const QVariant &v) { return vazio(v) || v.toString().trimmed() == QLatin1String("0"); }

} // namespace

// The data must be built before the page, because the grids are bound to the data sources that
// criaDados creates.
TF_OrdemCompraDetalheMonitoramento::TF_OrdemCompraDetalheMonitoramento(Contexto contexto, QWidget *pagina, QObject *parent)
    : QObject(parent), m_ctx(std::move(contexto))
{
    criaDados();
    criaPagina(pagina);
}

void TF_OrdemCompraDetalheMonitoramento::criaDados()
{
    // The first branch takes the order's own rows, the second takes rows with no order whose
    // property is in list 25. A row cannot meet both conditions, so UNION ALL yields no
    // duplicates. The two DECODE flags tell whether a row's property is the order's main or
    // receiving one, and they choose the button or order field to update. Keys come from a
    // sequence, so the descending sort puts the latest request first.
    Q_OrdemCompraMonitoramento = comandos::consulta(this, "Q_OrdemCompraMonitoramento", QStringList{
        QStringLiteral("SELECT /*PRG# 3362*/ m.*, p.descricao propriedade_rural, e.nome pecuarista,"),
        QStringLiteral("       DECODE(m.id_propriedade_rural, o.id_propriedade_rural, 1, 0) propriedade_principal,"),
        QStringLiteral("       DECODE(m.id_propriedade_rural, o.id_propriedade_rural_receb, 1, 0) propriedade_recebimento"),
        QStringLiteral("  FROM (SELECT x.* FROM kelmo_pec.ordem_compra_monitoramento x"),
        QStringLiteral("         WHERE x.id_ordem_compra_gado = :id_ordem_compra_gado"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT y.* FROM kelmo_pec.ordem_compra_monitoramento y"),
        QStringLiteral("         WHERE y.id_ordem_compra_gado IS NULL"),
        QStringLiteral("           AND y.id_propriedade_rural IN (SELECT c.numero FROM kelmo.clausula_in c WHERE c.chave = 25)) m"),
        QStringLiteral("  LEFT JOIN kelmo_pec.propriedade_rural p ON p.id_propriedade_rural = m.id_propriedade_rural"),
        QStringLiteral("  LEFT JOIN kelmo_ven.entidade e ON e.id_entidade = p.id_entidade"),
        QStringLiteral("  LEFT JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = :id_ordem_compra_gado"),
        QStringLiteral(" ORDER BY m.id_ordem_compra_monitoramento DESC"),
    }.join(QLatin1Char('\n')));
    // Changes stay in the cache until afterPost applies them. The query joins several tables, so
    // the update object below supplies statements that touch just the monitoring table.
    Q_OrdemCompraMonitoramento->cachedUpdates = true;

    // The three lists grow together, which keeps the INSERT's columns and values in the same
    // order. For "bioma" they receive "bioma", ":bioma" and "bioma = :bioma".
    QStringList colunas, parametros, atribuicoes;
    for (const char *c : kColunas) {
        const QString nome = QString::fromLatin1(c);
        colunas << nome;
        parametros << QLatin1Char(':') + nome;
        atribuicoes << nome + QStringLiteral(" = :") + nome;
    }
    UpdateSQLOrdemCompraMonitoramento.insertSql = {
        QStringLiteral("INSERT INTO kelmo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, ")
            + colunas.join(QStringLiteral(", ")) + QLatin1Char(')'),
        QStringLiteral("VALUES (:id_ordem_compra_monitoramento, ") + parametros.join(QStringLiteral(", ")) + QLatin1Char(')')};
    // The row is found by the OLD_ value of its key, the one it was read with. The key is not in
    // kColunas, so an update never changes it.
    UpdateSQLOrdemCompraMonitoramento.modifySql = {
        QStringLiteral("UPDATE kelmo_pec.ordem_compra_monitoramento SET ") + atribuicoes.join(QStringLiteral(", ")),
        QStringLiteral(" WHERE id_ordem_compra_monitoramento = :OLD_id_ordem_compra_monitoramento")};
    UpdateSQLOrdemCompraMonitoramento.deleteSql = {
        QStringLiteral("DELETE FROM kelmo_pec.ordem_compra_monitoramento"),
        QStringLiteral(" WHERE id_ordem_compra_monitoramento = :OLD_id_ordem_compra_monitoramento")};
    Q_OrdemCompraMonitoramento->updateObject = &UpdateSQLOrdemCompraMonitoramento;

    // Filters by monitoring number alone, not by order, so it also finds rows of other orders that
    // carry the same number.
    Q_Monitoramento = comandos::consulta(this, "Q_Monitoramento",
                                         QStringLiteral("SELECT /*PRG# 3362*/ m.* FROM kelmo_pec.ordem_compra_monitoramento m\n"
                                                        " WHERE m.id_monitoramento = :id_monitoramento\n"
                                                        " ORDER BY m.id_ordem_compra_monitoramento DESC"));
    Q_Monitoramento->readOnly = true;

    // Runs as soon as novaSolicitacao appends, before it fills the other columns. The sequence
    // number is taken at that moment, so an insert that is later dropped leaves a gap in the keys.
    Q_OrdemCompraMonitoramento->afterInsert = [this](db::DataSet &linha) {
        linha.fieldByName(QStringLiteral("id_ordem_compra_monitoramento"))
            ->setValue(qint64(ProximaSequencia(QStringLiteral("kelmo_pec.sq_ordem_compra_monitoramento"))));
        linha.fieldByName(QStringLiteral("id_ordem_compra_gado"))->setValue(texto(ordemId()));
        linha.fieldByName(QStringLiteral("usuario_solicitacao"))->setValue(UsuarioBanco());
    };
    // Makes a post reach the table immediately. If applyUpdates throws, commitUpdates is not
    // reached and the change is not marked as written.
    Q_OrdemCompraMonitoramento->afterPost = [](db::DataSet &linha) {
        linha.applyUpdates();
        linha.commitUpdates();
    };
    // Reloads the lower grid for the row in focus. An empty list passes null, and a pending row
    // has a null number too; comparing with null in SQL matches nothing, so the lower grid is then
    // empty.
    Q_OrdemCompraMonitoramento->afterScroll = [this](db::DataSet &linha) {
        comandos::reabre(Q_Monitoramento,
                         {{"id_monitoramento", linha.isEmpty() ? QVariant() : linha.fieldByName(QStringLiteral("id_monitoramento"))->value()}});
    };

    DS_OrdemCompraMonitoramento = new db::DataSource(this);
    DS_OrdemCompraMonitoramento->setDataSet(Q_OrdemCompraMonitoramento);
    dsMonitoramento = new db::DataSource(this);
    dsMonitoramento->setDataSet(Q_Monitoramento);
}

void TF_OrdemCompraDetalheMonitoramento::criaPagina(QWidget *pagina)
{
    auto *layout = new QVBoxLayout(pagina);
    auto *botoes = new QHBoxLayout;
    // The button is returned through the reference parameter, which sets the class's pointer. The
    // pointers must be set before the connect calls further down use them.
    auto botao = [&](QAbstractButton *&b, const char *nome, const char *legenda, const char *dica) {
        auto *t = new QToolButton(pagina);
        t->setObjectName(QString::fromLatin1(nome));
        t->setText(QString::fromUtf8(legenda));
        t->setToolTip(QString::fromUtf8(dica));
        botoes->addWidget(t);
        b = t;
    };
    // These two captions are just the starting text; AtualizaBotoesMonitoramento switches them
    // according to the row it finds.
    botao(btnIntegracaoNicePlanet, "btnIntegracaoNicePlanet", "Solicitar Monitoramento", "");
    botao(btnSolicitacaoReceb, "btnSolicitacaoReceb", "Solicitar Monitoramento", "");
    botao(bNovaSolicitacao, "bNovaSolicitacao", "+", "Inserir Solicitação de Monitoramento");
    botao(btnAtualizaSolicitacao, "btnAtualizaSolicitacao", "Consultar", "Consultar Solicitação de Monitoramento");
    botoes->addStretch(1);
    layout->addLayout(botoes);

    // Columns are read-only because rows change through the button handlers, which keep the
    // request and the order in step.
    auto coluna = [](const char *campo, const char *titulo) {
        widgets::GridColumn c;
        c.fieldName = QString::fromUtf8(campo);
        c.caption = QString::fromUtf8(titulo);
        c.readOnly = true;
        return c;
    };
    auto *solicitacao = new QGroupBox(QStringLiteral("Solicitação"), pagina);
    auto *ls = new QVBoxLayout(solicitacao);
    grdSolicitacao = new widgets::DBGrid(solicitacao);
    grdSolicitacao->setObjectName(QStringLiteral("grdSolicitacao"));
    grdSolicitacao->setDataSource(DS_OrdemCompraMonitoramento);
    grdSolicitacao->allowInsert = false;
    grdSolicitacao->setColumns({coluna("ID_SOLICITACAO", "ID"), coluna("DATA_SOLICITACAO", "Data"),
                                coluna("USUARIO_SOLICITACAO", "Usuário"), coluna("DESCRICAO_SOLICITACAO", "Situação"),
                                coluna("PECUARISTA", "Pecuarista"), coluna("PROPRIEDADE_RURAL", "Propriedade Rural"),
                                coluna("MENSAGEM", "Mensagem")});
    ls->addWidget(grdSolicitacao);
    layout->addWidget(solicitacao, 1);

    auto *monitoramento = new QGroupBox(QStringLiteral("Monitoramento"), pagina);
    auto *lm = new QVBoxLayout(monitoramento);
    grdMonitoramento = new widgets::DBGrid(monitoramento);
    grdMonitoramento->setObjectName(QStringLiteral("grdMonitoramento"));
    grdMonitoramento->setDataSource(dsMonitoramento);
    grdMonitoramento->allowInsert = false;
    grdMonitoramento->setColumns({
        coluna("ID_MONITORAMENTO", "ID"), coluna("DATA_CONCLUSAO", "Data"), coluna("DESCRICAO_MONITORAMENTO", "Situação"),
        coluna("MENSAGEM", "Mensagem"), coluna("BIOMA", "Bioma"), coluna("LATITUDE", "Latitude"),
        coluna("LONGITUDE", "Longitude"), coluna("COORDENADAS_ALTERADAS", "Coordenadas Alteradas"),
        coluna("PARECER", "Parecer"), coluna("TIPO_MONITORAMENTO", "Tipo"), coluna("DATA_MONITORAMENTO", "Data"),
        coluna("ANOTACOES", "Anotações"), coluna("STATUS", "Status"), coluna("LATITUDE_DECIMAL", "Latitude Decimal"),
        coluna("LONGITUDE_DECIMAL", "Longitude Decimal"), coluna("ID_SMBA", "ID SMBA"),
        coluna("COMERCIALIZACAO", "Comercialização"), coluna("DATA_CADASTRO_PARTIDA", "Data Partida"),
        coluna("USUARIO_ALTERACAO_PERTIDA", "Usuário Partida"), coluna("BLOCKCHAINHASH", "Código Hash"),
        coluna("ANALISE_CARTOGRAFICA_COMPL", "Analise Cartográfica Complementar"),
        coluna("ANALISE_CARTOGRAFICA_PARECER", "Analise Cartográfica Receber"),
        coluna("LINK_PDF_RESULTADO", "Arquivo Retorno NicePlanet")});
    lm->addWidget(grdMonitoramento);
    layout->addWidget(monitoramento, 1);

    // The handlers throw db::SilentAbort to stop halfway, for example when the dialog is not
    // confirmed, so each click runs inside ui::guarded.
    connect(btnIntegracaoNicePlanet, &QAbstractButton::clicked, this,
            [this] { ui::guarded([this] { btnIntegracaoNicePlanetClick(Origem::Principal); }); });
    connect(btnSolicitacaoReceb, &QAbstractButton::clicked, this,
            [this] { ui::guarded([this] { btnIntegracaoNicePlanetClick(Origem::Recebimento); }); });
    connect(bNovaSolicitacao, &QAbstractButton::clicked, this,
            [this] { ui::guarded([this] { btnIntegracaoNicePlanetClick(Origem::Nova); }); });
    connect(btnAtualizaSolicitacao, &QAbstractButton::clicked, this,
            [this] { ui::guarded([this] { btnAtualizaSolicitacaoClick(); }); });
}

// Reads the order's current record on each call, so edits not yet posted are seen. The name is
// decoded as UTF-8 because some fields have accents, such as "Número Ordem Compra".
QVariant TF_OrdemCompraDetalheMonitoramento::daOrdem(const char *campo) const
{
    return m_ctx.ordem()->fieldByName(QString::fromUtf8(campo))->value();
}

QString TF_OrdemCompraDetalheMonitoramento::ordemId() const
{
    return daOrdem("Número Ordem Compra").toString();
}

// Calls edit() just when the order is in neither Edit nor Insert, so an edit or insert already
// under way goes on undisturbed. Needed before a field of the order is set.
void TF_OrdemCompraDetalheMonitoramento::ordemEmEdicao()
{
    if (m_ctx.ordem()->state() != db::DataSetState::Edit && m_ctx.ordem()->state() != db::DataSetState::Insert)
        m_ctx.ordem()->edit();
}

// Fills list 25 with the order's main property and, when there is one, the receiving property.
// This must come before reabre, whose query uses the list to find requests not yet tied to an
// order.
void TF_OrdemCompraDetalheMonitoramento::abre()
{
    LimpaClausulaIn(25);
    GravaClausulaIn(25, daOrdem("ID_PROPRIEDADE_RURAL").toLongLong());
    if (!zeroOuVazio(daOrdem("ID_PROPRIEDADE_RURAL_RECEB")))
        GravaClausulaIn(25, daOrdem("ID_PROPRIEDADE_RURAL_RECEB").toLongLong());
    reabre();
}

// Closes and reopens so that the parameter and the table's present contents take effect. It does
// not refill list 25: after the order's properties change, call abre instead. The cursor's former
// row is not kept, so a caller that needs it must locate it again.
void TF_OrdemCompraDetalheMonitoramento::reabre()
{
    Q_OrdemCompraMonitoramento->close();
    Q_OrdemCompraMonitoramento->paramByName(QStringLiteral("id_ordem_compra_gado")).setValue(texto(ordemId()));
    Q_OrdemCompraMonitoramento->open();
}

// The text id is converted to a number, so an empty id is looked up as 0. Callers treat an empty
// result as a missing registration and stop before contacting the service.
QString TF_OrdemCompraDetalheMonitoramento::numeroCar(const QString &propriedade) const
{
    return BuscaCampo(QStringLiteral("KELMO_PEC.PROPRIEDADE_RURAL"), QStringLiteral("NUMERO_CAR"),
                      QStringLiteral("ID_PROPRIEDADE_RURAL"), propriedade.toLongLong())
        .toString().trimmed();
}

// The unit code depends on the order's company and is looked up on every call, so it follows a
// change of company.
QString TF_OrdemCompraDetalheMonitoramento::unidadeOrigem() const
{
    return BuscaCampo(QStringLiteral("KELMO_PEC.PARAMETRO_ORDEM_COMPRA_GADO"), QStringLiteral("NICEPLANET_CODIGO_UNIDADE"),
                      QStringLiteral("CODIGO_EMPRESA"), daOrdem("Empresa"))
        .toString();
}

// Handles the three request buttons. For the main or receiving property it queries an open request
// if the list has one, and otherwise starts a new request; the Nova button goes straight to a new
// one.
void TF_OrdemCompraDetalheMonitoramento::btnIntegracaoNicePlanetClick(Origem origem)
{
    struct Final
    {
        TF_OrdemCompraDetalheMonitoramento *self;
        ~Final()
        {
            // the list is reread and the buttons follow it also after a refusal or a failure
            ui::guarded([this] {
                self->reabre();
                self->AtualizaBotoesMonitoramento();
            });
        }
    };
    // An order being edited is posted and put straight back into edit state, so the user can carry
    // on. An order that is just being viewed is left as it is.
    if (m_ctx.ordem()->state() == db::DataSetState::Edit || m_ctx.ordem()->state() == db::DataSetState::Insert) {
        m_ctx.ordem()->post();
        m_ctx.ordem()->edit();
    }
    abre();
    // Declared after abre, so the reread happens on every exit from here on, including a thrown
    // SilentAbort, but not when abre itself fails.
    Final final{this};

    const QVariant principal = daOrdem("ID_PROPRIEDADE_RURAL");
    const QVariant recebimento = daOrdem("ID_PROPRIEDADE_RURAL_RECEB");
    // List 26 is emptied first so that no property from an earlier click remains. Nova puts in the
    // main property and, if filled, the receiving one; the other two buttons put in just their
    // own, if it is neither empty nor 0.
    LimpaClausulaIn(26);
    QString propriedade;
    if (origem == Origem::Nova) {
        GravaClausulaIn(26, principal.toLongLong());
        if (!zeroOuVazio(recebimento))
            GravaClausulaIn(26, recebimento.toLongLong());
    } else {
        const QVariant p = origem == Origem::Principal ? principal : recebimento;
        if (!zeroOuVazio(p))
            GravaClausulaIn(26, p.toLongLong());
        propriedade = p.toString();
    }

    db::DataSet &q = *Q_OrdemCompraMonitoramento;
    q.first();
    const QVariant situacao = q.isEmpty() ? QVariant() : q.fieldByName(QStringLiteral("situacao_solicitacao"))->value();
    // The vazio test is needed because a null situation converts to 0 and would pass as an open
    // request. locate comes last because it moves the cursor: consultaPendente works on the row it
    // finds. With situation 2, or no row for the property, a new request is started.
    if (origem != Origem::Nova && !q.isEmpty() && !vazio(situacao) && (situacao.toInt() == 0 || situacao.toInt() == 1)
        && q.locate(QStringLiteral("ID_PROPRIEDADE_RURAL"), propriedade.toLongLong()))
        consultaPendente(propriedade);
    else
        novaSolicitacao(origem);
}

// Expects the list's cursor on the request to query. It sends that row's id_solicitacao and writes
// the answer back to the same row.
void TF_OrdemCompraDetalheMonitoramento::consultaPendente(const QString &propriedade)
{
    const QString car = numeroCar(propriedade);
    if (car.isEmpty()) {
        ui::dialogs().showWarning(
            QStringLiteral("É Necessário informar o número do car, verifique o cadastro da propriedade rural!"));
        // Unwinds to the click handler after the message, so its closing reread still runs and
        // nothing has been changed.
        throw db::SilentAbort();
    }
    db::DataSet &q = *Q_OrdemCompraMonitoramento;
    tNicePlanetAPI cliente(*db::Database::byAlias(QStringLiteral("Data_Base")));
    const TMonitoramento m = cliente.obterMonitoramento(
        car, unidadeOrigem(), ordemId(), q.fieldByName(QStringLiteral("id_solicitacao"))->asString(), true,
        daOrdem("PRIORIDADE_SOLICITACAO").toString(), QStringLiteral(" "), propriedade);
    // An answer without a request id carries nothing to store, so the row and the order stay
    // untouched.
    if (m.idSolicitacao.isEmpty())
        return;
    ordemEmEdicao();
    q.edit();
    q.fieldByName(QStringLiteral("situacao_solicitacao"))->setValue(texto(m.status_solicitacao));
    q.fieldByName(QStringLiteral("descricao_solicitacao"))->setValue(texto(m.status_solicitacao_descricao));
    q.fieldByName(QStringLiteral("id_solicitacao"))->setValue(m.idSolicitacao);
    q.fieldByName(QStringLiteral("mensagem"))->setValue(texto(m.smessage));
    // A row that came in through the list's second branch has no order yet. Setting it here ties
    // the request to this order, so the next reread finds it by the order number.
    if (zeroOuVazio(q.fieldByName(QStringLiteral("id_ordem_compra_gado"))->value()))
        q.fieldByName(QStringLiteral("id_ordem_compra_gado"))->setValue(ordemId());
    // Only status "2" brings a result to keep. The order is saved before the row is posted, so an
    // exception while saving it leaves this row's changes unwritten.
    if (m.status_solicitacao == QLatin1String("2")) {
        gravaConclusao(q, m);
        gravaResposta(q, m);
        m_ctx.ordem()->fieldByName(QStringLiteral("NUMERO_MONITORAMENTO_TAC"))->setValue(texto(m.monitoramento));
        m_ctx.gravaOrdem();
    }
    q.post();
}

// Asks for priority, property and remark in the dialog, checks that a request is allowed, and adds
// a row once the service has accepted it. Nothing is appended before the answer, so a refusal
// leaves no half-filled row.
void TF_OrdemCompraDetalheMonitoramento::novaSolicitacao(Origem origem)
{
    TF_OrdemCompraDetalhePrioridadeMonitoramento *dialogo = m_ctx.prioridade;
    const bool urgente = daOrdem("PRIORIDADE_SOLICITACAO").toInt() == 1;
    // Presets the dialog from the order: priority 1 selects urgent, and anything else, including
    // null, which converts to 0, selects normal.
    dialogo->rdgPrioridadeUrgente->setChecked(urgente);
    dialogo->rdgPrioridadeNormal->setChecked(!urgente);
    dialogo->showModal();
    if (!dialogo->vConfirmaSolicitacao)
        throw db::SilentAbort();

    ordemEmEdicao();
    const int prioridade = dialogo->prioridade();
    // The chosen priority is set on the order's open record here and is not posted by this method.
    m_ctx.ordem()->fieldByName(QStringLiteral("PRIORIDADE_SOLICITACAO"))->setValue(prioridade);
    const QString observacao = dialogo->edtObservacao->toPlainText();
    QString propriedade;
    // The property is the dialog's current row. Without one the text stays empty, and the lookup
    // below is made with id 0.
    if (dialogo->Q_Propriedade.isActive() && !dialogo->Q_Propriedade.isEmpty())
        propriedade = dialogo->Q_Propriedade.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->asString();
    Q_UNUSED(origem);

    const QString car = numeroCar(propriedade);
    if (car.isEmpty()) {
        ui::dialogs().showWarning(
            QStringLiteral("É Necessário informar o número do car, verifique o cadastro da propriedade rural!"));
        throw db::SilentAbort();
    }

    db::DataSet &q = *Q_OrdemCompraMonitoramento;
    // A property may have one open request at a time: a row of it without a monitoring number
    // blocks a new one. The list also holds requests without an order, so those block it as well.
    for (q.first(); !q.eof(); q.next()) {
        if (q.fieldByName(QStringLiteral("id_propriedade_rural"))->asString() == propriedade
            && vazio(q.fieldByName(QStringLiteral("id_monitoramento"))->value())) {
            ui::dialogs().showWarning(QStringLiteral("Operação não permitida! Já existe uma Solicitação Pendente"));
            return;
        }
    }

    tNicePlanetAPI cliente(*db::Database::byAlias(QStringLiteral("Data_Base")));
    // The request id is empty because none exists yet; consultaPendente passes the stored id in
    // the same position.
    const TMonitoramento m = cliente.obterMonitoramento(car, unidadeOrigem(), ordemId(), QString(), true,
                                                        QString::number(prioridade), observacao, propriedade);
    // No status, or id "0", means no row is added. A status with an empty id is still recorded,
    // with a null id_solicitacao.
    if (m.status_solicitacao.isEmpty() || m.idSolicitacao == QLatin1String("0"))
        return;
    // append fires afterInsert, which has already set the key, the order and the user when the
    // next lines run.
    q.append();
    q.fieldByName(QStringLiteral("id_solicitacao"))->setValue(texto(m.idSolicitacao));
    q.fieldByName(QStringLiteral("descricao_solicitacao"))->setValue(texto(m.status_solicitacao_descricao));
    q.fieldByName(QStringLiteral("situacao_solicitacao"))->setValue(texto(m.status_solicitacao));
    // The time comes from the server, so requests from workstations with different clocks stay
    // comparable.
    q.fieldByName(QStringLiteral("data_solicitacao"))->setValue(DataHoraServidor());
    q.fieldByName(QStringLiteral("mensagem"))->setValue(texto(m.smessage));
    gravaResposta(q, m);
    q.fieldByName(QStringLiteral("id_propriedade_rural"))->setValue(propriedade.toLongLong());
    q.post();
}

// Queries the request in focus, then copies its monitoring number to the order. The row's values
// are read at the top, before the service call and the reread can move the cursor.
void TF_OrdemCompraDetalheMonitoramento::btnAtualizaSolicitacaoClick()
{
    db::DataSet &q = *Q_OrdemCompraMonitoramento;
    const bool temLinha = q.isActive() && !q.isEmpty();
    const QString solicitacao = temLinha ? q.fieldByName(QStringLiteral("id_solicitacao"))->asString() : QString();
    const QVariant marcada = temLinha ? q.fieldByName(QStringLiteral("id_ordem_compra_monitoramento"))->value() : QVariant();
    const bool principal = temLinha && q.fieldByName(QStringLiteral("propriedade_principal"))->asInteger() == 1;
    struct Final
    {
        TF_OrdemCompraDetalheMonitoramento *self;
        QVariant marcada;
        ~Final()
        {
            // The reread loses the focused row, so it is found again by its key. The captions are
            // refreshed before that, from the row the reread leaves current.
            ui::guarded([this] {
                self->reabre();
                self->AtualizaBotoesMonitoramento();
                if (!marcada.isNull())
                    self->Q_OrdemCompraMonitoramento->locate(QStringLiteral("id_ordem_compra_monitoramento"), marcada);
            });
        }
    } final{this, marcada};

    tNicePlanetAPI cliente(*db::Database::byAlias(QStringLiteral("Data_Base")));
    // Without a row or a request id the service is not called. The query below then gets a null
    // id, matches nothing, and the method ends without touching the order.
    if (temLinha && !solicitacao.isEmpty()) {
        const TMonitoramento m = cliente.obterMonitoramento(
            daOrdem("NUMERO_CAR").toString(), unidadeOrigem(), ordemId(), solicitacao, true,
            daOrdem("PRIORIDADE_SOLICITACAO").toString(), QStringLiteral(" "), QStringLiteral("0"));
        if (!m.idSolicitacao.isEmpty()) {
            ordemEmEdicao();
            q.edit();
            q.fieldByName(QStringLiteral("situacao_solicitacao"))->setValue(texto(m.status_solicitacao));
            q.fieldByName(QStringLiteral("descricao_solicitacao"))->setValue(texto(m.status_solicitacao_descricao));
            q.fieldByName(QStringLiteral("mensagem"))->setValue(texto(m.smessage));
            if (m.status_solicitacao == QLatin1String("2"))
                gravaConclusao(q, m);
            q.post();
        }
    }

    // The number is read from the table, not from the answer, so one stored by an earlier query is
    // also used. The post above has already applied its changes, so they are seen here. max
    // returns one row even without a match, with a null value.
    const QVariant monitoramento = comandos::valor(QStringLiteral(" select max(o.id_monitoramento) id_monitoramento \n"
                                                                 "   from kelmo_pec.ordem_compra_monitoramento o   \n"
                                                                 "  where o.id_ordem_compra_gado = :id_ordem_compra_gado \n"
                                                                 "    and o.id_solicitacao       = :id_solicitacao "),
                                                  {{"id_ordem_compra_gado", texto(ordemId())}, {"id_solicitacao", texto(solicitacao)}});
    if (vazio(monitoramento))
        return;
    m_ctx.gravaOrdem();
    // A row of the main property fills NUMERO_MONITORAMENTO_TAC; any other row fills
    // NUMERO_MONIT_TAC_RECEB. The flag was taken at the start, from the row the user had selected.
    m_ctx.ordem()->fieldByName(principal ? QStringLiteral("NUMERO_MONITORAMENTO_TAC") : QStringLiteral("NUMERO_MONIT_TAC_RECEB"))
        ->setValue(monitoramento.toString());
    m_ctx.gravaOrdem();
}

// Goes by the list's current row alone. Without a monitoring number the caption offers to query,
// with one it offers a new request. When main and receiving property are the same, both flags are
// 1 and both buttons change; with an empty list the captions stay as they were.
void TF_OrdemCompraDetalheMonitoramento::AtualizaBotoesMonitoramento()
{
    db::DataSet &q = *Q_OrdemCompraMonitoramento;
    if (!q.isActive() || q.isEmpty())
        return;
    const QString legenda = vazio(q.fieldByName(QStringLiteral("id_monitoramento"))->value())
        ? QStringLiteral("Consultar Monitoramento")
        : QStringLiteral("Solicitar Monitoramento");
    if (q.fieldByName(QStringLiteral("PROPRIEDADE_PRINCIPAL"))->asInteger() == 1)
        btnIntegracaoNicePlanet->setText(legenda);
    if (q.fieldByName(QStringLiteral("PROPRIEDADE_RECEBIMENTO"))->asInteger() == 1)
        btnSolicitacaoReceb->setText(legenda);
}
