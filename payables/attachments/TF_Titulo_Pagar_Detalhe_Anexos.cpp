/*
 * Lets the user edit the attachments of a payable title, both in this detail window and through
 * the buttons and grid that ligaAba puts on the title's own tab. Both work on the one query held
 * by the title's rules object. ligaAba must run before the tab's other methods, because it creates
 * the buttons they use. A chosen file is only remembered by path and row key; its bytes are
 * written when the row is saved, through the OnCommit handler set each time the window is shown.
 */
#include "payables/attachments/TF_Titulo_Pagar_Detalhe_Anexos.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/GridTable.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QPlainTextEdit>

TF_Titulo_Pagar_Detalhe_Anexos *F_Titulo_Pagar_Detalhe_Anexos = nullptr;

// A replaceable function, so the choice can be made without a dialog. An empty result means the
// user cancelled.
std::function<QString(QWidget *)> TF_Titulo_Pagar_Detalhe_Anexos::escolheArquivo = [](QWidget *parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Anexo"), QString(), QStringLiteral("*.*"));
};

namespace {

const int tamanhoDescricao = 250;                           // characters

} // namespace

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(QWidget *owner, Titulo titulo)
    : TF_DetailGrid5(owner), m_titulo(std::move(titulo))
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe Anexos"));
    auto *form = new QFormLayout(Panel_Client);
    auto *linha = new QWidget(Panel_Client);
    auto *layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);
    edtArquivo = new widgets::DBEdit(linha);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    edtArquivo->setDataSource(m_titulo.fonte);
    edtArquivo->setDataField(QStringLiteral("NOME_ARQUIVO"));
    edtArquivo->setControlReadOnly(true);                   // the name comes from the dialog alone
    B_Anexo = new widgets::SpeedButton(QStringLiteral("..."), linha);
    B_Anexo->setObjectName(QStringLiteral("B_Anexo"));
    layout->addWidget(edtArquivo, 1);
    layout->addWidget(B_Anexo);
    form->addRow(QStringLiteral("Arquivo"), linha);
    edtDescricao = new widgets::DBMemo(Panel_Client);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setDataSource(m_titulo.fonte);
    edtDescricao->setDataField(QStringLiteral("DESCRICAO"));
    form->addRow(QStringLiteral("Descrição"), edtDescricao);
    connect(edtDescricao, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = edtDescricao->toPlainText();
        // setPlainText fires textChanged again: 251 characters are cut to 250, and the second pass
        // finds nothing over the limit and stops.
        if (texto.size() > tamanhoDescricao)
            edtDescricao->setPlainText(texto.left(tamanhoDescricao));
    });

    B_Anexo->onClick = [this](QObject *) { runAction([this] { B_AnexoClick(); }); };
    edtArquivo->onKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            // Clears the key so F3 is not handled further, then goes the same way as a click on
            // the button.
            key = 0;
            B_Anexo->click();
        }
    };
    onShow = [this] { FormShow(); };
    B_Novo->onClick = [this](QObject *sender) { B_NovoClick(sender); };
}

TF_Titulo_Pagar_Detalhe_Anexos::~TF_Titulo_Pagar_Detalhe_Anexos()
{
    // Another window may have taken the global pointer since; only our own address is cleared.
    if (F_Titulo_Pagar_Detalhe_Anexos == this)
        F_Titulo_Pagar_Detalhe_Anexos = nullptr;
}

db::Query &TF_Titulo_Pagar_Detalhe_Anexos::anexos() const
{
    return m_titulo.regras->Q_TituloPagarAnexos;
}

// The page must already have a layout, as the button row is added to it.
void TF_Titulo_Pagar_Detalhe_Anexos::ligaAba(QWidget *pagina, widgets::DBGrid *grade)
{
    grade->setColumns({widgets::gridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300),
                       widgets::gridColumn(QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Arquivo"), 200)});
    auto *botoes = new QWidget(pagina);
    auto *layout = new QHBoxLayout(botoes);
    // Each row pairs the address of a button field with its texts and handler; the loop below
    // creates the button and stores it through that address.
    const struct
    {
        widgets::SpeedButton **membro;
        const char *nome, *texto;
        void (TF_Titulo_Pagar_Detalhe_Anexos::*acao)();
    } definicoes[] = {
        {&B_AdicionaAnexos, "B_AdicionaAnexos", "&Adiciona", &TF_Titulo_Pagar_Detalhe_Anexos::B_AdicionaAnexosClick},
        {&B_ModificaAnexos, "B_ModificaAnexos", "&Modifica", &TF_Titulo_Pagar_Detalhe_Anexos::B_ModificaAnexosClick},
        {&B_ExcluiAnexos, "B_ExcluiAnexos", "E&xclui", &TF_Titulo_Pagar_Detalhe_Anexos::B_ExcluiAnexosClick},
        {&B_AbreAnexo, "B_AbreAnexo", "A&brir Arquivo", &TF_Titulo_Pagar_Detalhe_Anexos::B_AbreAnexoClick},
    };
    for (const auto &d : definicoes) {
        *d.membro = new widgets::SpeedButton(QString::fromUtf8(d.texto), botoes);
        (*d.membro)->setObjectName(QString::fromLatin1(d.nome));
        (*d.membro)->onClick = [this, acao = d.acao](QObject *) { runAction([this, acao] { (this->*acao)(); }); };
        layout->addWidget(*d.membro);
    }
    layout->addStretch();
    pagina->layout()->addWidget(botoes);
    grade->onDblClick = [this](QObject *) { B_ModificaAnexos->click(); };
    grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The button pointers are copied into this list, so it has to come after the loop that creates
    // them.
    for (auto [botao, nome, texto, tecla] :
         {std::tuple{B_AdicionaAnexos, "MenuItem4", "&Adiciona", QKeySequence(Qt::Key_Insert)},
          {B_ModificaAnexos, "MenuItem5", "&Modifica", QKeySequence(Qt::ALT | Qt::Key_Return)},
          {B_ExcluiAnexos, "MenuItem7", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete)}}) {
        auto *acao = new QAction(QString::fromLatin1(texto), grade);
        acao->setObjectName(QString::fromLatin1(nome));
        acao->setShortcut(tecla);
        // Limits the keys to the focused grid, so Insert or Ctrl+Delete pressed in another field
        // does not touch the attachments.
        acao->setShortcutContext(Qt::WidgetShortcut);
        // Goes through the button's click, so menu, key and button share one path.
        connect(acao, &QAction::triggered, botao, [b = botao] { b->click(); });
        grade->addAction(acao);
    }
    // Each reopening of the query, such as after a deletion, sets the buttons again.
    anexos().afterOpen = [this](db::DataSet &) { habilitaAba(); };
}

void TF_Titulo_Pagar_Detalhe_Anexos::habilitaAba()
{
    // Tests for an open query first, so a closed one is never asked whether it is empty.
    const bool linhas = anexos().isActive() && !anexos().isEmpty();
    B_AdicionaAnexos->setEnabled(true);
    for (widgets::SpeedButton *b : {B_ModificaAnexos, B_ExcluiAnexos, B_AbreAnexo})
        b->setEnabled(linhas);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AdicionaAnexosClick()
{
    if (B_AdicionaAnexos->isEnabled() && (m_titulo.editando() || m_titulo.inserindo())) {
        // A title still being inserted is saved first, so that the new attachment has a stored
        // title to refer to.
        if (m_titulo.inserindo())
            m_titulo.gravaTitulo();
        NovoRegistro(&anexos());
    }
    // a title only browsed is put into edit mode: the next Add starts the attachment
    m_titulo.editaTitulo();
    // Reads the list from the table again and, through afterOpen, updates the buttons.
    anexos().close();
    anexos().open();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_ModificaAnexosClick()
{
    if (!B_ModificaAnexos->isEnabled() || anexos().isEmpty())
        return;
    if (m_titulo.inserindo())
        m_titulo.gravaTitulo();
    AlteraRegistro(&anexos());
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_ExcluiAnexosClick()
{
    if (!B_ExcluiAnexos->isEnabled() || anexos().isEmpty())
        return;
    ExcluiRegistro(&anexos());
    anexos().close();
    anexos().open();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AbreAnexoClick()
{
    if (anexos().isEmpty())
        return;
    // Before '::' the name means the namespace, not the member function anexos(). The file is
    // looked up in the table, so a row that exists only in the cache is not found and nothing
    // opens.
    anexos::abreAnexo(anexos().fieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->value());
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow()
{
    // A file chosen during an earlier showing must not be written into a row saved in this one.
    arquivoAnexado.clear();
    m_anexoDoArquivo.clear();
    // The chosen file's bytes go with its row, inside the save's transaction. The choice is kept
    // until the window is shown again, not only until the statement ran: a commit that fails
    // after it leaves nothing stored, and the next save of the row must write the bytes again.
    OnCommit = [this](bool excluindo) {
        // Compares keys because the window can move to another row: a file chosen for attachment
        // 41 is not written when 42 is saved. Deletions and rows without a newly chosen file are
        // skipped as well.
        const QVariant id = anexos().fieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->value();
        if (excluindo || arquivoAnexado.isEmpty() || id != m_anexoDoArquivo)
            return;
        anexos::gravaArquivo(id, arquivoAnexado);
    };
    edtArquivo->setFocus();
    TF_DetailGrid5::FormShow();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(QObject *Sender)
{
    edtArquivo->setFocus();
    TF_DetailGrid5::B_NovoClick(Sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick()
{
    const QString caminho = escolheArquivo(this);
    // Cancelling leaves an earlier choice and the row as they were.
    if (caminho.isEmpty())
        return;
    arquivoAnexado = caminho;
    edtDescricao->setFocus();
    // A row that is only being browsed must enter edit mode before its field can be set.
    if (!anexos().isEditing())
        anexos().edit();
    // A new row already has its key from novoAnexo, so this value matches the one OnCommit sees at
    // the save.
    m_anexoDoArquivo = anexos().fieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))->value();
    // The row gets just the last part: "/tmp/nota.pdf" is stored as "nota.pdf". The full path
    // stays in arquivoAnexado for reading the bytes.
    anexos().fieldByName(QStringLiteral("NOME_ARQUIVO"))->setValue(QFileInfo(caminho).fileName());
}
