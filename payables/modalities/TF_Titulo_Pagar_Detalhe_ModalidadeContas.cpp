// The modality window's utility and tax codes: on each bank's "Contas e Tributos com Código de
// Barras" sub-tab the 44-digit bar code or the 48-digit typeable line in four blocks, checked,
// converted one into the other and decoded into the record's due date and value.
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/modalities/CodigoBarras.h"
#include "payables/modalities/SubAbaTributo.h"
#include "payables/modalities/Tributos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/FieldRow.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {

// The reader's lamp and label of the utility sub-tabs that have one, by paying bank.
struct LampadaTributo
{
    int banco;
    const char *led, *rotulo;
};

// A bank with no row here simply gets no lamp, because the loop in criaEntradasTributo adds one
// only where the bank number matches.
const LampadaTributo kLampadasTributo[] = {
    {237, "ComLed10", "Label263"},
    {33, "ComLed11", "Label269"},
    {756, "ComLedCtoSicoob", "LblCodBarCtoSicoob"},
};

// The order matters: position i is the field behind e.blocos[i] and also receives the i-th block
// of the decoded code, so reordering the names would store blocks in the wrong fields.
const char *const kCamposBloco[] = {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                                    "LINHA_DIGITAVEL_BLOCO4"};

QString nomeBloco(const modalidade::BancoTributo *banco, int i) { return QString::fromLatin1(banco->editBlocos[i]); }

// The bar-code edit hands what was typed to CODIGO_BARRA_BOLETO as it is left, before its exit
// checks the code: it keeps the value that write replaced, so that a refused code can give the
// record its value back.
class EditCodigoTributo final : public widgets::DBEdit
{
public:
    using widgets::DBEdit::DBEdit;
    // The optional keeps two cases apart: no write since the last exit, and a write that replaced
    // a null value. In the second case the null still has to be given back.
    std::optional<QVariant> substituido;        // from the last write until an exit takes it

protected:
    void setFieldText(db::Field *campo, const QString &texto) override
    {
        // Read before the base call, which overwrites the field. The value is kept only once that
        // call has returned, so a write that throws leaves nothing to be restored.
        const QVariant antes = campo->value();
        widgets::DBEdit::setFieldText(campo, texto);
        substituido = antes;
    }
};

} // namespace

// Works in two passes. The first builds one set of controls for each bank layout that has a
// matching sub-tab and collects the sets in entradasTributo; the second attaches the exit and
// layout handlers. The FGTS marks are linked last, since ligaMarcasFgts reads that list and looks
// the check boxes up by object name.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaEntradasTributo()
{
    for (const modalidade::BancoFormas &formas : modalidade::bancosFormas()) {
        const modalidade::BancoTributo *banco = modalidade::bancoTributo(formas.banco);
        // Bank 237 gets these controls only for its CNAB 240 layout; its own layout is passed over
        // here.
        if (!banco || (banco->banco == 237 && !formas.cnab240))
            continue;
        QWidget *pagina = subAbaForma(formas.banco, formas.cnab240, modalidade::SubAba::ContasCodBarras);
        // The page found must also bear the name the bank's table entry gives, so the controls are
        // never built on a sub-tab that merely answers to the same form.
        if (!pagina || pagina->objectName() != QLatin1String(banco->aba))
            continue;
        auto *corpo = new QWidget(pagina);
        auto *form = new QFormLayout(corpo);
        // The page may already hold other controls in a layout of its own. That layout is kept and
        // the new body is added to it.
        if (!pagina->layout())
            new QVBoxLayout(pagina);
        pagina->layout()->addWidget(corpo);

        EntradaTributo e{};
        e.banco = banco;
        e.leiaute = new widgets::RadioGroup(QStringLiteral(" Tipo Lay-Out "), corpo);
        e.leiaute->setObjectName(QString::fromLatin1(banco->grupoLeiaute));
        e.leiaute->setItems({QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável")});
        // Set before onClick is attached in the second pass, so choosing the initial layout cannot
        // run AjustaEntradaCodBarTributo. Index 0 is the bar code and index 1 the typeable line.
        e.leiaute->setItemIndex(0);
        form->addRow(e.leiaute);

        auto *linhaCodigo = new QWidget(corpo);
        auto *hc = new QHBoxLayout(linhaCodigo);
        hc->setContentsMargins(0, 0, 0, 0);
        // Has to be this subclass and not a plain DBEdit: codigoTributoExit casts to it to find
        // the value that a refused code displaced.
        e.codigo = new EditCodigoTributo(linhaCodigo);
        e.codigo->setObjectName(QString::fromLatin1(banco->editCodigo));
        e.codigo->setDataSource(m_registros);
        e.codigo->setDataField(QStringLiteral("CODIGO_BARRA_BOLETO"));
        auto *limpaCodigo = new widgets::SpeedButton(QStringLiteral("Limpar"), linhaCodigo);
        limpaCodigo->setObjectName(QString::fromLatin1(banco->botaoLimpaCodigo));
        // Without focus on click, pressing the button does not make the user leave the edit.
        // Otherwise the exit check would run first and could refuse the very code the user wants
        // to clear.
        limpaCodigo->setFocusPolicy(Qt::NoFocus);
        hc->addWidget(e.codigo, 1);
        hc->addWidget(limpaCodigo);
        form->addRow(QStringLiteral("Código de Barras"), linhaCodigo);

        auto *linhaBlocos = new QWidget(corpo);
        auto *hb = new QHBoxLayout(linhaBlocos);
        hb->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 4; ++i) {
            e.blocos[i] = new widgets::DBEdit(linhaBlocos);
            e.blocos[i]->setObjectName(nomeBloco(banco, i));
            e.blocos[i]->setDataSource(m_registros);
            e.blocos[i]->setDataField(QString::fromLatin1(kCamposBloco[i]));
            // Four blocks of 12 digits make up the 48-digit line.
            e.blocos[i]->setMaxLength(12);
            hb->addWidget(e.blocos[i]);
        }
        auto *limpaBlocos = new widgets::SpeedButton(QStringLiteral("Limpar"), linhaBlocos);
        limpaBlocos->setObjectName(QString::fromLatin1(banco->botaoLimpaBlocos));
        limpaBlocos->setFocusPolicy(Qt::NoFocus);
        hb->addWidget(limpaBlocos);
        form->addRow(QStringLiteral("Linha Digitável"), linhaBlocos);

        e.vencimento = widgets::addFieldRow<widgets::DBDateEdit>(form, QStringLiteral("Data Vencimento"), m_registros,
                                                                 QStringLiteral("DATA_VENCIMENTO_BOLETO"), banco->editVencimento);
        e.valor = widgets::addFieldRow<widgets::DBEdit>(form, QStringLiteral("Valor"), m_registros, QStringLiteral("VALOR"),
                                                        banco->editValor);
        // The value is taken from the decoded code and not typed, and AjustaEntradaCodBarTributo
        // keeps it locked in both layouts.
        e.valor->setReadOnly(true);

        if (banco->marcaFgts) {
            // these banks take an FGTS payment on the utilities sub-tab itself
            auto *marca = new widgets::DBCheckBox(QStringLiteral("Pagamento de FGTS"), corpo);
            marca->setObjectName(QString::fromLatin1(banco->marcaFgts));
            marca->valueChecked = QStringLiteral("1");
            marca->valueUnchecked = QStringLiteral("0");
            marca->setDataSource(m_registros);
            marca->setDataField(QStringLiteral("PAGAMENTO_FGTS"));
            form->addRow(marca);
            modalidade::adicionaCamposFgts(form, m_registros);
        }

        for (const LampadaTributo &lugar : kLampadasTributo) {
            if (lugar.banco == banco->banco)
                adicionaLampada(form, lugar.led, lugar.rotulo);
        }

        // The edit is emptied in either case, but the field is cleared only if the record is
        // already being edited; the button does not start an edit by itself.
        limpaCodigo->onClick = [this, codigo = e.codigo](QObject *) {
            codigo->clear();
            codigo->setFocus(Qt::OtherFocusReason);
            if (MainTable && MainTable->isEditing())
                MainTable->fieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"))->clear();
        };
        // The entry is captured by copy because the local one ends with this loop turn; the copy
        // holds pointers to the same widgets. The joined line is cleared along with its four
        // blocks so that the two do not disagree, while CODIGO_BARRA_BOLETO is left alone.
        limpaBlocos->onClick = [this, e](QObject *) {
            for (widgets::DBEdit *bloco : e.blocos)
                bloco->clear();
            if (MainTable && MainTable->isEditing()) {
                MainTable->fieldByName(QStringLiteral("LINHA_DIGITAVEL_BOLETO"))->clear();
                for (const char *campo : kCamposBloco)
                    MainTable->fieldByName(QString::fromLatin1(campo))->clear();
            }
        };
        entradasTributo << e;
    }
    for (const EntradaTributo &e : std::as_const(entradasTributo)) {
        e.codigo->onExit = [this, e](QObject *) { runAction([&] { codigoTributoExit(e); }); };
        for (int i = 0; i < 4; ++i)
            e.blocos[i]->onExit = [this, e, i](QObject *) { runAction([&] { blocoTributoExit(e, i); }); };
        e.leiaute->onClick = [this, e](QObject *) {
            runAction([&] { AjustaEntradaCodBarTributo(e.leiaute->itemIndex() == 1 ? 'L' : 'B'); });
        };
    }
    ajustaEntradaCodBarTributo = [this](char modo) { AjustaEntradaCodBarTributo(modo); };
    ligaMarcasFgts();
    criaObservacao();
}

// Every "Pagamento de FGTS" mark: Banco do Brasil's and Real's on their slip sub-tab, the
// look-up-list banks' on their utilities sub-tab.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaMarcasFgts()
{
    QList<std::pair<int, const char *>> marcas = {{1, "ckPagFGTSBB"}, {356, "ckPagFGTSReal"}};
    for (const EntradaTributo &e : std::as_const(entradasTributo))
        if (e.banco->marcaFgts)
            marcas.append({e.banco->banco, e.banco->marcaFgts});
    // A mark whose check box was not built is skipped. The handler copies the pointer and the bank
    // number, so it does not depend on this local list after the method returns.
    for (const auto &[banco, nome] : marcas) {
        auto *marca = findChild<widgets::DBCheckBox *>(QString::fromLatin1(nome));
        if (!marca)
            continue;
        marca->onChange = [this, marca, banco](QObject *) {
            runAction([&] {
                marca->commitEdit();                    // the rule reads the mark from the record
                // The form and the tax sub-tabs are presented again only when MarcaFgts returns
                // true; otherwise the window stays as it is.
                if (MainTable && MainTable->isActive() && modalidade::MarcaFgts(*MainTable, banco)) {
                    AjustaFormaLancamento();
                    ajustaSubAbasTributo();
                }
            });
        };
    }
}

// The panel is created hidden, and mostraObservacao fills its text without changing its
// visibility. Without a Santander tab nothing is created, a case mostraObservacao allows for by
// testing the edit first.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaObservacao()
{
    QWidget *santander = aba("TabSantander");
    if (!santander)
        return;
    pnlObservacao = new QGroupBox(QStringLiteral(" Observação Pagamento Eletrônico "), santander);
    pnlObservacao->setObjectName(QStringLiteral("pnlObservacao"));
    auto *h = new QHBoxLayout(pnlObservacao);
    edtObservacaoPagfor = new widgets::Edit(pnlObservacao);
    edtObservacaoPagfor->setObjectName(QStringLiteral("edtObservacaoPagfor"));
    edtObservacaoPagfor->setReadOnly(true);
    edtObservacaoPagfor->setMaxLength(40);
    h->addWidget(edtObservacaoPagfor);
    if (!santander->layout())
        new QVBoxLayout(santander);
    santander->layout()->addWidget(pnlObservacao);
    pnlObservacao->setVisible(false);
}

// The text is copied from the title and not bound to a field, so it shows the title as it was at
// the last call. With no title source or no field reader the edit is blanked, so no earlier text
// lingers.
void TF_Titulo_Pagar_Detalhe_Modalidade::mostraObservacao()
{
    if (!edtObservacaoPagfor)
        return;
    const modalidade::TituloDaModalidade t = m_titulo ? m_titulo() : modalidade::TituloDaModalidade{};
    edtObservacaoPagfor->setText(t.campo ? t.campo("OBSERVACAO_PAGFOR").toString() : QString());
}

namespace {

// Asks for the title on each call, so a changed issue date is picked up. An invalid date stands
// for no title source or no field reader, and it is passed on to the FEBRABAN functions as it is.
QDate emissaoDoTitulo(const std::function<modalidade::TituloDaModalidade()> &titulo)
{
    if (!titulo)
        return {};
    const modalidade::TituloDaModalidade t = titulo();
    return t.campo ? t.campo("DATA_EMISSAO").toDate() : QDate();
}

} // namespace

// Opens one way of entry and locks the other for the record's bank; entries of other banks are not
// touched. With 'B' the code edit is writable and the four blocks are read-only. Every other
// letter, 'L' included, gives the reverse.
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaEntradaCodBarTributo(char modo)
{
    if (!MainTable || !MainTable->isActive())
        return;
    const int banco = int(MainTable->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->asInteger());
    const bool codigo = modo == 'B';
    // When the stored code carries a due date, the date edit is locked below so that it cannot be
    // made to differ from the code.
    const bool temVencimento = modalidade::CodBarFEBRABANTemVencimento(
        MainTable->fieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"))->asString(), emissaoDoTitulo(m_titulo));
    for (const EntradaTributo &e : std::as_const(entradasTributo)) {
        if (e.banco->banco != banco)
            continue;
        e.codigo->setControlReadOnly(!codigo);
        for (widgets::DBEdit *bloco : e.blocos)
            bloco->setControlReadOnly(codigo);
        e.valor->setControlReadOnly(true);
        e.vencimento->setControlReadOnly(temVencimento);
    }
}

// The code is checked before anything of it reaches the record; a refused code leaves the
// record as it was.
void TF_Titulo_Pagar_Detalhe_Modalidade::codigoTributoExit(const EntradaTributo &entrada)
{
    auto *edit = dynamic_cast<EditCodigoTributo *>(entrada.codigo);
    // Taken and emptied before the early return, so even an exit with a blank code uses it up. A
    // value left over from an earlier visit can then never be restored over a newer one.
    const std::optional<QVariant> substituido = edit ? std::exchange(edit->substituido, std::nullopt) : std::nullopt;
    const QString codigo = entrada.codigo->text().trimmed();
    if (codigo.isEmpty() || !MainTable || !MainTable->isActive())
        return;
    modalidade::TCodBarFEBRABAN r;
    try {
        r = modalidade::DecompoeCodBarFEBRABAN(codigo, emissaoDoTitulo(m_titulo));
    } catch (const modalidade::CodigoRecusado &e) {
        // Both conditions are needed: without a recorded write there is nothing to give back, and
        // outside an edit the field cannot be set.
        if (substituido && MainTable->isEditing()) {
            // the record takes its code back; the edit keeps what was typed, to be mended
            const QString digitado = entrada.codigo->text();
            MainTable->fieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"))->setValue(*substituido);
            entrada.codigo->setText(digitado);
        }
        ui::dialogs().showError(e.mensagem());
        entrada.codigo->setFocus(Qt::OtherFocusReason);
        // The exception also stops the callers: blocoTributoExit, confereCodigoEmFoco and
        // entregaCodigoTributo do not go on after a refused code.
        throw db::SilentAbort();
    }
    // The edit starts only after the code has been accepted, so a refusal does not put a browsing
    // record into edit state.
    if (!MainTable->isEditing())
        MainTable->edit();
    auto campo = [this](const char *nome) { return MainTable->fieldByName(QString::fromLatin1(nome)); };
    // Stores the decoder's bar code and not the text typed, so the field holds the same form
    // whichever one was entered.
    campo("CODIGO_BARRA_BOLETO")->setValue(r.codigoBarra);
    // A code without a due date leaves the date already in the record untouched, and the last line
    // of this method then keeps the date edit open for typing.
    if (r.DataVencimento.isValid())
        campo("DATA_VENCIMENTO_BOLETO")->setValue(r.DataVencimento);
    const QString blocos[4] = {r.linhaDigitavelBloco1, r.linhaDigitavelBloco2, r.linhaDigitavelBloco3,
                               r.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i)
        campo(kCamposBloco[i])->setValue(blocos[i]);
    campo("LINHA_DIGITAVEL_BOLETO")->setValue(r.linhaDigitavel());
    campo("VALOR")->setValue(r.Valor);
    if (entrada.banco->gravaValorDocumento)
        campo("VALOR_DOCUMENTO")->setValue(r.Valor);
    entrada.vencimento->setControlReadOnly(r.DataVencimento.isValid());
}

// Checks the block being left and, once the blocks yield a whole code, passes it through the
// bar-code edit to codigoTributoExit. Both ways of entry thus share one decoding and one set of
// record writes.
void TF_Titulo_Pagar_Detalhe_Modalidade::blocoTributoExit(const EntradaTributo &entrada, int bloco)
{
    if (entrada.leiaute->itemIndex() != int(modalidade::Leiaute::LinhaDigitavel))
        return;
    QString textos[4];
    for (int i = 0; i < 4; ++i)
        textos[i] = entrada.blocos[i]->text().trimmed();
    try {
        // The first block goes along with the one being left because the check of a later block
        // also depends on it.
        modalidade::VerificaBlocoTributo(textos[bloco], textos[0]);
    } catch (const modalidade::CodigoRecusado &e) {
        // Focus returns to the refused block unless the bank has focoNoCodigo. For example, a
        // digit refused in the third block (index 2) sends focus to the first block on such a bank
        // and back to the third on others; a Bloco1 refusal sends it to the bar-code edit.
        widgets::DBEdit *foco = entrada.blocos[bloco];
        if (e.motivo() == modalidade::CodigoRecusado::Motivo::Bloco1 && entrada.banco->focoNoCodigo)
            foco = entrada.codigo;
        else if (e.motivo() == modalidade::CodigoRecusado::Motivo::Digito && entrada.banco->focoNoCodigo)
            foco = entrada.blocos[0];
        if (e.aviso())
            ui::dialogs().showWarning(e.mensagem());
        else
            ui::dialogs().showError(e.mensagem());
        foco->setFocus(Qt::OtherFocusReason);
        throw db::SilentAbort();
    }
    const QString codigo = modalidade::CodigoDosBlocos(textos[0], textos[1], textos[2], textos[3]);
    // An empty result means the blocks do not give a code yet, so the user may move on to the next
    // one without a message.
    if (codigo.isEmpty())
        return;
    // The text must be in the edit first, since codigoTributoExit reads the code from there.
    entrada.codigo->setText(codigo);
    codigoTributoExit(entrada);
}

// Runs the check of the focused code edit without waiting for the user to leave it. A refused
// utility code throws, so whatever called this method stops as well.
void TF_Titulo_Pagar_Detalhe_Modalidade::confereCodigoEmFoco()
{
    if (!MainTable || !MainTable->isEditing())
        return;
    QWidget *foco = activeControl();
    for (const EntradaBoleto &entrada : std::as_const(entradasBoleto))
        if (entrada.codigo == foco)
            confereCodigoBoleto(entrada);
    // a bound edit is checked while it holds text the record has not taken yet
    const auto digitado = [this](const widgets::DBEdit *edit) {
        // Comparing with the record avoids decoding a code again that was already taken, and the
        // read-only test skips the way of entry that is locked.
        return !edit->isReadOnly() && edit->text() != MainTable->fieldByName(edit->dataField())->asString();
    };
    for (const EntradaTributo &e : std::as_const(entradasTributo)) {
        if (e.codigo == foco && digitado(e.codigo))
            codigoTributoExit(e);
        for (int i = 0; i < 4; ++i)
            if (e.blocos[i] == foco && digitado(e.blocos[i]))
                blocoTributoExit(e, i);
    }
}

// A code read for a utility or tax form goes into its bank's bar-code edit and is taken as if
// the user had left that edit; false when the record's bank and form have no such edit.
bool TF_Titulo_Pagar_Detalhe_Modalidade::entregaCodigoTributo(const QString &nomeEdit, const QString &codigo)
{
    for (const EntradaTributo &e : std::as_const(entradasTributo))
        if (e.codigo->objectName() == nomeEdit) {
            // True here means that the edit exists, not that the code was taken: outside an edit
            // the code is dropped and nothing is shown. During an edit a refused code leaves by
            // exception, not by false.
            if (!MainTable->isEditing())
                return true;
            e.codigo->setText(codigo);
            codigoTributoExit(e);
            return true;
        }
    return false;
}
