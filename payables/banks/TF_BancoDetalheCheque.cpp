/*
 * Lets the user set where each part of a cheque is printed by clicking on a drawn cheque. Each
 * element button opens a small dialog bound to that element's line and column fields in the bank
 * row; the six dialogs share one base class and differ only in caption and field names. All edits
 * go to the row received from the bank editor, and nothing here posts it.
 */
#include "payables/banks/TF_BancoDetalheCheque.h"

#include "payables/banks/BancoControls.h"
#include "platform/widgets/FieldRow.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Both edits bind straight to the named columns of the bank row. Only the address of the row's
// source is used, so the dialog keeps no member for the row; the source must stay alive as long as
// the dialog does.
TCF_BancoDetalheChequeValores::TCF_BancoDetalheChequeValores(QWidget *owner, banco::LinhaBanco linhaBanco,
                                                             const QString &caption, const QString &linha,
                                                             const QString &coluna)
    : ui::Form(owner)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    db::DataSource *bank = &linhaBanco.fonte;
    SE_Linha = new widgets::DBEdit(this);
    SE_Linha->setObjectName(QStringLiteral("SE_Linha"));
    SE_Linha->setDataSource(bank);
    SE_Linha->setDataField(linha);
    SE_Coluna = new widgets::DBEdit(this);
    SE_Coluna->setObjectName(QStringLiteral("SE_Coluna"));
    SE_Coluna->setDataSource(bank);
    SE_Coluna->setDataField(coluna);
    form->addRow(QStringLiteral("Linha"), SE_Linha);
    form->addRow(QStringLiteral("Coluna"), SE_Coluna);
    const banco::OkCancela buttons = banco::addOkCancela(this, layout);
    B_Ok = buttons.ok;
    B_Cancela = buttons.cancela;
    // Only closes the dialog with an answer. The edits have their own link to the row, so no value
    // is copied here.
    B_Ok->onClick = [this](QObject *) { setModalResult(ui::mrOk); };
    onShow = [this] { SE_Linha->setFocus(Qt::OtherFocusReason); };
}

// Defines one constructor per element dialog. The object name is the class name without its first
// letter, for example F_BancoDetalheChequeAno for TF_BancoDetalheChequeAno. The header's macro of
// the same name takes one argument and is undefined there, which is why it can be defined again
// here with four.
#define BANCO_CHEQUE_DIALOG(Name, caption, linha, coluna)                                          \
    Name::Name(QWidget *owner, banco::LinhaBanco linhaBanco)                                       \
        : TCF_BancoDetalheChequeValores(owner, linhaBanco, QStringLiteral(caption),                \
                                        QStringLiteral(linha), QStringLiteral(coluna))             \
    {                                                                                              \
        setObjectName(QStringLiteral(#Name).mid(1));                                               \
    }
// Each pair names real columns of the bank row, and a misspelt one is not noticed by the compiler.
// Captions and columns must be plain literals because the macro puts them into QStringLiteral.
BANCO_CHEQUE_DIALOG(TF_BancoDetalheChequeValores, "Informe os valores...", "LINHA_VALOR", "COLUNA_VALOR")
BANCO_CHEQUE_DIALOG(TF_BancoDetalheChequeExtenso1, "Informe os Valores...", "LINHA_EXTENSO1", "COLUNA_EXTENSO1")
BANCO_CHEQUE_DIALOG(TF_BancoDetalheChequeExtenso2, "Informe os Valores...", "LINHA_EXTENSO2", "COLUNA_EXTENSO2")
BANCO_CHEQUE_DIALOG(TF_BancoDetalheChequeNominal, "Informe o Valor...", "LINHA_NOMINAL", "COLUNA_NOMINAL")
BANCO_CHEQUE_DIALOG(TF_BancoDetalheChequeData, "Informe os Valores...", "LINHA_DATA", "COLUNA_DATA")
BANCO_CHEQUE_DIALOG(TF_BancoDetalheChequeAno, "Informe os Valores...", "LINHA_ANO", "COLUNA_ANO")
#undef BANCO_CHEQUE_DIALOG

namespace {
// Flat buttons have no raised frame, so the clickable parts look like text printed on the cheque.
widgets::Button *elementButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new widgets::Button(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    return button;
}
} // namespace

TF_BancoDetalheCheque::TF_BancoDetalheCheque(QWidget *owner, banco::LinhaBanco linha)
    : TF_Single_Form5(owner), m_banco(linha)
{
    setObjectName(QStringLiteral("F_BancoDetalheCheque"));
    setWindowTitle(QStringLiteral("Cheque"));
    auto *cheque = new QWidget(clientArea());
    cheque->setObjectName(QStringLiteral("Panel_Cheque"));
    auto *grid = new QGridLayout(cheque);
    // The captions are sample text only. The amount 1.234,78 is the one written out in words,
    // split over the two Extenso buttons as it would be over two lines of a cheque.
    B_Valor = elementButton(cheque, "B_Valor", QStringLiteral("&R$ 1.234,78"));
    B_Extenso1 = elementButton(cheque, "B_Extenso1", QStringLiteral("(&Hum mil, Duzentos e trinta e quatro reais e Setenta e "));
    B_Extenso2 = elementButton(cheque, "B_Extenso2", QStringLiteral("&Oito Centavos)") + QString(40, QLatin1Char('*')));
    B_Nominal = elementButton(cheque, "B_Nominal", QStringLiteral("Nome da Empresa"));
    B_Data = elementButton(cheque, "B_Data", QStringLiteral("Cidade, Dia de Mês "));
    B_Ano = elementButton(cheque, "B_Ano", QStringLiteral("Ano"));
    grid->addWidget(B_Valor, 0, 3, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("Pague por este cheque"), cheque), 1, 0);
    grid->addWidget(B_Extenso1, 1, 1, 1, 3, Qt::AlignLeft);
    grid->addWidget(B_Extenso2, 2, 0, 1, 4, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Nominal a"), cheque), 3, 0);
    grid->addWidget(B_Nominal, 3, 1, 1, 3, Qt::AlignLeft);
    // Date and year are aligned towards each other in neighbouring cells, so they read as one line
    // although each has its own position.
    grid->addWidget(B_Data, 4, 2, Qt::AlignRight);
    grid->addWidget(B_Ano, 4, 3, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("____________________________"), cheque), 5, 3, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("Assinatura"), cheque), 6, 3, Qt::AlignHCenter);
    clientLayout()->addWidget(cheque);

    auto *sizes = new QWidget(clientArea());
    auto *form = new QFormLayout(sizes);
    SE_QuantidadeLinhas = widgets::addFieldRow<widgets::DBEdit>(form, QStringLiteral("Quantidade Linhas"), &m_banco.fonte,
                                              QStringLiteral("QUANTIDADE_LINHAS"), "SE_QuantidadeLinhas");
    SE_Largura = widgets::addFieldRow<widgets::DBEdit>(form, QStringLiteral("Largura"), &m_banco.fonte,
                                     QStringLiteral("LARGURA"), "SE_Largura");
    clientLayout()->addWidget(sizes);

    // the cheque window ignores what the position dialog answers
    const auto open = [this]<class T>(widgets::Button *button, T *) {
        button->onClick = [this](QObject *) {
            ui::guarded([this] { banco::runOwnedDialog<T>(this, {}, m_banco); });
        };
    };
    open(B_Valor, static_cast<TF_BancoDetalheChequeValores *>(nullptr));
    open(B_Extenso1, static_cast<TF_BancoDetalheChequeExtenso1 *>(nullptr));
    open(B_Extenso2, static_cast<TF_BancoDetalheChequeExtenso2 *>(nullptr));
    open(B_Nominal, static_cast<TF_BancoDetalheChequeNominal *>(nullptr));
    open(B_Data, static_cast<TF_BancoDetalheChequeData *>(nullptr));
    open(B_Ano, static_cast<TF_BancoDetalheChequeAno *>(nullptr));
    // Replaces the exit button's action, so leaving this way commits the two size edits first.
    onB_SairClick = [this] { B_SairClick(); };
}

void TF_BancoDetalheCheque::B_SairClick()
{
    // a value typed in the two edits and not left yet reaches the bank row before the close
    ui::guarded([this] {
        SE_Largura->commitEdit();
        SE_QuantidadeLinhas->commitEdit();
    });
    closeForm();
}
