// The launch forms of the modality window: each bank tab's launch-form control, payee panels and
// sub-tabs, built from the bank table, and the presentation of the record's form of launch.
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "frame/SharedRoutines.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/FieldRow.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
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

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::criaFormasLancamento()
{
    for (const modalidade::BancoFormas &banco : modalidade::bancosFormas()) {
        QWidget *pagina = aba(banco.aba);
        if (!pagina)
            continue;
        auto *topo = new QWidget(pagina);
        auto *form = new QFormLayout(topo);
        form->setContentsMargins(0, 0, 0, 0);
        auto *combo = new widgets::DBComboBox(topo);
        combo->setObjectName(QString::fromLatin1(banco.controle));
        for (const modalidade::FormaLancamento &f : banco.formas)
            combo->addItem(QString::fromUtf8(f.item));
        combo->setDataSource(m_registros);
        combo->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
        form->addRow(QStringLiteral("Forma de Lançamento"), combo);

        auto *nome = new QWidget(topo);
        nome->setObjectName(QString::fromLatin1(banco.painelNome));
        auto *nomeForm = new QFormLayout(nome);
        nomeForm->setContentsMargins(0, 0, 0, 0);
        const QString sufixo = QString::fromLatin1(banco.painelNome).mid(int(qstrlen("pnlFavorecido")));
        widgets::addFieldRow<widgets::DBEdit>(nomeForm, QStringLiteral("Favorecido"), m_registros,
                                              QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"),
                                              ("dbRazaoSocialFavorecido" + sufixo.toLatin1()).constData());
        auto *identidade = new QWidget(nome);
        identidade->setObjectName(QString::fromLatin1(banco.painelIdentidade));
        auto *idForm = new QFormLayout(identidade);
        idForm->setContentsMargins(0, 0, 0, 0);
        auto *pessoa = new widgets::DBRadioGroup(QStringLiteral("Tipo Pessoa"), identidade);
        pessoa->setObjectName(QStringLiteral("rgTipoPessoaFavorecido") + sufixo);
        pessoa->setItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
        pessoa->values = {QStringLiteral("F"), QStringLiteral("J")};
        pessoa->setDataSource(m_registros);
        pessoa->setDataField(QStringLiteral("TIPO_PESSOA_FAVORECIDO"));
        idForm->addRow(pessoa);
        widgets::addFieldRow<widgets::DBEdit>(idForm, QStringLiteral("CNPJ/CPF"), m_registros,
                                              QStringLiteral("CNPJ_CPF_FAVORECIDO"),
                                              ("dbCnpjCpfFavorecido" + sufixo.toLatin1()).constData());
        nomeForm->addRow(identidade);
        form->addRow(nome);

        auto *paginas = new QTabWidget(pagina);
        paginas->setObjectName(QString::fromLatin1(banco.paginas));
        for (int tipo = 0; tipo < int(SubAba::Quantidade); ++tipo) {
            const char *nomeSub = banco.subAbas[tipo];
            if (!nomeSub)
                continue;
            // The PIX panel already on the bank tab becomes its PIX sub-tab.
            QWidget *sub = pagina->findChild<QWidget *>(QString::fromLatin1(nomeSub));
            if (!sub) {
                sub = new QWidget;
                sub->setObjectName(QString::fromLatin1(nomeSub));
                new QVBoxLayout(sub);
            }
            paginas->addTab(sub, QString::fromUtf8(kTitulosSubAba[tipo]));
            if (SubAba(tipo) == SubAba::Boleto) {
                // The slip-code entry moves from the bank tab into its bank-slip sub-tab.
                for (const EntradaBoleto &entrada : std::as_const(entradasBoleto)) {
                    if (entrada.banco->banco != banco.banco || entrada.banco->cnab240 != banco.cnab240)
                        continue;
                    auto *origem = qobject_cast<QFormLayout *>(pagina->layout());
                    QWidget *rotulo = origem ? origem->labelForField(entrada.codigo) : nullptr;
                    auto *destino = new QFormLayout;
                    qobject_cast<QBoxLayout *>(sub->layout())->addLayout(destino);
                    destino->addRow(entrada.leiaute);
                    if (rotulo)
                        destino->addRow(rotulo, entrada.codigo);
                    else
                        destino->addRow(QStringLiteral("Código"), entrada.codigo);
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
        paginasFormas << PaginaFormas{&banco, pagina, combo, paginas, nome, identidade};
    }
    for (PaginaFormas &p : paginasFormas) {
        PaginaFormas *pagina = &p;
        static_cast<widgets::DBComboBox *>(p.controle)->onChange = [this, pagina](QObject *) {
            runAction([&] { formaLancamentoChange(*pagina); });
        };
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
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit()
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

void TF_Titulo_Pagar_Detalhe_Modalidade::formaLancamentoChange(PaginaFormas &pagina)
{
    if (!MainTable || !MainTable->isActive())
        return;
    auto *combo = static_cast<widgets::DBComboBox *>(pagina.controle);
    // A stored description selects an item only by its exact text.
    const int item = combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    modalidade::TituloDaForma titulo;
    if (m_titulo)
        titulo.codigoFornecedor = m_titulo().codigoFornecedor;
    if (pagina.banco->banco == 33)
        titulo.observacaoPagfor = BuscaCampo(QStringLiteral("KELMO_FIN.TITULO_PAGAR"), QStringLiteral("OBSERVACAO_PAGFOR"),
                                             QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
                                             MainTable->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->value())
                                      .toString();
    const modalidade::Avisos avisos = modalidade::escolheForma(*pagina.banco, item, *MainTable, titulo);
    if (!avisos.informacao.isEmpty())
        ui::dialogs().showInformation(avisos.informacao, avisos.tituloInformacao);
    if (!avisos.aviso.isEmpty())
        ui::dialogs().showWarning(avisos.aviso);
    AjustaFormaLancamento();
}

// Banco do Brasil's item to its code and defaults, as its control shows it.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaFormaLancamentoBB()
{
    if (!MainTable || !MainTable->isActive()
        || MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->asInteger() != 1)
        return;
    for (PaginaFormas &p : paginasFormas)
        if (p.banco->banco == 1) {
            auto *combo = static_cast<widgets::DBComboBox *>(p.controle);
            const int item = combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
            modalidade::escolheForma(*p.banco, item, *MainTable, {m_titulo ? m_titulo().codigoFornecedor : QVariant(), {}});
        }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaFormaLancamento()
{
    for (const char *nome : {"TabPix", "pnlObservacao"})
        if (QWidget *w = findChild<QWidget *>(QString::fromLatin1(nome)))
            w->setVisible(false);
    if (!MainTable || !MainTable->isActive())
        return;
    const int banco = int(MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->asInteger());
    if (banco == 237 && leiaute_pagfor != modalidade::kCnab240) {
        if (ajustaFormaLancamentoBradesco)
            ajustaFormaLancamentoBradesco();
        return;
    }
    PaginaFormas *pagina = paginaFormasAtual();
    if (!pagina)
        return;
    int leiauteTributos = 0;
    if (const modalidade::BancoTributo *t = modalidade::bancoTributo(banco))
        if (auto *radio = findChild<widgets::RadioGroupBase *>(QString::fromLatin1(t->grupoLeiaute)))
            leiauteTributos = radio->itemIndex();
    aplicaApresentacao(*pagina, modalidade::ajustaForma(*pagina->banco, *MainTable, leiauteTributos));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaApresentacao(PaginaFormas &pagina, const modalidade::Apresentacao &a)
{
    auto aplica = [&](const QStringList &nomes, void (QWidget::*metodo)(bool), bool valor) {
        for (const QString &nome : nomes)
            if (QWidget *w = controleNomeado(pagina.aba, nome))
                (w->*metodo)(valor);
    };
    aplica(a.habilitados, &QWidget::setEnabled, true);
    aplica(a.desabilitados, &QWidget::setEnabled, false);
    aplica(a.visiveis, &QWidget::setVisible, true);
    aplica(a.ocultos, &QWidget::setVisible, false);
    if (QWidget *observacao = findChild<QWidget *>(QStringLiteral("pnlObservacao")))
        observacao->setVisible(a.observacao);
    if (!a.listado)
        return;
    for (int i = 0; i < pagina.paginas->count(); ++i) {
        QWidget *sub = pagina.paginas->widget(i);
        pagina.paginas->setTabVisible(i, a.abasVisiveis.contains(sub->objectName()));
        if (sub->objectName() == a.abaAtiva) {
            pagina.paginas->setCurrentIndex(i);
            if (!a.tituloAba.isEmpty())
                pagina.paginas->setTabText(i, a.tituloAba);
        }
    }
    pagina.painelNome->setVisible(a.favorecido != modalidade::Favorecido::Nenhum);
    pagina.painelIdentidade->setVisible(a.favorecido == modalidade::Favorecido::Ambos);
    if (a.remontaGrade && montaGradeCamposBoleto)
        montaGradeCamposBoleto();
    if (a.modoEntrada && ajustaEntradaCodBarTributo)
        ajustaEntradaCodBarTributo(a.modoEntrada);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::mostraFormasLancamento()
{
    V_ModalidadePagamento.clear();
    AjustaFormaLancamento();
}
