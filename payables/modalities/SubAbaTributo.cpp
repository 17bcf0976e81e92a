/*
 * Builds a bank's tax sub-tab: contributor rows that stay on screen, and panels that come and go
 * with the tax code. The constructor picks the bank's variant from a table, creates the widgets
 * bound to the records' data source and enters the switchable panels in m_paineis. For a code,
 * apresenta asks apresentacaoTributo which panels to show and sets their visibility from its bit
 * mask. The FGTS panel stands outside that map and is switched by mostraFgts, after apresenta. The
 * search and exit handlers work on whatever data set the source holds when they run.
 */
#include "payables/modalities/SubAbaTributo.h"

#include "payables/modalities/BancosBoleto.h"
#include "payables/modalities/CodigoPagamentoInss.h"
#include "platform/db/DataSource.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/FieldRow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace modalidade {

namespace {

// What differs between the banks' tax sub-tabs besides the panels a code shows.
struct BancoSubAba
{
    // Matched against the bank number; bank 237 must match on the layout as well.
    int banco;
    // Read for bank 237 alone; in the other rows its value has no effect.
    bool cnab240;
    const char *sufixo;
    bool cnpjUm;                       // CNPJ is value 1 and CPF 2 (else the other way round)
    int servicos;                      // the service-type list: 0 none, 1 with "Consulta", 2 without
    const char *editCodigoPagamento, *botaoCodigoPagamento;
};

// One row for each bank with a variant of its own. The object names in the last two columns follow
// no common pattern, so they are spelled out instead of being built from the suffix.
const BancoSubAba kBancos[] = {
    {1, false, "BB", true, 1, "dbtCodigoPagamentoBB", "psqCodigoPagamentoBB"},
    {33, false, "Santander", false, 1, "dbtCodigoPagamentoSantander", "psqCodigoPagamentoSantander"},
    {341, false, "Itau", false, 2, "dbtCodigoPagamentoItau", "psqCodigoPagamentoItau"},
    {356, false, "Real", true, 1, "dbtCodigoPagamentoReal", "psqCodigoPagamentoReal"},
    {409, false, "Unb", false, 1, "dbtCodigoPagamentoUnb", "psqCodigoPagamentoUnb"},
    {237, true, "Bradesco", true, 2, "dbtCodigoPagamentoBradesco", "psqCodigoPagamentoBradesco"},
    {41, false, "Banrisul", false, 0, "edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento"},
    {637, false, "Sofisa", false, 0, "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento"},
    {756, false, "Sicoob", false, 0, "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob"},
};

// Finds the bank's row, or nullptr. The layout counts for 237 alone: its row has cnab240 true, so
// 237 is found with kCnab240 and not found with another layout, while bank 33 is found with
// either.
const BancoSubAba *bancoSubAba(int banco, const QString &leiaute)
{
    for (const BancoSubAba &b : kBancos)
        if (b.banco == banco && (banco != 237 || b.cnab240 == (leiaute == kCnab240)))
            return &b;
    return nullptr;
}

// Stands in when no row matches, so the constructor needs no null checks: names without suffix,
// CNPJ as 1, no service-type panel.
const BancoSubAba kNenhum = {0, false, "", true, 0, "dbtCodigoPagamento", "psqCodigoPagamento"};

widgets::DBEdit *linha(QFormLayout *form, const QString &legenda, db::DataSource *registros, const char *campo)
{
    return widgets::addFieldRow<widgets::DBEdit>(form, legenda, registros, QString::fromLatin1(campo), "");
}

// An edit with its search button beside it; F3 in the edit clicks the button while it is shown.
widgets::SpeedButton *botaoGps(QWidget *linha, widgets::DBEdit *edit, const QString &nome, std::function<void()> clique)
{
    // Installing the layout on linha also makes the row the parent of what is added, so edit and
    // button are destroyed with it.
    auto *caixa = new QHBoxLayout(linha);
    caixa->setContentsMargins(0, 0, 0, 0);
    auto *botao = new widgets::SpeedButton(QStringLiteral("..."), linha);
    botao->setObjectName(nome);
    botao->setToolTip(QStringLiteral("Pesquisa"));
    // Without a focus policy, a click on the button does not take the focus away from the edit.
    botao->setFocusPolicy(Qt::NoFocus);
    caixa->addWidget(edit);
    caixa->addWidget(botao);
    caixa->addStretch(1);
    botao->onClick = [clique](QObject *) { clique(); };
    edit->onKeyDown = [botao](QObject *, int &tecla, Qt::KeyboardModifiers) {
        // A click made by code would run the search even from a hidden button, hence the test: F3
        // does nothing while the tax code keeps the button off screen.
        if (tecla == Qt::Key_F3 && botao->isEnabled() && botao->isVisible())
            botao->click();
    };
    return botao;
}

} // namespace

// As a child of the page, the object lives as long as the page and its widgets, whose handlers
// capture it. The data source is only pointed to, so it has to outlive the page.
SubAbaTributo::SubAbaTributo(QWidget *pagina, int banco, const QString &leiautePagfor, db::DataSource *registros)
    : QObject(pagina), m_banco(banco), m_leiaute(leiautePagfor), m_registros(registros), m_pagina(pagina)
{
    const BancoSubAba *encontrado = bancoSubAba(banco, leiautePagfor);
    const BancoSubAba &b = encontrado ? *encontrado : kNenhum;
    const QString sufixo = QString::fromLatin1(b.sufixo);
    m_sufixo = sufixo;
    // a page without a layout gets a form; the rows go below what the page already holds
    auto *form = new QFormLayout;
    if (pagina->layout())
        pagina->layout()->addItem(form);
    else
        pagina->setLayout(form);
    // Must be set before the first novoPainel call, which adds its row to this form.
    m_form = form;

    tipoContribuinte = new widgets::DBRadioGroup(QStringLiteral("Tipo de Identificação do Contribuinte"), pagina);
    tipoContribuinte->setObjectName(QStringLiteral("rgTipoContribuinte") + sufixo);
    tipoContribuinte->setItems({QStringLiteral("CNPJ"), QStringLiteral("CPF"), QStringLiteral("NIT / PIS / PASEP"),
                                QStringLiteral("CEI"), QStringLiteral("NB"), QStringLiteral("Nº do Título"),
                                QStringLiteral("DEBCAD"), QStringLiteral("REFERÊNCIA")});
    // Codes pair with the captions above by position. Santander, with cnpjUm false, stores CNPJ as
    // "2" and CPF as "1"; Bradesco stores them the other way round. There is no code 5: "CEI" is
    // "4" and the next choice, "NB", is "6".
    tipoContribuinte->values = {b.cnpjUm ? QStringLiteral("1") : QStringLiteral("2"), b.cnpjUm ? QStringLiteral("2") : QStringLiteral("1"),
                                QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("7"),
                                QStringLiteral("8"), QStringLiteral("9")};
    tipoContribuinte->setDataSource(registros);
    tipoContribuinte->setDataField(QStringLiteral("TIPO_CONTRIBUINTE"));
    form->addRow(tipoContribuinte);
    if (banco == 409) {
        auto *linhaReceita = new QWidget(pagina);
        codigoReceita = new widgets::DBEdit(linhaReceita);
        codigoReceita->setObjectName(QStringLiteral("dbeCodReceitaUnb"));
        psqCodPagGPSUnb = botaoGps(linhaReceita, codigoReceita, QStringLiteral("psqCodPagGPSUnb"), [this] { psqCodPagGPSUnbClick(); });
        form->addRow(QStringLiteral("Código Receita (Tributo)"), linhaReceita);
        // The button itself is entered as the panel, so a tax code hides or shows the search alone
        // and the edit beside it stays.
        m_paineis[PainelBuscaGps] = psqCodPagGPSUnb;
    } else {
        codigoReceita = new widgets::DBEdit(pagina);
        form->addRow(QStringLiteral("Código Receita (Tributo)"), codigoReceita);
    }
    codigoReceita->setDataSource(registros);
    codigoReceita->setDataField(QStringLiteral("CODIGO_RECEITA_TRIBUTO"));
    idContribuinte = linha(form, QStringLiteral("Identificação Contribuinte"), registros, "ID_CONTRIBUINTE");
    nomeContribuinte = linha(form, QStringLiteral("Nome Contribuinte"), registros, "NOME_CONTRIBUINTE");

    // Bank 356 has this panel's name without the suffix, as 341 has for the payment-code panel
    // further down; a lookup by object name has to allow for both.
    QWidget *p = novoPainel(PainelExercicio, banco == 356 ? QStringLiteral("pnlDataExercicio") : QStringLiteral("pnlDataExercicio") + sufixo);
    auto *f = new QFormLayout(p);
    exercicio = linha(f, QStringLiteral("Exercício"), registros, "EXERCICIO");
    exercicio->setMaxLength(8);
    // Kept because apresenta changes the caption with the tax code. The label exists only once the
    // row has been added.
    lblExercicio = qobject_cast<QLabel *>(f->labelForField(exercicio));
    // Panels of a single edit: the panel's bit, its object name before the suffix, the caption and
    // the field. Captions are read as UTF-8 because they hold accented letters.
    const std::pair<PainelTributo, std::pair<const char *, std::pair<const char *, const char *>>> simples[] = {
        {PainelParcela, {"pnlParcelaTributo", {"Número da Parcela / Notificação", "NUMERO_PARCELA_NOTIFICACAO"}}},
        {PainelReceitaBruta, {"pnlReceitaTributo", {"Valor Receita Bruta Acumulada", "VALOR_RECEITA_BRUTA_ACUMULADA"}}},
        {PainelOutrasEntidades, {"pnlValorOutrasEntidades", {"Valor Outras Entidades", "VALOR_OUTRAS_ENTIDADES"}}},
        {PainelInscricaoEstadual, {"pnlIeTributo", {"Inscrição Estadual / Cód. Município / N° Declaração", "INSCRICAO_ESTADUAL"}}},
        {PainelDividaAtiva, {"pnlDividaAtivaTributo", {"Código Dívida Ativa / N° Etiqueta", "CODIGO_DIVIDA_ATIVA"}}},
        {PainelHonorario, {"pnlHonorario", {"Valor Honorário", "VALOR_HONORARIO"}}},
    };
    for (const auto &[tipo, dados] : simples) {
        p = novoPainel(tipo, QString::fromLatin1(dados.first) + sufixo);
        linha(new QFormLayout(p), QString::fromUtf8(dados.second.first), registros, dados.second.second);
    }

    // With servicos 0 no panel is created, and painel(PainelTipoServico) returns nullptr.
    if (b.servicos) {
        p = novoPainel(PainelTipoServico, QStringLiteral("pnlTipoServicoTributo") + sufixo);
        auto *servico = new widgets::DBRadioGroup(QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), p);
        servico->setObjectName(QStringLiteral("rgTipoServicoTributo") + sufixo);
        QStringList itens;
        // List 1 stores "14", "22", "90" or "98"; list 2 has no "14" and gives "22" a different
        // caption. As above, captions and codes must be added in step.
        if (b.servicos == 1) {
            servico->values << QStringLiteral("14") << QStringLiteral("22");
            itens << QStringLiteral("Consulta de Tributos a pagar") << QStringLiteral("Pagamento de Contas, Tributos e Impostos");
        } else {
            servico->values << QStringLiteral("22");
            itens << QStringLiteral("Pagamento de Tributos");
        }
        servico->values << QStringLiteral("90") << QStringLiteral("98");
        itens << QStringLiteral("Pagamento Benefícios") << QStringLiteral("Pagamentos Diversos");
        servico->setItems(itens);
        servico->setDataSource(registros);
        servico->setDataField(QStringLiteral("FINALIDADE_DOC"));
        (new QHBoxLayout(p))->addWidget(servico);
    }

    // Built for every bank, which apresenta relies on when it uses painel(PainelReferencia)
    // without a null check.
    p = novoPainel(PainelReferencia, QStringLiteral("pnlNumReferencia") + sufixo);
    f = new QFormLayout(p);
    referencia = linha(f, QStringLiteral("Nº Referência (Tributo)"), registros, "NUMERO_REFERENCIA_TRIBUTO");
    lblReferencia = qobject_cast<QLabel *>(f->labelForField(referencia));
    // Real's reference edit and its label bear the names without the bank's suffix
    const QString sufixoReferencia = banco == 356 ? QString() : sufixo;
    referencia->setObjectName(QStringLiteral("dbeReferenciaTributo") + sufixoReferencia);
    lblReferencia->setObjectName(QStringLiteral("lblReferenciaTributo") + sufixoReferencia);

    p = novoPainel(PainelCodigoPagamento, banco == 341 ? QStringLiteral("pnlCodigoPagamento") : QStringLiteral("pnlCodigoPagamento") + sufixo);
    auto *linhaCodigo = new QHBoxLayout(p);
    linhaCodigo->setContentsMargins(0, 0, 0, 0);
    linhaCodigo->addWidget(new QLabel(QStringLiteral("Código Pagamento"), p));
    codigoPagamento = new widgets::DBEdit(p);
    codigoPagamento->setObjectName(QString::fromLatin1(b.editCodigoPagamento));
    codigoPagamento->setDataSource(registros);
    codigoPagamento->setDataField(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
    psqCodigoPagamento = new widgets::SpeedButton(QStringLiteral("..."), p);
    psqCodigoPagamento->setObjectName(QString::fromLatin1(b.botaoCodigoPagamento));
    psqCodigoPagamento->setToolTip(QStringLiteral("Pesquisa Código Pagamento"));
    // Keeps the focus in the code edit on a click, so pressing the button does not by itself set
    // off the edit's onExit before the search.
    psqCodigoPagamento->setFocusPolicy(Qt::NoFocus);
    descricaoPagamento = new widgets::DBEdit(p);
    descricaoPagamento->setDataSource(registros);
    descricaoPagamento->setDataField(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
    // The description can be neither typed into nor reached with Tab; the user changes it through
    // the code.
    descricaoPagamento->setControlReadOnly(true);
    descricaoPagamento->setFocusPolicy(Qt::NoFocus);
    linhaCodigo->addWidget(codigoPagamento);
    linhaCodigo->addWidget(psqCodigoPagamento);
    linhaCodigo->addWidget(descricaoPagamento, 1);
    // Leaving the edit runs the same step as a successful search, so a typed code and a picked one
    // are treated alike.
    codigoPagamento->onExit = [this](QObject *) { codigoPagamentoExit(); };
    psqCodigoPagamento->onClick = [this](QObject *) { psqCodigoPagamentoClick(); };
    codigoPagamento->onKeyDown = [this](QObject *, int &tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && psqCodigoPagamento->isEnabled() && psqCodigoPagamento->isVisible())
            psqCodigoPagamento->click();
    };

    // Only bank 409 has the document type, with its own search; for the others the panel is
    // missing from the map.
    if (banco == 409) {
        p = novoPainel(PainelTipoDocumento, QStringLiteral("pnlTipoDocumentoTribUnb"));
        auto *linhaTipo = new QWidget(p);
        tipoDocumento = new widgets::DBEdit(linhaTipo);
        tipoDocumento->setObjectName(QStringLiteral("dbeTipoDocUnb"));
        tipoDocumento->setDataSource(registros);
        tipoDocumento->setDataField(QStringLiteral("TIPO_DOCUMENTO"));
        psqTipoDocUnb = botaoGps(linhaTipo, tipoDocumento, QStringLiteral("psqTipoDocUnb"), [this] { psqTipoDocUnbClick(); });
        (new QFormLayout(p))->addRow(QStringLiteral("Tipo Documento"), linhaTipo);
    }

    // Not entered in m_paineis, so no bit of a tax code's mask can show it.
    pnlFGTS = new QWidget(pagina);
    pnlFGTS->setObjectName(QStringLiteral("pnlFGTS") + sufixo);
    adicionaCamposFgts(new QFormLayout(pnlFGTS), registros);
    form->addRow(pnlFGTS);
    pnlFGTS->hide();
    // Puts the panels in the state for an empty code until the caller passes a real one. It has to
    // come last, since it uses the labels, edits and panels created above.
    apresenta(QString());
}

// Uses no member of the sub-tab, so another form can take the same rows. The form should already
// be installed on a widget, because the seal's row takes its parent from it.
void adicionaCamposFgts(QFormLayout *form, db::DataSource *registros)
{
    linha(form, QStringLiteral("Identificação do FGTS"), registros, "ID_FGTS");
    auto *lacre = new QWidget(form->parentWidget());
    auto *lacreLinha = new QHBoxLayout(lacre);
    lacreLinha->setContentsMargins(0, 0, 0, 0);
    for (const char *campo : {"NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"}) {
        auto *e = new widgets::DBEdit(lacre);
        e->setDataSource(registros);
        e->setDataField(QString::fromLatin1(campo));
        lacreLinha->addWidget(e);
        // The dash goes after the number only, so the row reads number - digit.
        if (qstrcmp(campo, "NUMERO_LACRE_CONECT_SOCIAL") == 0)
            lacreLinha->addWidget(new QLabel(QStringLiteral("-"), lacre));
    }
    form->addRow(QStringLiteral("Lacre Conectividade Social"), lacre);
}

// Adds an empty panel as the form's next row and enters it under its bit. The caption goes inside
// the panel, so hiding the panel leaves no stray label. Each type may be created once: a second
// panel would replace the first in the map, and apresenta would no longer reach the first.
QWidget *SubAbaTributo::novoPainel(PainelTributo tipo, const QString &nome)
{
    auto *p = new QWidget(m_pagina);
    p->setObjectName(nome);
    m_form->addRow(p);
    m_paineis[tipo] = p;
    return p;
}

// Looks up with find, since operator[] would add an empty entry that apresenta would then
// dereference. Returns nullptr for a panel this bank does not have.
QWidget *SubAbaTributo::painel(PainelTributo tipo) const
{
    const auto i = m_paineis.find(tipo);
    return i == m_paineis.end() ? nullptr : i->second;
}

// Shows what the tax code needs. Each panel's type is tested as a bit of the mask: with
// PainelParcela | PainelHonorario those two appear and the rest are hidden. A code without a
// presentation counts as mask 0, which hides them all.
void SubAbaTributo::apresenta(const QString &codigo)
{
    const std::optional<ApresentacaoTributo> a = apresentacaoTributo(m_banco, m_leiaute, codigo);
    const unsigned paineis = a ? a->paineis : 0u;
    for (const auto &[tipo, p] : m_paineis)
        p->setVisible((paineis & tipo) != 0);
    // Hidden again on each call, so mostraFgts(true) has to follow apresenta, not precede it.
    pnlFGTS->hide();
    // The caption and length keep their last values here, which does not show because the panel
    // holding them is hidden.
    if (!a)
        return;
    lblExercicio->setText(a->legendaExercicio);
    // A length of 0 or less means the presentation sets none, and the constructor's 8 applies
    // again.
    exercicio->setMaxLength(a->tamanhoExercicio > 0 ? a->tamanhoExercicio : 8);
    // Santander, Real and Unibanco keep their reference on screen and switch it on or off
    if (a->referenciaHabilitada) {
        // Overrides the mask. The setting has three states: unset leaves the panel to its bit,
        // false shows it greyed out, and true shows it ready for input.
        painel(PainelReferencia)->setVisible(true);
        lblReferencia->setEnabled(*a->referenciaHabilitada);
        referencia->setEnabled(*a->referenciaHabilitada);
    }
}

void SubAbaTributo::mostraFgts(bool mostra) { pnlFGTS->setVisible(mostra); }

// Adds the service type as a drop-down, once: a repeated call or a null list changes nothing. It
// writes FINALIDADE_DOC, the same field as the radio group. Row 4 is right below the four
// contributor rows (0 to 3) and above the first panel, so a row added before them in the
// constructor would shift it.
void SubAbaTributo::listaTipoServico(db::DataSource *lista)
{
    if (tipoServicoLista || !lista)
        return;
    tipoServicoLista = new widgets::DBLookupComboBox(m_pagina);
    tipoServicoLista->setObjectName(QStringLiteral("cmbFinalidadeDocTributo") + m_sufixo);
    tipoServicoLista->setListSource(lista);
    tipoServicoLista->setKeyField(QStringLiteral("FINALIDADE_DOC"));
    tipoServicoLista->setListField(QStringLiteral("DESCRICAO_FINALIDADE_DOC"));
    tipoServicoLista->setDataSource(m_registros);
    tipoServicoLista->setDataField(QStringLiteral("FINALIDADE_DOC"));
    // beside the contributor fields, which every tax code shows
    m_form->insertRow(4, QStringLiteral("Tipo do Serviço / Tipo do Pagamento"), tipoServicoLista);
}

// Does nothing while there is no data source or it has no data set.
void SubAbaTributo::codigoPagamentoExit()
{
    if (db::DataSet *r = m_registros ? m_registros->dataSet() : nullptr)
        SaidaCodigoPagamento(*r);
}

// The focus goes to the edit first, so it is there when the search ends. The exit step runs only
// if the search reports a choice; a cancelled one leaves the record as it was before the exit
// step.
void SubAbaTributo::psqCodigoPagamentoClick()
{
    codigoPagamento->setFocus(Qt::OtherFocusReason);
    db::DataSet *r = m_registros ? m_registros->dataSet() : nullptr;
    if (r && PesquisaCodigoPagamento(*r, pesquisaCodigo, m_pagina))
        codigoPagamentoExit();
}

// Shares pesquisaGps with psqTipoDocUnbClick; the two differ in the column they ask for and the
// edit that gets the focus. Neither runs an exit step afterwards, unlike the payment-code search.
void SubAbaTributo::psqCodPagGPSUnbClick()
{
    codigoReceita->setFocus(Qt::OtherFocusReason);
    if (db::DataSet *r = m_registros ? m_registros->dataSet() : nullptr)
        EscolheCodigoGps(*r, pesquisaGps, ColunaGps::Codigo, m_pagina);
}

void SubAbaTributo::psqTipoDocUnbClick()
{
    tipoDocumento->setFocus(Qt::OtherFocusReason);
    if (db::DataSet *r = m_registros ? m_registros->dataSet() : nullptr)
        EscolheCodigoGps(*r, pesquisaGps, ColunaGps::TipoDocumento, m_pagina);
}

} // namespace modalidade
