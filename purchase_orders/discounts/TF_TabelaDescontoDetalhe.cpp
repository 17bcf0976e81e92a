/*
 * Edits one discount row through data-bound fields, where four codes share one set of handlers
 * selected by index. Leaving a code field looks up its description and writes it into the same
 * row; the search button picks a code from a list and then runs that same lookup. The state of the
 * dataset decides what is open: key codes are enabled only while a row is being inserted,
 * otherwise the focus goes to the percentage. The handlers need MainTable to be set, since they
 * read and write it directly.
 */
#include "purchase_orders/discounts/TF_TabelaDescontoDetalhe.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/discounts/OrdemCompraTabelaDesconto.h"
#include "purchase_orders/order/Comandos.h"

#include <QFormLayout>
#include <QHBoxLayout>

TF_TabelaDescontoDetalhe *F_TabelaDescontoDetalhe = nullptr;

namespace {

// One code line of the form: label, object names of its three widgets, and the fields for the code
// and its description.
struct DefinicaoCodigo
{
    const char *rotulo, *edit, *botao, *texto, *campo, *descricao;
};
// Indexed by the enum Especie, Classificacao, Tipificacao, Qualidade, so the order here must
// follow it. The same index also goes to tabelaDe, chaveDe and sqlPesquisa, so a swapped entry
// would look a code up in the wrong table.
const DefinicaoCodigo definicoes[] = {
    {"Espécie", "edtEspecie", "btnEspecie", "txtEspecie", "ID_ESPECIE_GADO", "DESC_ESPECIE_GADO"},
    {"Classificação", "edtClassificacao", "btnClassificacao", "txtClassificacao", "ID_CLASSIFICACAO_PESAGEM",
     "DESC_CLASSIFICACAO_PESAGEM"},
    {"Tipificação", "edtTipificacao", "btnTipificacao", "txtTipificacao", "ID_TIPIFICACAO_GADO", "DESC_TIPIFICACAO_GADO"},
    {"Qualidade", "edtQualidade", "btnQualidade", "txtQualidade", "ID_QUALIDADE_CARCACA", "DESC_QUALIDADE_CARCACA"},
};

} // namespace

TF_TabelaDescontoDetalhe::TF_TabelaDescontoDetalhe(QWidget *owner, db::DataSource *DS_MainTable) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_TabelaDescontoDetalhe"));
    setWindowTitle(QStringLiteral("Tabela Desconto Detalhe"));
    auto *form = new QFormLayout(Panel_Client);
    auto edit = [&](const char *nome, const char *campo, bool somenteLeitura) {
        auto *e = new widgets::DBEdit(Panel_Client);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(DS_MainTable);
        e->setDataField(QString::fromUtf8(campo));
        // Display fields also refuse the focus, so tabbing moves only through the fields that can
        // be typed in.
        if (somenteLeitura) {
            e->setControlReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        return e;
    };
    txtEmpresa = edit("txtEmpresa", "DESC_EMPRESA", true);
    form->addRow(QStringLiteral("Empresa"), txtEmpresa);
    std::array<widgets::DBEdit *, 4> textos{};
    for (int i = 0; i < 4; ++i) {
        const DefinicaoCodigo &d = definicoes[i];
        codigos[size_t(i)] = edit(d.edit, d.campo, false);
        codigos[size_t(i)]->setFixedWidth(90);
        botoes[size_t(i)] = new widgets::SpeedButton(QStringLiteral("..."), Panel_Client);
        botoes[size_t(i)]->setObjectName(QLatin1String(d.botao));
        botoes[size_t(i)]->setToolTip(QStringLiteral("Pesquisa Acessores"));
        botoes[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        textos[size_t(i)] = edit(d.texto, d.descricao, true);
        auto *linhaForm = new QHBoxLayout;
        linhaForm->addWidget(codigos[size_t(i)]);
        linhaForm->addWidget(botoes[size_t(i)]);
        linhaForm->addWidget(textos[size_t(i)], 1);
        form->addRow(QString::fromUtf8(d.rotulo), linhaForm);
        // The index is captured by value, because the handler runs long after the loop variable is
        // gone.
        codigos[size_t(i)]->onExit = [this, i](QObject *) { runAction([this, i] { codigoExit(i); }); };
        codigos[size_t(i)]->onKeyDown = [this, i](QObject *, int &key, Qt::KeyboardModifiers) {
            // F3 acts as a click on the search button of the same line, so it passes through the
            // same handler and enabled check.
            if (key == Qt::Key_F3) {
                key = 0;
                botoes[size_t(i)]->click();
            }
        };
        botoes[size_t(i)]->onClick = [this, i](QObject *) { runAction([this, i] { codigoPesquisa(i); }); };
    }
    txtPesoInicial = edit("txtPesoInicial", "PESO_INICIAL", true);
    form->addRow(QStringLiteral("Peso Inicial"), txtPesoInicial);
    txtPesoFinal = edit("txtPesoFinal", "PESO_FINAL", true);
    form->addRow(QStringLiteral("Peso Final"), txtPesoFinal);
    edtDesconto = edit("edtDesconto", "PERCENTUAL_DESCONTO", false);
    form->addRow(QStringLiteral("% Desconto"), edtDesconto);

    // The named members are aliases of the array entries, not further widgets. Code may use either
    // form, but both must keep pointing at the same object.
    edtEspecie = codigos[Especie];
    edtClassificacao = codigos[Classificacao];
    edtTipificacao = codigos[Tipificacao];
    edtQualidade = codigos[Qualidade];
    btnEspecie = botoes[Especie];
    btnClassificacao = botoes[Classificacao];
    btnTipificacao = botoes[Tipificacao];
    btnQualidade = botoes[Qualidade];
    txtEspecie = textos[Especie];
    txtClassificacao = textos[Classificacao];
    txtTipificacao = textos[Tipificacao];
    txtQualidade = textos[Qualidade];
    Grava1 = actGrava;

    FirstTabField = edtEspecie;
    B_Novo->onClick = [this](QObject *sender) { B_NovoClick(sender); };
    onShow = [this] { FormShow(); };
}

// Dereferences MainTable with no test, so it may be called only once the editor has its dataset.
// B_NovoClick tests the pointer before calling it.
db::DataSet &TF_TabelaDescontoDetalhe::linha() const { return *MainTable; }

void TF_TabelaDescontoDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    // The company is taken from the row on show and later narrows the code searches.
    vCodigoEmpresa = int(linha().fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asInteger());
    HabilitaCamposChave(linha().state() == db::DataSetState::Insert);
}

void TF_TabelaDescontoDetalhe::B_NovoClick(QObject *Sender)
{
    TF_DetailGrid5::B_NovoClick(Sender);
    // The state is read after the base handler has run, because that call may have moved the
    // dataset to Insert or left it as it was.
    HabilitaCamposChave(MainTable && linha().state() == db::DataSetState::Insert);
}

void TF_TabelaDescontoDetalhe::HabilitaCamposChave(bool enabled)
{
    for (int i = 0; i < 4; ++i) {
        codigos[size_t(i)]->setEnabled(enabled);
        botoes[size_t(i)]->setEnabled(enabled);
    }
    QWidget *foco = enabled ? static_cast<QWidget *>(edtEspecie) : static_cast<QWidget *>(edtDesconto);
    // The focus is moved only when the target is visible, as a hidden widget cannot take it at
    // once.
    if (foco->isVisible())
        foco->setFocus(Qt::OtherFocusReason);
}

void TF_TabelaDescontoDetalhe::codigoExit(int qual)
{
    // A blank code is not looked up, so the field can be left empty without being pulled back to
    // it.
    if (codigos[size_t(qual)]->text().trimmed().isEmpty())
        return;
    db::DataSet &l = linha();
    const DefinicaoCodigo &d = definicoes[qual];
    db::Field *codigo = l.fieldByName(QString::fromUtf8(d.campo));
    db::Field *descricao = l.fieldByName(QString::fromUtf8(d.descricao));
    // Rejects an unknown code: the code, its description and the fields that depend on it are
    // cleared together, so no text of an earlier code stays beside an empty one, and the focus
    // returns to the code.
    auto esquece = [&](std::initializer_list<const char *> outros) {
        codigo->clear();
        descricao->clear();
        for (const char *c : outros)
            l.fieldByName(QString::fromUtf8(c))->clear();
        codigos[size_t(qual)]->setFocus(Qt::OtherFocusReason);
    };
    // The classification has its own query because it also brings the weight range. An unknown
    // code therefore clears both weights too.
    if (qual == Classificacao) {
        const auto q = comandos::abre(QStringLiteral("SELECT /*PRG# 8970*/ ID_CLASSIFICACAO_PESAGEM, DESCRICAO, PESO_INICIAL, PESO_FINAL\n"
                                                     "  FROM KELMO_PEC.CLASSIFICACAO_PESAGEM\n"
                                                     " WHERE ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM"),
                                      {{"ID_CLASSIFICACAO_PESAGEM", codigo->asInteger()}});
        if (q->isEmpty()) {
            esquece({"PESO_INICIAL", "PESO_FINAL"});
            return;
        }
        descricao->setValue(q->fieldByName(QStringLiteral("DESCRICAO"))->value());
        l.fieldByName(QStringLiteral("PESO_INICIAL"))->setValue(q->fieldByName(QStringLiteral("PESO_INICIAL"))->value());
        l.fieldByName(QStringLiteral("PESO_FINAL"))->setValue(q->fieldByName(QStringLiteral("PESO_FINAL"))->value());
        return;
    }
    // While inserting, quality 0 stands for all qualities and has no lookup: typing "0" shows "<
    // Todas >". On a row that is not being inserted, 0 is looked up like any other code.
    if (qual == Qualidade && l.state() == db::DataSetState::Insert && codigos[size_t(qual)]->text().trimmed() == u"0") {
        descricao->setValue(QStringLiteral("< Todas >"));
        return;
    }
    const QVariant texto = BuscaCampo(OrdemCompraTabelaDesconto::tabelaDe(qual), QStringLiteral("DESCRICAO"),
                                      OrdemCompraTabelaDesconto::chaveDe(qual), codigo->asInteger());
    // An empty result is treated as an unknown code, which includes a record whose description is
    // blank.
    if (texto.toString().isEmpty()) {
        esquece({});
        return;
    }
    descricao->setValue(texto);
}

void TF_TabelaDescontoDetalhe::codigoPesquisa(int qual)
{
    if (!botoes[size_t(qual)]->isEnabled())
        return;
    codigos[size_t(qual)]->setFocus(Qt::OtherFocusReason);
    // The classification list is filtered by species, so the species must be filled in first.
    if (qual == Classificacao && edtEspecie->text().trimmed().isEmpty()) {
        ui::dialogs().showWarning(QStringLiteral("É necessário informar a Espécie Gado!"));
        edtEspecie->setFocus(Qt::OtherFocusReason);
        return;
    }
    // the species entered is a plain equality here, even when 0
    QString sql = OrdemCompraTabelaDesconto::sqlPesquisa(qual, "8970", vCodigoEmpresa, 0);
    // The filter is put in front of the ORDER BY by matching its exact text, newline and space
    // included. With species 3 the tail becomes " AND ID_ESPECIE_GADO = 3" followed by the ORDER
    // BY. If sqlPesquisa laid that clause out differently, the replace would find nothing and the
    // list would stay unfiltered.
    if (qual == Classificacao)
        sql.replace(QStringLiteral("\n ORDER BY"), QStringLiteral(" AND ID_ESPECIE_GADO = %1\n ORDER BY")
                                                      .arg(linha().fieldByName(QStringLiteral("ID_ESPECIE_GADO"))->asInteger()));
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString());
    // A null choice leaves the row exactly as it was.
    if (escolhido.isNull())
        return;
    // A dataset in Browse must enter edit mode before a field is set; one in Insert or Edit
    // already accepts the value.
    if (linha().state() == db::DataSetState::Browse)
        linha().edit();
    linha().fieldByName(QString::fromUtf8(definicoes[qual].campo))->setValue(escolhido);
    // Setting the field from code does not leave the edit, so the lookup is called here to fill
    // the description.
    codigoExit(qual);
}
