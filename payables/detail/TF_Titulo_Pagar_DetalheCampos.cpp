// The title window's field rules: the header's look-ups and exits, the charges and discounts of
// the "Documento" tab with the net value, and the payee's bank data.
#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "payables/detail/TituloPagarCampos.h"
#include "payables/history/TF_Titulo_Pagar_Detalhe_Historico.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/FieldRow.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

using titulos::Campos;

namespace {

// The look-up calls pass the place of the column they want back, so column order is part of the
// contract: the code comes first here and the companies' call passes 1. Moving a column means
// changing that number too.
const char sqlEmpresas[] = "SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM KELMO_FIS.EMPRESA\n"
                           " WHERE CODIGO_EMPRESA IN (SELECT * FROM KELMO.EMPRESAS_PERMITIDAS)";
// Lists just the species linked to the user bound as :USUARIO, which pesquisaGlobal sets. The code
// is the second column, matching the 2 passed by B_Especie's look-up.
const char sqlEspecies[] = "SELECT E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\" FROM KELMO_FIN.ESPECIE_TITULO E\n"
                           " WHERE EXISTS (SELECT 1 FROM KELMO_FIN.ESPECIE_TITULO_USUARIO U\n"
                           "                WHERE U.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO)\n"
                           " ORDER BY E.DESCRICAO";
// The inner join leaves out a supplier without a matching entity row, and the filter leaves out
// those whose status is not 'A'. The look-up passes 2 for the code column.
const char sqlFornecedores[] = "SELECT F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CNPJ\", F.NOME_FANTASIA \"Nome Fantasia\"\n"
                               "  FROM KELMO_MAT.FORNECEDOR F JOIN KELMO_VEN.V_ENTIDADE E ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
                               " WHERE F.SITUACAO = 'A'";
// %1: the title's supplier, as a number
const char sqlContratos[] = "SELECT C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\", F.RAZAO_SOCIAL \"Fornecedor\",\n"
                            "       C.DATA_EMISSAO \"Emissão\", C.DATA_VENCIMENTO \"Vencimento\", C.VALOR \"Valor\"\n"
                            "  FROM KELMO_FIN.CONTRATO C\n"
                            "  JOIN KELMO_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO AND T.TIPO IN ('FO', 'DP', 'CG')\n"
                            "  JOIN KELMO_MAT.FORNECEDOR F ON NVL(C.CODIGO_FORNECEDOR, %1) = F.CODIGO_FORNECEDOR\n"
                            " WHERE NVL(C.CODIGO_FORNECEDOR, %1) = %1\n"
                            " ORDER BY C.ID_CONTRATO";
// %1: the title's company, as a number
const char sqlMatriculas[] = "SELECT M.ID_MATRICULA \"Matricula\", M.ANO \"Ano\", P.ID_PESSOA \"Código\", P.NOME \"Aluno\",\n"
                             "       M.SITUACAO \"Situação\"\n"
                             "  FROM KELMO_ACAD.MATRICULA M\n"
                             "  JOIN KELMO_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA\n"
                             "  JOIN KELMO_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE\n"
                             "  JOIN KELMO_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO\n"
                             " WHERE C.CODIGO_EMPRESA = %1\n"
                             " ORDER BY P.NOME, M.ANO";
// Of the statements run through pesquisaGlobal, this one has :WordSearch and is opened with
// palavra true. That routine binds USUARIO alone, so the word itself has to come from the search
// window.
const char sqlBancos[] = "SELECT NOME \"Banco\", CODIGO_BANCO \"Código\" FROM KELMO_FIN.BANCO WHERE NOME LIKE :WordSearch";
// No parameters, so it is opened with palavra false and no user.
const char sqlIndices[] = "SELECT DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM KELMO_FIN.INDICE";
// %1: the title's supplier, as a number
const char sqlFavorecidos[] = "SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\",\n"
                              "       CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\",\n"
                              "       F.CGC \"CNPJ\"\n"
                              "  FROM KELMO_FIN.CONTA_CORRENTE_ENTIDADE CCE\n"
                              "  JOIN KELMO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO\n"
                              "  JOIN KELMO_MAT.FORNECEDOR F2 ON F2.ID_ENTIDADE = CCE.ID_ENTIDADE\n"
                              " WHERE F2.CODIGO_FORNECEDOR = %1";

// A look-up button shown and hidden with its edit, whose visibility the origin rules set.
class SegueVisibilidade : public QObject
{
public:
    // The edit is the QObject parent, so the filter lives and dies with it and the caller keeps no
    // pointer.
    SegueVisibilidade(QWidget *edit, QWidget *botao) : QObject(edit), m_botao(botao)
    {
        // isVisibleTo asks whether the edit itself is hidden within its parent. While the window
        // is still being built and not on screen, isVisible would answer false even for an edit
        // that is going to show.
        edit->installEventFilter(this);
        botao->setVisible(edit->isVisibleTo(edit->parentWidget()));
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        // These two events tell of the edit being shown or hidden within its parent, so the button
        // follows the origin rules rather than the window or tab coming and going.
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
            m_botao->setVisible(e->type() == QEvent::ShowToParent);
        // False lets the edit go on to handle its own event; the filter just watches.
        return false;
    }

private:
    // Not owned: the button belongs to the line widget it was created in.
    QWidget *m_botao;
};

// The row of a form that holds `edit`, turned into a line where a button and a name can follow it.
QHBoxLayout *linhaDe(QWidget *edit)
{
    // The edit must sit directly in its parent's QFormLayout. Call this once per edit: afterwards
    // its parent is the new line widget, whose layout is a QHBoxLayout, and the cast would give
    // null.
    auto *form = qobject_cast<QFormLayout *>(edit->parentWidget()->layout());
    int linha = -1;
    QFormLayout::ItemRole papel;
    form->getWidgetPosition(edit, &linha, &papel);
    auto *caixa = new QWidget(edit->parentWidget());
    auto *h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    // The cell has to be emptied before it can take the new line. removeItem hands the layout item
    // over without deleting it, so it is deleted here; that leaves the edit itself alive, and the
    // row's caption stays where it was.
    QLayoutItem *item = form->itemAt(linha, QFormLayout::FieldRole);
    form->removeItem(item);
    delete item;
    h->addWidget(edit);
    // The line goes back into the same row, so the order of the form and its captions is kept.
    form->setWidget(linha, QFormLayout::FieldRole, caixa);
    return h;
}

// Appends a display-only edit bound to `campo` of the title's row. It refreshes through the data
// source, so an exit rule that fills the name field needs no code to show it.
widgets::DBEdit *mostra(QHBoxLayout *linha, db::DataSource *fonte, const char *campo, const char *nome)
{
    auto *e = new widgets::DBEdit(linha->parentWidget());
    e->setObjectName(QString::fromLatin1(nome));
    e->setDataSource(fonte);
    e->setDataField(QString::fromLatin1(campo));
    e->setControlReadOnly(true);
    // Keeps Tab and the mouse from stopping on a field that cannot be typed in.
    e->setFocusPolicy(Qt::NoFocus);
    // The stretch of 2 gives the spare width to the name; the code edit and its button were added
    // without any.
    linha->addWidget(e, 2);
    return e;
}

void f3(widgets::Control *edit, widgets::SpeedButton *botao)
{
    // Both pointers must be set by now: the lambda copies the button's pointer, so calling this
    // before the button is created would keep a bad one.
    edit->onKeyDown = [botao](QObject *, int &key, Qt::KeyboardModifiers) {
        // A disabled button leaves F3 alone, so locking the look-up's button also locks its key.
        if (key == Qt::Key_F3 && botao->isEnabled()) {
            // The key is cleared before the click because the click opens a window and returns
            // only when that is done; the caller then finds no key left to handle.
            key = 0;
            botao->click();
        }
    };
}

QVariant pesquisaGlobal(const QString &sql, int coluna, bool palavra, const QVariant &usuario = QVariant())
{
    // The search window is shared, so its query is closed before the text is replaced, and the
    // result column and word flag are set on each call rather than left over from the previous
    // look-up.
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.setSql(sql);
    // The parameter exists only once the SQL is set, and just the species statement has it.
    // Callers without a user leave the default invalid QVariant, and the binding is skipped.
    if (usuario.isValid())
        F_PesquisaGlobal->Query.paramByName(QStringLiteral("USUARIO")).setValue(usuario);
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

} // namespace

// Completes edits that already sit in their forms. The order matters: linhaDe makes the lines, the
// buttons and names go into them, and the F3 keys and exits come last because they need the
// finished buttons.
void TF_Titulo_Pagar_Detalhe::montaCampos()
{
    db::DataSource *fonte = &m_lista.fonte;
    // Adds the button to the line, stores it in the given member and returns the line, so calls
    // can be nested: linhaDe runs first, then this, then mostra, giving code, "..." and name from
    // left to right.
    auto botao = [](QHBoxLayout *linha, widgets::SpeedButton *&b, const char *nome) {
        b = new widgets::SpeedButton(QStringLiteral("..."), linha->parentWidget());
        b->setObjectName(QString::fromLatin1(nome));
        linha->addWidget(b);
        return linha;
    };
    edtNomeEmpresa = mostra(botao(linhaDe(edtEmpresa), b_Empresa, "b_Empresa"), fonte, "RAZAO_SOCIAL_EMPRESA", "edtNomeEmpresa");
    edtNomeLocal = mostra(botao(linhaDe(edtEmpresaLocal), B_Local, "B_Local"), fonte, "RAZAO_SOCIAL_LOCAL", "edtNomeLocal");
    edtDescricaoEspecie = mostra(botao(linhaDe(edtEspecie), B_Especie, "B_Especie"), fonte, "DESCRICAO_ESPECIE_TITULO", "edtDescricaoEspecie");
    edtNomeFornecedor = mostra(botao(linhaDe(edtFornecedor), b_Fornecedor, "b_Fornecedor"), fonte, "RAZAO_SOCIAL_FORNECEDOR", "edtNomeFornecedor");
    // The contract and the document have no name beside them, so their lines end with the button.
    botao(linhaDe(edtContrato), B_Contrato, "B_Contrato");
    botao(linhaDe(dbdtDocumento), b_Matricula, "b_Matricula");
    // Must follow the creation of b_Matricula, whose visibility is set at once to match the
    // edit's.
    new SegueVisibilidade(dbdtDocumento, b_Matricula);
    edtNomeBanco = mostra(botao(linhaDe(edtBancoPortador), b_Banco, "b_Banco"), fonte, "NOME_BANCO", "edtNomeBanco");
    edtDescricaoMoeda = mostra(botao(linhaDe(edtMoeda), b_indice, "b_indice"), fonte, "DESCRICAO_INDICE", "edtDescricaoMoeda");
    edtValorLiquido = widgets::addFieldRow<widgets::DBEdit>(qobject_cast<QFormLayout *>(tabDocumento->layout()), "Valor Líquido",
                                                            fonte, "VALOR_LIQUIDO", "DBEdit22");
    edtValorLiquido->setControlReadOnly(true);
    edtValorLiquido->setFocusPolicy(Qt::NoFocus);

    pnlFechamentoCambio = new QGroupBox(QStringLiteral("Fechamento Câmbio"), tabDocumento);
    pnlFechamentoCambio->setObjectName(QStringLiteral("pnlFechamentoCambio"));
    auto *cambio = new QFormLayout(pnlFechamentoCambio);
    edtDataFechamentoCambio =
        widgets::addFieldRow<widgets::DBDateEdit>(cambio, "Data", fonte, "DATA_FECHAMENTO_CAMBIO", "cxDBDateEdit1");
    edtValorFechamentoCambio = widgets::addFieldRow<widgets::DBEdit>(cambio, "Valor", fonte, "VALOR_FECHAMENTO_CAMBIO", "DBEdit3");
    qobject_cast<QFormLayout *>(tabDocumento->layout())->addRow(pnlFechamentoCambio);

    auto *fav = qobject_cast<QFormLayout *>(tbFavorecido->layout());
    QHBoxLayout *linhaFav = botao(linhaDe(edtFavorecido), btnFavorecido, "btnFavorecido");
    edtRazaoFavorecido = mostra(linhaFav, fonte, "RAZAO_FAVORECIDO", "DBEdit23");
    // The caption is a label of its own, not text given to addRow, because
    // ajustaDocumentoFavorecido switches it between "CNPJ" and "CPF".
    lblCNPJ = new QLabel(QStringLiteral("CNPJ"), tbFavorecido);
    lblCNPJ->setObjectName(QStringLiteral("lblCNPJ"));
    auto leitura = [&](const char *campo, const char *nome) {
        auto *e = new widgets::DBEdit(tbFavorecido);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataSource(fonte);
        e->setDataField(QString::fromLatin1(campo));
        e->setControlReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    fav->addRow(lblCNPJ, edtCgcFavorecido = leitura("CGC_FAVORECIDO", "DBEdit24"));
    fav->addRow(QStringLiteral("Banco"), edtBancoFavorecido = leitura("BANCO_FAV", "DBEdit25"));
    fav->addRow(QStringLiteral("Agência"), edtAgenciaFavorecido = leitura("CODIGO_AGENCIA_FAV", "DBEdit26"));
    fav->addRow(QStringLiteral("Conta Corrente"), edtContaFavorecido = leitura("CONTA_CORRENTE_FAV", "DBEdit27"));
    // The window is shown again for other titles, so the caption and mask are worked out afresh
    // when this tab is opened. A change of payee while the tab is already open is covered by
    // edtFavorecido's exit.
    connect(pgcTitulo, &QTabWidget::currentChanged, this, [this] {
        if (pgcTitulo->currentWidget() == tbFavorecido)
            runAction([this] { ajustaDocumentoFavorecido(); });
    });

    montaTabelaRateio();

    // From here on the buttons exist, as f3 and ligaSaidas require.
    f3(edtEmpresa, b_Empresa);
    f3(edtEmpresaLocal, B_Local);
    f3(edtEspecie, B_Especie);
    f3(edtFornecedor, b_Fornecedor);
    f3(edtContrato, B_Contrato);
    f3(edtBancoPortador, b_Banco);
    f3(edtMoeda, b_indice);
    f3(edtFavorecido, btnFavorecido);
    f3(dbdtDocumento, b_Matricula);
    ligaSaidas();
}

void TF_Titulo_Pagar_Detalhe::ligaSaidas()
{
    // The exits below capture this reference, while the look-ups ask titulo() again on each click.
    // The exits therefore rely on titulo() giving the same query for as long as they can fire.
    db::Query &t = titulo();
    // an exit refused by its rule keeps the focus in its edit
    auto saida = [this](widgets::Control *c, QWidget *w, std::function<void()> regra) {
        // `c` and `w` are the same control seen as two types: one carries the event, the other
        // takes the focus.
        c->onExit = [this, w, regra](QObject *) {
            runAction([&] {
                try {
                    regra();
                } catch (...) {
                    // A disabled or hidden edit cannot usefully take the focus, for example when
                    // its tab is no longer the current one.
                    if (w->isEnabled() && w->isVisible())
                        w->setFocus();
                    // Rethrown so that runAction still learns of the refusal; the catch exists
                    // just to move the focus.
                    throw;
                }
            });
        };
    };
    auto pesquisa = [this](widgets::SpeedButton *b, QWidget *edit, const char *campo, std::function<QVariant()> abreJanela,
                           widgets::Control *saidaDe) {
        // The steps of a look-up: focus the edit, let the user choose, write the choice into the
        // title and run the edit's exit rule as if the code had been typed.
        b->onClick = [this, edit, campo, abreJanela, saidaDe](QObject *) {
            runAction([&] {
                edit->setFocus();
                const QVariant escolhido = abreJanela();
                // Nothing chosen: leave before edit() so that a cancelled look-up does not put the
                // title in edit mode or touch the field.
                if (db::isNull(escolhido))
                    return;
                db::Query &q = titulo();
                if (!q.isEditing())
                    q.edit();
                q.fieldByName(QString::fromLatin1(campo))->setValue(escolhido);
                // Writing the field does not leave the edit, so the exit is called by hand to fill
                // the name and dependent fields at once. It can run again when the user really
                // leaves, so exit rules must bear being repeated with the same value. The test is
                // needed because dbdtDocumento is given no exit here.
                if (saidaDe->onExit)
                    saidaDe->onExit(saidaDe->widget());
            });
        };
    };
    // Null has to stay null: toLongLong would turn it into 0, and the look-up would then write 0
    // as the chosen code.
    auto numero = [](const QVariant &v) { return db::isNull(v) ? QVariant() : QVariant(v.toLongLong()); };
    const auto empresas = [numero] { return numero(F_PesquisaGlobal5->Open(QString::fromUtf8(sqlEmpresas), 1, 1, 1, pgWordSearch, QString())); };

    // A blank code skips the rule. The collection company is worked out again only when
    // empresaSaida returns true.
    saida(edtEmpresa, edtEmpresa, [this, &t] {
        if (!edtEmpresa->text().trimmed().isEmpty() && Campos::empresaSaida(t, "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA"))
            DefineLocalCobranca();
    });
    saida(edtEmpresaLocal, edtEmpresaLocal, [this, &t] {
        if (!edtEmpresaLocal->text().trimmed().isEmpty())
            Campos::empresaSaida(t, "CODIGO_EMPRESA_LOCAL", "RAZAO_SOCIAL_LOCAL");
    });
    saida(edtEspecie, edtEspecie, [&t] { Campos::especieSaida(t); });
    saida(edtNumero, edtNumero, [&t] {
        db::Field *f = t.fieldByName(QStringLiteral("NUMERO_TITULO"));
        const QString limpo = Campos::limpaNumero(f->asString());
        // Written back only when cleaning changed something, so passing through the edit does not
        // touch an already clean number, and a title that is just being viewed is never written.
        if (t.isEditing() && limpo != f->asString())
            f->setValue(limpo);
    });
    saida(edtFornecedor, edtFornecedor, [this, &t] {
        if (!edtFornecedor->text().trimmed().isEmpty())
            Campos::fornecedorSaida(t);
    });
    saida(edtContrato, edtContrato, [&t] { Campos::contratoSaida(t); });
    saida(edtBancoPortador, edtBancoPortador, [this, &t] {
        if (!edtBancoPortador->text().trimmed().isEmpty())
            Campos::bancoSaida(t);
    });
    saida(edtMoeda, edtMoeda, [this, &t] {
        // A refused currency is reported by the return value, not by an exception, so the focus is
        // sent back here and the panels below are still brought up to date.
        if (!Campos::indiceSaida(t) && edtMoeda->isEnabled())
            edtMoeda->setFocus();
        AtualizaFechamentoCambio();
        // the payment summary's quote and foreign panels follow the currency too
        const historico::Resumo &r = historicoPagamento->resumo;
        // The summary's national currency is used only once it has been configured. With a
        // national code of 1, a title in 1 passes false and a title in 2 passes true.
        if (r.configurado)
            historicoPagamento->ExibePaineisMoeda(valor("CODIGO_INDICE").toInt() != r.moedaNacional.toInt());
    });
    saida(edtFavorecido, edtFavorecido, [this, &t] {
        Campos::favorecidoSaida(t);
        ajustaDocumentoFavorecido();
    });

    auto focaDataDesconto = [this] {
        if (edtDataDesconto->isEnabled() && edtDataDesconto->isVisible())
            edtDataDesconto->setFocus();
    };
    // Wraps a rule so that the net value is computed after it. A rule that throws skips the
    // computation, and saida then returns the focus.
    auto liquido = [this](std::function<void()> regra) {
        return [this, regra] {
            regra();
            Calcula_Valor_Liquido();
        };
    };
    saida(dbMultaPerc, dbMultaPerc, liquido([&t] { Campos::multaPercentual(t); }));
    for (widgets::Control *c : std::initializer_list<widgets::Control *>{edtMulta, edtDataDesconto})
        saida(c, c->widget(), liquido([&t, focaDataDesconto] {
                  // A discount date past the due date moves the focus to that date but does not
                  // stop the exit: the net value is still computed.
                  if (Campos::descontoAposVencimento(t))
                      focaDataDesconto();
              }));
    saida(dbMoraPerc, dbMoraPerc, liquido([&t] { Campos::moraPercentual(t); }));
    saida(edtJuros, edtJuros, liquido([&t] { Campos::valorJuros(t); }));
    // The daily interest has no rule of its own here; leaving it just recomputes the net value.
    saida(edtMoraDiaria, edtMoraDiaria, liquido([] {}));
    saida(edtDescontoDiario, edtDescontoDiario, liquido([&t] { Campos::descontoDiario(t); }));
    // Walks the user through the discount. With a fixed discount, leaving edtDesconto opens the
    // type and the date and goes to the type; leaving the type goes on to the date. Without one,
    // the date is closed and the focus goes to the daily discount.
    auto desconto = [this, &t](bool focaTipo) {
        if (!t.isEditing())
            return;
        const bool tem = Campos::descontoFixo(t);
        // Enabled before the focus is moved, since the test below passes over a disabled control.
        edtDataDesconto->setEnabled(tem);
        // The type is opened or closed only from the discount value's exit; its own exit leaves it
        // as it is.
        if (focaTipo)
            cbxTipoDesconto->setEnabled(tem);
        QWidget *proximo = !tem ? static_cast<QWidget *>(edtDescontoDiario)
                                : focaTipo ? static_cast<QWidget *>(cbxTipoDesconto) : static_cast<QWidget *>(edtDataDesconto);
        if (proximo->isEnabled() && proximo->isVisible())
            proximo->setFocus();
    };
    saida(edtDesconto, edtDesconto, liquido([desconto] { desconto(true); }));
    saida(cbxTipoDesconto, cbxTipoDesconto, liquido([desconto] { desconto(false); }));
    // Set directly rather than through saida, so a failure here does not pull the focus back to
    // the fee.
    dbEdtTaxaBoleto->onExit = [this, &t](QObject *) {
        runAction([&] {
            if (t.isEditing() && t.fieldByName(QStringLiteral("TAXA_BOLETO"))->value().toDouble() != 0)
                Calcula_Valor_Liquido();
        });
    };
    // the closing rate moves the value's charges as the value does
    for (widgets::DBEdit *e : {edtValor, edtValorFechamentoCambio})
        saida(e, e, [this, &t] {
            // Keep this order. The net value is computed once after the fine and again after the
            // late interest, so that the last run takes in what moraPercentual has set.
            GeraCustoTituloPagar();
            Campos::multaPercentual(t);
            Calcula_Valor_Liquido();
            Campos::moraPercentual(t);
            Calcula_Valor_Liquido();
        });
    // The original due date acts on the title only while the actual due date is open to the user;
    // with that edit locked or hidden the rule is skipped.
    saida(edtVencimentoOriginal, edtVencimentoOriginal, [this, &t] {
        if (edtVencimento->isEnabled() && edtVencimento->isVisible())
            Campos::vencimentoOriginalSaida(t);
    });
    // The due date's own rule runs first, so the discount date is compared with the due date as
    // that rule leaves it.
    saida(edtVencimento, edtVencimento, [&t, focaDataDesconto] {
        Campos::vencimentoSaida(t);
        if (Campos::descontoAposVencimento(t))
            focaDataDesconto();
    });

    pesquisa(b_Empresa, edtEmpresa, "CODIGO_EMPRESA", empresas, edtEmpresa);
    pesquisa(B_Local, edtEmpresaLocal, "CODIGO_EMPRESA_LOCAL", empresas, edtEmpresaLocal);
    // The statement compares the user by equality, so the name is trimmed and put in upper case
    // first.
    pesquisa(B_Especie, edtEspecie, "CODIGO_ESPECIE",
             [] { return pesquisaGlobal(QString::fromUtf8(sqlEspecies), 2, false, UsuarioBanco().trimmed().toUpper()); }, edtEspecie);
    pesquisa(b_Fornecedor, edtFornecedor, "CODIGO_FORNECEDOR",
             [] { return F_PesquisaGlobal5->Open(QString::fromUtf8(sqlFornecedores), 2, 1, 1, pgWordSearch, QString()); }, edtFornecedor);
    pesquisa(B_Contrato, edtContrato, "ID_CONTRATO",
             [this] {
                 // Converted to a number before it goes into the SQL text, so only digits can be
                 // inserted. arg fills each %1 alike. For supplier 7, a contract without a
                 // supplier reads as 7 and is listed, one of supplier 7 is listed, and one of
                 // supplier 9 is left out.
                 const qint64 fornecedor = valor("CODIGO_FORNECEDOR").toLongLong();
                 return F_PesquisaGlobal5->Open(QString::fromUtf8(sqlContratos).arg(fornecedor), 2, 1, 1, pgWordSearch, QString());
             },
             edtContrato);
    pesquisa(b_Matricula, dbdtDocumento, "DOCUMENTO",
             [this] {
                 // Limits the registrations to the title's company. A title without one gives 0
                 // here, not an error.
                 const qint64 empresa = valor("CODIGO_EMPRESA").toLongLong();
                 const QVariant matricula =
                     F_PesquisaGlobal5->Open(QString::fromUtf8(sqlMatriculas).arg(empresa), 1, 1, 1, pgWordSearch, QString());
                 // The registration is stored in DOCUMENTO as text. Null is passed on untouched so
                 // that the look-up still sees a cancelled choice.
                 return db::isNull(matricula) ? QVariant() : QVariant(matricula.toString());
             },
             dbdtDocumento);
    // The only look-up here that turns the word search on, to go with the statement's :WordSearch.
    pesquisa(b_Banco, edtBancoPortador, "CODIGO_BANCO", [] { return pesquisaGlobal(QString::fromUtf8(sqlBancos), 2, true); },
             edtBancoPortador);
    pesquisa(b_indice, edtMoeda, "CODIGO_INDICE", [] { return pesquisaGlobal(QString::fromUtf8(sqlIndices), 2, false); }, edtMoeda);
    pesquisa(btnFavorecido, edtFavorecido, "CODIGO_FAVORECIDO",
             [this] {
                 // The payees offered are the accounts tied to the title's supplier, so without
                 // one there is nothing to list. The message is shown here and SilentAbort ends
                 // the action before the search window opens or the title is changed.
                 if (db::isNull(valor("CODIGO_FORNECEDOR"))) {
                     ui::dialogs().showError(Campos::msgInformeFornecedor);
                     throw db::SilentAbort();
                 }
                 const qint64 fornecedor = valor("CODIGO_FORNECEDOR").toLongLong();
                 return F_PesquisaGlobal5->Open(QString::fromUtf8(sqlFavorecidos).arg(fornecedor), 1, 1, 1, pgWordSearch, QString());
             },
             edtFavorecido);
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido()
{
    Campos::Calcula_Valor_Liquido(titulo());
}

// The exchange closing belongs to a title in a foreign currency; a national title being edited
// loses a closing it still carries. A title only viewed is left as it is stored.
void TF_Titulo_Pagar_Detalhe::AtualizaFechamentoCambio()
{
    // Decides by comparing the title's currency with the configured national one: with
    // MOEDA_NACIONAL at 1, a title in 2 shows the panel and a title in 1 hides it. A missing or
    // unreadable setting leaves the panel hidden.
    bool estrangeira = false;
    try {
        const QVariant nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
        estrangeira = !db::isNull(nacional) && valor("CODIGO_INDICE").toLongLong() != nacional.toLongLong();
    } catch (const std::exception &) {
        estrangeira = false;
    }
    pnlFechamentoCambio->setVisible(estrangeira);
    if (!estrangeira)
        Campos::limpaFechamentoCambio(titulo());
}

void TF_Titulo_Pagar_Detalhe::DefineLocalCobranca()
{
    // Three outcomes: no value means the rule has nothing to say and the controls stay as they
    // are, true fixes the collection company, and false leaves it open to the user.
    const std::optional<bool> fixo = Campos::DefineLocalCobranca(titulo());
    if (!fixo)
        return;
    edtEmpresaLocal->setEnabled(!*fixo);
    // Edit and button change together. The button also governs F3, so locking just the edit would
    // leave the look-up reachable.
    B_Local->setEnabled(!*fixo);
}

void TF_Titulo_Pagar_Detalhe::ajustaDocumentoFavorecido()
{
    const QString tipo = valor("TIPO_PESSOA_FAVORECIDO_CCE").toString();
    // Anything other than "J", an empty type included, is captioned "CPF".
    lblCNPJ->setText(tipo == QLatin1String("J") ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    const QString mascara = Campos::mascaraDocumento(tipo);
    // the document is shown, never typed here: the mask only places its punctuation
    edtCgcFavorecido->setInputMask(mascara);
    // The text is set after the mask, because a new mask lays out the edit's contents afresh.
    // Taking it from the field again gives the full document, placed by the mask of the current
    // person type.
    edtCgcFavorecido->setText(valor("CGC_FAVORECIDO").toString());
}
