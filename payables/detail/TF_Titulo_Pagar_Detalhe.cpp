#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"

#include "frame/SharedRoutines.h"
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
    {&TF_Titulo_Pagar_Detalhe::tabDocumento, "TabSheet1", "Documento"},
    {&TF_Titulo_Pagar_Detalhe::tabDistribuicao, "TabSheet2", "Distribuição Financeira"},
    {&TF_Titulo_Pagar_Detalhe::tbFavorecido, "tbFavorecido", "Favorecido"},
    {&TF_Titulo_Pagar_Detalhe::tabModalidade, "TabSheet4", "Modalidade Pagamento"},
    {&TF_Titulo_Pagar_Detalhe::tabHistoricoPagamento, "TabSheet3", "Histórico Pagamento"},
    {&TF_Titulo_Pagar_Detalhe::tabOcorrencias, "TabSheet5", "Ocorrências"},
    {&TF_Titulo_Pagar_Detalhe::tabAnexos, "tabAnexos", "Anexos"},
    {&TF_Titulo_Pagar_Detalhe::tabNotaEntrada, "TabSheet6", "Nota Entrada"},
    {&TF_Titulo_Pagar_Detalhe::tabCancelamentoPagFor, "TabSheet7", "Histórico Cancelamento PagFor"},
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

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget *owner, titulos::ListaTitulos lista)
    : TF_DetailGrid2(owner), m_lista(std::move(lista))
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe"));
    db::DataSource *fonte = &m_lista.fonte;

    b_parcela = new widgets::SpeedButton(QStringLiteral("G&erar Parcelas"), tlbBotoes);
    b_parcela->setObjectName(QStringLiteral("b_parcela"));
    b_parcela->setToolTip(QStringLiteral("Gera as parcelas do Título"));
    if (auto *barra = qobject_cast<QBoxLayout *>(tlbBotoes->layout()))
        barra->insertWidget(barra->indexOf(B_Sair), b_parcela);
    b_parcela->onClick = [this](QObject *) { runAction([this] { b_parcelaClick(); }); };

    auto *layout = new QVBoxLayout(Panel_Client);
    pnlCabecalho = new QWidget(Panel_Client);
    pnlCabecalho->setObjectName(QStringLiteral("Panel1"));
    auto *cabecalho = new QFormLayout(pnlCabecalho);
    layout->addWidget(pnlCabecalho);
    edtEmpresaLocal = campo<widgets::DBEdit>(pnlCabecalho, cabecalho, "DBEdit13", "Local", fonte, "CODIGO_EMPRESA_LOCAL");
    edtEmpresa = campo<widgets::DBEdit>(pnlCabecalho, cabecalho, "DBEdit20", "Empresa", fonte, "CODIGO_EMPRESA");
    edtEspecie = campo<widgets::DBEdit>(pnlCabecalho, cabecalho, "DBEdit15", "Espécie", fonte, "CODIGO_ESPECIE");
    edtNumero = campo<widgets::DBEdit>(pnlCabecalho, cabecalho, "DBEdit1", "Número", fonte, "NUMERO_TITULO");
    edtFornecedor = campo<widgets::DBEdit>(pnlCabecalho, cabecalho, "DBEdit2", "Fornecedor", fonte, "CODIGO_FORNECEDOR");
    edtContrato = campo<widgets::DBEdit>(pnlCabecalho, cabecalho, "DBEdit18", "Contrato", fonte, "ID_CONTRATO");
    dbdtDocumento = campo<widgets::DBEdit>(pnlCabecalho, cabecalho, "dbdtDocumento", "Documento", fonte, "DOCUMENTO");
    RG_Origem = new widgets::DBRadioGroup(QStringLiteral("Origem"), pnlCabecalho);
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

    pgcTitulo = new QTabWidget(Panel_Client);
    pgcTitulo->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(pgcTitulo, 1);
    for (const Aba &a : abas) {
        QWidget *pagina = new QWidget(pgcTitulo);
        pagina->setObjectName(QString::fromLatin1(a.nome));
        pgcTitulo->addTab(pagina, QString::fromUtf8(a.caption));
        this->*a.membro = pagina;
    }
    connect(pgcTitulo, &QTabWidget::currentChanged, this, [this] { ui::guarded([this] { onPaginaChange(); }); });

    auto *doc = new QFormLayout(tabDocumento);
    edtEmissao = campo<widgets::DBDateEdit>(tabDocumento, doc, "DBDateEdit1", "Emissão", fonte, "DATA_EMISSAO");
    edtVencimentoOriginal = campo<widgets::DBDateEdit>(tabDocumento, doc, "DBDateEdit2", "Vencimento Original", fonte,
                                                       "DATA_VENCIMENTO_ORIGINAL");
    edtVencimento = campo<widgets::DBDateEdit>(tabDocumento, doc, "DBDateEdit3", "Vencimento", fonte, "DATA_VENCIMENTO");
    edtValor = campo<widgets::DBEdit>(tabDocumento, doc, "DBEdit7", "Valor", fonte, "VALOR");
    edtMoeda = campo<widgets::DBEdit>(tabDocumento, doc, "DBEdit4", "Moeda", fonte, "CODIGO_INDICE");
    edtMulta = campo<widgets::DBEdit>(tabDocumento, doc, "DBEdit8", "Multa", fonte, "MULTA");
    dbMultaPerc = campo<widgets::DBEdit>(tabDocumento, doc, "dbMultaPerc", "Multa %", fonte, "JUROS_MULTA");
    edtMoraDiaria = campo<widgets::DBEdit>(tabDocumento, doc, "DBEdit9", "Mora Diária", fonte, "MORA_DIARIA");
    dbMoraPerc = campo<widgets::DBEdit>(tabDocumento, doc, "dbMoraPerc", "Mora %", fonte, "JUROS_MORA");
    edtJuros = campo<widgets::DBEdit>(tabDocumento, doc, "DBEdit12", "Juros", fonte, "VALOR_JUROS");
    edtDesconto = campo<widgets::DBEdit>(tabDocumento, doc, "AdrockDBCalcEdit4", "Desconto", fonte, "DESCONTO");
    cbxTipoDesconto = campo<widgets::DBComboBox>(tabDocumento, doc, "DBComboBox1", "Tipo Desconto", fonte, "DESC_TIPO_DESCONTO");
    cbxTipoDesconto->addItems({QStringLiteral("%"), QStringLiteral("$")});
    edtDataDesconto = campo<widgets::DBDateEdit>(tabDocumento, doc, "DBDateEdit4", "Data Desconto", fonte, "DATA_DESCONTO");
    edtDescontoDiario = campo<widgets::DBEdit>(tabDocumento, doc, "DBEdit16", "Desconto Diário", fonte, "DESCONTO_DIARIO");
    edtDespesas = campo<widgets::DBEdit>(tabDocumento, doc, "DBEdit14", "Despesas", fonte, "DESPESAS");
    dbEdtTaxaBoleto = campo<widgets::DBEdit>(tabDocumento, doc, "dbEdtTaxaBoleto", "Taxa Boleto", fonte, "TAXA_BOLETO");
    edtBancoPortador = campo<widgets::DBEdit>(tabDocumento, doc, "DBEdit10", "Banco Portador", fonte, "CODIGO_BANCO");
    edtNumeroBanco = campo<widgets::DBEdit>(tabDocumento, doc, "DBEdit11", "Número Banco", fonte, "NUMERO_TITULO_BANCO");
    edmObservacao = campo<widgets::DBMemo>(tabDocumento, doc, "edmObservacao", "Observação", fonte, "OBSERVACAO");
    edmObservacaoPagEletronico = campo<widgets::DBMemo>(tabDocumento, doc, "edmObservacaoPagEletronico",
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
    grdCustos = gradeFilho(tabDistribuicao, "DBGrid2", &DS_Custo_Titulo_Pagar);
    auto *custos = new QWidget(tabDistribuicao);
    auto *custosLayout = new QHBoxLayout(custos);
    for (auto [membro, nome, caption] : {std::tuple{&btnAdicionaCusto, "btnAdicionaCusto", "Adiciona"},
                                         {&btnModificaCusto, "btnModificaCusto", "Modifica"},
                                         {&btnExcluiCusto, "btnExcluiCusto", "Exclui"}}) {
        *membro = new widgets::SpeedButton(QString::fromLatin1(caption), custos);
        (*membro)->setObjectName(QString::fromLatin1(nome));
        custosLayout->addWidget(*membro);
    }
    tabDistribuicao->layout()->addWidget(custos);
    grdModalidades = gradeFilho(tabModalidade, "DBGrid3", &DS_Titulo_Modalidade);
    grdOcorrencias = gradeFilho(tabOcorrencias, "DBGrid4", &DS_HistoricoOcorrencia);
    grdAnexos = gradeFilho(tabAnexos, "DBGridAnexos", &DS_TituloPagarAnexos);
    Q_Conversao.setSql(QStringLiteral("SELECT 1 FROM KELMO_FIN.ITEM_CONVERSAO_PAGAR WHERE SEQUENCIAL_TITULO_DESTINO = :CHAVE"));

    FirstTabField = RG_Origem;
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction &action) { FormClose(action); };
    B_Grava->onClick = [this](QObject *sender) { B_GravaClick(sender); };
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe()
{
    if (m_lista.titulos.updateObject == &m_gravacao)
        m_lista.titulos.updateObject = nullptr;
    if (F_Titulo_Pagar_Detalhe == this)
        F_Titulo_Pagar_Detalhe = nullptr;
}

TF_Titulo_Pagar_Detalhe *TF_Titulo_Pagar_Detalhe::criaParaLista(QWidget *lista, titulos::ListaTitulos contexto)
{
    auto *detalhe = ui::Form::create(F_Titulo_Pagar_Detalhe, lista, std::move(contexto));
    db::Query &titulos = detalhe->m_lista.titulos;
    titulos.cachedUpdates = true;
    titulos.updateObject = &detalhe->m_gravacao;
    return detalhe;
}

void TF_Titulo_Pagar_Detalhe::liberaDaLista(const db::Query &titulos)
{
    if (F_Titulo_Pagar_Detalhe && &F_Titulo_Pagar_Detalhe->m_lista.titulos == &titulos)
        delete F_Titulo_Pagar_Detalhe;
}

db::Query &TF_Titulo_Pagar_Detalhe::titulo() const
{
    return m_lista.titulos;
}

QVariant TF_Titulo_Pagar_Detalhe::valor(const char *campo) const
{
    db::Field *f = titulo().findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

void TF_Titulo_Pagar_Detalhe::abrePelaLista(AcaoLista acao)
{
    db::Query &q = m_lista.titulos;
    db::Query &bloqueio = m_lista.bloqueiaAlteracao;
    switch (acao) {
    case AcaoLista::Novo:
        AtivaOuDesativa = true;
        b_parcela->setEnabled(true);
        NovoRegistro(&q);
        break;
    case AcaoLista::Altera: {
        const bool aprovado = valor("EXISTE_APROVACAO").toInt() > 0 || valor("EXISTE_VISTO").toInt() > 0;
        db::Field *altera = bloqueio.isActive() ? bloqueio.findField(QStringLiteral("ALTERA_TITULO_PAGAR")) : nullptr;
        const bool podeAlterar = altera && !bloqueio.isEmpty() && altera->value().toInt() != 0;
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
    case AcaoLista::Exclui:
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
