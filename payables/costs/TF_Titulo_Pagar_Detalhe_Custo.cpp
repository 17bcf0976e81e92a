/*
 * Edits one cost line of a payable title and serves the title window's tab that lists them. The
 * add, modify and delete clicks check permission, store the title where needed and open or remove
 * the line; the line's edits validate on exit against the same statements their choosers list.
 * Under the unified chart a commitment code is read as an account, and that account decides
 * whether the cost object is fixed, free or barred. Totals are redrawn by these clicks and, once
 * the tab is wired, whenever the lines are reopened.
 */
#include "payables/costs/TF_Titulo_Pagar_Detalhe_Custo.h"

#include "forms/lookup/TF_PesquisaGlobal2.h"
#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/report/Format.h"
#include "platform/sql/SqlText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/ButtonMenu.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/FieldRow.h"
#include "platform/widgets/GridTable.h"
#include "platform/widgets/LookupRow.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <tuple>

TF_Titulo_Pagar_Detalhe_Custo *F_Titulo_Pagar_Detalhe_Custo = nullptr;

using custos::CustoTituloPagar;
using widgets::DBEdit;

namespace {

// The first two messages serve the classic setup and the last two the unified chart; the exit
// checks choose by unificado().
const char empenhoInvalido[] =
    "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser um "
    "empenho financeiro! Verifique no cadastro de empenho!";
const char objetoInvalido[] =
    "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não "
    "pertencer a este empenho! Verifique no cadastro de empenho!";
const char contaInvalida[] =
    "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como visível para o módulo "
    "financeiro! Verifique o cadastro de Conta Contábil!";
const char objetoContaInvalido[] =
    "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não "
    "pertencer a esta conta contábil! Verifique no cadastro de Conta Contábil!";

} // namespace

// Binds the controls to the lines' data source, so an edit writes into the current line. The rules
// object in `titulo` must already exist and must outlive the window: it is hooked here and
// unhooked in the destructor.
TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(QWidget *owner, Titulo titulo)
    : TF_DetailGrid2(owner), m_titulo(std::move(titulo))
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    setWindowTitle(QStringLiteral("Distribuição Financeira"));
    db::DataSource *fonte = m_titulo.linhas;
    auto *corpo = new QVBoxLayout(Panel_Client);

    auto *totais = new QFormLayout;
    lblDistribuido = new QLabel(Panel_Client);
    lblDistribuido->setObjectName(QStringLiteral("DBText13"));
    lblADistribuir = new QLabel(Panel_Client);
    lblADistribuir->setObjectName(QStringLiteral("DBText12"));
    totais->addRow(QStringLiteral("Distribuído"), lblDistribuido);
    totais->addRow(QStringLiteral("A Distribuir"), lblADistribuir);
    corpo->addLayout(totais);

    auto *valor = new QFormLayout;
    edtValor = widgets::addFieldRow<DBEdit>(valor, QStringLiteral("Valor"), fonte, QStringLiteral("VALOR"), "DBEdit1");
    corpo->addLayout(valor);

    auto *destino = new QGroupBox(QStringLiteral("Destino"), Panel_Client);
    destino->setObjectName(QStringLiteral("GroupBox1"));
    auto *form = new QFormLayout(destino);
    const auto objeto = widgets::addLookupRow(form, QStringLiteral("Objeto Custo"), fonte, QStringLiteral("CODIGO_OBJETO_CUSTO"),
                                              "DBEdit2", "b_objeto", QStringLiteral("DESCRICAO_OBJETO_CUSTO"), "edtDescricaoObjeto");
    std::tie(edtObjetoCusto, b_objeto, edtDescricaoObjeto) = std::tuple{objeto.edit, objeto.button, objeto.description};
    const auto empenho = widgets::addLookupRow(form, QStringLiteral("Empenho"), fonte, QStringLiteral("CODIGO_EMPENHO"), "DBEdit3",
                                               "b_empenho", QStringLiteral("DESCRICAO_EMPENHO"), "edtDescricaoEmpenho");
    std::tie(edtEmpenho, b_empenho, edtDescricaoEmpenho) = std::tuple{empenho.edit, empenho.button, empenho.description};
    // The form's field is the container around the edit, hence parentWidget(). The label is kept
    // because its caption changes with the chart; it may be null, which FormShow checks.
    lblEmpenho = qobject_cast<QLabel *>(form->labelForField(edtEmpenho->parentWidget()));
    L_Conta_Contabil = new QLabel(destino);
    L_Conta_Contabil->setObjectName(QStringLiteral("L_Conta_Contabil"));
    form->addRow(QString(), L_Conta_Contabil);
    edmObservacao = widgets::addFieldRow<widgets::DBMemo>(form, QStringLiteral("Observaçâo"), fonte, QStringLiteral("OBSERVACAO"),
                                                          "DBMemo1");
    corpo->addWidget(destino);

    Panelhistorico = new QGroupBox(QStringLiteral("Histórico Contábil"), Panel_Client);
    Panelhistorico->setObjectName(QStringLiteral("Panelhistorico"));
    auto *historico = new QFormLayout(Panelhistorico);
    const auto codigoHistorico = widgets::addLookupRow(historico, QStringLiteral("Histórico"), fonte, QStringLiteral("CODIGO_HISTORICO"),
                                                       "DBEdit4", "btn_historico", QStringLiteral("DESCRICAO_HISTORICO"),
                                                       "edtDescricaoHistorico");
    std::tie(edtHistorico, btn_historico, edtDescricaoHistorico) =
        std::tuple{codigoHistorico.edit, codigoHistorico.button, codigoHistorico.description};
    corpo->addWidget(Panelhistorico);

    b_objeto->onClick = [this](QObject *) { runAction([this] { b_objetoClick(); }); };
    b_empenho->onClick = [this](QObject *) { runAction([this] { b_empenhoClick(); }); };
    btn_historico->onClick = [this](QObject *) { runAction([this] { btn_historicoClick(); }); };
    edtObjetoCusto->onExit = [this](QObject *) { runAction([this] { onObjetoExit(); }); };
    edtEmpenho->onExit = [this](QObject *) { runAction([this] { onEmpenhoExit(); }); };
    edtHistorico->onExit = [this](QObject *) { runAction([this] { onHistoricoExit(); }); };
    // F3 in an edit presses its look-up button
    for (const auto &par : {std::pair{edtObjetoCusto, b_objeto}, {edtEmpenho, b_empenho}, {edtHistorico, btn_historico}})
        par.first->onKeyDown = [botao = par.second](QObject *, int &key, Qt::KeyboardModifiers) {
            // A disabled button leaves F3 without effect, so a locked cost object cannot be chosen
            // from the keyboard either.
            if (key == Qt::Key_F3 && botao->isEnabled()) {
                key = 0;
                botao->click();
            }
        };

    // Lets the posting rules apply the same cost-object lock as the window's own exits.
    m_titulo.custos->verificaConta = [this](const QVariant &empenho) { verifica_conta_contabil(empenho); };
    FirstTabField = edtValor;
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction &action) { FormClose(action); };
    B_Grava->onClick = [this](QObject *sender) { B_GravaClick(sender); };
}

// Both hooks capture this window; left in place, they would call into a destroyed object at the
// next reopening or posting. The global is cleared only if it still points here, so another
// instance's pointer survives.
TF_Titulo_Pagar_Detalhe_Custo::~TF_Titulo_Pagar_Detalhe_Custo()
{
    m_titulo.custos->aoAbrir = nullptr;
    m_titulo.custos->verificaConta = nullptr;
    if (F_Titulo_Pagar_Detalhe_Custo == this)
        F_Titulo_Pagar_Detalhe_Custo = nullptr;
}

db::Query &TF_Titulo_Pagar_Detalhe_Custo::linhas() const
{
    return m_titulo.custos->Q_Custo_Titulo_Pagar;
}

db::Field *TF_Titulo_Pagar_Detalhe_Custo::campo(const char *nome) const
{
    return linhas().fieldByName(QString::fromLatin1(nome));
}

// Without lines the totals query has no row: a title of 500 then shows a blank Distribuído and 500
// as A Distribuir.
void TF_Titulo_Pagar_Detalhe_Custo::atualizaTotais()
{
    custos::CustoTituloPagar &c = *m_titulo.custos;
    const QString mascara = QStringLiteral("##,###,##0.00");
    const double falta = c.aDistribuir();
    const QString distribuido = c.Q_Total_Custo.isEmpty() ? QString() : report::formatNumber(mascara, c.distribuido());
    const QString aDistribuir = report::formatNumber(mascara, falta);
    lblDistribuido->setText(distribuido);
    lblADistribuir->setText(aDistribuir);
    // ligaAba creates the tab's three labels together, so testing one covers them all.
    if (lblValorTituloAba) {
        lblValorTituloAba->setText(report::formatNumber(mascara, m_titulo.campo("VALOR").toDouble()));
        lblDistribuidoAba->setText(distribuido);
        lblADistribuirAba->setText(aDistribuir);
    }
}

// `pagina` must already have a layout, as it is used without a test. From here on each reopening
// of the lines redraws the totals through aoAbrir.
void TF_Titulo_Pagar_Detalhe_Custo::ligaAba(QWidget *pagina, widgets::DBGrid *grade)
{
    grade->setColumns({widgets::gridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100),
                       widgets::gridColumn(QStringLiteral("DESCRICAO_OBJETO_CUSTO"), QStringLiteral("Objeto Custo"), 250),
                       widgets::gridColumn(QStringLiteral("DESCRICAO_EMPENHO"), QStringLiteral("Empenho"), 250)});
    auto *totais = new QWidget(pagina);
    auto *layout = new QHBoxLayout(totais);
    for (auto [membro, nome, caption] : {std::tuple{&lblValorTituloAba, "lblValorTitulo", "Valor Título"},
                                         {&lblDistribuidoAba, "lblDistribuido", "Distribuído"},
                                         {&lblADistribuirAba, "DBText12", "A Distribuir"}}) {
        layout->addWidget(new QLabel(QString::fromUtf8(caption), totais));
        *membro = new QLabel(totais);
        (*membro)->setObjectName(QString::fromLatin1(nome));
        layout->addWidget(*membro);
    }
    layout->addStretch();
    pagina->layout()->addWidget(totais);
    m_titulo.custos->aoAbrir = [this] { atualizaTotais(); };
}

void TF_Titulo_Pagar_Detalhe_Custo::ligaMenu(widgets::DBGrid *grade, QAbstractButton *adiciona, QAbstractButton *modifica,
                                             QAbstractButton *exclui)
{
    widgets::addButtonItem(grade, adiciona, "Adiciona1", QStringLiteral("Adiciona"), QKeySequence(Qt::Key_Insert));
    widgets::addButtonItem(grade, modifica, "Modifica1", QStringLiteral("Modifica"), QKeySequence(Qt::ALT | Qt::Key_Return));
    widgets::addButtonItem(grade, exclui, "Exclui1", QStringLiteral("Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

// Permission codes are 0 to add, 1 to modify and 2 to delete. No result is read from the check, so
// a refusal can stop the click only by throwing.
void TF_Titulo_Pagar_Detalhe_Custo::b_adicionaClick()
{
    m_titulo.verificaPermissao(0);
    // a title only viewed (approved or seen, opened by a user who may still apportion it) goes
    // into edit mode first: the line is then added as on an edited title
    if (!m_titulo.editando() && m_titulo.editaTitulo)
        m_titulo.editaTitulo();
    // a new or re-valued title is stored first, so the line's default and rules see its value
    if (m_titulo.editando()) {
        // editando() is asked again because editaTitulo may just have changed it; a title still
        // not in edit mode is neither stored nor given a line.
        m_titulo.gravaTitulo();
        NovoRegistro(&linhas());
    }
    if (m_titulo.editaTitulo)
        m_titulo.editaTitulo();
    atualizaTotais();
}

// A title whose value changed is stored before the line opens, so the rules measure the line
// against the new value. Nothing opens when the title may not be modified or has no line.
void TF_Titulo_Pagar_Detalhe_Custo::b_modificaClick()
{
    m_titulo.verificaPermissao(1);
    if (!m_titulo.podeModificar() || linhas().isEmpty())
        return;
    if (m_titulo.valorAlterado()) {
        m_titulo.gravaTitulo();
        linhas().edit();
    }
    AlteraRegistro(&linhas());
    atualizaTotais();
}

// The missing amount is asked for after the deletion, and the warning comes last so that the
// totals behind it are already redrawn.
void TF_Titulo_Pagar_Detalhe_Custo::b_excluiClick()
{
    m_titulo.verificaPermissao(2);
    if (linhas().isEmpty())
        return;
    ExcluiRegistro(&linhas());
    const QString aviso = m_titulo.custos->avisoFaltante();
    atualizaTotais();
    if (!aviso.isEmpty())
        ui::dialogs().showWarning(aviso);
}

// Prepares the controls for the line just opened. The chart setting is read before the steps that
// ask unificado(), and locks are reset before the exit check that looks at them.
void TF_Titulo_Pagar_Detalhe_Custo::FormShow()
{
    TF_DetailGrid2::FormShow();
    B_Grava->setEnabled(true);
    B_Novo->setEnabled(true);
    plano_contas_unificado = LeConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt();
    // a line of origin "A" keeps where it points to
    const bool livre = campo("ORIGEM")->value().toString() != QLatin1String("A");
    // Disabling the edits also bypasses validation, since both exit handlers test isEnabled().
    for (QWidget *w : std::initializer_list<QWidget *>{edtObjetoCusto, b_objeto, edtEmpenho, b_empenho})
        w->setEnabled(livre);
    // verifica_conta_contabil may have locked the edit for an earlier line; left locked,
    // onObjetoExit would only show the account and skip the validation.
    edtObjetoCusto->setControlReadOnly(false);
    // A new line has no account to show yet. One being edited is checked as if its cost object had
    // just been left, which also fills the description and the account label.
    if (linhas().state() == db::DataSetState::Insert)
        L_Conta_Contabil->clear();
    else
        onObjetoExit();
    // Not run on a line merely browsed, because the check puts the line into edit mode and may
    // overwrite its cost object.
    if (unificado() && linhas().state() == db::DataSetState::Edit)
        verifica_conta_contabil(campo("CODIGO_EMPENHO")->value());
    if (lblEmpenho)
        lblEmpenho->setText(unificado() ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    L_Conta_Contabil->setVisible(!unificado());
    const QVariant historico = BuscaCampo(QStringLiteral("KELMO_FIS.PARAMETRO_CONTABIL"), QStringLiteral("VALOR_N"),
                                          QStringLiteral("NOME"), QStringLiteral("p$_visualiza_historico_titulo_pagar"));
    Panelhistorico->setVisible(historico.toInt() == 1);
    atualizaTotais();
}

// The totals are redrawn only after the base class has handled the close.
void TF_Titulo_Pagar_Detalhe_Custo::FormClose(ui::CloseAction &Action)
{
    TF_DetailGrid2::FormClose(Action);
    atualizaTotais();
}

// Tests the edit's text, not the field, so a code of blanks counts as missing. The base class's
// saving is then not reached and the focus returns to the commitment.
void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(QObject *Sender)
{
    if (edtEmpenho->text().trimmed().isEmpty()) {
        ui::dialogs().showInformation(CustoTituloPagar::msgEmpenhoVazio);
        edtEmpenho->setFocus();
        return;
    }
    TF_DetailGrid2::B_GravaClick(Sender);
}

// The generation callback is optional and runs after the base class has saved; if saving throws,
// it is not reached.
void TF_Titulo_Pagar_Detalhe_Custo::Grava()
{
    TF_DetailGrid2::Grava();
    if (m_titulo.geraCustos)
        m_titulo.geraCustos();
}

// Common path of the three choosers. `coluna` is the column returned, counted from 1: callers pass
// 2 where the description is listed first and 1 for the history list, where the code is.
QVariant TF_Titulo_Pagar_Detalhe_Custo::escolhe(QWidget *edit, const QString &sql, int coluna)
{
    edit->setFocus(Qt::OtherFocusReason);
    const auto janela = ui::createScoped(F_PesquisaGlobal2, this);
    const QVariant escolhido = janela->Open(sql, coluna, 1, 1, pgWordSearch);
    // Callers write the choice into fields right away, which needs edit mode. A null choice leaves
    // the line's state untouched.
    if (!db::isNull(escolhido) && !linhas().isEditing())
        linhas().edit();
    return escolhido;
}

// Typed values enter these statements only as numbers or through sqltext::predicado.
QString TF_Titulo_Pagar_Detalhe_Custo::sqlEmpenhos() const
{
    // The search window is handed only text, without parameters, so :empresa is replaced by the
    // company number. A commitment is offered when its code matches an account of the company for
    // which possui_filhos gives 0.
    if (unificado())
        return QStringLiteral(" select distinct e.descricao \"Descrição\", e.codigo_empenho \"Conta Contábil\"\n"
                              "   from kelmo_ger.empenho e\n"
                              "   join kelmo_ger.grupo_empenho ge on ge.codigo_grupo_empenho = e.codigo_grupo_empenho\n"
                              "   join kelmo_fis.conta_contabil cc on cc.conta = e.codigo_empenho\n"
                              "  where e.ativo = 1 and e.tipo_empenho_financeiro = 1 and ge.tipo in ('D', 'I')\n"
                              "    and kelmo_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0 and ")
            + custos::daEmpresa("cc").replace(QStringLiteral(":empresa"), QString::number(m_titulo.campo("CODIGO_EMPRESA").toLongLong()));
    // Here a commitment is offered only through a cost object linked to the employee whose
    // username is the database user, within the title's company. onEmpenhoExit filters by this
    // column alias, so the two must change together.
    return QStringLiteral(" select distinct e.descricao \"Descrição\", e.codigo_empenho \"Código Empenho\"\n"
                          "   from kelmo_ger.empenho e\n"
                          "   join kelmo_ger.empenho_conta ec on ec.codigo_empenho = e.codigo_empenho\n"
                          "   join kelmo_ger.grupo_empenho g on g.codigo_grupo_empenho = ec.codigo_grupo_empenho\n"
                          "   join kelmo_ger.grupo_empenho ge on ge.codigo_grupo_empenho = e.codigo_grupo_empenho\n"
                          "   join kelmo_ger.objeto_custo_funcionario o on o.id_objeto_custo = ec.id_objeto_custo\n"
                          "   join kelmo_rh.funcionario f on f.codigo_funcionario = o.codigo_funcionario\n"
                          "  where e.ativo = 1 and e.tipo_empenho_financeiro = 1 and ge.tipo in ('D', 'I')\n"
                          "    and g.codigo_empresa = %1 and f.username %2")
        .arg(m_titulo.campo("CODIGO_EMPRESA").toLongLong())
        .arg(sqltext::predicado(QStringLiteral("="), UsuarioBanco()));
}

QString TF_Titulo_Pagar_Detalhe_Custo::sqlObjetos() const
{
    if (unificado()) {
        const custos::ContaContabil c = custos::ContaContabil::le(campo("CODIGO_EMPENHO")->value(), m_titulo.campo("CODIGO_EMPRESA"));
        // The account narrows the list only from two configured objects up: with 3, at most those
        // 3 appear; with 0 or 1, the user's active objects are all listed. Passing both values to
        // one arg call fills the markers in a single pass, so a percent sign in the user name is
        // not taken for a marker.
        return QStringLiteral(" select distinct oc.descricao \"Descrição\", oc.id_objeto_custo \"Código\"\n"
                              "   from kelmo_ger.objeto_custo oc\n"
                              "   join kelmo_ger.objeto_custo_funcionario o on o.id_objeto_custo = oc.id_objeto_custo\n"
                              "   join kelmo_rh.funcionario f on f.codigo_funcionario = o.codigo_funcionario\n"
                              "  where oc.ativo = 1 and f.username %1%2")
            .arg(sqltext::predicado(QStringLiteral("="), UsuarioBanco()),
                 c.possuiObjetoCusto > 1
                     ? QStringLiteral("\n    and exists (select 1 from kelmo_fis.conta_contabil_objeto_custo co"
                                      " where co.id_objeto_custo = oc.id_objeto_custo and co.codigo_conta_contabil = %1)")
                           .arg(c.codigoContaContabil.toLongLong())
                     : QString());
    }
    // The object must also be tied to the line's commitment in the title's company. A blank
    // commitment converts to 0 and so filters on code 0.
    return QStringLiteral(" select distinct oc.descricao \"Descrição\", oc.id_objeto_custo \"Código\"\n"
                          "   from kelmo_ger.objeto_custo oc\n"
                          "   join kelmo_ger.objeto_custo_funcionario o on o.id_objeto_custo = oc.id_objeto_custo\n"
                          "   join kelmo_rh.funcionario f on f.codigo_funcionario = o.codigo_funcionario\n"
                          "   join kelmo_ger.empenho_conta ec on ec.id_objeto_custo = oc.id_objeto_custo\n"
                          "   join kelmo_ger.grupo_empenho g on g.codigo_grupo_empenho = ec.codigo_grupo_empenho\n"
                          "  where oc.ativo = 1 and f.username %1 and ec.codigo_empenho = %2 and g.codigo_empresa = %3")
        .arg(sqltext::predicado(QStringLiteral("="), UsuarioBanco()))
        .arg(campo("CODIGO_EMPENHO")->value().toLongLong())
        .arg(m_titulo.campo("CODIGO_EMPRESA").toLongLong());
}

// Running the exit handler by hand gives a picked commitment the same checks and description as a
// typed one.
void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick()
{
    const QVariant escolhido = escolhe(edtEmpenho, sqlEmpenhos(), 2);
    if (db::isNull(escolhido))
        return;
    campo("CODIGO_EMPENHO")->setValue(escolhido);
    onEmpenhoExit();
}

// The account check comes first because it may fill or lock the cost object and so must precede
// the choice.
void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick()
{
    if (unificado())
        verifica_conta_contabil(campo("CODIGO_EMPENHO")->value());
    const QVariant escolhido = escolhe(edtObjetoCusto, sqlObjetos(), 2);
    if (db::isNull(escolhido))
        return;
    campo("CODIGO_OBJETO_CUSTO")->setValue(escolhido);
    onObjetoExit();
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick()
{
    const QVariant escolhido = escolhe(edtHistorico,
                                       QStringLiteral("select codigo_historico \"Código\", descricao \"Descrição\"\n"
                                                      "  from kelmo_fis.historico order by descricao"),
                                       1);
    if (db::isNull(escolhido))
        return;
    campo("CODIGO_HISTORICO")->setValue(escolhido);
    campo("ID_HISTORICO")->setValue(BuscaCampo(QStringLiteral("KELMO_FIS.HISTORICO"), QStringLiteral("ID_HISTORICO"),
                                               QStringLiteral("CODIGO_HISTORICO"), escolhido));
    onHistoricoExit();
}

// Validates the commitment when its edit is left. A disabled edit or an empty code passes
// unchecked; B_GravaClick catches the empty text on saving.
void TF_Titulo_Pagar_Detalhe_Custo::onEmpenhoExit()
{
    const QVariant empenho = campo("CODIGO_EMPENHO")->value();
    if (!edtEmpenho->isEnabled() || db::isNull(empenho))
        return;
    if (unificado())
        verifica_conta_contabil(empenho);
    // Wrapping the chooser's own statement as a subquery means a typed code is accepted exactly
    // when the chooser would list it.
    auto oferecido = AbreQuery(QStringLiteral("SELECT COUNT(*) FROM (%1) X WHERE X.\"%2\" = :empenho")
                                   .arg(sqlEmpenhos(), unificado() ? QStringLiteral("Conta Contábil") : QStringLiteral("Código Empenho")),
                               {{QStringLiteral("empenho"), empenho}});
    if (oferecido->field(0)->asInteger() == 0) {
        // The silent abort stops the caller too, so a refused code gets no description.
        edtEmpenho->setFocus();
        ui::dialogs().showWarning(QString::fromUtf8(unificado() ? contaInvalida : empenhoInvalido));
        throw db::SilentAbort();
    }
    const QVariant descricao =
        BuscaCampo(QStringLiteral("KELMO_GER.EMPENHO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"), empenho);
    // Code and name are joined: 45 with FRETE becomes "(45) FRETE".
    campo("DESCRICAO_EMPENHO")->setValue(QStringLiteral("(%1) %2").arg(empenho.toString().trimmed(), descricao.toString().trimmed()));
}

// Validates the cost object and shows its account. In Browse nothing is done, as fields cannot be
// written; a disabled or read-only edit only refreshes the account label, because the user did not
// choose the object there.
void TF_Titulo_Pagar_Detalhe_Custo::onObjetoExit()
{
    const QVariant objeto = campo("CODIGO_OBJETO_CUSTO")->value();
    if (linhas().state() == db::DataSetState::Browse)
        return;
    if (!edtObjetoCusto->isEnabled() || edtObjetoCusto->controlReadOnly()) {
        mostraContaContabil(true);
        return;
    }
    if (db::isNull(objeto))
        return;
    if (unificado())
        verifica_conta_contabil(campo("CODIGO_EMPENHO")->value());
    // The list depends on the line's commitment, so an object accepted for one commitment can be
    // refused after it changes.
    auto oferecido = AbreQuery(QStringLiteral("SELECT COUNT(*) FROM (%1) X WHERE X.\"Código\" = :objeto").arg(sqlObjetos()),
                               {{QStringLiteral("objeto"), objeto}});
    if (oferecido->field(0)->asInteger() == 0) {
        edtObjetoCusto->setFocus();
        ui::dialogs().showWarning(QString::fromUtf8(unificado() ? objetoContaInvalido : objetoInvalido));
        throw db::SilentAbort();
    }
    const QVariant descricao = BuscaCampo(QStringLiteral("KELMO_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("ID_OBJETO_CUSTO"), objeto);
    campo("DESCRICAO_OBJETO_CUSTO")->setValue(QStringLiteral("(%1) %2").arg(objeto.toString().trimmed(), descricao.toString().trimmed()));
    mostraContaContabil(false);
}

// With `soDoEmpenho` the account is shown only if commitment and object are linked for the
// company, which matters where the pair was not validated first; after onObjetoExit's own check
// the plain form is used. The first account by code is shown, and finding none clears the label.
void TF_Titulo_Pagar_Detalhe_Custo::mostraContaContabil(bool soDoEmpenho)
{
    auto q = AbreQuery(QStringLiteral("SELECT CC.CONTA || ' - ' || CC.DESCRICAO FROM KELMO_FIS.CONTA_CONTABIL CC\n"
                                      " WHERE CC.CONTA = KELMO_FIN.PROCURA_CONTA_EMPENHO(:empenho, :empresa, :objeto)%1\n"
                                      " ORDER BY CC.CODIGO_CONTA_CONTABIL")
                           .arg(soDoEmpenho ? QStringLiteral("\n   AND EXISTS (SELECT 1 FROM KELMO_GER.EMPENHO_CONTA EC\n"
                                                             "                JOIN KELMO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = EC.CODIGO_GRUPO_EMPENHO\n"
                                                             "               WHERE EC.CODIGO_EMPENHO = :empenho AND EC.ID_OBJETO_CUSTO = :objeto\n"
                                                             "                 AND G.CODIGO_EMPRESA = :empresa)")
                                            : QString()),
                       {{QStringLiteral("empenho"), campo("CODIGO_EMPENHO")->value()},
                        {QStringLiteral("empresa"), m_titulo.campo("CODIGO_EMPRESA")},
                        {QStringLiteral("objeto"), campo("CODIGO_OBJETO_CUSTO")->value()}});
    L_Conta_Contabil->setText(q->isEmpty() ? QString() : q->field(0)->asString());
}

// Applies the account's cost-object rule to the line. It writes fields, so it enters edit mode
// first, and the read-only flag it sets decides which path onObjetoExit takes afterwards.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const QVariant &empenho)
{
    const custos::ContaContabil c = custos::ContaContabil::le(empenho, m_titulo.campo("CODIGO_EMPRESA"));
    if (!linhas().isEditing())
        linhas().edit();
    const bool livre = campo("ORIGEM")->value().toString() != QLatin1String("A");
    // A single configured object leaves no choice, so it is filled in and locked. With
    // possuiCentroCusto 1 and 3 objects the next branch applies: the user chooses, unless the
    // origin is "A".
    if (c.possuiCentroCusto == 1 && c.possuiObjetoCusto == 1) {
        campo("CODIGO_OBJETO_CUSTO")->setValue(c.objetoUnico);
        campo("DESCRICAO_OBJETO_CUSTO")->setValue(c.descricaoObjeto);
        b_objeto->setEnabled(false);
        edtObjetoCusto->setControlReadOnly(true);
    } else if (c.possuiCentroCusto != 0) {
        b_objeto->setEnabled(livre);
        edtObjetoCusto->setControlReadOnly(!livre);
    } else {
        // Reached when possuiCentroCusto is 0, which includes a commitment without an account: an
        // object left from an earlier commitment is erased and the edit locked.
        campo("CODIGO_OBJETO_CUSTO")->clear();
        campo("DESCRICAO_OBJETO_CUSTO")->clear();
        b_objeto->setEnabled(false);
        edtObjetoCusto->setControlReadOnly(true);
    }
}

// An emptied code erases the description too, so no stale text stays beside it. In Browse it
// returns before writing, since that needs edit mode.
void TF_Titulo_Pagar_Detalhe_Custo::onHistoricoExit()
{
    const QVariant codigo = campo("CODIGO_HISTORICO")->value();
    if (linhas().state() == db::DataSetState::Browse)
        return;
    campo("DESCRICAO_HISTORICO")->setValue(db::isNull(codigo) ? QVariant()
                                                              : BuscaCampo(QStringLiteral("KELMO_FIS.HISTORICO"),
                                                                           QStringLiteral("DESCRICAO"),
                                                                           QStringLiteral("CODIGO_HISTORICO"), codigo));
}
