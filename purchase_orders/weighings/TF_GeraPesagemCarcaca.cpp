#include "purchase_orders/weighings/TF_GeraPesagemCarcaca.h"

#include "forms/errors/TF_Erro.h"
#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "weighing/generation/GeracaoPesagemCarcaca.h"
#include "weighing/generation/SorteioPeso.h"

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

#include <cmath>

namespace {

const QString kGerar = QStringLiteral("Deseja Gerar Pesagens para o Lote selecionado?");
const QString kSubstituir = QStringLiteral("Já existem Pesagens para o Lote selecionado, deseja substituí-las?");
const QString kUltrapassa = QStringLiteral("Valor ultrapassa a Quantidade de Cabeças existente no Lote!");
const QString kConcluido = QStringLiteral("Processamento Concluído com Sucesso! ");

TNumEdit *numero(QWidget *pai, const char *nome, int decimais)
{
    auto *e = new TNumEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setDecimals(decimais);
    e->setShowSeparator(decimais > 0);
    return e;
}

} // namespace

TF_GeraPesagemCarcaca::TF_GeraPesagemCarcaca(QWidget *owner, const LoteGeracaoPesagem &lote, const QString &usuarioConfirmado,
                                             std::optional<quint32> semente)
    : TF_Single_Form5(owner), m_lote(lote), m_usuario(usuarioConfirmado), m_semente(semente)
{
    setObjectName(QStringLiteral("F_GeraPesagemCarcaca"));
    setWindowTitle(QStringLiteral("Gera Pesagem das Carcaças"));
    B_Sair->setText(QStringLiteral("&Executa"));
    onB_SairClick = [this] { B_SairClick(); };
    SpeedButton2 = addToolButton(QStringLiteral("SpeedButton2"), QStringLiteral("&Desfazer"), {});
    SpeedButton1 = addToolButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Sair"), {});

    auto *painel = new QWidget(clientArea());
    auto *form = new QFormLayout(painel);
    auto rotulo = [painel](const char *nome) {
        auto *l = new QLabel(painel);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    DBText1 = rotulo("DBText1");
    DBText2 = rotulo("DBText2");
    DBText3 = rotulo("DBText3");
    DBText4 = rotulo("DBText4");
    form->addRow(QStringLiteral("Empresa"), DBText1);
    form->addRow(QStringLiteral("Ordem de Compra"), DBText2);
    form->addRow(QStringLiteral("Data Abate"), DBText3);
    form->addRow(QStringLiteral("Lote"), DBText4);

    NumEdit1 = numero(painel, "NumEdit1", 0);
    form->addRow(QStringLiteral("Quantidade Cabeças"), NumEdit1);

    auto *linhaEspecie = new QWidget(painel);
    auto *especie = new QHBoxLayout(linhaEspecie);
    especie->setContentsMargins(0, 0, 0, 0);
    NumEdit3 = numero(linhaEspecie, "NumEdit3", 0);
    SpeedButton12 = new widgets::SpeedButton(QStringLiteral("..."), linhaEspecie);
    SpeedButton12->setObjectName(QStringLiteral("SpeedButton12"));
    SpeedButton12->setToolTip(QStringLiteral("Pesquisa Espécie Gado"));
    Label9 = new QLabel(QStringLiteral("-"), linhaEspecie);
    Label9->setObjectName(QStringLiteral("Label9"));
    especie->addWidget(NumEdit3);
    especie->addWidget(SpeedButton12);
    especie->addWidget(Label9, 1);
    form->addRow(QStringLiteral("Espécie"), linhaEspecie);

    auto *linhaMedia = new QWidget(painel);
    auto *media = new QHBoxLayout(linhaMedia);
    media->setContentsMargins(0, 0, 0, 0);
    NumEdit2 = numero(linhaMedia, "NumEdit2", 2);
    media->addWidget(NumEdit2);
    media->addWidget(new QLabel(QStringLiteral("Kg"), linhaMedia), 1);
    form->addRow(QStringLiteral("Média"), linhaMedia);

    AdrockDateTimeEdit1 = new QDateTimeEdit(painel);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    AdrockDateTimeEdit1->setDateTime(QDateTime(m_lote.dataAbate.isValid() ? m_lote.dataAbate : QDate::currentDate(), QTime(0, 0)));
    form->addRow(QStringLiteral("Data Abate"), AdrockDateTimeEdit1);
    clientLayout()->addWidget(painel);
    clientLayout()->addStretch();

    NumEdit1->onExit = [this](QObject *) { NumEdit1Exit(); };
    NumEdit3->onExit = [this](QObject *) { NumEdit3Exit(); };
    NumEdit3->onKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            SpeedButton12->click();
        }
    };
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton12Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { closeForm(); });
    onShow = [this] { FormShow(); };
    resize(420, 300);
}

TF_GeraPesagemCarcaca::~TF_GeraPesagemCarcaca() = default;

void TF_GeraPesagemCarcaca::FormShow()
{
    TF_Single_Form5::FormShow();
    DBText1->setText(m_lote.empresa);
    DBText2->setText(m_lote.numeroOrdemCompra.toString());
    DBText3->setText(m_lote.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
    DBText4->setText(QString::number(m_lote.idLoteAbate));
    NumEdit1->setValue(m_lote.quantidadePrevista);
    m_sorteio = std::make_unique<SorteioPeso>(m_semente.value_or(quint32(QDateTime::currentMSecsSinceEpoch())));
}

bool TF_GeraPesagemCarcaca::cabecasDemais(int cabecas)
{
    if (cabecas <= m_lote.quantidadePrevista)
        return false;
    ui::dialogs().showError(kUltrapassa);
    NumEdit1->setFocus(Qt::OtherFocusReason);
    return true;
}

void TF_GeraPesagemCarcaca::NumEdit1Exit()
{
    cabecasDemais(int(NumEdit1->Value()));
}

void TF_GeraPesagemCarcaca::NumEdit3Exit()
{
    if (NumEdit3->Value() != 0)
        Label9->setText(BuscaCampo(QStringLiteral("KELMO_PEC.ESPECIE_GADO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("ID_ESPECIE_GADO"), qint64(NumEdit3->Value()))
                            .toString());
}

void TF_GeraPesagemCarcaca::SpeedButton12Click()
{
    NumEdit3->setFocus(Qt::OtherFocusReason);
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral(" select id_especie_gado \"Código\", descricao \"Descrição\", sexo \"Sexo\" from kelmo_pec.especie_gado"),
        1, 1, 2, pgWordSearch, QString());
    if (codigo.isNull())
        return;
    NumEdit3->setValue(codigo.toDouble());
    NumEdit3Exit();
}

void TF_GeraPesagemCarcaca::B_SairClick()
{
    try {
        executa();
    } catch (const db::SilentAbort &) {
    } catch (const db::Error &e) {
        ui::dialogs().showError(e.message());
    } catch (const std::exception &e) {
        MostraFalha(QStringLiteral("Erro ao gerar as pesagens:"), e);
    }
}

void TF_GeraPesagemCarcaca::executa()
{
    const int cabecas = int(std::trunc(NumEdit1->Value()));
    const qint64 especie = qint64(NumEdit3->Value());
    const double media = NumEdit2->Value();
    if (cabecas == 0 || especie == 0 || media == 0) {
        ui::dialogs().showError(QStringLiteral("É necessário informar os parâmetros!"));
        return;
    }
    GeracaoPesagemCarcaca geracao(m_lote.idLoteAbate, *m_sorteio);
    geracao.gravaInicioAbate(AdrockDateTimeEdit1->dateTime());
    const ContagemPesagens contagem = geracao.contagem();
    if (ui::dialogs().askYesNo(kGerar)) {
        if (contagem.quantidade == 0) {
            if (cabecasDemais(cabecas))
                return;
            geracao.gera(cabecas, especie, media, m_usuario);
            ui::dialogs().showInformation(kConcluido);
        } else if (ui::dialogs().askYesNo(kSubstituir)) {
            if (cabecasDemais(cabecas + (cabecas - contagem.quantidade)))
                return;
            geracao.sobrepoe(cabecas, especie, media, m_usuario);
            ui::dialogs().showInformation(kConcluido);
        } else {
            if (cabecasDemais(cabecas + contagem.quantidade))
                return;
            geracao.gera(cabecas, especie, media, m_usuario);
            ui::dialogs().showInformation(kConcluido);
        }
    }
    SpeedButton2->setEnabled(true);
}

void TF_GeraPesagemCarcaca::SpeedButton2Click()
{
    const int cabecas = int(std::lround(NumEdit1->Value()));
    if (!ui::dialogs().askYesNo(QStringLiteral("Deseja Desfazer o Processo? ")))
        return;
    try {
        GeracaoPesagemCarcaca(m_lote.idLoteAbate, *m_sorteio).desfaz(cabecas, qint64(NumEdit3->Value()), m_usuario);
    } catch (const db::Error &e) {
        ui::dialogs().showError(e.message());
        return;
    } catch (const std::exception &e) {
        MostraFalha(QStringLiteral("Erro ao desfazer as pesagens:"), e);
        return;
    }
    ui::dialogs().showInformation(kConcluido);
    SpeedButton2->setEnabled(false);
}
