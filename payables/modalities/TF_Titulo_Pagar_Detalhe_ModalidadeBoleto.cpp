// The slip part of the modality window's bank tabs: the slip's bank and bar-code type with their
// searches, the field grid of the type, and the clear button of the code edit.
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "frame/SharedRoutines.h"
#include "payables/modalities/CamposCodigoBoleto.h"
#include "platform/db/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/widgets/Edits.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// The controls of each tab's slip part, by the name of its code edit.
struct LugarBoleto
{
    // The key of the row: criaPaineisBoleto compares it with the object name of each code edit, so
    // it must match that name exactly. An edit that no row names gets no slip part at all. The
    // other names are given to the controls created for that tab.
    const char *edit;
    const char *banco, *pesquisaBanco, *nomeBanco;
    const char *tipo, *pesquisaTipo, *descricaoTipo;
    const char *grade;
    // Decides what a database error in a name look-up does: true passes it on to the caller, false
    // swallows it and leaves the label as it was, so leaving the edit still goes on to the next
    // step.
    bool informaFalha;
};

// The order of the rows does not matter, since they are found by name. A new bank tab needs a row
// here as well as its entry in entradasBoleto.
const LugarBoleto kBoletos[] = {
    {"edtCodBarBB", "dbtCodBancoFornBB", "psqBancoBB", "lblBancoForn", "dbtTipoCodBarBB", "psqTipoCodBarBB", "lblTipoCodBarBB",
     "DBCtrlGrid3", false},
    {"edtCodBarSantander", "dbtCodBancoFornSantander", "psqBancoSantander", "lblBancoFornSantander", "dbtTipoCodBarSantander",
     "psqTipoCodBarSantander", "lblTipoCodBarSantander", "DBCtrlGrid6", false},
    {"edtBanrisulCodBarraTT", "edtBanrisulBancoFornecedorTT", "btnBanrisulBancoTT", "LblBancoFornBanrisul",
     "edtBanrisulTipoCodBarraTT", "btnBanrisulTipoCodigoBarra", "LblTipoCodigoBarraBanrisul", "DBCtrlGrid10", true},
    {"ed_Codigo_Barra", "edBanco", "B_Banco_Pagfor", "lbbanco", "dbtTipoCodBar", "psqTipoCodBar", "lblTipoCodBar", "DBCtrlGrid1", false},
    {"edtCodBarBradesco", "dbtCodBancoFornBradesco", "psqBancoBradesco1", "lblBancoFornBradesco", "dbtTipoCodBarBradesco",
     "psqTipoCodBarbradesco", "lblTipoCodBarBradesco", "DBCtrlGrid7", false},
    {"edtCodBarItau", "dbtCodBancoFornItau", "psqBancoItau", "lblBancoFornItau", "dbtTipoCodBarItau", "psqTipoCodBarItau",
     "lblTipoCodBarItau", "DBCtrlGrid5", false},
    {"edtCodBarReal", "dbtCodBancoFornReal", "psqBancoReal", "lblBancoFornReal", "dbtTipoCodBarReal", "psqTipoCodBarReal",
     "lblTipoCodBarReal", "DBCtrlGrid4", false},
    {"edtCodBarHSBC", "DBEdit13", "SpeedButton10", "Label21", "dbtTipoCodBarHSBC", "psqTipoCodBarHSBC", "lblTipoCodBarHSBC",
     "DBCtrlGrid2", false},
    {"edtCodBarUnb", "dbtCodBancoFornUnb", "psqBancoUnb", "lblBancoFornUnb", "dbtTipoCodBarUnb", "psqTipoCodBarUnb",
     "lblTipoCodBarUnb", "dbCtrlGrdUnb", false},
    {"edtSafraCodBarraTT", "edtSafraBancoFornecedorTT", "btnSafraBancoTT", "LblBancoFornSafra", "edtSafraTipoCodBarraTT",
     "btnSafraTipoCodigoBarra", "LblTipoCodigoBarraSafra", "grdSafraCodigoBarras", true},
    {"edtSofisaCodBarraTT", "edtSofisaBancoFornecedorTT", "btnSofisaBancoTT", "LblBancoFornSofisa", "edtSofisaTipoCodBarraTT",
     "btnSofisaTipoCodigoBarra", "LblTipoCodigoBarraSofisa", "DBCtrlGrid9", true},
    {"edtCodBarCtb", "dbtCodBancoFornCtb", "psqBancoCtb", "lblBancoFornCtb", "dbtTipoCodBarCtb", "psqTipoCodBarCtb",
     "lblTipoCodBarCtb", "dbCtrlGrdCtb", false},
    {"EdtCodBarraSicoob", "DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob", "LblBancoFornSicoob", "DBEdTipoCodBarSicoob",
     "SpBTipoCodigoBarraSicoob", "LblTipoCodigoBarraSicoob", "DBCtrlGrid8", true},
};

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
const QString kInformeBanco = QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!");

// The search button takes no focus when clicked, so the click alone does not leave the edit beside
// it and does not set off that edit's exit checks before the search opens. The button belongs to
// `pai`.
widgets::SpeedButton *botao(QWidget *pai, QHBoxLayout *linha, const char *nome, const QString &dica)
{
    auto *b = new widgets::SpeedButton(QStringLiteral("..."), pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    linha->addWidget(b);
    return b;
}

// F3 in an edit clicks its search button while both can be used.
void f3Pesquisa(widgets::DBEdit *edit, widgets::SpeedButton *pesquisa)
{
    // The key is zeroed before the click, so whatever reads it after this handler no longer sees
    // F3. With either control disabled the key passes through unchanged.
    edit->onKeyDown = [edit, pesquisa](QObject *, int &tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && pesquisa->isEnabled() && edit->isEnabled()) {
            tecla = 0;
            pesquisa->click();
        }
    };
}

} // namespace

// Works in two passes: the first builds a panel for each code edit, the second wires the handlers.
// The panels hold pointers into entradasBoleto and the handlers hold pointers into paineisBoleto,
// so the first list must be complete before this runs and neither may grow, shrink or be
// reassigned afterwards.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaPaineisBoleto()
{
    // Iterated as const so that the list does not detach: the address of `entrada` is stored in
    // the panel and must stay that of the list's own element.
    for (const EntradaBoleto &entrada : std::as_const(entradasBoleto)) {
        const LugarBoleto *lugar = nullptr;
        for (const LugarBoleto &l : kBoletos)
            if (entrada.codigo->objectName() == QLatin1String(l.edit))
                lugar = &l;
        auto *formulario = qobject_cast<QFormLayout *>(entrada.codigo->parentWidget()->layout());
        // The slip part is added to the form layout the code edit already sits in; without such a
        // layout, or without a table row, the tab is skipped and painelBoleto later finds nothing
        // for its bank.
        if (!lugar || !formulario)
            continue;
        QWidget *pagina = entrada.codigo->parentWidget();
        // The null pointers follow the member order of PainelBoleto and are filled in below; a
        // member added to the struct shifts this list. Only the CNAB 240 tab of bank 237 gets
        // bancoObrigatorio.
        PainelBoleto painel{&entrada, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            lugar->informaFalha, entrada.banco->banco == 237 && entrada.banco->cnab240};

        // Builds one row of edit, search button and name label, and hands the three controls back
        // through the reference parameters, straight into `painel`. The edit is bound to the
        // record's field, so the tabs that show the same field share its value.
        auto linhaCom = [&](const QString &rotulo, const char *nomeEdit, const char *campo, widgets::DBEdit *&edit,
                            widgets::SpeedButton *&pesquisa, const char *nomeBotao, const QString &dica, QLabel *&nome,
                            const char *nomeRotulo) {
            auto *linha = new QWidget(pagina);
            auto *h = new QHBoxLayout(linha);
            h->setContentsMargins(0, 0, 0, 0);
            edit = new widgets::DBEdit(linha);
            edit->setObjectName(QString::fromLatin1(nomeEdit));
            edit->setDataSource(m_registros);
            edit->setDataField(QString::fromLatin1(campo));
            edit->setMaximumWidth(80);
            h->addWidget(edit);
            pesquisa = botao(linha, h, nomeBotao, dica);
            nome = new QLabel(linha);
            nome->setObjectName(QString::fromLatin1(nomeRotulo));
            h->addWidget(nome, 1);
            formulario->insertRow(0, rotulo, linha);
        };
        // Each row is inserted at position 0, so the one built last ends on top: the type is built
        // first and the bank second to show the bank above the type, and both above the code edit.
        linhaCom(QStringLiteral("Tipo Cód. Barra"), lugar->tipo, "ID_TIPO_CODBAR", painel.tipo, painel.pesquisaTipo,
                 lugar->pesquisaTipo, QStringLiteral("Pesquisa Banco"), painel.descricaoTipo, lugar->descricaoTipo);
        linhaCom(QStringLiteral("Banco"), lugar->banco, "CODIGO_BANCO_FORNECEDOR", painel.banco, painel.pesquisaBanco,
                 lugar->pesquisaBanco, QStringLiteral("Pesquisa Banco"), painel.nomeBanco, lugar->nomeBanco);

        // The clear button and the grid are appended instead, which puts them below whatever the
        // form already holds.
        painel.limpa = new widgets::SpeedButton(QStringLiteral("Limpar"), pagina);
        painel.limpa->setObjectName(QString::fromLatin1(entrada.banco->botaoLimpa));
        painel.limpa->setFocusPolicy(Qt::NoFocus);
        formulario->addRow(painel.limpa);

        painel.grade = new QTableWidget(0, 2, pagina);
        painel.grade->setObjectName(QString::fromLatin1(lugar->grade));
        painel.grade->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Valor")});
        painel.grade->horizontalHeader()->setStretchLastSection(true);
        painel.grade->verticalHeader()->hide();
        formulario->addRow(painel.grade);
        paineisBoleto << painel;
    }
    // Wiring waits until all panels are in the list, because appending may move the elements and
    // would leave a pointer taken earlier dangling.
    for (PainelBoleto &painel : paineisBoleto) {
        PainelBoleto *p = &painel;
        painel.banco->onExit = [this, p](QObject *) { runAction([&] { bancoBoletoExit(*p); }); };
        painel.tipo->onExit = [this, p](QObject *) { runAction([&] { tipoCodBarExit(*p); }); };
        painel.pesquisaBanco->onClick = [this, p](QObject *) { runAction([&] { pesquisaBancoBoletoClick(*p); }); };
        painel.pesquisaTipo->onClick = [this, p](QObject *) { runAction([&] { pesquisaTipoCodBarClick(*p); }); };
        f3Pesquisa(painel.banco, painel.pesquisaBanco);
        f3Pesquisa(painel.tipo, painel.pesquisaTipo);
        painel.limpa->onClick = [p](QObject *) {
            p->entrada->codigo->clear();
            p->entrada->codigo->setFocus(Qt::OtherFocusReason);
        };
        // A value typed into the grid reaches the record at once.
        connect(painel.grade, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
            // Filling the grid from code raises itemChanged too; the flag keeps those changes from
            // being written back to the record while it is being read. Column 0 holds the
            // description, so only column 1 carries a value.
            if (!m_montandoGrade && item->column() == 1)
                runAction([&] { SetaValorCampoBoleto(false, item->row()); });
        });
        // Another layout gives another set of fields, so the grid is built again. On the bank 237
        // tab without CNAB 240, criaLinhaBarra replaces this handler, which is why it has to be
        // called after this assignment.
        painel.entrada->leiaute->onClick = [this](QObject *) { runAction([this] { MontaGradeCamposBoleto(); }); };
        if (painel.entrada->banco->banco == 237 && !painel.entrada->banco->cnab240)
            criaLinhaBarra(painel);
    }
    // Gives the record's rules a way to pull the whole grid into the record without knowing the
    // window's controls.
    m_janela.copiaCamposBoleto = [this] { SetaValorCampoBoleto(true); };
}

// Found by comparing addresses: the bank code together with leiaute_pagfor selects one row of the
// slip table, and the panel whose entry points to that same row is the answer. This tells the two
// layouts of bank 237 apart, provided leiaute_pagfor already belongs to the record's paying bank.
TF_Titulo_Pagar_Detalhe_Modalidade::PainelBoleto *TF_Titulo_Pagar_Detalhe_Modalidade::painelBoleto()
{
    if (!MainTable || !MainTable->isActive())
        return nullptr;
    const modalidade::BancoBoleto *banco = modalidade::bancoBoleto(
        int(MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->asInteger()), leiaute_pagfor);
    for (PainelBoleto &painel : paineisBoleto)
        if (painel.entrada->banco == banco)
            return &painel;
    return nullptr;
}

// Does nothing for a bank whose row names no editBancoFornecedor, or while the code is blank. The
// slip's bank is judged by the text in the edit, not by the record's field.
void TF_Titulo_Pagar_Detalhe_Modalidade::exigeBancoBoleto(const EntradaBoleto &entrada)
{
    if (!entrada.banco->editBancoFornecedor || entrada.codigo->text().trimmed().isEmpty())
        return;
    for (PainelBoleto &painel : paineisBoleto) {
        if (painel.entrada->codigo != entrada.codigo || !painel.banco->text().trimmed().isEmpty())
            continue;
        ui::dialogs().showWarning(kInformeBanco, kAdvertencia);
        painel.banco->setFocus(Qt::OtherFocusReason);
        // The user has already been told, so the exception only stops the action under way.
        throw db::SilentAbort();
    }
}

// The slip's bank left: its name; a bank other than the one last defaulted brings its own
// default bar-code type, an unchanged one keeps the type already chosen.
void TF_Titulo_Pagar_Detalhe_Modalidade::bancoBoletoExit(PainelBoleto &painel)
{
    if (!MainTable || !MainTable->isActive())
        return;
    db::Field *banco = MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    try {
        const QVariant nome = BuscaCampo(QStringLiteral("KELMO_FIN.BANCO"), QStringLiteral("NOME"),
                                         QStringLiteral("CODIGO_BANCO"), banco->value());
        painel.nomeBanco->setText(nome.toString());
        // A blank bank is not reported here, only a code with no name registered. The message does
        // not end the method: the type step below still runs.
        if (painel.bancoObrigatorio && !banco->isNull() && db::isNull(nome)) {
            ui::dialogs().showError(QStringLiteral("Banco não encontrado. Verifique!"));
            painel.banco->setFocus(Qt::OtherFocusReason);
        }
    } catch (const db::Error &) {
        if (painel.informaFalha)
            throw;
    }
    const int codigo = int(banco->asInteger());
    const bool tipoVazio = MainTable->fieldByName(QStringLiteral("ID_TIPO_CODBAR"))->asString().isEmpty();
    // Leaves early only when a type is present and the bank is blank or unchanged. With
    // NovoCodBanco at 33 and type 2 chosen, leaving the edit with 33 keeps type 2; leaving it with
    // 1 goes on to the default for bank 1; and 33 with no type also goes on to the default.
    if (!(!painel.banco->text().trimmed().isEmpty() && codigo != NovoCodBanco) && !tipoVazio) {
        tipoCodBarExit(painel);
        return;
    }
    const int padrao = modalidade::TipoCodBarPadrao(codigo);
    // Remembered even when the bank has no default or the record is not being edited, so the next
    // exit with the same bank does not replace a type chosen meanwhile.
    NovoCodBanco = codigo;
    // A default of 0 or less means there is none to give, and the type stays as it was.
    if (padrao > 0 && MainTable->isEditing())
        MainTable->fieldByName(QStringLiteral("ID_TIPO_CODBAR"))->setValue(padrao);
    // Setting the field from code does not run the type edit's exit, so it is called here for the
    // description and the grid. With the record's slip bank empty, it warns and throws.
    tipoCodBarExit(painel);
}

// A bar-code type is looked up within its bank, so an empty bank is refused before anything else.
void TF_Titulo_Pagar_Detalhe_Modalidade::tipoCodBarExit(PainelBoleto &painel)
{
    if (!MainTable || !MainTable->isActive())
        return;
    const db::Field *banco = MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    if (banco->asString().isEmpty()) {
        ui::dialogs().showWarning(kInformeBanco, kAdvertencia);
        painel.banco->setFocus(Qt::OtherFocusReason);
        throw db::SilentAbort();
    }
    try {
        // The extra condition on CODIGO_BANCO limits the look-up to the types of the slip's bank.
        painel.descricaoTipo->setText(BuscaCampo(QStringLiteral("KELMO_FIN.TIPO_CODBAR"), QStringLiteral("DESCRICAO"),
                                                 QStringLiteral("ID_TIPO_CODBAR"),
                                                 MainTable->fieldByName(QStringLiteral("ID_TIPO_CODBAR"))->value(),
                                                 QStringLiteral("CODIGO_BANCO = %1").arg(banco->asInteger()))
                                          .toString());
    } catch (const db::Error &) {
        if (painel.informaFalha)
            throw;
    }
    // Reached also after a swallowed look-up error: the grid does not depend on the description.
    MontaGradeCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaBancoBoletoClick(PainelBoleto &painel)
{
    // escolheBanco has written the chosen bank into the field, but that is not an exit of the
    // edit, so the exit step is run by hand. A cancelled search changes nothing.
    if (escolheBanco(painel.banco, "CODIGO_BANCO_FORNECEDOR"))
        bancoBoletoExit(painel);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaTipoCodBarClick(PainelBoleto &painel)
{
    painel.tipo->setFocus(Qt::OtherFocusReason);
    // The choice is written into the record, so there is no search unless the record is being
    // edited.
    if (!MainTable || !MainTable->isEditing())
        return;
    const db::Field *banco = MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    if (banco->asString().isEmpty()) {
        painel.banco->setFocus(Qt::OtherFocusReason);
        throw db::SilentAbort();
    }
    const auto pesquisa = ui::createScoped(F_PesquisaGlobal, this);
    pesquisa->Query.setSql(QStringLiteral("SELECT /*PRG #6018 */ DESCRICAO \"Descrição\", ID_TIPO_CODBAR \"Código\" FROM KELMO_FIN.TIPO_CODBAR"
                                          " WHERE CODIGO_BANCO = :CODIGO_BANCO AND UPPER(DESCRICAO) LIKE UPPER(:WordSearch)"
                                          " ORDER BY DESCRICAO"));
    pesquisa->Query.paramByName(QStringLiteral("CODIGO_BANCO")).setValue(banco->asInteger());
    // Counted from 1: the second column of the query, ID_TIPO_CODBAR, is what the search returns
    // and what is stored below.
    pesquisa->ResultField = 2;
    pesquisa->WordSearch = true;
    const QVariant escolhido = pesquisa->Open();
    if (db::isNull(escolhido))
        return;
    MainTable->fieldByName(QStringLiteral("ID_TIPO_CODBAR"))->setValue(escolhido);
    tipoCodBarExit(painel);
}

// Empties the grids of all tabs, not just the current one, so no tab keeps rows read for another
// paying bank. It leaves m_montandoGrade false.
void TF_Titulo_Pagar_Detalhe_Modalidade::fechaGrade()
{
    const QSignalBlocker trava(this);
    m_montandoGrade = true;
    for (PainelBoleto &painel : paineisBoleto)
        painel.grade->setRowCount(0);
    m_montandoGrade = false;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGradeCamposBoleto()
{
    PainelBoleto *painel = painelBoleto();
    if (!painel)
        return;
    // The qualifier is needed: without it the name would mean this method. The free function works
    // out the rows from the record and the chosen layout; when it returns none, the grid on screen
    // is left alone.
    const auto grade = modalidade::MontaGradeCamposBoleto(*MainTable, painel->entrada->tipoLeiaute());
    if (!grade)
        return;
    fechaGrade();
    // Set again because fechaGrade has just cleared it; otherwise each value placed below would be
    // written straight back to the record.
    m_montandoGrade = true;
    painel->grade->setRowCount(int(grade->size()));
    for (int i = 0; i < grade->size(); ++i) {
        const modalidade::CampoGrade &campo = grade->at(i);
        auto *descricao = new QTableWidgetItem(campo.descricao);
        descricao->setFlags(descricao->flags() & ~Qt::ItemIsEditable);
        // The field's name travels hidden in the description cell; SetaValorCampoBoleto reads it
        // from there to know where the value goes.
        descricao->setData(Qt::UserRole, campo.nome);
        painel->grade->setItem(i, 0, descricao);
        painel->grade->setItem(i, 1, new QTableWidgetItem(campo.valor));
    }
    m_montandoGrade = false;
}

// Called with false and no row number it writes nothing, since -1 matches no row. Outside edit
// mode the values stay in the grid only.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos, int linha)
{
    PainelBoleto *painel = painelBoleto();
    if (!painel || !MainTable->isEditing())
        return;
    QTableWidget *grade = painel->grade;
    // Both cells of a row are read without a check, so whatever fills the grid must set both.
    for (int i = 0; i < grade->rowCount(); ++i) {
        if (!todosCampos && i != linha)
            continue;
        const modalidade::CampoGrade campo{grade->item(i, 0)->text(), grade->item(i, 1)->text(),
                                           grade->item(i, 0)->data(Qt::UserRole).toString()};
        // A row without a field name is for display only and is passed over.
        if (!campo.nome.isEmpty())
            modalidade::SetaValorCampoBoleto(*MainTable, campo);
    }
}

// The first Bradesco tab names the chosen layout beside its group, and a layout chosen with the
// slip's bank given runs that bank's exit, which ends with the type's field grid.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaLinhaBarra(PainelBoleto &painel)
{
    widgets::RadioGroup *grupo = painel.entrada->leiaute;
    auto *formulario = qobject_cast<QFormLayout *>(grupo->parentWidget()->layout());
    // Stays -1 when the group is not directly in a form layout; the label is then created but
    // given no row. `papel` is there only because the call asks for it.
    int linha = -1;
    QFormLayout::ItemRole papel;
    if (formulario)
        formulario->getWidgetPosition(grupo, &linha, &papel);
    lb_Linha_Barra = new QLabel(grupo->parentWidget());
    lb_Linha_Barra->setObjectName(QStringLiteral("lb_Linha_Barra"));
    if (linha >= 0)
        formulario->insertRow(linha + 1, lb_Linha_Barra);
    // Reads the group's current choice each time instead of relying on the button that changed, so
    // it gives the right text whichever button reports first. With no choice the index is below 0
    // and the label is blank.
    const auto mostraItem = [this, grupo] {
        const int item = grupo->itemIndex();
        lb_Linha_Barra->setText(item >= 0 && item < grupo->items().size() ? grupo->items().at(item) : QString());
    };
    // a show resets the group from code, a click from the user: the label follows both
    for (QAbstractButton *botao : grupo->findChildren<QAbstractButton *>())
        connect(botao, &QAbstractButton::toggled, lb_Linha_Barra, mostraItem);
    // No button has been toggled yet, so the first text has to be set by hand.
    mostraItem();
    PainelBoleto *p = &painel;
    // Takes the place of the plain rebuild set in criaPaineisBoleto. Without a slip bank only the
    // grid is built, because the bank's exit would end in the warning that asks for one.
    grupo->onClick = [this, p](QObject *) {
        runAction([&] {
            if (MainTable && MainTable->isActive()
                && !MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->asString().isEmpty())
                bancoBoletoExit(*p);
            else
                MontaGradeCamposBoleto();
        });
    };
}
