/*
 * Lets the user narrow the company's discount rows by four optional codes and copies the matches
 * the order lacks into it. The constructor builds four identical filter rows from one definition
 * array, and the handlers receive the index of the row they serve. FormShow loads the company,
 * which must happen before confirming because btnConfirmaClick reads the company code from that
 * query. Confirming counts the matches, asks for consent and inserts them in one transaction
 * through OrdemCompraTabelaDesconto.
 */
#include "purchase_orders/discounts/TF_OrdemCompraDetalheInsereTabelaDesconto.h"
#include "purchase_orders/discounts/OrdemCompraTabelaDesconto.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QToolButton>

TF_OrdemCompraDetalheInsereTabelaDesconto *F_OrdemCompraDetalheInsereTabelaDesconto = nullptr;

namespace {

// The caption and the object names of the three widgets in one filter row.
struct DefinicaoFiltro
{
    const char *rotulo, *edit, *botao, *texto;
};
// The position is the filter's code: entry 1 is the classification in this array, in filtros and
// in OrdemCompraTabelaDesconto. Reordering one without the others would search the wrong table.
const DefinicaoFiltro definicoes[] = {
    {"Espécie", "nedtEspecie", "btnEspecie", "txtEspecie"},
    {"Classificação", "nedtClassificacao", "btnClassificacao", "txtClassificacao"},
    {"Tipificação", "nedtTipificacao", "btnTipificacao", "txtTipificacao"},
    {"Qualidade", "nedtQualidade", "btnQualidade", "txtQualidade"},
};

const QString todas = QStringLiteral("< Todas > ");

} // namespace

TF_OrdemCompraDetalheInsereTabelaDesconto::TF_OrdemCompraDetalheInsereTabelaDesconto(QWidget *owner, const QVariant &ordem,
                                                                                     const QVariant &empresa)
    : TF_Single_Form5(owner), m_ordem(ordem), m_empresa(empresa)
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalheInsereTabelaDesconto"));
    setWindowTitle(QStringLiteral("Ordem Compra Inserir Tabela Desconto"));
    btnConfirma = addToolButton(QStringLiteral("btnConfirma"), QStringLiteral("&Confirma"), QStringLiteral("Fechar a tela"));

    auto *campos = new QWidget(clientArea());
    auto *grade = new QGridLayout(campos);
    grade->addWidget(new QLabel(QStringLiteral("Empresa"), campos), 0, 0);
    txtEmpresa = new QLabel(campos);
    txtEmpresa->setObjectName(QStringLiteral("txtEmpresa"));
    grade->addWidget(txtEmpresa, 0, 1, 1, 3);
    // The handlers capture i by value, so each keeps its own row number after the loop ends.
    for (int i = 0; i < 4; ++i) {
        const DefinicaoFiltro &d = definicoes[i];
        Filtro &f = filtros[size_t(i)];
        f.edit = new TNumEdit(campos);
        f.edit->setObjectName(QLatin1String(d.edit));
        f.edit->setDecimals(0);
        f.edit->setShowSeparator(true);
        f.edit->setAlignment(Qt::AlignRight);
        f.botao = new widgets::SpeedButton(QStringLiteral("..."), campos);
        f.botao->setObjectName(QLatin1String(d.botao));
        f.botao->setToolTip(QStringLiteral("Pesquisa Acessores"));
        // Without a focus policy the button does not take the focus when clicked, so clicking does
        // not by itself leave the box; filtroPesquisa moves the focus where it is needed.
        f.botao->setFocusPolicy(Qt::NoFocus);
        f.descricao = new QLabel(QStringLiteral("< Todas >"), campos);
        f.descricao->setObjectName(QLatin1String(d.texto));
        grade->addWidget(new QLabel(QString::fromUtf8(d.rotulo), campos), i + 1, 0);
        grade->addWidget(f.edit, i + 1, 1);
        grade->addWidget(f.botao, i + 1, 2);
        grade->addWidget(f.descricao, i + 1, 3);
        f.edit->onExit = [this, i](QObject *) { ui::guarded([this, i] { filtroExit(i); }); };
        // F3 in a box does the same as clicking its button. The key is set to 0 to mark it as
        // handled before the search opens.
        f.edit->onKeyDown = [b = f.botao](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3) {
                key = 0;
                b->click();
            }
        };
        f.botao->onClick = [this, i](QObject *) { ui::guarded([this, i] { filtroPesquisa(i); }); };
    }
    grade->setColumnStretch(3, 1);
    clientLayout()->addWidget(campos);
    clientLayout()->addStretch();
    barraDeProgresso = new QProgressBar(clientArea());
    barraDeProgresso->setObjectName(QStringLiteral("barraDeProgresso"));
    barraDeProgresso->setRange(0, 100);
    clientLayout()->addWidget(barraDeProgresso);

    // The named members point to the same widgets as filtros, not to copies, so they can only be
    // assigned once the loop has created them.
    nedtEspecie = filtros[Especie].edit;
    nedtClassificacao = filtros[Classificacao].edit;
    nedtTipificacao = filtros[Tipificacao].edit;
    nedtQualidade = filtros[Qualidade].edit;
    btnEspecie = filtros[Especie].botao;
    btnClassificacao = filtros[Classificacao].botao;
    btnTipificacao = filtros[Tipificacao].botao;
    btnQualidade = filtros[Qualidade].botao;
    txtEspecie = filtros[Especie].descricao;
    txtClassificacao = filtros[Classificacao].descricao;
    txtTipificacao = filtros[Tipificacao].descricao;
    txtQualidade = filtros[Qualidade].descricao;

    Q_Empresa.setSql(QStringLiteral("SELECT /*PRG# 8968*/ CODIGO_EMPRESA,\n"
                                    "       LPAD(CODIGO_EMPRESA, 2, '0') || ' - ' || RAZAO_SOCIAL RAZAO_SOCIAL\n"
                                    "  FROM KELMO_FIS.EMPRESA\n"
                                    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // The text is set once; each confirmation only binds new values and reopens the query.
    Q_Consulta.setSql(OrdemCompraTabelaDesconto::sqlConsulta());

    connect(btnConfirma, &QToolButton::clicked, this, [this] { ui::guarded([this] { btnConfirmaClick(); }); });
    onShow = [this] { ui::guarded([this] { FormShow(); }); };
    resize(520, 260);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::FormShow()
{
    if (nedtEspecie->isEnabled())
        nedtEspecie->setFocus(Qt::OtherFocusReason);
    Q_Empresa.close();
    Q_Empresa.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(m_empresa);
    Q_Empresa.open();
    txtEmpresa->setText(Q_Empresa.fieldByName(QStringLiteral("RAZAO_SOCIAL"))->asString());
    barraDeProgresso->setValue(0);
}

// Also called directly by filtroPesquisa after a pick. An empty, zero or negative code means no
// filter, which agrees with btnConfirmaClick binding such values as 0.
void TF_OrdemCompraDetalheInsereTabelaDesconto::filtroExit(int qual)
{
    Filtro &f = filtros[size_t(qual)];
    const qint64 codigo = qint64(f.edit->Value());
    if (codigo <= 0) {
        f.descricao->setText(todas);
        return;
    }
    const QString descricao = BuscaCampo(OrdemCompraTabelaDesconto::tabelaDe(qual), QStringLiteral("DESCRICAO"),
                                         OrdemCompraTabelaDesconto::chaveDe(qual), codigo)
                                  .toString();
    f.descricao->setText(descricao);
    // No description means the code was not found: the label stays blank and the user is returned
    // to the box.
    if (descricao.isEmpty())
        f.edit->setFocus(Qt::OtherFocusReason);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::filtroPesquisa(int qual)
{
    Filtro &f = filtros[size_t(qual)];
    if (!f.botao->isEnabled())
        return;
    f.edit->setFocus(Qt::OtherFocusReason);
    // The test looks at the text, not the value. A typed 0 therefore passes, and sqlPesquisa then
    // lists the classifications of every species of the company.
    if (qual == Classificacao && nedtEspecie->text().trimmed().isEmpty()) {
        ui::dialogs().showWarning(QStringLiteral("É necessário informar a Espécie Gado!"));
        nedtEspecie->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The species is passed for every code, but sqlPesquisa uses it only for classifications.
    const QString sql = OrdemCompraTabelaDesconto::sqlPesquisa(qual, "8968", m_empresa.toLongLong(), qint64(nedtEspecie->Value()));
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString());
    // Without a choice the box keeps its previous code and description.
    if (escolhido.isNull())
        return;
    f.edit->setValue(escolhido.toDouble());
    // Setting the value from code does not count as leaving the box, so the description is
    // refreshed here.
    filtroExit(qual);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnConfirmaClick()
{
    // Closed first so that a second attempt runs with the filters as they are now.
    Q_Consulta.close();
    const std::pair<const char *, TNumEdit *> parametros[] = {{"ID_ESPECIE_GADO", nedtEspecie},
                                                              {"ID_CLASSIFICACAO_PESAGEM", nedtClassificacao},
                                                              {"ID_TIPIFICACAO_GADO", nedtTipificacao},
                                                              {"ID_QUALIDADE_CARCACA", nedtQualidade}};
    // Negative values become 0, the value that switches a filter off in the query: -3 is bound as
    // 0, 7 stays 7.
    for (const auto &[nome, edit] : parametros)
        Q_Consulta.paramByName(QString::fromUtf8(nome)).setValue(qMax<qint64>(0, qint64(edit->Value())));
    Q_Consulta.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(Q_Empresa.fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    Q_Consulta.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(m_ordem);
    Q_Consulta.open();
    const int total = Q_Consulta.recordCount();
    // Returning here keeps the window open so the filters can be changed. It also ensures the
    // progress range below is never 0 to 0, which Qt shows as a busy indicator.
    if (total == 0) {
        ui::dialogs().showWarning(QStringLiteral("Não existem registros a serem gerado(s)."));
        return;
    }
    if (!ui::dialogs().askYesNo(QStringLiteral("Existem ") + QString::number(total)
                                + QStringLiteral(" registro(s) a ser(em) gerados. Deseja continuar?")))
        return;
    // All rows or none: a failure half-way leaves the order's table as it was. With no transaction
    // open they are committed together; inside one already open (the host's) they join it and
    // wait for its commit, and nothing pending there is committed or undone by this step.
    barraDeProgresso->setRange(0, total);
    // Clears what an earlier failed attempt may have left. With 3 rows the bar then runs from 0 to
    // 3, one step per insert.
    barraDeProgresso->setValue(0);
    db::TransactionGuard transacao(*db::Database::byAlias(QStringLiteral("Data_Base")));
    for (Q_Consulta.first(); !Q_Consulta.eof(); Q_Consulta.next()) {
        // The percentage is copied as it stands in the company's table at this moment; the order's
        // row keeps its own value from then on.
        OrdemCompraTabelaDesconto::insereLinha(Q_Consulta.fieldByName(QStringLiteral("ID_TABELA_DESCONTO"))->value(), m_ordem,
                                               Q_Consulta.fieldByName(QStringLiteral("PERCENTUAL_DESCONTO"))->value());
        barraDeProgresso->setValue(barraDeProgresso->value() + 1);
    }
    // An exception from an insert skips both this line and the closing, so the window stays open
    // for another try.
    transacao.commit();
    closeForm();
}
