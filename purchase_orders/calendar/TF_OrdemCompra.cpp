#include "purchase_orders/calendar/TF_OrdemCompra.h"

#include "frame/LibraryApplication.h"
#include "frame/SharedRoutines.h"
#include "integration/TF_SEFAZ.h"
#include "platform/ui/Guard.h"
#include "purchase_orders/order/OrdemCompraGravacao.h"
#include "purchase_orders/order/OrdemCompraSql.h"
#include "purchase_orders/planner/PlannerNotes.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "purchase_orders/calendar/TF_OrdemCompraPesquisa.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

TF_OrdemCompra *F_OrdemCompra = nullptr;

namespace {

const char *const kFormato2 = "##,###,##0.00";
const char *const kFormato3 = "##,###,##0.000";

struct Formato { const char *campo; const char *formato; };
const Formato formatos[] = {
    {"Distância Terra", kFormato2}, {"Distância Asfalto", kFormato2}, {"Distância Total", kFormato2},
    {"Valor Total", kFormato2}, {"ALIQUOTA_ICMS", kFormato2}, {"REDUCAO_ICMS", kFormato2}, {"VALOR_ICMS", kFormato2},
    {"VALOR_FUNRURAL", kFormato2}, {"ALIQUOTA_FUNRURAL", kFormato2}, {"KM_FRETE", kFormato2},
    {"VALOR_TOTAL_FRETE", kFormato2}, {"TOTAL_PAUTA", kFormato2}, {"CABECA", kFormato2}, {"VALOR_COMISSAO", kFormato2},
    {"RENDIMENTO_NEGOCIADO", kFormato2}, {"RENDIMENTO_REAL", kFormato2}, {"PREJUIZO_LUCRO_LOTE", kFormato2},
    {"AUMENTO_DIMINUICAO_CUSTO", kFormato2}, {"PESO_ORIGEM", kFormato3}, {"PESO_LIQUIDO_BALANCAO", kFormato3},
    {"QUEBRA_PESO_VIAGEM_CB", kFormato3}, {"QUEBRA_SOBRA_CB", kFormato3},
};

struct Legenda { const char *texto; const char *cor; };
const Legenda legenda[] = {
    {"Pendentes", "clBlack"}, {"Fechadas", "clRed"},      {"Aprovadas", "clBlue"},
    {"Recebidas", "clGreen"}, {"Calculadas", "clPurple"}, {"Canceladas", "clFuchsia"},
};

widgets::SpeedButton *botao(QWidget *parent, QLayout *layout, const char *name, const char *caption, const char *hint)
{
    auto *b = new widgets::SpeedButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(QString::fromUtf8(hint));
    layout->addWidget(b);
    return b;
}

} // namespace

TF_OrdemCompra::TF_OrdemCompra(QWidget *owner)
    : TF_EntryGrid5(owner), Q_Empresa(new db::Query(this)), DS_Linha(new db::DataSource(this)),
      Q_Parametros(new db::Query(this)), Q_Parametro_Compra(new db::Query(this)), Q_Permissao(new db::Query(this)),
      Regras(MainTable, *Q_Empresa, *Q_Parametro_Compra)
{
    setObjectName(QStringLiteral("F_OrdemCompra"));
    setWindowTitle(QStringLiteral("Ordens de Compra de Matéria Prima"));
    MainTable.setSql(OrdemCompraSql::mainTable());
    OrdemCompraGravacao::liga(MainTable, UPD_MainTable);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setSql(OrdemCompraSql::empresa());
    DS_Linha->setDataSet(Q_Empresa);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->setSql(OrdemCompraSql::parametros());
    Q_Parametro_Compra->setObjectName(QStringLiteral("Q_Parametro_Compra"));
    Q_Parametro_Compra->setSql(OrdemCompraSql::parametroCompra());
    Q_Permissao->setObjectName(QStringLiteral("Q_Permissao"));
    Q_Permissao->setSql(OrdemCompraSql::permissao());
    buildDesign();

    Q_Parametro_Compra->afterOpen = [this](db::DataSet &q) {
        m_utilizaFechamentoPrevisao = !q.isEmpty() && q.fieldByName(QStringLiteral("UTILIZA_FECHAMENTO_PREVISAO"))->asInteger() == 1;
        btnFecharPrevisao->setVisible(m_utilizaFechamentoPrevisao);
    };
    // the base's after-open, after-post and after-delete set its buttons first
    const db::DataSet::Event baseAfterOpen = MainTable.afterOpen;
    const db::DataSet::Event baseAfterDelete = MainTable.afterDelete;
    MainTable.afterOpen = [this, baseAfterOpen](db::DataSet &q) {
        if (baseAfterOpen)
            baseAfterOpen(q);
        for (const Formato &f : formatos)
            if (db::Field *field = q.findField(QString::fromUtf8(f.campo)))
                field->displayFormat = QString::fromLatin1(f.formato);
        updateTotal();
        // a new listing (Localiza, another line, a filter) lands on its first row without a scroll
        MainTableAfterScroll();
    };
    MainTable.afterDelete = [this, baseAfterDelete](db::DataSet &q) {
        if (baseAfterDelete)
            baseAfterDelete(q);
        updateTotal();
        MainTableAfterScroll();                             // the row after the deleted one is current
    };
    MainTable.afterScroll = [this](db::DataSet &) { MainTableAfterScroll(); };
    MainTable.afterInsert = [this](db::DataSet &q) { Regras.MainTableAfterInsert(q); };
    MainTable.beforePost = [this](db::DataSet &q) { Regras.MainTableBeforePost(q); };
    MainTable.beforeDelete = [this](db::DataSet &q) { Regras.MainTableBeforeDelete(q); };

    // the consult window stays with the calendar until it is destroyed, one per consult
    Regras.consultaCNPJ = [this](const QString &cnpj, const QString &uf, qint64 empresa) {
        return ui::Form::create<TF_SEFAZ>(this)->ConsultaCNPJ(empresa, cnpj, uf);
    };
    Regras.detalhe = []() -> OrdemCompraDetalheJanela * { return F_OrdemCompraDetalhe; };

    onShow = [this] { FormShow(); };
    m_pesquisa = new TF_OrdemCompraPesquisa(this);
}

TF_OrdemCompra::~TF_OrdemCompra()
{
    if (F_OrdemCompra == this)
        F_OrdemCompra = nullptr;
}

void TF_OrdemCompra::buildDesign()
{
    b_enviar = addButton("b_enviar", QStringLiteral("&Enviar"), QStringLiteral("Enviar a ordem de compra por e-mail"));
    btnReprogramar = addButton("btnReprogramar", QStringLiteral("&Reprogramar"),
                               QStringLiteral("Reprogramar ordem de compra para outra data de abate"));
    btnFecharPrevisao = addButton("btnFecharPrevisao", QStringLiteral("&Fechar Previsão Abate"),
                                  QStringLiteral("Fechar previsão de Escala de Abate por linha"));
    QWidget *client = clientArea();
    QVBoxLayout *main = clientLayout();
    main->setSpacing(2);

    auto *header = new QWidget(client);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(6, 2, 6, 2);
    headerLayout->addWidget(new QLabel(QStringLiteral("Linha Produção"), header));
    cboLinhaProducao = new widgets::ComboBox(header);
    cboLinhaProducao->setObjectName(QStringLiteral("DBLookupComboBox1"));
    cboLinhaProducao->setMinimumWidth(260);
    headerLayout->addWidget(cboLinhaProducao);
    headerLayout->addSpacing(16);
    headerLayout->addWidget(new QLabel(QStringLiteral("Data Base"), header));
    edtDataBase = new widgets::ExDateEdit(header);
    edtDataBase->setObjectName(QStringLiteral("cxDatePeriodo"));
    edtDataBase->setMaximumWidth(110);
    headerLayout->addWidget(edtDataBase);
    headerLayout->addStretch();
    main->addWidget(header);

    plnOrdens = new planner::DBPlanner(client);
    plnOrdens->setObjectName(QStringLiteral("DBPlanner2"));
    plnOrdens->keyField = QStringLiteral("Número Ordem Compra");
    plnOrdens->positionField = QStringLiteral("CAMPO_RESOURCE");
    plnOrdens->notesField = QStringLiteral("NUMERO_DESCRICAO_OC");
    plnOrdens->setPositions(100);
    plnOrdens->onFieldsToItem = [this](const planner::RowView &row, planner::Item &item) {
        OrdemCompraCalendario::pintaItem(row, item, m_utilizaFechamentoPrevisao);
    };
    plnOrdens->onItemDblClick = [this](int) {
        if (B_Altera->isEnabled())
            B_Altera->click();
    };
    plnOrdens->setDataSource(&DS_MainTable);
    main->addWidget(plnOrdens, 1);

    auto *bottom = new QWidget(client);
    bottom->setObjectName(QStringLiteral("Panel_BottomToolBar"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(4, 2, 4, 2);
    btnFechar = botao(bottom, bottomLayout, "SpeedButton1", "&Fechar", "Fecha Ordem Compra");
    btnCancelar = botao(bottom, bottomLayout, "SpeedButton2", "&Cancelar", "Cancela Aprovação");
    btnCalcular = botao(bottom, bottomLayout, "SpeedButton3", "C&alcular", "Calcula Ordem Compra");
    btnAprovar = botao(bottom, bottomLayout, "SpeedButton4", "A&provar", "Aprova Ordem Compra");
    for (widgets::SpeedButton *b : {btnFechar, btnCancelar, btnCalcular, btnAprovar}) {
        b->setEnabled(false);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    btnFechar->setIcon(imagem(OrdemCompraCalendario::Imagem::Fechar));
    btnCancelar->setIcon(imagem(OrdemCompraCalendario::Imagem::Cancelar));
    btnCalcular->setIcon(imagem(OrdemCompraCalendario::Imagem::Calcular));
    btnAprovar->setIcon(imagem(OrdemCompraCalendario::Imagem::Aprovar));
    bottomLayout->addSpacing(20);
    bottomLayout->addWidget(new QLabel(QStringLiteral("<b>Legenda:</b>"), bottom));
    for (const Legenda &l : legenda) {
        auto *label = new QLabel(QStringLiteral("<b><font color=\"%1\">%2</font></b>")
                                     .arg(planner::namedColor(QLatin1String(l.cor)).name(), QString::fromUtf8(l.texto)),
                                 bottom);
        bottomLayout->addWidget(label);
    }
    bottomLayout->addStretch();
    lblTotal = new QLabel(bottom);
    lblTotal->setObjectName(QStringLiteral("LabelTotal"));
    bottomLayout->addWidget(lblTotal);
    main->addWidget(bottom);

    B_Novo->onClick = [this](QObject *s) { B_NovoClick(s); };
    B_Altera->onClick = [this](QObject *s) { B_NovoClick(s); };
    B_Exclui->onClick = [this](QObject *s) { B_NovoClick(s); };
    B_Localiza->onClick = [this](QObject *) { B_LocalizaClick(); };
    btnFechar->onClick = [this](QObject *) { onFecharClick(); };
    btnCancelar->onClick = [this](QObject *) { onCancelarClick(); };
    btnAprovar->onClick = [this](QObject *) { onAprovarClick(); };
    B_Print->onClick = [this](QObject *) { B_PrintClick(); };
    b_enviar->onClick = [this](QObject *) { b_enviarClick(); };
    btnFecharPrevisao->onClick = [this](QObject *) { btnFecharPrevisaoClick(); };
    btnReprogramar->onClick = [this](QObject *) { btnReprogramarClick(); };
    cboLinhaProducao->onClick = [this](QObject *) {
        // choosing a line makes it the current row of Q_Empresa, then the calendar follows it
        Q_Empresa->setRecNo(cboLinhaProducao->currentIndex() + 1);
        B_Localiza->click();
    };
    resize(1180, 720);
}

OrdemCompraContexto TF_OrdemCompra::contexto()
{
    return {&MainTable, &DS_MainTable, Q_Empresa, Q_Parametro_Compra, Q_Parametros, &Regras, this};
}

QIcon TF_OrdemCompra::imagem(OrdemCompraCalendario::Imagem imagem) const
{
    return OrdemCompraCalendario::icone(imagem, style());
}

// --- show and listing ------------------------------------------------------------------------

void TF_OrdemCompra::FormShow()
{
    Q_Empresa->close();
    Q_Empresa->open();
    fillLines();
    edtDataBase->setDate(DataHoraServidor().date());

    Q_Permissao->close();
    Q_Permissao->paramByName(QStringLiteral("USUARIO")).setValue(UsuarioBanco());
    Q_Permissao->paramByName(QStringLiteral("EMPRESA"))
        .setValue(Q_Empresa->isEmpty() ? QVariant() : Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    Q_Permissao->open();

    // The base's show opens MainTable: bound first, it is the listing of the first line, sent once.
    prepareListing();
    TF_EntryGrid5::FormShow();
    positionCalendar();
    AtivaBotoes(MainTable);
}

void TF_OrdemCompra::fillLines()
{
    cboLinhaProducao->clear();
    for (int row = 0; row < Q_Empresa->recordCount(); ++row)
        cboLinhaProducao->addItem(Q_Empresa->valueAt(row, Q_Empresa->fieldByName(QStringLiteral("DESCRICAO"))->index()).toString());
    if (!Q_Empresa->isEmpty()) {
        Q_Empresa->first();
        cboLinhaProducao->setCurrentIndex(0);
    }
}

void TF_OrdemCompra::openCompany(db::Query *query)
{
    query->close();
    query->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(Q_Empresa->isActive() && !Q_Empresa->isEmpty() ? Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value()
                                                                 : QVariant());
    query->open();
}

QDate TF_OrdemCompra::chosenDate() const
{
    const QDate d = edtDataBase->date();
    return d.isValid() ? d : QDate::currentDate();
}

void TF_OrdemCompra::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    // the order the user had selected stays selected when the new listing still has it
    const db::Field *id = MainTable.isActive() && !MainTable.isEmpty()
                              ? MainTable.findField(QStringLiteral("ID_ORDEM_COMPRA_GADO")) : nullptr;
    const QVariant selecionada = id ? id->value() : QVariant();
    MainTable.close();
    prepareListing();
    MainTable.open();
    if (selecionada.isValid() && !selecionada.isNull())
        MainTable.locate(QStringLiteral("ID_ORDEM_COMPRA_GADO"), selecionada);
    positionCalendar();
}

void TF_OrdemCompra::prepareListing()
{
    openCompany(Q_Parametros);
    openCompany(Q_Parametro_Compra);

    MainTable.close();
    const bool temLinha = Q_Empresa->isActive() && !Q_Empresa->isEmpty();
    // no line (a user who may see no company) lists company and line 0: nothing
    auto bind = [this](const char *name, const QVariant &value) {
        MainTable.paramByName(QString::fromLatin1(name)).setValue(value);
    };
    bind("EMPRESA", temLinha ? Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value() : QVariant(0));
    bind("ID_LINHA_PRODUCAO", temLinha ? Q_Empresa->fieldByName(QStringLiteral("ID_LINHA_PRODUCAO"))->value() : QVariant(0));
    for (const char *name : {"ASSESSOR", "PROPRIETARIO_NOTA", "PROPRIETARIO", "ID_ESPECIE_GADO", "ID_ORDEM_COMPRA_GADO",
                             "ORDEM_COMPRA", "FECHAMENTO", "EMISSAO"})
        bind(name, 0);
    bind("ABATE", 1);
    const char *situacoes[] = {"PE", "FE", "RE", "AC", "AP", "CA"};
    for (int i = 0; i < 6; ++i)
        bind(QStringLiteral("SITUACAO%1").arg(i + 1).toLatin1().constData(), QString::fromLatin1(situacoes[i]));

    positionCalendar();
    bind("DATA_INICIO", QDateTime(plnOrdens->model().periodStart(), QTime(0, 0)));
    bind("DATA_FIM", QDateTime(plnOrdens->model().periodEnd(), QTime(0, 0)));
}

void TF_OrdemCompra::ReposicionarCalendario()
{
    positionCalendar();
}

void TF_OrdemCompra::positionCalendar()
{
    const QDate date = chosenDate();
    // the listing places the calendar before it opens and again after: the server names the
    // month once per date
    if (date != m_mesDaData) {
        db::Query q;
        q.setSql(OrdemCompraSql::mesAno());
        q.paramByName(QStringLiteral("data")).setValue(QDateTime(date, QTime(0, 0)));
        q.open();
        plnOrdens->setMonth(q.fieldByName(QStringLiteral("mes_inicial"))->asString().toInt());
        plnOrdens->setYear(q.fieldByName(QStringLiteral("ano_inicial"))->asString().toInt());
        m_mesDaData = date;
    }
    plnOrdens->setPeriod(date.addDays(-14), date.addDays(14));
    plnOrdens->scrollToDay(14);
}

void TF_OrdemCompra::updateTotal()
{
    int cabecas = 0;
    const db::Field *cabeca = MainTable.findField(QStringLiteral("CABECA"));
    const int rows = MainTable.isActive() ? MainTable.recordCount() : 0;
    for (int row = 0; cabeca && row < rows; ++row)
        cabecas += MainTable.valueAt(row, cabeca->index()).toInt();
    lblTotal->setText(QStringLiteral("Ordens: %1   Cabeças: %2").arg(rows).arg(cabecas));
}

// --- state buttons ---------------------------------------------------------------------------

bool TF_OrdemCompra::direitoAprovar() const
{
    const bool aprovacao = Q_Parametros->isActive() && !Q_Parametros->isEmpty()
        && Q_Parametros->fieldByName(QStringLiteral("APROVACAO_ORDEM_COMPRA"))->asInteger() == 1;
    const bool permissao = Q_Permissao->isActive() && !Q_Permissao->isEmpty()
        && Q_Permissao->fieldByName(QStringLiteral("USUARIO"))->asString() == UsuarioBanco();
    return aprovacao && permissao;
}

void TF_OrdemCompra::AtivaBotoes(db::DataSet &query)
{
    const QString situacao = query.isActive() && !query.isEmpty()
        ? query.fieldByName(QStringLiteral("Situação"))->asString()
        : QString();
    widgets::SpeedButton *botoes[] = {btnFechar, btnCancelar, btnCalcular, btnAprovar};
    if (situacao.isEmpty()) {
        // no order: no state to change (a close would check the payment forms of no order)
        for (widgets::SpeedButton *b : botoes)
            b->setEnabled(false);
        return;
    }
    const auto estado = OrdemCompraCalendario::estadoBotoes(situacao, direitoAprovar());
    if (!estado)
        return;
    for (int i = 0; i < 4; ++i) {
        const OrdemCompraCalendario::EstadoBotao &e = (*estado)[size_t(i)];
        if (e.habilitado)
            botoes[i]->setEnabled(*e.habilitado);
        botoes[i]->setIcon(imagem(e.imagem));
        botoes[i]->setProperty("imagem", int(e.imagem));
        botoes[i]->setToolTip(QString::fromUtf8(e.dica));
    }
}

void TF_OrdemCompra::MainTableAfterScroll()
{
    AtivaBotoes(MainTable);
    const db::Field *escala = MainTable.findField(QStringLiteral("SITUACAO_ESCALA_OC"));
    if (escala && escala->asString() == u"P") {
        btnFecharPrevisao->setText(QStringLiteral("&Fechar Previsão Abate"));
        btnFecharPrevisao->setToolTip(QStringLiteral("Fechar previsão de Escala de Abate por linha"));
    } else {
        btnFecharPrevisao->setText(QStringLiteral("&Reabrir Previsão Abate"));
        btnFecharPrevisao->setToolTip(QStringLiteral("Reabrir previsão de Escala de Abate por linha"));
    }
}

// --- new, open, delete -----------------------------------------------------------------------

void TF_OrdemCompra::B_NovoClick(QObject *Sender)
{
    const auto janela = ui::createScoped(F_OrdemCompraDetalhe, Application().owner(), contexto());
    TF_OrdemCompraDetalhe *detalhe = janela.get();
    if (Sender == B_Novo || Sender == actNovo) {
        detalhe->NovoRegistro(&MainTable);
    } else if (Sender == B_Altera || Sender == actAltera) {
        detalhe->AlteraRegistro(&MainTable);
    } else if (Sender == B_Exclui || Sender == actExclui) {
        detalhe->ExcluiRegistro(&MainTable);
        plnOrdens->viewport()->update();
    }
    updateTotal();
}
