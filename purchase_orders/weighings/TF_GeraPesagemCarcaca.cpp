/*
 * Generates, replaces or undoes the carcass weighings of one slaughter lot from a head count, a
 * species and a mean weight. The constructor builds the fields and wires the handlers, and
 * FormShow then loads the lot's data and creates the random generator that both the run and the
 * undo need, so the window has to be shown before either. A run goes through B_SairClick, which
 * turns exceptions into messages, to executa, which checks the input, counts the existing
 * weighings and picks the action from that count and the user's answers. The head limit comes from
 * the lot's planned quantity and is tested both on leaving the field and again in the run.
 */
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

// The thousands separator is switched on only for fields with decimals, so the head count and the
// species code appear as plain digits while the mean weight is grouped.
TNumEdit *numero(QWidget *pai, const char *nome, int decimais)
{
    auto *e = new TNumEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setDecimals(decimais);
    e->setShowSeparator(decimais > 0);
    return e;
}

} // namespace

// Keeps its own copy of the lot, so later changes by the caller don't reach the window. Without a
// seed the choice is left to FormShow.
TF_GeraPesagemCarcaca::TF_GeraPesagemCarcaca(QWidget *owner, const LoteGeracaoPesagem &lote, const QString &usuarioConfirmado,
                                             std::optional<quint32> semente)
    : TF_Single_Form5(owner), m_lote(lote), m_usuario(usuarioConfirmado), m_semente(semente)
{
    setObjectName(QStringLiteral("F_GeraPesagemCarcaca"));
    setWindowTitle(QStringLiteral("Gera Pesagem das Carcaças"));
    B_Sair->setText(QStringLiteral("&Executa"));
    // The inherited B_Sair button becomes the run button here; leaving the window is the job of
    // btnSair, added just below.
    onB_SairClick = [this] { B_SairClick(); };
    btnDesfazer = addToolButton(QStringLiteral("btnDesfazer"), QStringLiteral("&Desfazer"), {});
    btnSair = addToolButton(QStringLiteral("btnSair"), QStringLiteral("&Sair"), {});

    auto *painel = new QWidget(clientArea());
    auto *form = new QFormLayout(painel);
    auto rotulo = [painel](const char *nome) {
        auto *l = new QLabel(painel);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    lblEmpresa = rotulo("lblEmpresa");
    lblOrdemCompra = rotulo("lblOrdemCompra");
    lblDataAbate = rotulo("lblDataAbate");
    lblLote = rotulo("lblLote");
    form->addRow(QStringLiteral("Empresa"), lblEmpresa);
    form->addRow(QStringLiteral("Ordem de Compra"), lblOrdemCompra);
    form->addRow(QStringLiteral("Data Abate"), lblDataAbate);
    form->addRow(QStringLiteral("Lote"), lblLote);

    edtCabecas = numero(painel, "edtCabecas", 0);
    form->addRow(QStringLiteral("Quantidade Cabeças"), edtCabecas);

    auto *linhaEspecie = new QWidget(painel);
    auto *especie = new QHBoxLayout(linhaEspecie);
    especie->setContentsMargins(0, 0, 0, 0);
    edtEspecie = numero(linhaEspecie, "edtEspecie", 0);
    btnPesquisaEspecie = new widgets::SpeedButton(QStringLiteral("..."), linhaEspecie);
    btnPesquisaEspecie->setObjectName(QStringLiteral("btnPesquisaEspecie"));
    btnPesquisaEspecie->setToolTip(QStringLiteral("Pesquisa Espécie Gado"));
    lblEspecie = new QLabel(QStringLiteral("-"), linhaEspecie);
    lblEspecie->setObjectName(QStringLiteral("lblEspecie"));
    especie->addWidget(edtEspecie);
    especie->addWidget(btnPesquisaEspecie);
    especie->addWidget(lblEspecie, 1);
    form->addRow(QStringLiteral("Espécie"), linhaEspecie);

    auto *linhaMedia = new QWidget(painel);
    auto *media = new QHBoxLayout(linhaMedia);
    media->setContentsMargins(0, 0, 0, 0);
    edtMedia = numero(linhaMedia, "edtMedia", 2);
    media->addWidget(edtMedia);
    media->addWidget(new QLabel(QStringLiteral("Kg"), linhaMedia), 1);
    form->addRow(QStringLiteral("Média"), linhaMedia);

    edtInicioAbate = new widgets::ExDateEdit(painel);
    edtInicioAbate->setObjectName(QStringLiteral("edtInicioAbate"));
    edtInicioAbate->setTimeShown(true);
    // Proposes midnight of the slaughter date, or of today when the lot has no valid date, so the
    // field starts with a valid value that the check in executa accepts.
    edtInicioAbate->setDateTime(QDateTime(m_lote.dataAbate.isValid() ? m_lote.dataAbate : QDate::currentDate(), QTime(0, 0)));
    form->addRow(QStringLiteral("Data Abate"), edtInicioAbate);
    clientLayout()->addWidget(painel);
    clientLayout()->addStretch();

    edtCabecas->onExit = [this](QObject *) { onCabecasExit(); };
    edtEspecie->onExit = [this](QObject *) { onEspecieExit(); };
    // F3 in the species field acts as a click on the look-up button. The key is passed by
    // reference and set to 0 to mark it as consumed.
    edtEspecie->onKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            btnPesquisaEspecie->click();
        }
    };
    connect(btnPesquisaEspecie, &QToolButton::clicked, this, [this] { ui::guarded([this] { onPesquisaEspecieClick(); }); });
    connect(btnDesfazer, &QToolButton::clicked, this, [this] { ui::guarded([this] { onDesfazerClick(); }); });
    connect(btnSair, &QToolButton::clicked, this, [this] { closeForm(); });
    onShow = [this] { FormShow(); };
    resize(420, 300);
}

TF_GeraPesagemCarcaca::~TF_GeraPesagemCarcaca() = default;

void TF_GeraPesagemCarcaca::FormShow()
{
    TF_Single_Form5::FormShow();
    lblEmpresa->setText(m_lote.empresa);
    lblOrdemCompra->setText(m_lote.numeroOrdemCompra.toString());
    lblDataAbate->setText(m_lote.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
    lblLote->setText(QString::number(m_lote.idLoteAbate));
    edtCabecas->setValue(m_lote.quantidadePrevista);
    // Each showing starts a new generator, so a fixed seed begins the same sequence again every
    // time. The clock value is cut to its low 32 bits, which repeat only after about 49.7 days of
    // milliseconds.
    m_sorteio = std::make_unique<SorteioPeso>(m_semente.value_or(quint32(QDateTime::currentMSecsSinceEpoch())));
}

// Returns true when the count is over the plan, after showing the error and putting the focus back
// on the head count. The limit itself is allowed: with 50 planned heads, 50 passes and 51 is
// refused.
bool TF_GeraPesagemCarcaca::cabecasDemais(int cabecas)
{
    if (cabecas <= m_lote.quantidadePrevista)
        return false;
    ui::dialogs().showError(kUltrapassa);
    edtCabecas->setFocus(Qt::OtherFocusReason);
    return true;
}

// An early warning only: the result is dropped, and executa repeats the test with the total that
// applies to the chosen action.
void TF_GeraPesagemCarcaca::onCabecasExit()
{
    cabecasDemais(int(edtCabecas->Value()));
}

// A zero code does no look-up and leaves the description label as it was.
void TF_GeraPesagemCarcaca::onEspecieExit()
{
    if (edtEspecie->Value() != 0)
        lblEspecie->setText(BuscaCampo(QStringLiteral("KELMO_PEC.ESPECIE_GADO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("ID_ESPECIE_GADO"), qint64(edtEspecie->Value()))
                            .toString());
}

// A null result means nothing was chosen, and the current species stays. Otherwise the exit
// handler is called directly, so the description follows the new code at once.
void TF_GeraPesagemCarcaca::onPesquisaEspecieClick()
{
    edtEspecie->setFocus(Qt::OtherFocusReason);
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral(" select id_especie_gado \"Código\", descricao \"Descrição\", sexo \"Sexo\" from kelmo_pec.especie_gado"),
        1, 2, 2, pgWordSearch, QString());
    if (codigo.isNull())
        return;
    edtEspecie->setValue(codigo.toDouble());
    onEspecieExit();
}

// A SilentAbort ends the run without a message. Database errors show their own text, and other
// standard exceptions go through MostraFalha with a heading.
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
    const int cabecas = int(std::trunc(edtCabecas->Value()));
    const qint64 especie = qint64(edtEspecie->Value());
    const double media = edtMedia->Value();
    // Zero counts as not filled in for all three numbers, and nothing has been written to the lot
    // when this test fails.
    if (cabecas == 0 || especie == 0 || media == 0 || !edtInicioAbate->dateTime().isValid()) {
        ui::dialogs().showError(QStringLiteral("É necessário informar os parâmetros!"));
        return;
    }
    GeracaoPesagemCarcaca geracao(m_lote.idLoteAbate, *m_sorteio);
    // Comes before the first question, so the start is handed over even if the user then declines
    // to generate.
    geracao.gravaInicioAbate(edtInicioAbate->dateTime());
    // Taken before anything is generated, because this count decides whether the user is asked
    // about replacing.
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
            // Declining the replacement adds to what is there, so the limit applies to the sum:
            // with 50 planned and 30 weighed, 20 more pass (50) and 21 are refused (51).
            if (cabecasDemais(cabecas + contagem.quantidade))
                return;
            geracao.gera(cabecas, especie, media, m_usuario);
            ui::dialogs().showInformation(kConcluido);
        }
    }
    // Also reached after a No to the first question. The early returns and exceptions above skip
    // it and leave the button in its previous state.
    btnDesfazer->setEnabled(true);
}

// Works with the head count and species in the fields at the time of the click, not with those of
// the last run, so editing them in between changes what is passed to the undo. A failure returns
// early and keeps the button enabled for another try; success disables it until executa enables it
// again.
void TF_GeraPesagemCarcaca::onDesfazerClick()
{
    const int cabecas = int(std::lround(edtCabecas->Value()));
    if (!ui::dialogs().askYesNo(QStringLiteral("Deseja Desfazer o Processo? ")))
        return;
    try {
        GeracaoPesagemCarcaca(m_lote.idLoteAbate, *m_sorteio).desfaz(cabecas, qint64(edtEspecie->Value()), m_usuario);
    } catch (const db::Error &e) {
        ui::dialogs().showError(e.message());
        return;
    } catch (const std::exception &e) {
        MostraFalha(QStringLiteral("Erro ao desfazer as pesagens:"), e);
        return;
    }
    ui::dialogs().showInformation(kConcluido);
    btnDesfazer->setEnabled(false);
}
