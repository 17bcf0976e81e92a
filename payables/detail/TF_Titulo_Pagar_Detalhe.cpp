#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"

#include "frame/SharedRoutines.h"
#include "payables/list/TF_Titulo_Pagar.h"
#include "payables/detail/TituloPagarGravacao.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/GridTable.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Titulo_Pagar_Detalhe *F_Titulo_Pagar_Detalhe = nullptr;

namespace {

const char numeroVazio[] = "Numero do Titulo Precisa Ser Preenchido !";
const char especieVazia[] = "Espécie de Título não permitida para o usuário! Por favor, verifique!";
const char pedidoCheque[] = "ATENÇÃO: Já foi efetuado um pedido de cheque para este título !";

struct Aba
{
    QWidget *TF_Titulo_Pagar_Detalhe::*membro;
    const char *nome;
    const char *caption;
};
const Aba abas[] = {
    {&TF_Titulo_Pagar_Detalhe::TabSheet1, "TabSheet1", "Documento"},
    {&TF_Titulo_Pagar_Detalhe::TabSheet2, "TabSheet2", "Distribuição Financeira"},
    {&TF_Titulo_Pagar_Detalhe::tbFavorecido, "tbFavorecido", "Favorecido"},
    {&TF_Titulo_Pagar_Detalhe::TabSheet4, "TabSheet4", "Modalidade Pagamento"},
    {&TF_Titulo_Pagar_Detalhe::TabSheet3, "TabSheet3", "Histórico Pagamento"},
    {&TF_Titulo_Pagar_Detalhe::TabSheet5, "TabSheet5", "Ocorrências"},
    {&TF_Titulo_Pagar_Detalhe::tabAnexos, "tabAnexos", "Anexos"},
    {&TF_Titulo_Pagar_Detalhe::TabSheet6, "TabSheet6", "Nota Entrada"},
    {&TF_Titulo_Pagar_Detalhe::TabSheet7, "TabSheet7", "Histórico Cancelamento PagFor"},
    {&TF_Titulo_Pagar_Detalhe::tbs_Conversao, "tbs_Conversao", "Conversão"},
    {&TF_Titulo_Pagar_Detalhe::tabTitulosAdiantamento, "tabTitulosAdiantamento", "Títulos de Adiantamento"},
    {&TF_Titulo_Pagar_Detalhe::tbHistoricoCancelamentoBaixa, "tbHistoricoCancelamentoBaixa", "Hist. Cancelamento Baixa"},
};

// The child lists: query, its data source, the table read by the title's key.
struct Filho
{
    db::Query TF_Titulo_Pagar_Detalhe::*query;
    db::DataSource TF_Titulo_Pagar_Detalhe::*fonte;
    const char *tabela;
    const char *ordem;
};
const Filho filhos[] = {
    {&TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_Pagar, &TF_Titulo_Pagar_Detalhe::DS_Custo_Titulo_Pagar,
     "KELMO_FIN.CUSTO_TITULO_PAGAR", "ID_CUSTO_TITULO_PAGAR"},
    {&TF_Titulo_Pagar_Detalhe::Q_Titulo_Modalidade, &TF_Titulo_Pagar_Detalhe::DS_Titulo_Modalidade,
     "KELMO_FIN.TITULO_PAGAR_MODALIDADE", "ID_TITULO_PAGAR_MODALIDADE"},
    {&TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrencia, &TF_Titulo_Pagar_Detalhe::DS_HistoricoOcorrencia,
     "KELMO_FIN.HISTORICO_OCORRENCIA", "ID_HISTORICO_OCORRENCIA"},
    {&TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexos, &TF_Titulo_Pagar_Detalhe::DS_TituloPagarAnexos,
     "KELMO_FIN.TITULO_PAGAR_ANEXOS", "ID_TITULO_PAGAR_ANEXOS"},
};

template<class T>
T *campo(QWidget *parent, QFormLayout *form, const char *nome, const char *rotulo, db::DataSource *fonte,
         const char *field)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(nome));
    w->setDataSource(fonte);
    w->setDataField(QString::fromLatin1(field));
    form->addRow(QString::fromUtf8(rotulo), w);
    return w;
}

bool emEdicao(const db::DataSet &ds)
{
    return ds.state() == db::DataSetState::Edit || ds.state() == db::DataSetState::Insert;
}

} // namespace

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget *owner, TF_Titulo_Pagar *lista)
    : TF_DetailGrid2(owner), m_lista(lista)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe"));
    db::DataSource *fonte = &lista->DS_TituloPagar;

    b_parcela = new widgets::SpeedButton(QStringLiteral("G&erar Parcelas"), tlbBotoes);
    b_parcela->setObjectName(QStringLiteral("b_parcela"));
    b_parcela->setToolTip(QStringLiteral("Gera as parcelas do Título"));
    if (auto *barra = qobject_cast<QBoxLayout *>(tlbBotoes->layout()))
        barra->insertWidget(barra->indexOf(B_Sair), b_parcela);
    b_parcela->onClick = [this](QObject *) { runAction([this] { b_parcelaClick(); }); };

    auto *layout = new QVBoxLayout(Panel_Client);
    Panel1 = new QWidget(Panel_Client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *cabecalho = new QFormLayout(Panel1);
    layout->addWidget(Panel1);
    DBEdit13 = campo<widgets::DBEdit>(Panel1, cabecalho, "DBEdit13", "Local", fonte, "CODIGO_EMPRESA_LOCAL");
    DBEdit20 = campo<widgets::DBEdit>(Panel1, cabecalho, "DBEdit20", "Empresa", fonte, "CODIGO_EMPRESA");
    DBEdit15 = campo<widgets::DBEdit>(Panel1, cabecalho, "DBEdit15", "Espécie", fonte, "CODIGO_ESPECIE");
    DBEdit1 = campo<widgets::DBEdit>(Panel1, cabecalho, "DBEdit1", "Número", fonte, "NUMERO_TITULO");
    DBEdit2 = campo<widgets::DBEdit>(Panel1, cabecalho, "DBEdit2", "Fornecedor", fonte, "CODIGO_FORNECEDOR");
    DBEdit18 = campo<widgets::DBEdit>(Panel1, cabecalho, "DBEdit18", "Contrato", fonte, "ID_CONTRATO");
    dbdtDocumento = campo<widgets::DBEdit>(Panel1, cabecalho, "dbdtDocumento", "Documento", fonte, "DOCUMENTO");
    RG_Origem = new widgets::DBRadioGroup(QStringLiteral("Origem"), Panel1);
    RG_Origem->setObjectName(QStringLiteral("RG_Origem"));
    // item captions and the academic item come with the origin rules
    RG_Origem->setItems({QStringLiteral("Nota Entrada"), QStringLiteral("Contrato"), QStringLiteral("Adiantamento"),
                         QStringLiteral("Outras Despesas"), QStringLiteral("Previsão"), QStringLiteral("Conversão"),
                         QStringLiteral("Folha Pagamento")});
    RG_Origem->values = {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("D"),
                         QStringLiteral("P"), QStringLiteral("O"), QStringLiteral("L")};
    RG_Origem->setDataSource(fonte);
    RG_Origem->setDataField(QStringLiteral("ORIGEM"));
    cabecalho->addRow(RG_Origem);
    lbCotacaoDia = new QLabel(QStringLiteral("Cotação Dia"), Panel_Client);
    layout->addWidget(lbCotacaoDia);

    PageControl1 = new QTabWidget(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    for (const Aba &a : abas) {
        QWidget *pagina = new QWidget(PageControl1);
        pagina->setObjectName(QString::fromLatin1(a.nome));
        PageControl1->addTab(pagina, QString::fromUtf8(a.caption));
        this->*a.membro = pagina;
    }
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ui::guarded([this] { PageControl1Change(); }); });

    auto *doc = new QFormLayout(TabSheet1);
    DBDateEdit1 = campo<widgets::DBDateEdit>(TabSheet1, doc, "DBDateEdit1", "Emissão", fonte, "DATA_EMISSAO");
    DBDateEdit2 = campo<widgets::DBDateEdit>(TabSheet1, doc, "DBDateEdit2", "Vencimento Original", fonte, "DATA_VENCIMENTO_ORIGINAL");
    DBDateEdit3 = campo<widgets::DBDateEdit>(TabSheet1, doc, "DBDateEdit3", "Vencimento", fonte, "DATA_VENCIMENTO");
    DBEdit7 = campo<widgets::DBEdit>(TabSheet1, doc, "DBEdit7", "Valor", fonte, "VALOR");
    DBEdit4 = campo<widgets::DBEdit>(TabSheet1, doc, "DBEdit4", "Moeda", fonte, "CODIGO_INDICE");
    DBEdit8 = campo<widgets::DBEdit>(TabSheet1, doc, "DBEdit8", "Multa", fonte, "MULTA");
    dbMultaPerc = campo<widgets::DBEdit>(TabSheet1, doc, "dbMultaPerc", "Multa %", fonte, "JUROS_MULTA");
    DBEdit9 = campo<widgets::DBEdit>(TabSheet1, doc, "DBEdit9", "Mora Diária", fonte, "MORA_DIARIA");
    dbMoraPerc = campo<widgets::DBEdit>(TabSheet1, doc, "dbMoraPerc", "Mora %", fonte, "JUROS_MORA");
    DBEdit12 = campo<widgets::DBEdit>(TabSheet1, doc, "DBEdit12", "Juros", fonte, "VALOR_JUROS");
    AdrockDBCalcEdit4 = campo<widgets::DBEdit>(TabSheet1, doc, "AdrockDBCalcEdit4", "Desconto", fonte, "DESCONTO");
    DBComboBox1 = campo<widgets::DBComboBox>(TabSheet1, doc, "DBComboBox1", "Tipo Desconto", fonte, "DESC_TIPO_DESCONTO");
    DBComboBox1->addItems({QStringLiteral("%"), QStringLiteral("$")});
    DBDateEdit4 = campo<widgets::DBDateEdit>(TabSheet1, doc, "DBDateEdit4", "Data Desconto", fonte, "DATA_DESCONTO");
    DBEdit16 = campo<widgets::DBEdit>(TabSheet1, doc, "DBEdit16", "Desconto Diário", fonte, "DESCONTO_DIARIO");
    DBEdit14 = campo<widgets::DBEdit>(TabSheet1, doc, "DBEdit14", "Despesas", fonte, "DESPESAS");
    dbEdtTaxaBoleto = campo<widgets::DBEdit>(TabSheet1, doc, "dbEdtTaxaBoleto", "Taxa Boleto", fonte, "TAXA_BOLETO");
    DBEdit10 = campo<widgets::DBEdit>(TabSheet1, doc, "DBEdit10", "Banco Portador", fonte, "CODIGO_BANCO");
    DBEdit11 = campo<widgets::DBEdit>(TabSheet1, doc, "DBEdit11", "Número Banco", fonte, "NUMERO_TITULO_BANCO");
    edmObservacao = campo<widgets::DBMemo>(TabSheet1, doc, "edmObservacao", "Observação", fonte, "OBSERVACAO");
    edmObservacaoPagEletronico = campo<widgets::DBMemo>(TabSheet1, doc, "edmObservacaoPagEletronico",
                                                        "Observação Pagamento Eletrônico", fonte, "OBSERVACAO_PAGFOR");
    auto *fav = new QFormLayout(tbFavorecido);
    edtFavorecido = campo<widgets::DBEdit>(tbFavorecido, fav, "edtFavorecido", "Favorecido", fonte, "CODIGO_FAVORECIDO");

    auto gradeFilho = [](QWidget *pagina, const char *nome, db::DataSource *ds) {
        auto *grid = new widgets::DBGrid(pagina);
        grid->setObjectName(QString::fromLatin1(nome));
        grid->setDataSource(ds);
        grid->setGridReadOnly(true);
        (new QVBoxLayout(pagina))->addWidget(grid);
        return grid;
    };
    for (const Filho &f : filhos) {
        (this->*f.fonte).setDataSet(&(this->*f.query));
        (this->*f.query).setSql(QStringList{
            QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(f.tabela)),
            QStringLiteral("WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
            QStringLiteral("ORDER BY %1").arg(QString::fromLatin1(f.ordem))});
    }
    DBGrid2 = gradeFilho(TabSheet2, "DBGrid2", &DS_Custo_Titulo_Pagar);
    auto *custos = new QWidget(TabSheet2);
    auto *custosLayout = new QHBoxLayout(custos);
    for (auto [membro, nome, caption] : {std::tuple{&btnAdicionaCusto, "btnAdicionaCusto", "Adiciona"},
                                         {&btnModificaCusto, "btnModificaCusto", "Modifica"},
                                         {&btnExcluiCusto, "btnExcluiCusto", "Exclui"}}) {
        *membro = new widgets::SpeedButton(QString::fromLatin1(caption), custos);
        (*membro)->setObjectName(QString::fromLatin1(nome));
        custosLayout->addWidget(*membro);
    }
    TabSheet2->layout()->addWidget(custos);
    DBGrid3 = gradeFilho(TabSheet4, "DBGrid3", &DS_Titulo_Modalidade);
    DBGrid4 = gradeFilho(TabSheet5, "DBGrid4", &DS_HistoricoOcorrencia);
    DBGridAnexos = gradeFilho(tabAnexos, "DBGridAnexos", &DS_TituloPagarAnexos);
    Q_Conversao.setSql(QStringLiteral("SELECT 1 FROM KELMO_FIN.ITEM_CONVERSAO_PAGAR WHERE SEQUENCIAL_TITULO_DESTINO = :CHAVE"));

    FirstTabField = RG_Origem;
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction &action) { FormClose(action); };
    B_Grava->onClick = [this](QObject *sender) { B_GravaClick(sender); };
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe()
{
    if (m_lista && m_lista->Q_TituloPagar.updateObject == &m_gravacao)
        m_lista->Q_TituloPagar.updateObject = nullptr;
    if (F_Titulo_Pagar_Detalhe == this)
        F_Titulo_Pagar_Detalhe = nullptr;
}

TF_Titulo_Pagar_Detalhe *TF_Titulo_Pagar_Detalhe::criaParaLista(TF_Titulo_Pagar *lista)
{
    auto *detalhe = ui::Form::create(F_Titulo_Pagar_Detalhe, lista, lista);
    lista->Q_TituloPagar.cachedUpdates = true;
    lista->Q_TituloPagar.updateObject = &detalhe->m_gravacao;
    TF_Titulo_Pagar::abreDetalheTitulo = [](TF_Titulo_Pagar &l, TF_Titulo_Pagar::AcaoDetalhe acao) {
        if (F_Titulo_Pagar_Detalhe)
            F_Titulo_Pagar_Detalhe->abrePelaLista(l, int(acao));
    };
    return detalhe;
}

void TF_Titulo_Pagar_Detalhe::liberaDaLista(TF_Titulo_Pagar *lista)
{
    if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->m_lista == lista)
        delete F_Titulo_Pagar_Detalhe;
}

db::Query &TF_Titulo_Pagar_Detalhe::titulo() const
{
    return m_lista->Q_TituloPagar;
}

QVariant TF_Titulo_Pagar_Detalhe::valor(const char *campo) const
{
    db::Field *f = titulo().findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

void TF_Titulo_Pagar_Detalhe::abrePelaLista(TF_Titulo_Pagar &lista, int acao)
{
    db::Query &q = lista.Q_TituloPagar;
    switch (TF_Titulo_Pagar::AcaoDetalhe(acao)) {
    case TF_Titulo_Pagar::AcaoDetalhe::Novo:
        AtivaOuDesativa = true;
        b_parcela->setEnabled(true);
        NovoRegistro(&q);
        break;
    case TF_Titulo_Pagar::AcaoDetalhe::Altera: {
        const bool aprovado = valor("EXISTE_APROVACAO").toInt() > 0 || valor("EXISTE_VISTO").toInt() > 0;
        db::Field *altera = lista.Q_BloqueiaAlteracaoTitulo.isActive()
            ? lista.Q_BloqueiaAlteracaoTitulo.findField(QStringLiteral("ALTERA_TITULO_PAGAR")) : nullptr;
        const bool podeAlterar = altera && !lista.Q_BloqueiaAlteracaoTitulo.isEmpty() && altera->value().toInt() != 0;
        if (aprovado && !podeAlterar) {
            AtivaOuDesativa = false;
            MainTable = &q;
            runEditorModal(true);
        } else {
            AtivaOuDesativa = true;
            b_parcela->setEnabled(false);
            AlteraRegistro(&q);
        }
        break;
    }
    case TF_Titulo_Pagar::AcaoDetalhe::Exclui:
        AtivaOuDesativa = true;
        titulos::preparaGravacao(m_gravacao, q);
        ExcluiRegistro(&q);
        break;
    }
}

void TF_Titulo_Pagar_Detalhe::Novo()
{
    titulos::preparaGravacao(m_gravacao, *MainTable);
    MainTable->insert();
    // the list's new-title defaults give the key; a row without one gets it here
    db::Field *chave = MainTable->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    if (db::isNull(chave->value()))
        chave->setValue(qint64(ProximaSequencia(QStringLiteral("KELMO_FIN.SQ_TITULO_PAGAR"))));
}

void TF_Titulo_Pagar_Detalhe::Grava()
{
    titulos::preparaGravacao(m_gravacao, *MainTable);
    TF_DetailGrid2::Grava();
    MainTable->commitUpdates();
}

void TF_Titulo_Pagar_Detalhe::Gravar(db::Query &dados)
{
    titulos::preparaGravacao(m_gravacao, dados);
    try {
        if (emEdicao(dados))
            dados.post();
        dados.applyUpdates();
        dados.commitUpdates();
        dados.edit();
    } catch (...) {
        try {
            if (!emEdicao(dados))
                dados.edit();
        } catch (...) {
        }
        throw;
    }
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick(QObject *Sender)
{
    bool valido = false;
    runAction([&] {
        db::Query &q = titulo();
        if (valor("NUMERO_TITULO").toString().trimmed().isEmpty()) {
            ui::dialogs().message(ui::MessageKind::Error, QString::fromUtf8(numeroVazio), ui::Buttons::Ok);
            throw db::SilentAbort();
        }
        if (valor("CODIGO_ESPECIE").toString().trimmed().isEmpty()) {
            ui::dialogs().message(ui::MessageKind::Error, QString::fromUtf8(especieVazia), ui::Buttons::Ok);
            throw db::SilentAbort();
        }
        if (!emEdicao(q))
            q.edit();
        valido = true;
    });
    if (valido)
        TF_DetailGrid2::B_GravaClick(Sender);
}
