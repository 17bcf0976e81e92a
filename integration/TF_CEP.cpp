/*
 * Turns one postal code into address data and matching rows in the city and postal-code tables,
 * and offers an address search that ends in the same path. Consulta clears Dados, asks the web
 * service, copies the first answer into Dados and has SincronizaTabelas find or insert the rows.
 * The search fills the grid's model, and Pesquisa hands the chosen row's code to Consulta. Read
 * Dados as a complete answer after a result of 0; after other results it can be empty or partly
 * filled.
 */
#include "integration/TF_CEP.h"

#include "integration/ConsultaCadastro.h"
#include "integration/WS_CEP.h"

#include "frame/SharedRoutines.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds an edit that turns its text into capitals as the user types. It listens to textEdited,
// which setText does not emit, so the rewrite cannot trigger itself; text set by code stays as
// given.
QLineEdit *campoMaiusculo(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        // setText moves the cursor to the end, so the position is saved and put back; without
        // this, typing in the middle of a word would jump away.
        const int cursor = edit->cursorPosition();
        edit->setText(texto.toUpper());
        edit->setCursorPosition(cursor);
    });
    return edit;
}

QToolButton *botao(QWidget *parent, const QString &nome, const QString &texto)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

TF_CEP::TF_CEP(QWidget *owner)
    : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_CEP"));
    setWindowTitle(QStringLiteral("Pesquisa CEP"));
    Q_Cidade.setSql(QStringLiteral("SELECT id_cidade FROM kelmo_fin.cidade WHERE uf = :uf AND descricao = :descricao"));
    Q_CEP.setSql(QStringLiteral("SELECT cep FROM kelmo_fin.cep WHERE cep = :cep"));

    auto *layout = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    B_Localiza = botao(this, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"));
    B_OK = botao(this, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = botao(this, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    barra->addWidget(B_Localiza);
    barra->addWidget(B_OK);
    barra->addWidget(B_Cancela);
    barra->addStretch();
    layout->addLayout(barra);

    auto *campos = new QFormLayout;
    edtEnd = campoMaiusculo(this);
    edtBairro = campoMaiusculo(this);
    edtMunic = campoMaiusculo(this);
    edtUf = campoMaiusculo(this);
    edtUf->setMaxLength(2);
    spnLimite = new QSpinBox(this);
    spnLimite->setRange(1, 9999);
    spnLimite->setValue(30);
    campos->addRow(QStringLiteral("Endereço"), edtEnd);
    campos->addRow(QStringLiteral("Bairro"), edtBairro);
    campos->addRow(QStringLiteral("Município"), edtMunic);
    campos->addRow(QStringLiteral("UF"), edtUf);
    campos->addRow(QStringLiteral("Limitar ao máximo"), spnLimite);
    layout->addLayout(campos);

    CDS = new QStandardItemModel(0, 5, this);
    CDS->setHorizontalHeaderLabels({QStringLiteral("CEP"), QStringLiteral("Endereco"), QStringLiteral("Bairro"),
                                    QStringLiteral("Municipio"), QStringLiteral("UF")});
    grdEnderecos = new QTableView(this);
    grdEnderecos->setModel(CDS);
    grdEnderecos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEnderecos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEnderecos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEnderecos->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdEnderecos, 1);

    // the grid's menu: F3 searches, Enter confirms, Esc cancels
    auto *menu = new QMenu(this);
    QAction *localizar = menu->addAction(QStringLiteral("&Localizar"));
    localizar->setShortcut(Qt::Key_F3);
    QAction *ok = menu->addAction(QStringLiteral("OK"));
    ok->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    QAction *cancela = menu->addAction(QStringLiteral("Cancela"));
    cancela->setShortcut(Qt::Key_Escape);
    // The window context, together with adding the actions to the form itself, makes the keys work
    // whichever field of the window has the focus.
    for (QAction *a : {localizar, ok, cancela})
        a->setShortcutContext(Qt::WindowShortcut);
    addActions({localizar, ok, cancela});
    grdEnderecos->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdEnderecos, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(grdEnderecos->viewport()->mapToGlobal(p)); });

    connect(B_Localiza, &QToolButton::clicked, this, [this] { ui::guarded([this] { B_LocalizaClick(); }); });
    // The actions click the buttons instead of calling the methods, so key, menu and button share
    // one path and a disabled button also stops its shortcut.
    connect(localizar, &QAction::triggered, B_Localiza, &QToolButton::click);
    connect(B_OK, &QToolButton::clicked, this, [this] { confirma(); });
    connect(ok, &QAction::triggered, B_OK, &QToolButton::click);
    connect(grdEnderecos, &QTableView::doubleClicked, this, [this] { confirma(); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { setModalResult(ui::mrCancel); closeForm(); });
    connect(cancela, &QAction::triggered, B_Cancela, &QToolButton::click);
    resize(640, 420);
}

// Shared by the OK button and a double click on the grid. The result is set before the close
// because Pesquisa goes on only when showModal returns mrOk.
void TF_CEP::confirma()
{
    setModalResult(ui::mrOk);
    closeForm();
}

void TF_CEP::Inicializa()
{
    Dados = TDadosCEP{};
}

int TF_CEP::Consulta(const QString &pCEP)
{
    QString cep = pCEP;
    // Only the nine-character form with a hyphen in sixth place is shortened: "12345-678" becomes
    // "12345678". Any other text goes to the service as it came.
    if (cep.size() == 9 && cep.at(5) == u'-')
        cep.remove(5, 1);
    try {
        Inicializa();
        const std::unique_ptr<ISDMCep> proxy = ObtemProxyCep();
        const CepStructArray enderecos = proxy->ConsultaCep(TokenWSCep(), cep, InformacaoSessao());
        // Dados was cleared above, so an unknown code leaves it empty rather than holding the
        // address of an earlier consult.
        if (enderecos.empty())
            return -1;
        const CepStruct &e = enderecos.front();
        Dados.CodigoMunicipio = e.cod_munic;
        Dados.CEP = sefaz::formataCep(e.cep);
        Dados.Endereco = e.endereco;
        Dados.UF = e.uf;
        Dados.Municipio = e.nome_munic;
        Dados.Bairro = e.bairro;
        // Called inside the try, so a database error or an invalid city code also ends as 9. Dados
        // then already holds the address although the tables may lack its rows.
        SincronizaTabelas();
        return 0;
    } catch (const std::exception &) {
        return 9;
    }
}

// Needs Dados filled from the service. The city is settled first because a new postal-code row
// stores IDCidade. Errors pass to the caller, and no commit is issued here.
void TF_CEP::SincronizaTabelas()
{
    Q_Cidade.close();
    Q_Cidade.paramByName(QStringLiteral("uf")).setValue(Dados.UF);
    Q_Cidade.paramByName(QStringLiteral("descricao")).setValue(Dados.Municipio);
    Q_Cidade.open();
    if (!Q_Cidade.eof()) {
        Dados.IDCidade = Q_Cidade.field(0)->asInteger();
    } else {
        bool numerico = false;
        // The service gives the city code as text. Blanks around it are dropped, but empty or
        // non-numeric text throws here, before a sequence number is drawn or a row inserted. A
        // city already found by state and name skips this check.
        const qint64 ibge = Dados.CodigoMunicipio.trimmed().toLongLong(&numerico);
        if (!numerico)
            throw db::Error(QStringLiteral("Código de município inválido: %1").arg(Dados.CodigoMunicipio));
        Dados.IDCidade = qint64(ProximaSequencia(QStringLiteral("KELMO_FIN.SQ_CIDADE")));
        db::Query insere;
        // The parameter id appears twice, so a new city gets the same number as its key and as its
        // codigo.
        insere.setSql(QStringLiteral("INSERT INTO kelmo_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)"
                                     " VALUES (:id, :id, :descricao, :uf, :ibge)"));
        insere.paramByName(QStringLiteral("id")).setValue(Dados.IDCidade);
        insere.paramByName(QStringLiteral("descricao")).setValue(Dados.Municipio);
        insere.paramByName(QStringLiteral("uf")).setValue(Dados.UF);
        insere.paramByName(QStringLiteral("ibge")).setValue(ibge);
        insere.execSQL();
    }
    Q_Cidade.close();

    Q_CEP.close();
    Q_CEP.paramByName(QStringLiteral("cep")).setValue(Dados.CEP);
    Q_CEP.open();
    // Existence is tested by the formatted code, the same text that is inserted. A row already
    // present is left as it is, even when the service now gives another street or district.
    const bool existe = !Q_CEP.eof();
    Q_CEP.close();
    if (!existe) {
        db::Query insere;
        insere.setSql(QStringLiteral("INSERT INTO kelmo_fin.cep (cep, logradouro, codigo_cidade, bairro)"
                                     " VALUES (:cep, :logradouro, :cidade, :bairro)"));
        insere.paramByName(QStringLiteral("cep")).setValue(Dados.CEP);
        insere.paramByName(QStringLiteral("logradouro")).setValue(Dados.Endereco);
        insere.paramByName(QStringLiteral("cidade")).setValue(Dados.IDCidade);
        insere.paramByName(QStringLiteral("bairro")).setValue(Dados.Bairro);
        insere.execSQL();
    }
}

void TF_CEP::B_LocalizaClick()
{
    const std::unique_ptr<ISDMCep> proxy = ObtemProxyCep();
    const CepStructArray enderecos = proxy->ConsultaEndereco(TokenWSCep(), edtEnd->text(), edtBairro->text(),
                                                              edtMunic->text(), edtUf->text(), spnLimite->value(),
                                                              InformacaoSessao());
    // The old rows go only after the service has answered, so a call that throws leaves the
    // previous results in the grid.
    CDS->removeRows(0, CDS->rowCount());
    for (const CepStruct &e : enderecos) {
        QList<QStandardItem *> linha;
        for (const QString &valor : {sefaz::formataCep(e.cep), e.endereco.left(100), e.bairro.left(100),
                                     e.nome_munic.left(100), e.uf})
            linha << new QStandardItem(valor);
        CDS->appendRow(linha);
    }
    if (CDS->rowCount() > 0)
        grdEnderecos->selectRow(0);
    grdEnderecos->setFocus();
}

int TF_CEP::Pesquisa()
{
    if (showModal() != ui::mrOk)
        return -2;
    const QModelIndex atual = grdEnderecos->currentIndex();
    // With no current row the first one is taken, and with an empty grid the index is -1, which
    // makes Consulta run with an empty code. Column 0 holds the hyphenated form, which Consulta
    // shortens again.
    const int linha = atual.isValid() ? atual.row() : (CDS->rowCount() > 0 ? 0 : -1);
    return Consulta(linha >= 0 ? CDS->item(linha, 0)->text() : QString());
}
