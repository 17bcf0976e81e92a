// The launch forms of the modality window: each bank tab's launch-form control, payee panels and
// sub-tabs, built from the bank table, and the presentation of the record's form of launch.
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "frame/ControlState.h"
#include "frame/SharedRoutines.h"
#include "payables/modalities/ChavePix.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/FieldRow.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using modalidade::SubAba;

namespace {

const char *const kTitulosSubAba[] = {"Crédito em Conta", "Títulos / Bloquetos", "Tributos",
                                      "IPVA / DPVAT / Licenciamento", "Contas e Tributos com Código de Barras", "PIX"};

// Puts the widget at the given row of the page's layout, whatever kind the page has.
void insereNaPagina(QWidget *pagina, int linha, QWidget *w)
{
    if (auto *form = qobject_cast<QFormLayout *>(pagina->layout()))
        form->insertRow(linha, w);
    else if (auto *caixa = qobject_cast<QBoxLayout *>(pagina->layout()))
        caixa->insertWidget(linha, w);
    else
        (new QVBoxLayout(pagina))->addWidget(w);
}

// The name's control, or the button of a value of a radio group ("grupo:valor").
QWidget *controleNomeado(QWidget *aba, const QString &nome)
{
    const qsizetype doisPontos = nome.indexOf(QLatin1Char(':'));
    if (doisPontos < 0)
        return aba->findChild<QWidget *>(nome);
    auto *grupo = aba->findChild<widgets::DBRadioGroupBase *>(nome.left(doisPontos));
    if (!grupo)
        return nullptr;
    const qsizetype item = grupo->values.indexOf(nome.mid(doisPontos + 1));
    const QList<QRadioButton *> botoes = grupo->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    return item >= 0 && item < botoes.size() ? botoes.at(item) : nullptr;
}

// The label of each bank's slip-code edit, by its " Tipo Lay-Out " group: it takes the chosen
// layout's caption.
const QPair<const char *, const char *> kRotulosCodigo[] = {
    {"rgTipoLayoutBB", "lblCodBarBB"},
    {"rgTipoLayoutSantander", "lblCodBarSantander"},
    {"rgTipoLayoutItau", "lblCodBarItau"},
    {"rgTipoLayoutBradesco", "Label230"},
    {"rgTipoLayoutReal", "lblCodBarReal"},
    {"rgTipoLayoutUnb", "lblCodBarUnb"},
    {"rgTipoLayoutCtb", "lblCodBarCtb"},
    {"rgTipoLayoutHSBC", "Label20"},
    {"rgpBanrisulTipoLayout", "lblBanrisulCodBarras"},
    {"rgpSafraTipoLayout", "lblSafraCodBarras"},
    {"rgpSofisaTipoLayout", "lblSofisaCodBarras"},
    {"RdGTipoLayoutSicoob", "Label296"},
};

const char *rotuloDoLeiaute(const char *grupo)
{
    for (const auto &[g, rotulo] : kRotulosCodigo)
        if (qstrcmp(g, grupo) == 0)
            return rotulo;
    return nullptr;
}

} // namespace

// A look-up list of the paying bank's rows of a view, and the data source its combos read.
db::Query *TF_Titulo_Pagar_Detalhe_Modalidade::criaLista(const QString &sql)
{
    auto *q = new db::Query(this);
    q->setSql(sql);
    auto *fonte = new db::DataSource(this);
    fonte->setDataSet(q);
    m_fontesListas.insert(q, fonte);
    return q;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaFormasLancamento()
{
    Q_ModalidadePagFor = criaLista(QStringLiteral(
        "SELECT modalidade_pagamento, descricao_modalidade, codigo_banco, tipo, eviar_observacao"
        "  FROM kelmo_fin.v_descricao_modalidade_pagto WHERE codigo_banco = :codigo_banco ORDER BY descricao_modalidade"));
    Q_FinalidadeDocPagto = criaLista(QStringLiteral("SELECT finalidade_doc, descricao_finalidade_doc FROM kelmo_fin.v_finalidade_doc_pagto"
                                                    " WHERE codigo_banco = :codigo_banco ORDER BY finalidade_doc"));
    Q_CompTipoServicoPagto = criaLista(QStringLiteral(
        "SELECT comp_tipo_servico, descricao_comp_tipo_servico FROM kelmo_fin.v_comp_tipo_servico_pagto"
        " WHERE codigo_banco = :codigo_banco ORDER BY comp_tipo_servico"));
    Q_FinalidadeTedPagto = criaLista(QStringLiteral("SELECT finalidade_ted, descricao_finalidade_ted FROM kelmo_fin.v_finalidade_ted_pagto"
                                                    " WHERE codigo_banco = :codigo_banco ORDER BY finalidade_ted"));
    for (const modalidade::BancoFormas &banco : modalidade::bancosFormas()) {
        QWidget *pagina = aba(banco.aba);
        if (!pagina)
            continue;
        const bool deLista = modalidade::bancoDeLista(banco.banco);
        auto *topo = new QWidget(pagina);
        auto *form = new QFormLayout(topo);
        form->setContentsMargins(0, 0, 0, 0);
        QWidget *controle;
        if (deLista) {
            auto *combo = new widgets::DBLookupComboBox(topo);
            combo->setListSource(m_fontesListas.value(Q_ModalidadePagFor));
            combo->setKeyField(QStringLiteral("MODALIDADE_PAGAMENTO"));
            combo->setListField(QStringLiteral("DESCRICAO_MODALIDADE"));
            combo->setDataSource(m_registros);
            combo->setDataField(QStringLiteral("MODALIDADE_PAGAMENTO"));
            controle = combo;
        } else {
            auto *combo = new widgets::DBComboBox(topo);
            for (const modalidade::FormaLancamento &f : banco.formas)
                combo->addItem(QString::fromUtf8(f.item));
            // Only the list's items are chosen (mouse or arrow keys): a typed text would store a
            // description that is no form of launch.
            combo->onKeyPress = [](QObject *, QChar &tecla) { tecla = QChar(); };
            combo->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
            combo->setDataSource(m_registros);
            combo->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
            controle = combo;
        }
        controle->setObjectName(QString::fromLatin1(banco.controle));
        form->addRow(QStringLiteral("Forma de Lançamento"), controle);
        const QString sufixo = QString::fromLatin1(banco.controle);


        auto *paginas = new QTabWidget(pagina);
        paginas->setObjectName(QString::fromLatin1(banco.paginas));
        for (int tipo = 0; tipo < int(SubAba::Quantidade); ++tipo) {
            const char *nomeSub = banco.subAbas[tipo];
            if (!nomeSub)
                continue;
            // The PIX panel already on the bank tab becomes its PIX sub-tab, under the panel's title.
            QWidget *sub = pagina->findChild<QWidget *>(QString::fromLatin1(nomeSub));
            QString titulo = QString::fromUtf8(kTitulosSubAba[tipo]);
            if (auto *painel = qobject_cast<QGroupBox *>(sub)) {
                titulo = painel->title();
            } else if (!sub) {
                sub = new QWidget;
                sub->setObjectName(QString::fromLatin1(nomeSub));
                new QVBoxLayout(sub);
            }
            paginas->addTab(sub, titulo);
            if (deLista && SubAba(tipo) == SubAba::Credito) {
                // The account forms choose their transfer data from the bank's lists.
                auto *lista = new QFormLayout;
                qobject_cast<QBoxLayout *>(sub->layout())->addLayout(lista);
                const struct
                {
                    const char *rotulo, *campo;
                    db::Query *q;
                    const char *descricao;
                } listas[] = {
                    {"Finalidade", "FINALIDADE_DOC", Q_FinalidadeDocPagto, "DESCRICAO_FINALIDADE_DOC"},
                    {"Tipo de Serviço", "COMP_TIPO_SERVICO", Q_CompTipoServicoPagto, "DESCRICAO_COMP_TIPO_SERVICO"},
                    {"Finalidade TED", "FINALIDADE_TED", Q_FinalidadeTedPagto, "DESCRICAO_FINALIDADE_TED"},
                };
                for (const auto &l : listas) {
                    auto *combo = new widgets::DBLookupComboBox(sub);
                    combo->setObjectName(QStringLiteral("cmb") + QString::fromLatin1(l.campo) + sufixo);
                    combo->setListSource(m_fontesListas.value(l.q));
                    combo->setKeyField(QString::fromLatin1(l.campo));
                    combo->setListField(QString::fromLatin1(l.descricao));
                    combo->setDataSource(m_registros);
                    combo->setDataField(QString::fromLatin1(l.campo));
                    lista->addRow(QString::fromUtf8(l.rotulo), combo);
                }
                // Banrisul's PIX panel stands on its account sub-tab.
                if (PainelPix *pix = banco.banco == 41 ? painelPix(41) : nullptr)
                    sub->layout()->addWidget(pix->pagina);
            }
            if (SubAba(tipo) == SubAba::Boleto && (banco.banco == 1 || banco.banco == 356)) {
                // Banco do Brasil's and Real's utilities slips may be an FGTS payment.
                auto *fgts = new widgets::DBCheckBox(QStringLiteral("Pagamento de FGTS"), sub);
                fgts->setObjectName(banco.banco == 1 ? QStringLiteral("ckPagFGTSBB") : QStringLiteral("ckPagFGTSReal"));
                fgts->valueChecked = QStringLiteral("1");
                fgts->valueUnchecked = QStringLiteral("0");
                fgts->setDataSource(m_registros);
                fgts->setDataField(QStringLiteral("PAGAMENTO_FGTS"));
                sub->layout()->addWidget(fgts);
            }
            if (SubAba(tipo) == SubAba::Boleto) {
                // The slip-code entry moves from the bank tab into its bank-slip sub-tab.
                for (const EntradaBoleto &entrada : std::as_const(entradasBoleto)) {
                    if (entrada.banco->banco != banco.banco || entrada.banco->cnab240 != banco.cnab240)
                        continue;
                    auto *origem = qobject_cast<QFormLayout *>(pagina->layout());
                    QWidget *rotulo = origem ? origem->labelForField(entrada.codigo) : nullptr;
                    // The entry keeps a form of its own, where the slip's bank and type rows join it.
                    auto *entradaSub = new QWidget(sub);
                    entradaSub->setObjectName(sub->objectName() + QStringLiteral("Codigo"));
                    auto *destino = new QFormLayout(entradaSub);
                    destino->setContentsMargins(0, 0, 0, 0);
                    sub->layout()->addWidget(entradaSub);
                    destino->addRow(entrada.leiaute);
                    auto *legenda = qobject_cast<QLabel *>(rotulo);
                    if (!legenda)
                        legenda = new QLabel(QStringLiteral("Código"), sub);
                    if (const char *nomeRotulo = rotuloDoLeiaute(entrada.banco->grupoLeiaute))
                        legenda->setObjectName(QString::fromLatin1(nomeRotulo));
                    destino->addRow(legenda, entrada.codigo);
                    // The chosen layout captions the code (its click rebuilds the slip's field grid).
                    widgets::RadioGroup *grupo = entrada.leiaute;
                    entrada.leiaute->onChange = [grupo, legenda](QObject *) {
                        if (grupo->itemIndex() >= 0)
                            legenda->setText(grupo->items().at(grupo->itemIndex()));
                    };
                }
            }
        }
        for (const modalidade::GrupoRadio &g : modalidade::gruposRadio()) {
            if (qstrcmp(g.aba, banco.aba) != 0)
                continue;
            QWidget *sub = paginas->findChild<QWidget *>(QString::fromLatin1(banco.subAbas[int(g.subAba)]));
            if (!sub)
                continue;
            QWidget *dono = sub;
            if (g.painel) {
                dono = new QWidget(sub);
                dono->setObjectName(QString::fromLatin1(g.painel));
                new QVBoxLayout(dono);
                insereNaPagina(sub, sub->layout()->count(), dono);
            }
            auto *grupo = new widgets::DBRadioGroup(QString::fromUtf8(g.titulo), dono);
            grupo->setObjectName(QString::fromLatin1(g.nome));
            QStringList itens;
            for (const auto &[valor, legenda] : g.itens) {
                grupo->values << QString::fromLatin1(valor);
                itens << QString::fromUtf8(legenda);
            }
            grupo->setItems(itens);
            grupo->setDataSource(m_registros);
            grupo->setDataField(QString::fromLatin1(g.campo));
            insereNaPagina(dono, dono->layout() ? dono->layout()->count() : 0, grupo);
        }
        insereNaPagina(pagina, 0, topo);
        insereNaPagina(pagina, 1, paginas);
        paginasFormas << PaginaFormas{&banco, pagina, controle, paginas, nullptr, nullptr};
    }
    for (PaginaFormas &p : paginasFormas) {
        PaginaFormas *pagina = &p;
        if (auto *lista = dynamic_cast<widgets::DBLookupComboBox *>(p.controle))
            lista->onChange = [this, pagina](QObject *) { runAction([&] { formaListaChange(*pagina); }); };
        else
            static_cast<widgets::DBComboBox *>(p.controle)->onChange = [this, pagina](QObject *) {
                runAction([&] { formaLancamentoChange(*pagina); });
            };
    }
    // A bank page shown presents the record's form again.
    connect(pgcBancos, &QTabWidget::currentChanged, this, [this] { runAction([this] { AjustaFormaLancamento(); }); });
    // Banrisul's key type decides whether the payee's bank data may be typed.
    if (PainelPix *pix = painelPix(41)) {
        auto antes = pix->tipo->onChange;
        pix->tipo->onChange = [this, antes](QObject *sender) {
            if (antes)
                antes(sender);
            runAction([this] { dadosBancariosBanrisul(); });
        };
    }
    if (auto *radio = findChild<widgets::DBRadioGroup *>(QStringLiteral("rgpBanrisulCamaraCompensacao")))
        radio->onClick = [this](QObject *) { runAction([this] { rgpBanrisulCamaraCompensacaoClick(); }); };
}

// The payee panels each form shows or hides are the bank tab's account and identity panels.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaFavorecidoFormas()
{
    for (PaginaFormas &p : paginasFormas)
        for (const PainelFavorecido &f : std::as_const(paineisFavorecido))
            if (f.banco == p.banco->banco && f.cnab240 == p.banco->cnab240) {
                p.painelNome = f.nome;
                p.painelIdentidade = f.dados != f.nome ? f.dados : nullptr;
            }
}

// Banrisul's payee bank data: editable and searchable while no PIX key type is chosen.
void TF_Titulo_Pagar_Detalhe_Modalidade::dadosBancariosBanrisul()
{
    PainelPix *pix = painelPix(41);
    const QVariant favorecido = m_titulo ? m_titulo().codigoFavorecido : QVariant();
    if (!pix || (!favorecido.isNull() && favorecido.toLongLong() > 0))
        return;                                 // a favored party's data stay locked
    const bool editavel = modalidade::DadosBancariosEditaveis(pix->tipo->isEnabled(), pix->tipo->itemIndex());
    for (const PainelFavorecido &f : std::as_const(paineisFavorecido))
        if (f.banco == 41) {
            for (auto *edit : f.nome->findChildren<widgets::DBEdit *>())
                if (edit->dataField().endsWith(QLatin1String("_FORNECEDOR")))
                    EstadoEdicao(edit, editavel);
        }
    habilitaPesquisasBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasBanco()
{
    const QVariant banco = MainTable && MainTable->isActive()
                               ? MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->value()
                               : QVariant();
    for (db::Query *q : {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        q->close();
        q->paramByName(QStringLiteral("codigo_banco")).setValue(banco);
        q->open();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::formaListaChange(PaginaFormas &pagina)
{
    if (!MainTable || !MainTable->isActive())
        return;
    auto *combo = static_cast<widgets::DBLookupComboBox *>(pagina.controle);
    // The form already in the record chosen again is no change: its set-up would clear what
    // only its defaults, applied once per form, give back (a new DOC's clearing house).
    const QVariant chave = combo->keyValue();
    if (!db::isNull(chave) && chave.toString() == MainTable->fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->asString())
        return;
    if (MainTable->isEditing()) {
        MainTable->fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->setValue(chave);
        MainTable->fieldByName(QStringLiteral("DESCRICAO_MODALIDADE"))->setValue(combo->currentText());
    }
    AjustaFormaLancamento();
}

// Banrisul's clearing house: "PIX" opens the PIX panel, and only for the PIX form; refused, the
// clearing house goes back to what it was and the PIX panel stays shut.
void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick()
{
    auto *radio = findChild<widgets::DBRadioGroup *>(QStringLiteral("rgpBanrisulCamaraCompensacao"));
    if (!radio || !radio->isEnabled() || !MainTable || !MainTable->isActive())
        return;
    const modalidade::CompensacaoBanrisul r = modalidade::compensacaoBanrisul(*MainTable, radio->itemIndex());
    const bool pixAberto = r.pixHabilitado && r.recusa.isEmpty();
    for (const char *nome : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
        if (QWidget *w = findChild<QWidget *>(QString::fromLatin1(nome)))
            w->setEnabled(pixAberto);
    if (auto *chave = widgets::asControl(findChild<QWidget *>(QStringLiteral("edt_Banrisul_chave_pix"))))
        chave->setControlReadOnly(!pixAberto);
    if (!r.recusa.isEmpty()) {
        if (MainTable->isEditing())
            MainTable->fieldByName(QStringLiteral("CODIGO_COMPENSACAO"))->setValue(radio->valueBeforeChoice());
        ui::dialogs().showInformation(r.recusa, QStringLiteral(".:: Opção Não Disponível ::."));
        throw db::SilentAbort();
    }
}

QWidget *TF_Titulo_Pagar_Detalhe_Modalidade::subAbaForma(int banco, bool cnab240, SubAba tipo) const
{
    for (const PaginaFormas &p : paginasFormas)
        if (p.banco->banco == banco && p.banco->cnab240 == cnab240 && tipo != SubAba::Nenhuma
            && p.banco->subAbas[int(tipo)])
            return p.paginas->findChild<QWidget *>(QString::fromLatin1(p.banco->subAbas[int(tipo)]));
    return nullptr;
}

TF_Titulo_Pagar_Detalhe_Modalidade::PaginaFormas *TF_Titulo_Pagar_Detalhe_Modalidade::paginaFormasAtual()
{
    if (!MainTable || !MainTable->isActive())
        return nullptr;
    const modalidade::AbaBanco *a =
        modalidade::abaDoBanco(MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->value(), leiaute_pagfor);
    if (!a)
        return nullptr;
    for (PaginaFormas &p : paginasFormas)
        if (qstrcmp(p.banco->aba, a->aba) == 0)
            return &p;
    return nullptr;
}

// The paying bank given: the payee's bank from the record, the supplier or its entity's account,
// the paying bank's name and payment-file layout, then its tab.
void TF_Titulo_Pagar_Detalhe_Modalidade::bancoPagadorInformado()
{
    if (!MainTable || !MainTable->isActive())
        return;
    db::Field *banco = MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    if (!banco->isNull() && banco->asInteger() != 0 && MainTable->isEditing()) {
        db::Field *fornecedor = MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
        const QVariant padrao =
            modalidade::bancoFornecedorPadrao(MainTable->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->value(),
                                              MainTable->fieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->value());
        // A payee bank already given is never blanked by a look-up that found none.
        const bool vazio = fornecedor->isNull() || fornecedor->asString().isEmpty();
        if (!db::isNull(padrao) && !fornecedor->readOnly
            && (MainTable->state() == db::DataSetState::Edit || vazio))
            fornecedor->setValue(padrao);
        if (db::Field *nome = MainTable->findField(QStringLiteral("BANCO_CREDITO")))
            nome->setValue(fornecedor->isNull()
                               ? QVariant()
                               : BuscaCampo(QStringLiteral("KELMO_FIN.BANCO"), QStringLiteral("NOME"),
                                            QStringLiteral("CODIGO_BANCO"), fornecedor->value()));
        const modalidade::BancoPagador pagador = modalidade::bancoPagador(banco->value());
        if (db::Field *nome = MainTable->findField(QStringLiteral("BANCO_MODALIDADE")))
            nome->setValue(pagador.nome);
        leiaute_pagfor = pagador.leiautePagfor;
        if (leiaute_pagfor.isEmpty()) {
            ui::dialogs().showError(QStringLiteral("Banco não Localizado! Por favor, verifique!"));
            for (int i = 0; i < pgcBancos->count(); ++i)
                pgcBancos->setTabVisible(i, false);
            pgcBancos->setVisible(false);
            throw db::SilentAbort();
        }
    }
    MostraTabBanco();
}

// The title as the payables list holds it, its note as typed there too.
modalidade::TituloDaForma TF_Titulo_Pagar_Detalhe_Modalidade::tituloDaForma() const
{
    modalidade::TituloDaForma titulo;
    if (!m_titulo)
        return titulo;
    const modalidade::TituloDaModalidade t = m_titulo();
    titulo.codigoFornecedor = t.codigoFornecedor;
    titulo.observacaoPagfor = t.campo ? t.campo("OBSERVACAO_PAGFOR").toString() : QString();
    return titulo;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::formaLancamentoChange(PaginaFormas &pagina)
{
    if (!MainTable || !MainTable->isActive())
        return;
    if (pagina.banco->banco == 1)
        AplicaFormaLancamentoBB();
    else
        aplicaFormaEscolhida(pagina);
    AjustaFormaLancamento();
}

// The item the control shows, its code and defaults into the record; the messages it leaves.
void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaFormaEscolhida(PaginaFormas &pagina)
{
    auto *combo = static_cast<widgets::DBComboBox *>(pagina.controle);
    // A stored description selects an item only by its exact text.
    const int item = combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    const modalidade::Avisos avisos = modalidade::escolheForma(*pagina.banco, item, *MainTable, tituloDaForma());
    if (!avisos.informacao.isEmpty())
        ui::dialogs().showInformation(avisos.informacao, avisos.tituloInformacao);
    if (!avisos.aviso.isEmpty())
        ui::dialogs().showWarning(avisos.aviso, QStringLiteral(".:: Advertência ::."));
}

// Banco do Brasil's item to its code and defaults, as its control shows it; run by the user's
// choice only, so that showing a stored record rewrites nothing of it.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaFormaLancamentoBB()
{
    if (!MainTable || !MainTable->isActive()
        || MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->asInteger() != 1)
        return;
    for (PaginaFormas &p : paginasFormas)
        if (p.banco->banco == 1)
            aplicaFormaEscolhida(p);
}

// The record's form of launch presented on its bank tab, then the payee defaults of what the tab
// now shows.
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaFormaLancamento()
{
    // TabPix goes as a tab: a page hidden by itself would stay blank when its tab is shown again.
    if (QWidget *pix = findChild<QWidget *>(QStringLiteral("TabPix")))
        for (const PaginaFormas &p : std::as_const(paginasFormas))
            if (const int i = p.paginas->indexOf(pix); i >= 0)
                p.paginas->setTabVisible(i, false);
    if (pnlObservacao)
        pnlObservacao->setVisible(false);
    ajustaBlocoDoBanco();
    padroesFavorecido();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ajustaBlocoDoBanco()
{
    if (!MainTable || !MainTable->isActive())
        return;
    const int banco = int(MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->asInteger());
    // Bradesco's own layout and HSBC have no page here: their tabs arrange themselves
    // (ajustaAbasDoBanco) whenever the bank's tab is shown.
    PaginaFormas *pagina = paginaFormasAtual();
    if (!pagina)
        return;
    int leiauteTributos = 0;
    if (const modalidade::BancoTributo *t = modalidade::bancoTributo(banco))
        if (auto *radio = findChild<widgets::RadioGroupBase *>(QString::fromLatin1(t->grupoLeiaute)))
            leiauteTributos = radio->itemIndex();
    if (!modalidade::bancoDeLista(banco)) {
        aplicaApresentacao(*pagina, modalidade::ajustaForma(*pagina->banco, *MainTable, leiauteTributos));
        // Santander's payee bank is the title's favored party's when the title has one.
        const QVariant favorecido = m_titulo ? m_titulo().codigoFavorecido : QVariant();
        if (banco == 33 && !favorecido.isNull() && favorecido.toLongLong() != 0)
            for (const char *nome : {"dbeCodBancoFornSantander", "psqBancoSantander1"})
                if (QWidget *w = pagina->aba->findChild<QWidget *>(QString::fromLatin1(nome)))
                    w->setEnabled(false);
        return;
    }
    const modalidade::Apresentacao apresentacao = modalidade::ajustaFormaLista(*pagina->banco, *MainTable, leiauteTributos);
    aplicaApresentacao(*pagina, apresentacao);
    // A slip form names the slip's bank again when its edit shows one.
    if (PainelBoleto *boleto = apresentacao.remontaGrade ? painelBoleto() : nullptr;
        boleto && !boleto->banco->text().trimmed().isEmpty())
        bancoBoletoExit(*boleto);
    if (apresentacao.saidaBancoConta && MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->asInteger() > 0)
        for (PainelFavorecido &f : paineisFavorecido)
            if (f.banco == banco)
                bancoContaExit(f);
    const modalidade::PadraoLista padrao =
        modalidade::padraoFormaLista(*pagina->banco, *MainTable, V_ModalidadePagamento, tituloDaForma());
    const modalidade::BancoLista *lista = modalidade::bancoLista(banco);
    if (QWidget *radio = findChild<QWidget *>(QString::fromLatin1(lista->radioCompensacao))) {
        if (padrao.habilitaCompensacao)
            radio->setEnabled(true);
        if (padrao.desabilitaCompensacao)
            radio->setEnabled(false);
    }
    if (padrao.fechaGrade) {
        fechaGrade();
        for (const EntradaBoleto &entrada : std::as_const(entradasBoleto))
            if (entrada.banco->banco == banco)
                entrada.codigo->clear();
    }
    if (padrao.limpaRotulos)
        for (QLabel *rotulo : pagina->aba->findChildren<QLabel *>())
            if (rotulo->objectName().startsWith(QLatin1String("LblBancoForn"))
                || rotulo->objectName().startsWith(QLatin1String("LblTipoCodigoBarra")))
                rotulo->clear();
    if (padrao.cliqueTipoChave || banco == 41)
        if (PainelPix *pix = painelPix(banco)) {
            if (padrao.cliqueTipoChave)
                tipoChavePixChange(*pix);
            dadosBancariosBanrisul();
        }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaApresentacao(PaginaFormas &pagina, const modalidade::Apresentacao &a)
{
    auto aplica = [&](const QStringList &nomes, void (QWidget::*metodo)(bool), bool valor) {
        for (const QString &nome : nomes)
            if (QWidget *w = controleNomeado(pagina.aba, nome)) {
                (w->*metodo)(valor);
                // an edit's caption goes with it
                auto *form = w->parentWidget() ? qobject_cast<QFormLayout *>(w->parentWidget()->layout()) : nullptr;
                if (QWidget *rotulo = form ? form->labelForField(w) : nullptr)
                    (rotulo->*metodo)(valor);
            }
    };
    aplica(a.habilitados, &QWidget::setEnabled, true);
    aplica(a.desabilitados, &QWidget::setEnabled, false);
    aplica(a.visiveis, &QWidget::setVisible, true);
    aplica(a.ocultos, &QWidget::setVisible, false);
    // with the window's colour when open, the menu's when locked
    for (const QString &nome : a.editaveis + a.somenteLeitura)
        if (QWidget *w = controleNomeado(pagina.aba, nome); widgets::asControl(w))
            EstadoEdicao(w, !a.somenteLeitura.contains(nome));
    if (m_favorecidoTravado)
        marcaFavorecido(true);                  // a form opens nothing of a favored party's payee
    if (pnlObservacao) {
        pnlObservacao->setVisible(a.observacao);
        if (a.observacao)
            mostraObservacao();
    }
    if (!a.listado)
        return;
    for (int i = 0; i < pagina.paginas->count(); ++i) {
        QWidget *sub = pagina.paginas->widget(i);
        pagina.paginas->setTabVisible(i, a.abasVisiveis.contains(sub->objectName()));
        if (sub->objectName() == a.abaAtiva) {
            pagina.paginas->setCurrentIndex(i);
            sub->setVisible(true);              // a page hidden on its own stays blank as the current one
            if (!a.tituloAba.isEmpty())
                pagina.paginas->setTabText(i, a.tituloAba);
        }
    }
    pagina.paginas->setVisible(a.paginas);
    // Citibank's account sub-tab names the branch of its record whenever it is shown.
    if (dbeFilialCitiBank)
        for (int i = 0; i < pagina.paginas->count(); ++i)
            if (pagina.paginas->isTabVisible(i) && pagina.paginas->widget(i)->isAncestorOf(dbeFilialCitiBank))
                dbeFilialCitiBankExit();
    if (pagina.painelNome)
        pagina.painelNome->setVisible(a.favorecido != modalidade::Favorecido::Nenhum);
    if (pagina.painelIdentidade)
        pagina.painelIdentidade->setVisible(a.favorecido == modalidade::Favorecido::Ambos);
    if (a.remontaGrade)
        MontaGradeCamposBoleto();
    if (a.modoEntrada && ajustaEntradaCodBarTributo)
        ajustaEntradaCodBarTributo(a.modoEntrada);
    habilitaPesquisasBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::mostraFormasLancamento()
{
    V_ModalidadePagamento.clear();
    if (MainTable && MainTable->isActive()
        && modalidade::bancoDeLista(int(MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->asInteger())))
        AbreListasBanco();
    AjustaFormaLancamento();
}
