// Modifying an approved order, the link to a receipt order, the future-market negotiation, the
// producer's signature card and the producer's Funrural rate.

#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "payables/attachments/DocumentoArmazenado.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/order/OrdemCompraLista.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QUrl>

namespace {

// The accented spelling is part of the column name, and this value is passed to campo() wherever
// the order's key is needed. The two captions below are more than text: VinculaOrdemRecebimento
// compares the button's caption with kVincular to choose between linking and unlinking, so a
// caption set anywhere else must use these same constants.
const QString kNumero = QStringLiteral("Número Ordem Compra");
const QString kVincular = QStringLiteral("Vincular Recebimento");
const QString kDesfazerVinculo = QStringLiteral("Desfazer Vínculo");

// True for null, for blank text and for a plain 0, so an emptied field and a typed zero both mean
// that no receipt order was given. A value such as 15 gives false.
bool zeroOuNulo(const QVariant &v) { return db::isNull(v) || v.toString().trimmed().isEmpty() || v.toString() == u"0"; }

// Panel colours as the system stores them (blue in the high byte).
QColor corWindows(int valor) { return QColor(valor & 0xff, (valor >> 8) & 0xff, (valor >> 16) & 0xff); }

// A plain widget paints its palette's Window colour only while autoFillBackground is on, so both
// settings are needed for the card panel to show its colour. The palette is copied, changed in one
// role and set back, which keeps the other colours of the widget.
void pinta(QWidget *w, const QColor &cor)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

} // namespace

// Held in a std::function, so the way a document is opened can be replaced without touching
// AbreCartaoAssinatura. The argument is a local path, which fromLocalFile turns into a file URL. A
// false result means the desktop did not open it, and the caller turns that into an error.
std::function<bool(const QString &)> TF_OrdemCompraDetalhe::abreDocumento = [](const QString &caminho) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
};

// Adds its controls to pages and panels that must already exist with their layouts: the static
// casts below expect a box layout on tabRecebimento, form layouts on TabGeral and pnlDatas, and a
// grid on pnlPartes. Changing one of those layout types compiles but breaks the cast at run time.
// Nothing is read from the order here; exibeModificacao sets captions, colours and visibility for
// the row.
void TF_OrdemCompraDetalhe::buildModificacao()
{
    db::DataSource *ds = m_contexto.fonteOrdem;
    // Adapts a handler without arguments to the onClick and onExit signature, dropping the sender,
    // and runs it through runAction. The handler is copied into the returned lambda, so it
    // outlives this method.
    auto guarded = [](auto handler) { return [handler](QObject *) { runAction(handler); }; };

    btnModificar->onClick = guarded([this] { btnModificarClick(); });

    // receipt-order link, on the receipts page
    pnlOrdemRecebimento = new QWidget(tabRecebimento);
    pnlOrdemRecebimento->setObjectName(QStringLiteral("pnlOrdemRecebimento"));
    auto *vinculo = new QHBoxLayout(pnlOrdemRecebimento);
    edtOrdemRecebimento = new widgets::DBEdit(pnlOrdemRecebimento);
    edtOrdemRecebimento->setObjectName(QStringLiteral("DBEditOrdemRecebimento"));
    edtOrdemRecebimento->setDataSource(ds);
    edtOrdemRecebimento->setDataField(QStringLiteral("ID_ORDEM_RECEBIMENTO"));
    edtOrdemRecebimento->setFixedWidth(90);
    btnPesquisaOrdemRecebimento = new widgets::SpeedButton(QStringLiteral("..."), pnlOrdemRecebimento);
    btnPesquisaOrdemRecebimento->setObjectName(QStringLiteral("bPesquisaOrdemRecebimento"));
    btnPesquisaOrdemRecebimento->setToolTip(QStringLiteral("Pesquisa Ordem Recebimento"));
    btnPesquisaOrdemRecebimento->setFixedWidth(24);
    edtProcedenciaOrdemRecebimento = new widgets::DBEdit(pnlOrdemRecebimento);
    edtProcedenciaOrdemRecebimento->setObjectName(QStringLiteral("DBEditProcedenciaOrdemRecebimento"));
    edtProcedenciaOrdemRecebimento->setDataSource(ds);
    edtProcedenciaOrdemRecebimento->setDataField(QStringLiteral("PROCEDENCIA_ORDEM_RECEBIMENTO"));
    edtProcedenciaOrdemRecebimento->setControlReadOnly(true);
    edtProcedenciaOrdemRecebimento->setFocusPolicy(Qt::NoFocus);
    btnVincularOrdemRecebimento = new widgets::SpeedButton(kVincular, pnlOrdemRecebimento);
    btnVincularOrdemRecebimento->setObjectName(QStringLiteral("b_vincularOrdemRecebimento"));
    vinculo->addWidget(new QLabel(QStringLiteral("Ordem Recebimento"), pnlOrdemRecebimento));
    vinculo->addWidget(edtOrdemRecebimento);
    vinculo->addWidget(btnPesquisaOrdemRecebimento);
    vinculo->addWidget(edtProcedenciaOrdemRecebimento, 1);
    vinculo->addWidget(btnVincularOrdemRecebimento);
    static_cast<QBoxLayout *>(tabRecebimento->layout())->insertWidget(0, pnlOrdemRecebimento);
    edtOrdemRecebimento->onExit = guarded([this] { onOrdemRecebimentoExit(); });
    btnPesquisaOrdemRecebimento->onClick = guarded([this] { btnPesquisaOrdemRecebimentoClick(); });
    btnVincularOrdemRecebimento->onClick = guarded([this] { btnVincularOrdemRecebimentoClick(); });

    // future-market negotiation, on the general page
    gbNegociacaoMercadoFuturo = new QGroupBox(QStringLiteral("Negociação Mercado Futuro"), TabGeral);
    gbNegociacaoMercadoFuturo->setObjectName(QStringLiteral("gbNegociacaoMercadoFuturo"));
    auto *futuro = new QFormLayout(gbNegociacaoMercadoFuturo);
    ckbNegociacaoMercadoFuturo = new widgets::DBCheckBox(QStringLiteral("Negociação Mercado Futuro"), gbNegociacaoMercadoFuturo);
    ckbNegociacaoMercadoFuturo->setObjectName(QStringLiteral("ckbNegociacaoMercadoFuturo"));
    ckbNegociacaoMercadoFuturo->valueChecked = QStringLiteral("1");
    ckbNegociacaoMercadoFuturo->valueUnchecked = QStringLiteral("0");
    ckbNegociacaoMercadoFuturo->setDataSource(ds);
    ckbNegociacaoMercadoFuturo->setDataField(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"));
    txtDescricaoSituacaoMercadoFuturo = new widgets::DBEdit(gbNegociacaoMercadoFuturo);
    txtDescricaoSituacaoMercadoFuturo->setObjectName(QStringLiteral("txtDescricaoSituacaoMercadoFuturo"));
    txtDescricaoSituacaoMercadoFuturo->setDataSource(ds);
    txtDescricaoSituacaoMercadoFuturo->setDataField(QStringLiteral("DESCR_SIT_NEGOCIACAO_M_FUTURO"));
    txtDescricaoSituacaoMercadoFuturo->setControlReadOnly(true);
    txtDescricaoSituacaoMercadoFuturo->setFocusPolicy(Qt::NoFocus);
    edtJustificativaMercadoFuturo = new widgets::DBMemo(gbNegociacaoMercadoFuturo);
    edtJustificativaMercadoFuturo->setObjectName(QStringLiteral("edtJustificativaMercadoFuturo"));
    edtJustificativaMercadoFuturo->setDataSource(ds);
    edtJustificativaMercadoFuturo->setDataField(QStringLiteral("JUSTIFICA_RECUSA_NEGOCIACAO"));
    edtJustificativaMercadoFuturo->setControlReadOnly(true);
    edtJustificativaMercadoFuturo->setMaximumHeight(44);
    futuro->addRow(ckbNegociacaoMercadoFuturo);
    futuro->addRow(QStringLiteral("Situação"), txtDescricaoSituacaoMercadoFuturo);
    futuro->addRow(QStringLiteral("Justificativa"), edtJustificativaMercadoFuturo);
    static_cast<QFormLayout *>(TabGeral->layout())->addRow(gbNegociacaoMercadoFuturo);
    // Uses clicked, which Qt emits for the user's action and not when code sets the check mark.
    // Loading a row therefore does not come through here, and exibeModificacao calls
    // HabilitaNegociacaoMercadoFuturo itself.
    connect(ckbNegociacaoMercadoFuturo, &QCheckBox::clicked, this,
            [this](bool marcado) { runAction([this, marcado] { HabilitaNegociacaoMercadoFuturo(marcado); }); });

    // signature card, under the parties
    pnlCartaoAssinatura = new QWidget(pnlPartes);
    pnlCartaoAssinatura->setObjectName(QStringLiteral("pnlCartaoAssinatura"));
    lblCartaoAssinatura = new QLabel(pnlCartaoAssinatura);
    lblCartaoAssinatura->setObjectName(QStringLiteral("lblCartaoAssinatura"));
    (new QHBoxLayout(pnlCartaoAssinatura))->addWidget(lblCartaoAssinatura);
    // The number of items already in the grid serves as the row number. As long as each used row
    // holds at least one item, that number lies past the last of them: 12 items in 3 rows give row
    // 12, below rows 0 to 2. Grid rows left empty in between take no height of their own. The
    // panel spans eight columns.
    static_cast<QGridLayout *>(pnlPartes->layout())->addWidget(pnlCartaoAssinatura, pnlPartes->layout()->count(), 0, 1, 8);
    pnlCartaoAssinatura->hide();
    bVisualizarCartaoAssinatura = new widgets::SpeedButton(QStringLiteral("&Cartão Assinatura"), tlbBotoes);
    bVisualizarCartaoAssinatura->setObjectName(QStringLiteral("bVisualizarCartaoAssinatura"));
    tlbBotoes->layout()->addWidget(bVisualizarCartaoAssinatura);     // the last button, after "&Sair"
    bVisualizarCartaoAssinatura->hide();
    bVisualizarCartaoAssinatura->onClick = guarded([this] { AbreCartaoAssinatura(); });

    // Funrural, beside the situation
    lblFunrural = new QLabel(pnlDatas);
    lblFunrural->setObjectName(QStringLiteral("lblFunrural"));
    lblDescricaoFunrural = new QLabel(pnlDatas);
    lblDescricaoFunrural->setObjectName(QStringLiteral("lblDescricaoFunrural"));
    static_cast<QFormLayout *>(pnlDatas->layout())->addRow(lblDescricaoFunrural, lblFunrural);

    // Sorted newest first, with the record's own key deciding between equal inclusion dates, so
    // the first row is the card in force for the code that reads it. The parameter is named
    // ID_PECUARISTA but is compared with the producer's ID_ENTIDADE, hence the join.
    Q_PecuaristaCartaoAssinatura = comandos::consulta(
        this, "Q_PecuaristaCartaoAssinatura",
        QStringLiteral("SELECT /*PRG# 3362*/ A.DATA_VIGENCIA, A.CARTAO_ASSINATURA_NOME, A.CARTAO_ASSINATURA_ARQUIVO, A.DATA_INCLUSAO\n"
                       "  FROM KELMO_PEC.PECUARISTA_ASSINATURA A\n"
                       "  JOIN KELMO_PEC.PECUARISTA P ON P.ID_PECUARISTA = A.ID_PECUARISTA\n"
                       " WHERE P.ID_ENTIDADE = :ID_PECUARISTA\n"
                       " ORDER BY A.DATA_INCLUSAO DESC, A.ID_PECUARISTA_ASSINATURA DESC"));
}

// Show steps of the parts above (FormShow).
void TF_OrdemCompraDetalhe::exibeModificacao()
{
    // Visibility has to be settled before the next call, because HabilitaVinculoRecebimento
    // returns at once while this panel is hidden and would leave the button's caption and the
    // enabled states untouched.
    pnlOrdemRecebimento->setVisible(LeConfiguracao(QStringLiteral("UTILIZA_ORDEM_RECEBIMENTO")).toInt() == 1);
    HabilitaVinculoRecebimento(false);
    const bool imprimeInss = comandos::campo(Q_Parametros, "IMPRIME_INSS").toInt() == 1;
    const bool livre = campo(QStringLiteral("Funrural"))->asInteger() != 0;
    // The rate shows only when the company prints it and the order's Funrural field is 0.
    // exibeGeral copies this label's visibility to the social-security row, and
    // atualizaAliquotaFunrural does nothing while it is hidden, so both depend on this step having
    // run first.
    lblFunrural->setVisible(imprimeInss && !livre);
    lblDescricaoFunrural->setVisible(imprimeInss && !livre);
    // Starting text from the company's rate for natural persons. atualizaAliquotaFunrural, called
    // just below, replaces it when the producer's own settings yield a rate; otherwise this text
    // stays.
    lblFunrural->setText(QString::number(comandos::campo(Q_Parametros, "FUNRURAL_PESSOA_FISICA").toDouble()));
    lblDescricaoFunrural->setText(comandos::campo(Q_Parametros, "DESCRICAO_FUNRURAL").toString());
    atualizaAliquotaFunrural();
    VerificaCartaoAssinatura();
    gbNegociacaoMercadoFuturo->setVisible(comandos::campo(m_contexto.parametroCompra, "ACEITE_NEGOCIACAO_FUTURA").toInt() == 1);
    HabilitaNegociacaoMercadoFuturo(campo(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"))->asInteger() == 1);
}

// Reopens an order for changes in a fixed sequence: refuse if cattle were already received, have
// the user authorised, log the modification in the database, then put the row in edit mode and
// take an approved order back to closed. The row itself is not posted here, so the field changes
// wait for the page's normal save.
void TF_OrdemCompraDetalhe::btnModificarClick()
{
    const QVariant ordem = campo(kNumero)->value();
    // Asks for the constant 1 instead of a column, which makes the lookup an existence test: a
    // non-null answer means that at least one receipt points to this order.
    if (!db::isNull(BuscaCampo(QStringLiteral("kelmo_pec.recebimento_gado R"), QStringLiteral("1"), QStringLiteral("R.id_ordem_compra_gado"),
                               ordem))) {
        ui::dialogs().showError(
            QStringLiteral("Operação não permitida. A ordem de compra já possui recebimento, exclua o recebimento para modificar!"),
            windowTitle());
        return;
    }
    QString usuario;
    // Has its own try block so that a user who gives up the authorisation leaves quietly. Inside
    // the later block, the same exception could end in the message about a failed operation.
    try {
        usuario = ValidaAlteracaoValorNegociado();
    } catch (const db::SilentAbort &) {
        return;
    }
    try {
        comandos::executa(QStringLiteral("Begin\n"
                                         "   kelmo_pec.pkg_ordem_compra_gado.gera_log_modificao_oc(:id_ordem_compra_gado);\n"
                                         "End;"),
                          {{"id_ordem_compra_gado", ordem}});
        garanteEdicao();
        // Read from the table only after the procedure has run, so the row on screen takes the
        // value the database holds at that moment and not the one loaded when the window opened.
        campo(QStringLiteral("ID_MODIFICA_OC"))
            ->setValue(BuscaCampo(QStringLiteral("kelmo_pec.ordem_compra_gado"), QStringLiteral("id_modifica_oc"),
                                  QStringLiteral("id_ordem_compra_gado"), ordem));
        // Only an approved order (AP) changes situation. An order in any other situation still
        // gets the log entry, edit mode and the new ID_MODIFICA_OC, but keeps its closing date and
        // user.
        if (campo(QStringLiteral("Situação"))->asString() == u"AP") {
            campo(QStringLiteral("Situação"))->setValue(QStringLiteral("FE"));
            campo(QStringLiteral("Descrição Situação"))->setValue(QStringLiteral("Fechada"));
            // The day comes from the server's clock and the time is set to midnight, so a change
            // made at 14:35 is stored as 00:00 of that day.
            campo(QStringLiteral("DATA_FECHAMENTO"))->setValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
            // the closer recorded is whoever proved the password
            campo(QStringLiteral("USUARIO_FECHAMENTO"))->setValue(usuario);
            if (m_contexto.lista)
                m_contexto.lista->InsereLog(QStringLiteral("CA"), ordem.toLongLong());
            AtivaBotoes();
        }
    } catch (const std::exception &) {
        ui::dialogs().showError(QStringLiteral("Operação Cancelada! Falha ao habilitar Ordem de Compra para modificação."));
    }
}

// Keeps the displayed origin in step with the receipt order's number. An empty or zero number
// clears the origin; a number found in the order table brings its procedencia. A number that is
// not found changes nothing. garanteEdicao comes before each write because the row may still be in
// browse state.
void TF_OrdemCompraDetalhe::onOrdemRecebimentoExit()
{
    const QVariant recebimento = campo(QStringLiteral("ID_ORDEM_RECEBIMENTO"))->value();
    if (zeroOuNulo(recebimento)) {
        garanteEdicao();
        campo(QStringLiteral("PROCEDENCIA_ORDEM_RECEBIMENTO"))->clear();
    }
    const QVariant procedencia = BuscaCampo(QStringLiteral("kelmo_pec.ordem_compra_gado"), QStringLiteral("procedencia"),
                                            QStringLiteral("id_ordem_compra_gado"), recebimento);
    if (!db::isNull(procedencia)) {
        garanteEdicao();
        campo(QStringLiteral("PROCEDENCIA_ORDEM_RECEBIMENTO"))->setValue(procedencia);
    }
}

void TF_OrdemCompraDetalhe::btnPesquisaOrdemRecebimentoClick()
{
    // Offers only records of type R that no order has linked yet, so one receipt order is not
    // offered twice. NOT EXISTS is needed here: with NOT IN, a single order whose
    // id_ordem_recebimento is null would empty the whole list. The left join keeps receipt orders
    // that have no owner entity.
    pesquisa(QStringLiteral("SELECT o.id_ordem_compra_gado \"Código\"\n"
                            "      ,DECODE(o.tipo_procedencia,'C', e.nome, o.procedencia) \"Procedência\"\n"
                            "  FROM kelmo_pec.ordem_compra_gado o\n"
                            "  LEFT JOIN kelmo_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario\n"
                            " WHERE o.tipo_registro = 'R'\n"
                            "   AND NOT EXISTS (SELECT 1\n"
                            "                     FROM kelmo_pec.ordem_compra_gado oc\n"
                            "                    WHERE oc.id_ordem_recebimento = o.id_ordem_compra_gado)"),
             edtOrdemRecebimento);
}

// Sets the button's caption and the enabled state of the link controls from what the database
// holds. Returns true only when the order has a lot released for invoicing and avisa is set,
// meaning that the user was warned and the caller must stop. With avisa false the result is false
// even for a released order, so a silent call serves only to refresh the controls.
bool TF_OrdemCompraDetalhe::HabilitaVinculoRecebimento(bool avisa)
{
    // isHidden looks at the panel's own flag. isVisible would also be false while another tab is
    // in front, and the controls would then not be refreshed when the window opens.
    if (pnlOrdemRecebimento->isHidden())
        return false;
    // Enabled first so that a lock left by an order shown earlier does not carry over; the
    // controls are closed again below if this order has a released lot.
    for (QWidget *w : std::initializer_list<QWidget *>{btnVincularOrdemRecebimento, edtOrdemRecebimento, btnPesquisaOrdemRecebimento})
        w->setEnabled(true);
    const QVariant ordem = campo(kNumero)->value();
    const bool livre = !db::isNull(BuscaCampo(QStringLiteral("kelmo_pec.ordem_compra_gado o"), QStringLiteral("1"),
                                              QStringLiteral("o.id_ordem_compra_gado"), ordem, QStringLiteral("o.id_ordem_recebimento is null")));
    // Goes by the stored row, not by the number typed on screen. If the saved order has no receipt
    // order, the button offers to link, even when the user has just typed one.
    btnVincularOrdemRecebimento->setText(livre ? kVincular : kDesfazerVinculo);
    const bool liberado = !db::isNull(BuscaCampo(QStringLiteral("kelmo_pec.lote_abate l"), QStringLiteral("1"),
                                                 QStringLiteral("l.id_ordem_compra_gado"), ordem,
                                                 QStringLiteral("l.data_liberacao_fat is not null")));
    if (!liberado)
        return false;
    for (QWidget *w : std::initializer_list<QWidget *>{btnVincularOrdemRecebimento, edtOrdemRecebimento, btnPesquisaOrdemRecebimento})
        w->setEnabled(false);
    if (avisa)
        ui::dialogs().showWarning(QStringLiteral("Operação não permitida! Ordem de Compra Liberada para Faturamento!"));
    return avisa;
}

void TF_OrdemCompraDetalhe::btnVincularOrdemRecebimentoClick()
{
    // Besides refusing a released order, this call renews the caption that VinculaOrdemRecebimento
    // decides by, so it must come first.
    if (HabilitaVinculoRecebimento(true))
        return;
    VinculaOrdemRecebimento(campo(kNumero)->value(), campo(QStringLiteral("ID_ORDEM_RECEBIMENTO"))->value());
    comandos::reabre(Q_Recebimento, {{"ID_ORDEM_COMPRA_GADO", campo(kNumero)->value()}});
    // Called by hand after the reopen so that whatever hangs on the current receipt follows the
    // new result. The handler may be unset, hence the test.
    if (Q_Recebimento->afterScroll)
        Q_Recebimento->afterScroll(*Q_Recebimento);
}

void TF_OrdemCompraDetalhe::VinculaOrdemRecebimento(const QVariant &ordem, const QVariant &recebimento)
{
    if (pnlOrdemRecebimento->isHidden())
        return;
    // The caption is the state: kVincular means there is no link yet, and any other text leads to
    // the unlinking below.
    if (btnVincularOrdemRecebimento->text() == kVincular) {
        if (zeroOuNulo(recebimento)) {
            ui::dialogs().showWarning(QStringLiteral("Informe a Ordem de Recebimento!"));
            edtOrdemRecebimento->setFocus(Qt::OtherFocusReason);
            return;
        }
        try {
            // The caption changes before the database call and is put back if the call throws, so
            // after a failure the button still offers the action that did not happen. The
            // exception goes on to the caller.
            btnVincularOrdemRecebimento->setText(kDesfazerVinculo);
            comandos::executa(QStringLiteral(" begin \n"
                                             "  kelmo_pec.pkg_ordem_compra_gado.vincular_ordem_recebimento(:p_id_ordem_compra_gado, \n"
                                             "                                                             :p_id_ordem_recebimento ); \n"
                                             " end; "),
                              {{"p_id_ordem_compra_gado", ordem}, {"p_id_ordem_recebimento", recebimento}});
        } catch (...) {
            btnVincularOrdemRecebimento->setText(kVincular);
            throw;
        }
        return;
    }
    try {
        btnVincularOrdemRecebimento->setText(kVincular);
        comandos::executa(QStringLiteral(" begin \n"
                                         "  kelmo_pec.pkg_ordem_compra_gado.desvincular_ordem_recebimento(:p_id_ordem_compra_gado);\n"
                                         " end; "),
                          {{"p_id_ordem_compra_gado", ordem}});
    } catch (...) {
        btnVincularOrdemRecebimento->setText(kDesfazerVinculo);
        throw;
    }
    // The number is emptied on screen once the database has dropped the link. The exit handler is
    // then called directly, since no focus change triggers it, and it clears the origin as well.
    garanteEdicao();
    campo(QStringLiteral("ID_ORDEM_RECEBIMENTO"))->clear();
    onOrdemRecebimentoExit();
}

void TF_OrdemCompraDetalhe::HabilitaNegociacaoMercadoFuturo(bool ligada)
{
    // Does not put the row in edit mode itself, so both uses stand behind a linhaEditando() test.
    const auto limpa = [this](std::initializer_list<const char *> colunas) {
        for (const char *c : colunas)
            campo(QString::fromUtf8(c))->clear();
    };
    if (ligada) {
        // Only an empty situation becomes pending. An order that already has an answer, for
        // example A, keeps it when the window shows it again, and a row that is merely being
        // viewed is not changed.
        if (linhaEditando() && campo(QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO"))->asString().isEmpty()) {
            campo(QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO"))->setValue(QStringLiteral("P"));
            campo(QStringLiteral("DESCR_SIT_NEGOCIACAO_M_FUTURO"))->setValue(QStringLiteral("Pendente"));
            limpa({"RESPOSTA_NEGOCIACAO_M_FUTURO", "JUSTIFICA_RECUSA_NEGOCIACAO"});
        }
        const QString situacao = campo(QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO"))->asString();
        // A gives 7978398, which corWindows splits into red 158, green 189, blue 121, a soft
        // green. R gives 189, 113, 118, a dull red. Any other value, pending included, gives 255,
        // 244, 147, a pale yellow.
        pinta(txtDescricaoSituacaoMercadoFuturo, corWindows(situacao == u"A" ? 7978398 : situacao == u"R" ? 7762365 : 9696511));
        txtDescricaoSituacaoMercadoFuturo->show();
        edtJustificativaMercadoFuturo->show();
        return;
    }
    txtDescricaoSituacaoMercadoFuturo->hide();
    edtJustificativaMercadoFuturo->hide();
    if (linhaEditando())
        limpa({"SITUACAO_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO", "DESCR_SIT_NEGOCIACAO_M_FUTURO", "JUSTIFICA_RECUSA_NEGOCIACAO"});
}

void TF_OrdemCompraDetalhe::VerificaCartaoAssinatura()
{
    // Hidden first, so each early return below leaves it hidden; only the last branch, with a
    // valid card, shows it.
    bVisualizarCartaoAssinatura->hide();
    const bool exige = campo(QStringLiteral("EXIGE_CONFERENCIA_ASSINATURA"))->asInteger() == 1;
    pnlCartaoAssinatura->setVisible(exige);
    const QVariant pecuarista = campo(QStringLiteral("ID_PECUARISTA"))->value();
    if (db::isNull(pecuarista) || !exige)
        return;
    comandos::reabre(Q_PecuaristaCartaoAssinatura, {{"ID_PECUARISTA", pecuarista}});
    if (Q_PecuaristaCartaoAssinatura->isEmpty()) {
        // 255 has only its low byte set, which corWindows reads as pure red. The 47360 used
        // further down is 185 times 256, so it gives green 185 with no red or blue.
        pinta(pnlCartaoAssinatura, corWindows(255));
        lblCartaoAssinatura->setText(QStringLiteral("Cartão de Assinatura não Anexado no Cadastro de Pecuarista"));
        return;
    }
    const db::Field *vigencia = Q_PecuaristaCartaoAssinatura->fieldByName(QStringLiteral("DATA_VIGENCIA"));
    // A filled DATA_VIGENCIA counts as expired whatever the date is, with no comparison to today.
    // Only a null one lets the card be opened.
    if (!vigencia->isNull()) {
        pinta(pnlCartaoAssinatura, corWindows(255));
        lblCartaoAssinatura->setText(QStringLiteral("Cartão de Assinatura Expirado em ")
                                     + QLocale().toString(vigencia->asDateTime().date(), QLocale::ShortFormat));
        return;
    }
    pinta(pnlCartaoAssinatura, corWindows(47360));
    lblCartaoAssinatura->setText(QStringLiteral("Cartão de Assinatura Anexado"));
    bVisualizarCartaoAssinatura->show();
}

// The stored name only tells the file's type: the card goes into the libraries' private folder
// under a generated name, and only a document or a picture is handed to the desktop's viewer.
// Nothing is run.
void TF_OrdemCompraDetalhe::AbreCartaoAssinatura()
{
    // The query is opened only by VerificaCartaoAssinatura, and not for each order, so it may be
    // closed or empty here. Both cases give an empty name and end in the message below.
    const QString nome = Q_PecuaristaCartaoAssinatura->isActive() && !Q_PecuaristaCartaoAssinatura->isEmpty()
        ? Q_PecuaristaCartaoAssinatura->fieldByName(QStringLiteral("CARTAO_ASSINATURA_NOME"))->asString()
        : QString();
    if (nome.trimmed().isEmpty()) {
        ui::dialogs().showInformation(QStringLiteral("Cartão de Assinatura não Anexado! Verifique."));
        return;
    }
    const QString erro = QStringLiteral("Erro ao Carregar o Cartão de Assinatura!");
    if (const QString problema = documentos::problemaNome(nome); !problema.isEmpty())
        throw db::Error(erro + problema);
    static const QStringList tipos{QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                   QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("tif"), QStringLiteral("tiff")};
    const QString tipo = documentos::tipoDocumento(nome, tipos);
    if (tipo.isEmpty()) {
        ui::dialogs().showWarning(QStringLiteral("O Cartão de Assinatura não é um documento (PDF ou imagem) e não será aberto: ") + nome);
        return;
    }
    try {
        ultimoCartaoAssinatura = documentos::gravaDocumento(
            QStringLiteral("CARTAO_ASSINATURA"), tipo,
            Q_PecuaristaCartaoAssinatura->fieldByName(QStringLiteral("CARTAO_ASSINATURA_ARQUIVO"))->value().toByteArray());
        // Thrown inside the try so that a viewer that does not open ends in the same error, with
        // the same opening words, as a failure to write the file.
        if (!abreDocumento(ultimoCartaoAssinatura))
            throw std::runtime_error("nenhum visualizador abriu o arquivo.");
    } catch (const std::exception &e) {
        throw db::Error(erro + QString::fromUtf8(e.what()));
    }
}

// Works out the rate for the order's producer, shows it and keeps it in v_aliquota_funrural. While
// the label is hidden nothing is looked up and the stored rate stays as it was.
void TF_OrdemCompraDetalhe::atualizaAliquotaFunrural()
{
    if (lblFunrural->isHidden())
        return;
    AtivaEntidade(campo(QStringLiteral("Código Pecuarista"))->value());
    const QVariant entidade = Q_Entidade->isEmpty() ? QVariant(0) : Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE"))->value();
    auto pecuarista = comandos::abre(QStringLiteral("SELECT DESTACA_FUNRURAL, TIPO_PESSOA, NVL(INCIDENCIA_FUNRURAL,'R') INCIDENCIA_FUNRURAL,\n"
                                                    "       NVL(ALIQUOTA_FUNRURAL,0) ALIQUOTA_FUNRURAL\n"
                                                    "  FROM kelmo_pec.pecuarista p WHERE ID_ENTIDADE = :ENTIDADE"),
                                     {{"ENTIDADE", entidade}});
    if (pecuarista->isEmpty())
        return;
    const bool destaca = pecuarista->fieldByName(QStringLiteral("DESTACA_FUNRURAL"))->asInteger() == 1;
    const QString incidencia = pecuarista->fieldByName(QStringLiteral("INCIDENCIA_FUNRURAL"))->asString();
    // Left empty when no rule applies, which differs from a rate of 0. A producer with the
    // highlight on and incidence R takes the company's rate for a natural person (F) or otherwise
    // for a legal one; a null incidence counts as R. With incidence F the producer's own rate
    // applies, and a null one shows as 0. In other cases the label and stored rate are kept.
    std::optional<double> aliquota;
    if (destaca && incidencia == u"R")
        aliquota = comandos::campo(Q_Parametros, pecuarista->fieldByName(QStringLiteral("TIPO_PESSOA"))->asString() == u"F"
                                                     ? "FUNRURAL_PESSOA_FISICA"
                                                     : "FUNRURAL_PESSOA_JURIDICA")
                       .toDouble();
    else if (destaca && incidencia == u"F")
        aliquota = pecuarista->fieldByName(QStringLiteral("ALIQUOTA_FUNRURAL"))->asFloat();
    if (aliquota) {
        lblFunrural->setText(QString::number(*aliquota));
        v_aliquota_funrural = *aliquota;
    }
    // Comes last so that it overrides the rate just found: an order whose Funrural field is 1
    // shows a blank and counts with 0, whatever the producer's settings say.
    if (campo(QStringLiteral("Funrural"))->asInteger() == 1) {
        lblFunrural->clear();
        v_aliquota_funrural = 0;
    }
}
