// The header's exit handlers and look-ups: each code typed or chosen fills the names and the
// dependent columns of the calendar's row, and inactive or unrelated parties are refused.
// Every code reaches the database bound, never written into the text.

#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLotes.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/order/OrdemCompraRegras.h"

namespace {

const QString kEntidade = QStringLiteral("KELMO_VEN.ENTIDADE");

// Null, blank and the text "0" all mean that no code was given. The comparison is on text, so "0"
// counts but "00" does not.
bool zeroOuNulo(const QVariant &v) { return db::isNull(v) || v.toString().trimmed().isEmpty() || v.toString() == u"0"; }

} // namespace

// An inserted row is left in Insert, because linhaEditando covers both states; only a row that is
// merely being browsed is switched to Edit. Handlers call this before their first setValue or
// clear.
void TF_OrdemCompraDetalhe::garanteEdicao()
{
    if (MainTable && !linhaEditando())
        MainTable->edit();
}

// Q_Tipo_Entidade is opened by FormShow with the type numbers as parameters, 6 for the adviser and
// 5 for the owner. Before that, or when it has no row, the result is 0, and a look-up built with
// it then searches for type 0.
int TF_OrdemCompraDetalhe::tipoEntidade(const char *coluna) const
{
    if (!Q_Tipo_Entidade->isActive() || Q_Tipo_Entidade->isEmpty())
        return 0;
    return int(Q_Tipo_Entidade->fieldByName(QString::fromUtf8(coluna))->asInteger());
}

// colunaTipo 0: adviser, 1: owner.
bool TF_OrdemCompraDetalhe::relacionada(const QVariant &idEntidade, int colunaTipo)
{
    // The type goes into the condition as a number, so the concatenated text can hold nothing but
    // digits and a sign. The entity itself is bound.
    const QVariant tipo = tipoEntidade(colunaTipo == 0 ? "Assessor" : "Proprietario");
    // The value found is not used; a non-null ID_ENTIDADE only proves that a relationship of that
    // type exists for the entity.
    return !db::isNull(BuscaCampo(QStringLiteral("KELMO_VEN.RELACIONAMENTO_ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                  QStringLiteral("ID_ENTIDADE"), idEntidade,
                                  QStringLiteral("ID_TIPO_ENTIDADE = ") + QString::number(tipo.toLongLong())));
}

// Q_Entidade is shared by the adviser, the owner, the person responsible for the slaughter and
// FormShow. It has to be closed and reopened for the new code to take effect, and each caller must
// read ID_ENTIDADE before the next call replaces the row.
void TF_OrdemCompraDetalhe::AtivaEntidade(const QVariant &codigo)
{
    Q_Entidade->close();
    Q_Entidade->paramByName(QStringLiteral("ENTIDADE")).setValue(codigo);
    Q_Entidade->open();
}

void TF_OrdemCompraDetalhe::onCompradorExit()
{
    // Unlike most handlers here, this one does not switch the row to Edit: passing through the
    // buyer field of a row that is only being browsed changes nothing and shows no message.
    if (!linhaEditando())
        return;
    const QVariant codigo = campo(QStringLiteral("Código Funcionário"))->value();
    if (zeroOuNulo(codigo)) {
        campo(QStringLiteral("Comprador Ordem Compra"))->clear();
        return;
    }
    // The same code is looked up twice: the name decides whether it is a valid employee, the
    // entity is needed for the active check further down.
    const QVariant entidade = BuscaCampo(QStringLiteral("KELMO_RH.FUNCIONARIO"), QStringLiteral("ID_ENTIDADE"),
                                         QStringLiteral("CODIGO_FUNCIONARIO"), codigo);
    const QVariant nome = BuscaCampo(QStringLiteral("KELMO_RH.FUNCIONARIO"), QStringLiteral("NOME"),
                                     QStringLiteral("CODIGO_FUNCIONARIO"), codigo);
    if (db::isNull(nome)) {
        ui::dialogs().showInformation(QStringLiteral("O Código selecionado não é um Funcionário Comprador válido! "));
        campo(QStringLiteral("Código Funcionário"))->clear();
        edtComprador->setFocus(Qt::OtherFocusReason);
        campo(QStringLiteral("Comprador Ordem Compra"))->clear();
        return;
    }
    // The name is filled before the active check, so it is already on the row when an inactive
    // buyer stops the handler.
    campo(QStringLiteral("Comprador Ordem Compra"))->setValue(nome);
    if (EntidadeAtiva(entidade.toLongLong()) != 1) {
        ui::dialogs().showError(QStringLiteral("Atenção! Esse Comprador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        // The user has already seen the message. The exception ends this handler and also whatever
        // called it, such as pesquisa, without a second dialog from here.
        throw db::SilentAbort();
    }
}

void TF_OrdemCompraDetalhe::onAssessorEnter()
{
    if (MainTable)
        vAssessorAnterior = int(campo(QStringLiteral("Código Assessor"))->asInteger());
}

void TF_OrdemCompraDetalhe::onAssessorExit()
{
    garanteEdicao();
    // Reset first, so that every early return or abort below leaves the commission closed for
    // typing; only the method look-up near the end can set it to true.
    digita_comissao = false;
    const QVariant codigo = campo(QStringLiteral("Código Assessor"))->value();
    QVariant entidade;
    // Only a null code clears the entity here. A code of "0" goes through the look-up, stores
    // whatever entity that gives (0 if there is none) and then leaves at the zeroOuNulo test.
    if (db::isNull(codigo)) {
        campo(QStringLiteral("ID_ENTIDADE_ACESSOR"))->clear();
    } else {
        AtivaEntidade(codigo);
        // A code without an entity becomes entity 0 instead of null, and the checks below run with
        // that 0.
        entidade = Q_Entidade->isEmpty() ? QVariant(0) : Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE"))->value();
        campo(QStringLiteral("ID_ENTIDADE_ACESSOR"))->setValue(entidade);
    }
    if (zeroOuNulo(codigo)) {
        campo(QStringLiteral("Assessor Pecuário"))->clear();
        return;
    }
    if (EntidadeAtiva(entidade.toLongLong()) != 1) {
        ui::dialogs().showError(QStringLiteral("Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        throw db::SilentAbort();
    }
    // Being active is not enough: the entity must also be registered with the adviser type. The
    // name is written only after both checks have passed.
    if (relacionada(entidade, 0)) {
        campo(QStringLiteral("Assessor Pecuário"))->setValue(BuscaCampo(kEntidade, QStringLiteral("NOME"), QStringLiteral("CODIGO_ENTIDADE"), codigo));
    } else {
        ui::dialogs().showInformation(QStringLiteral("O Código selecionado não é um assessor valido! "));
        campo(QStringLiteral("Código Assessor"))->clear();
        edtAssessor->setFocus(Qt::OtherFocusReason);
        campo(QStringLiteral("Assessor Pecuário"))->clear();
    }
    // The calculation method belongs to the commission type, not to the adviser, hence the join.
    // FormShow makes the same look-up when an order is opened, so a change to this rule has to be
    // made in both places.
    const QVariant metodo = BuscaCampo(QStringLiteral("KELMO_PEC.ASSESSOR_PECUARIO A JOIN KELMO_PEC.TIPO_COMISSAO T "
                                                      "ON A.ID_TIPO_COMISSAO = T.ID_TIPO_COMISSAO"),
                                       QStringLiteral("T.METODO_CALCULO"), QStringLiteral("A.ID_ENTIDADE"), entidade);
    // Method "F" is the only one that lets the commission be typed; another method, or an adviser
    // without a commission type, leaves it false.
    digita_comissao = metodo.toString() == u"F";
    // The lots page and the items' commission are refreshed last, once the flag has its value for
    // the new adviser.
    lotes->mostraValorComissao();
    AtualizaComissaoItens();
}

void TF_OrdemCompraDetalhe::onPecuaristaExit()
{
    garanteEdicao();
    const QVariant codigo = campo(QStringLiteral("Código Pecuarista"))->value();
    if (!db::isNull(codigo)) {
        AtivaEntidade(codigo);
        const QVariant entidade = Q_Entidade->isEmpty() ? QVariant(0) : Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE"))->value();
        // The same entity goes into two columns, both used later: ID_ENTIDADE_PROPRIETARIO by the
        // active check and the property look-ups, ID_PECUARISTA as the default in
        // AtivaResponsavelAbate. They have to change together.
        campo(QStringLiteral("ID_ENTIDADE_PROPRIETARIO"))->setValue(entidade);
        campo(QStringLiteral("ID_PECUARISTA"))->setValue(entidade);
        // Runs after the owner's entity is on the row. onProcedenciaExit calls it too, since the
        // owner and the destination can each be changed on their own.
        VerificaCartaoAssinatura();
    }
    if (zeroOuNulo(codigo)) {
        campo(QStringLiteral("Pecuarista"))->clear();
        // The panel still has to follow TIPO_ABATE when there is no owner; with a null owner code
        // the call copies no default.
        AtivaResponsavelAbate(campo(QStringLiteral("TIPO_ABATE"))->asString());
        return;
    }
    // Read back from the row, where the block above has just stored the entity found for this
    // code.
    const QVariant entidade = campo(QStringLiteral("ID_ENTIDADE_PROPRIETARIO"))->value();
    if (EntidadeAtiva(entidade.toLongLong()) != 1) {
        ui::dialogs().showError(QStringLiteral("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        throw db::SilentAbort();
    }
    if (relacionada(entidade, 1)) {
        campo(QStringLiteral("Pecuarista"))->setValue(BuscaCampo(kEntidade, QStringLiteral("NOME"), QStringLiteral("CODIGO_ENTIDADE"), codigo));
    } else {
        ui::dialogs().showInformation(QStringLiteral("O Código selecionado não é um pecuarista válido! "));
        edtPecuarista->setFocus(Qt::OtherFocusReason);
        campo(QStringLiteral("Pecuarista"))->clear();
    }
    // The column passed is an SQL expression, so the database turns the stored letter into the
    // text shown: 'I' and 'S' have their own descriptions, and other values, null included, give
    // "Não Informado".
    campo(QStringLiteral("PREVIDENCIA"))->setValue(BuscaCampo(
        QStringLiteral("KELMO_PEC.PECUARISTA"),
        QStringLiteral("DECODE(PREVIDENCIA_CONTRIBUICAO,'I','Contribuinte Individual','S','Segurado Especial','Não Informado')"),
        QStringLiteral("ID_ENTIDADE"), entidade));
    auto pecuarista = BuscaRegistro(QStringLiteral("kelmo_pec.pecuarista p"), QStringLiteral("DESTACA_FUNRURAL, TIPO_PESSOA"),
                                    QStringLiteral("ID_ENTIDADE"), entidade);
    // Without a record in the pecuarista table, both the check box and the Funrural value stay as
    // they were.
    if (pecuarista) {
        const bool destaca = pecuarista->asString(QStringLiteral("DESTACA_FUNRURAL")) == u"1";
        chkFunruralLivre->setVisible(destaca);
        db::Field *funrural = campo(QStringLiteral("Funrural"));
        // An owner who does not show the Funrural separately gets 0 each time, and the check box
        // is hidden, so no earlier choice survives.
        if (!destaca) {
            funrural->setValue(0);
        } else if (MainTable->state() == db::DataSetState::Insert
                   || campo(QStringLiteral("Código Pecuarista"))->oldValue() != codigo) {
            // The default is set only on a new row or when the owner differs from the stored one;
            // otherwise leaving the field would overwrite the user's own choice. With 120 stored,
            // leaving the field at 120 keeps the value, while typing 135 resets it: to 0 for
            // TIPO_PESSOA "F", to 1 for the others.
            funrural->setValue(pecuarista->asString(QStringLiteral("TIPO_PESSOA")) == u"F" ? 0 : 1);
        }
    }
    // Checked after the name is filled, because the warning quotes it. A refusal aborts here, so
    // the responsible party below is not updated.
    if (!m_contexto.regras->validarOCTerceiro()) {
        ui::dialogs().showWarning(QStringLiteral("É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para o Pecuarista ")
                                  + codigo.toString() + QStringLiteral(" - ") + campo(QStringLiteral("Pecuarista"))->asString());
        edtPecuarista->setFocus(Qt::OtherFocusReason);
        throw db::SilentAbort();
    }
    // Has to come after ID_PECUARISTA has been set, since the default for the responsible party is
    // copied from it.
    AtivaResponsavelAbate(campo(QStringLiteral("TIPO_ABATE"))->asString());
}

// Only slaughter type "T" has a separate responsible party. The method does not put the row in
// Edit itself; onPecuaristaExit does so before calling it.
void TF_OrdemCompraDetalhe::AtivaResponsavelAbate(const QString &tipo)
{
    if (tipo != u"T") {
        PNL_ResponsavelAbate->setVisible(false);
        // The columns are cleared along with hiding the panel, so that a party the user can no
        // longer see is not saved with the order.
        for (const char *c : {"ID_ENTIDADE_RESPONSAVEL_ABATE", "CODIGO_RESPONSAVEL_ABATE", "RESPONSAVEL_ABATE"})
            campo(QString::fromUtf8(c))->clear();
        return;
    }
    PNL_ResponsavelAbate->setVisible(true);
    // The owner is only a default: it is copied when no responsible party has been given, so one
    // already chosen is kept even if the owner changes later. A disabled field, as FormShow leaves
    // it once a slaughter schedule was closed, is not filled either.
    if (edtResponsavelAbate->isEnabled() && campo(QStringLiteral("CODIGO_RESPONSAVEL_ABATE"))->isNull()
        && !campo(QStringLiteral("Código Pecuarista"))->isNull()) {
        campo(QStringLiteral("ID_ENTIDADE_RESPONSAVEL_ABATE"))->setValue(campo(QStringLiteral("ID_PECUARISTA"))->value());
        campo(QStringLiteral("CODIGO_RESPONSAVEL_ABATE"))->setValue(campo(QStringLiteral("Código Pecuarista"))->value());
        // Searched by ID_ENTIDADE because the id is already on the row; the exit handlers start
        // from a typed code and search by CODIGO_ENTIDADE.
        campo(QStringLiteral("RESPONSAVEL_ABATE"))->setValue(BuscaCampo(kEntidade, QStringLiteral("NOME"), QStringLiteral("ID_ENTIDADE"),
                                                                        campo(QStringLiteral("ID_PECUARISTA"))->value()));
    }
}

void TF_OrdemCompraDetalhe::onResponsavelAbateExit()
{
    garanteEdicao();
    // The test is on the text in the control, with spaces removed, so an entry made only of blanks
    // counts as empty.
    if (edtResponsavelAbate->text().remove(QLatin1Char(' ')).isEmpty()) {
        campo(QStringLiteral("ID_ENTIDADE_RESPONSAVEL_ABATE"))->clear();
        campo(QStringLiteral("RESPONSAVEL_ABATE"))->clear();
        return;
    }
    const QVariant codigo = campo(QStringLiteral("CODIGO_RESPONSAVEL_ABATE"))->value();
    if (!db::isNull(codigo)) {
        AtivaEntidade(codigo);
        // A code without an entity is stored as 0, which the zeroOuNulo test below then catches.
        // For example, typing 999 when no such entity exists gives id 0; the columns are cleared,
        // the warning appears and the focus returns to the field.
        campo(QStringLiteral("ID_ENTIDADE_RESPONSAVEL_ABATE"))->setValue(
            Q_Entidade->isEmpty() ? QVariant(0) : Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE"))->value());
    }
    if (zeroOuNulo(campo(QStringLiteral("ID_ENTIDADE_RESPONSAVEL_ABATE"))->value())) {
        campo(QStringLiteral("RESPONSAVEL_ABATE"))->clear();
        campo(QStringLiteral("CODIGO_RESPONSAVEL_ABATE"))->clear();
        ui::dialogs().showWarning(QStringLiteral("Responsável não encontrado, ou não cadastrado"));
        edtResponsavelAbate->setFocus(Qt::OtherFocusReason);
        throw db::SilentAbort();
    }
    if (EntidadeAtiva(campo(QStringLiteral("ID_ENTIDADE_PROPRIETARIO"))->asInteger()) != 1) {
        ui::dialogs().showError(QStringLiteral("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        throw db::SilentAbort();
    }
    campo(QStringLiteral("RESPONSAVEL_ABATE"))->setValue(BuscaCampo(kEntidade, QStringLiteral("NOME"), QStringLiteral("CODIGO_ENTIDADE"), codigo));
}

void TF_OrdemCompraDetalhe::onPropriedadeEnter()
{
    // Despite its name, this keeps the text of the property field as it was on entry.
    // GuardaSaidaUF takes the text of the same field on exit.
    GuardaEntradaUF = edtPropriedade->text();
}

void TF_OrdemCompraDetalhe::onPropriedadeExit()
{
    garanteEdicao();
    const QVariant propriedade = campo(QStringLiteral("ID_PROPRIEDADE_RURAL"))->value();
    // Without a property, the name, place and distances that came from it are removed too, so the
    // row does not keep the details of the previous one.
    if (zeroOuNulo(propriedade)) {
        for (const char *c : {"Propriedade Rural", "Cidade", "Distância Asfalto", "Distância Terra", "UF", "Distância Total"})
            campo(QString::fromUtf8(c))->clear();
    } else {
        // The property is checked against the owner's entity, so the owner has to be on the row
        // first. A refusal returns normally instead of aborting: the columns below keep their
        // values and the focus goes back to the field.
        if (!m_contexto.regras->ValidaPropriedade(propriedade, campo(QStringLiteral("ID_ENTIDADE_PROPRIETARIO"))->value())) {
            edtPropriedade->setFocus(Qt::OtherFocusReason);
            return;
        }
        m_contexto.regras->verificaBloqueio(propriedade, "DBEdit3");
        GuardaSaidaUF = edtPropriedade->text();
        // the distances are the company's, from the distance package below
        auto dados = BuscaRegistro(
            QStringLiteral("KELMO_PEC.PROPRIEDADE_RURAL P LEFT JOIN KELMO_FIN.CEP CE ON CE.CEP = P.CEP "
                           "LEFT JOIN KELMO_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE"),
            QStringLiteral("P.DESCRICAO, CI.DESCRICAO CIDADE, P.NUMERO_CAR, P.LATITUDE, P.LONGITUDE, NVL(P.UF, CI.UF) UF"),
            QStringLiteral("P.ID_PROPRIEDADE_RURAL"), propriedade);
        // The outer joins in the query keep a property whose CEP or city is not registered; its
        // city then comes back empty. The UF is the property's own, and the city's is used only
        // when that is null.
        campo(QStringLiteral("Propriedade Rural"))->setValue(dados ? dados->asString(QStringLiteral("DESCRICAO")) : QString());
        if (dados) {
            // Each pair holds the row's column first and the query's column second. The names
            // differ only in case for the city; the pairs also serve as the list of what is
            // copied.
            static const std::pair<const char *, const char *> copias[] = {
                {"Cidade", "CIDADE"}, {"NUMERO_CAR", "NUMERO_CAR"}, {"UF", "UF"}, {"LATITUDE", "LATITUDE"}, {"LONGITUDE", "LONGITUDE"}};
            for (const auto &[linha, coluna] : copias)
                campo(QString::fromUtf8(linha))->setValue(dados->asString(QString::fromUtf8(coluna)));
            comandos::reabre(Q_PropriedadeRural, {{"ID_PROPRIEDADE_RURAL", propriedade}});
        }
        // Called only after the property's columns, the UF among them, have been written to the
        // row.
        atualizaPautaItens();
        // The distance depends on both the company and the property, so the same property can have
        // different distances for two companies.
        comandos::reabre(Q_RetornaKM, {{"CODIGO_EMPRESA", m_contexto.empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value()},
                                       {"ID_PROPRIEDADE_RURAL", propriedade}});
        // A null distance is read as 0, so the total can still be worked out: 40 on asphalt and
        // 12.5 on dirt give 52.5, and 40 with no dirt value gives 40.
        const double asfalto = Q_RetornaKM->fieldByName(QStringLiteral("DISTANCIA_ASFALTO"))->value().toDouble();
        const double terra = Q_RetornaKM->fieldByName(QStringLiteral("DISTANCIA_TERRA"))->value().toDouble();
        campo(QStringLiteral("Distância Asfalto"))->setValue(asfalto);
        campo(QStringLiteral("Distância Terra"))->setValue(terra);
        campo(QStringLiteral("Distância Total"))->setValue(asfalto + terra);
    }
}

void TF_OrdemCompraDetalhe::onMoedaExit()
{
    // Only the national currency and the two foreign ones set in the configuration are accepted.
    // Another code finds no description and is not reported with a message. b_moedaClick lists by
    // the same condition, so the two must be changed together.
    campo(QStringLiteral("Descrição Moeda"))->setValue(BuscaCampo(
        QStringLiteral("kelmo_fin.indice i"), QStringLiteral("i.descricao"), QStringLiteral("i.codigo_indice"),
        campo(QStringLiteral("Código Moeda"))->value(),
        QStringLiteral("i.codigo_indice IN (SELECT c.moeda_nacional FROM kelmo.config_kelmo c UNION SELECT c.moeda_estrangeira1 "
                       "FROM kelmo.config_kelmo c UNION SELECT c.moeda_estrangeira2 FROM kelmo.config_kelmo c)")));
}

void TF_OrdemCompraDetalhe::onProcedenciaExit()
{
    garanteEdicao();
    // The text of the control is used instead of the SIGLA field, and the search below is made
    // with exactly what it shows.
    const QString sigla = edtProcedencia->text();
    if (sigla.isEmpty()) {
        for (const char *c : {"ID_DESTINO_ABATE", "SIGLA", "DESCRICAO_DESTINO_ABATE", "EXIGE_CONFERENCIA_ASSINATURA"})
            campo(QString::fromUtf8(c))->clear();
        // Needed on this path as well, because removing the destination also removes its signature
        // requirement.
        VerificaCartaoAssinatura();
        return;
    }
    // Only type 'P' destinations are searched, and a null ATIVO counts as active.
    // b_destino_abateClick filters in the same way; if the two differed, the list could offer a
    // destination that is refused here.
    auto destino = BuscaRegistro(QStringLiteral("KELMO_PEC.DESTINO_ABATE"),
                                 QStringLiteral("SIGLA, RASTREADO, DESCRICAO, ID_DESTINO_ABATE, EXIGE_CONFERENCIA_ASSINATURA"),
                                 QStringLiteral("SIGLA"), sigla, QStringLiteral("TIPO_DESTINO = 'P' AND NVL(ATIVO,1) = 1"));
    if (destino) {
        campo(QStringLiteral("RASTREADO"))->setValue(destino->asString(QStringLiteral("RASTREADO")));
        campo(QStringLiteral("DESCRICAO_DESTINO_ABATE"))->setValue(destino->asString(QStringLiteral("DESCRICAO")));
        campo(QStringLiteral("ID_DESTINO_ABATE"))->setValue(destino->asString(QStringLiteral("ID_DESTINO_ABATE")));
        campo(QStringLiteral("EXIGE_CONFERENCIA_ASSINATURA"))->setValue(destino->asString(QStringLiteral("EXIGE_CONFERENCIA_ASSINATURA")));
    } else {
        campo(QStringLiteral("DESCRICAO_DESTINO_ABATE"))->clear();
        ui::dialogs().showWarning(QStringLiteral("Sigla não cadastrada ou inativa!!"));
        edtProcedencia->setFocus(Qt::OtherFocusReason);
        campo(QStringLiteral("SIGLA"))->clear();
        // Set to 0 so that the requirement of the previous destination does not carry over to the
        // check below.
        campo(QStringLiteral("EXIGE_CONFERENCIA_ASSINATURA"))->setValue(0);
    }
    VerificaCartaoAssinatura();                             // the destination decides whether the card is checked
}

void TF_OrdemCompraDetalhe::onTransportadoraExit()
{
    // Leaves a browsed row alone. When the carrier is picked from the list, pesquisa has already
    // put the row in Edit, so the name is filled.
    if (!linhaEditando())
        return;
    campo(QStringLiteral("Razão Social Transportadora"))->setValue(BuscaCampo(
        QStringLiteral("kelmo_ven.transportadora"), QStringLiteral("razao_social"), QStringLiteral("sequencial_transportadora"),
        campo(QStringLiteral("Código Transportadora"))->value()));
}

// Only item 0, freight on the buyer's side, allows a carrier; with the other items the field is
// read-only, its button disabled and its values removed. FormShow also calls this to bring the
// controls in line with the order being opened.
void TF_OrdemCompraDetalhe::onTipoFreteClick()
{
    const bool comprador = rgTipoFrete->itemIndex() == 0;
    edtTransportadora->setControlReadOnly(!comprador);
    QPalette cores = edtTransportadora->palette();
    // The colours come from the form's palette, not from the edit's own, which this method
    // changes; otherwise the normal background could not be restored when item 0 is chosen again.
    cores.setColor(QPalette::Base, palette().color(comprador ? QPalette::Base : QPalette::Button));
    edtTransportadora->setPalette(cores);
    b_transportadora->setEnabled(comprador);
    if (!comprador && MainTable && MainTable->isActive()) {
        // The row is switched to Edit only when there is something to clear. Since FormShow runs
        // this too, opening an order without a carrier would otherwise mark it as being edited.
        if (!campo(QStringLiteral("Código Transportadora"))->isNull() || !campo(QStringLiteral("Razão Social Transportadora"))->isNull()) {
            garanteEdicao();
            campo(QStringLiteral("Código Transportadora"))->clear();
            campo(QStringLiteral("Razão Social Transportadora"))->clear();
        }
    }
}

// The look-ups: the usual call of the purchase-order windows (result column 1, search column 2,
// "Contendo", word search); the chosen code goes into the field and its exit handler runs.
QVariant TF_OrdemCompraDetalhe::pesquisa(const QString &sql, widgets::DBEdit *campoEdit)
{
    if (campoEdit->isEnabled())
        campoEdit->setFocus(Qt::OtherFocusReason);
    // The value returned comes from the first column of the query, so each SQL text passed in must
    // put the code there and the name second.
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString());
    // Null means nothing was chosen: the field keeps its value and the exit handler does not run.
    if (db::isNull(escolhido))
        return escolhido;
    // Must come before setValue. It also matters to the buyer and carrier handlers, which return
    // at once if the row is not being edited.
    garanteEdicao();
    campoEdit->field()->setValue(escolhido);
    // Writing to the field does not run the checks, so the handler is called explicitly and a
    // chosen code passes the same tests as a typed one. If it aborts, the exception goes through
    // to the caller and nothing is returned.
    if (campoEdit->onExit)
        campoEdit->onExit(campoEdit);
    return escolhido;
}

void TF_OrdemCompraDetalhe::onBuscaAssessorClick()
{
    // An entity can have several relationship rows; distinct keeps it to one line in the list.
    pesquisa(QStringLiteral(" Select /*PRG# 3362*/ distinct e.codigo_entidade \"Entidade\", e.nome \"Nome\", e.CPF_CNPJ "
                            " from kelmo_ven.v_entidade e, kelmo_ven.relacionamento_entidade r "
                            " where e.id_entidade = r.id_entidade and r.id_tipo_entidade = ")
                 + QString::number(tipoEntidade("Assessor")),
             edtAssessor);
}

QString TF_OrdemCompraDetalhe::sqlPecuaristas() const
{
    // The join with the pecuarista table leaves out entities that have the owner relationship but
    // no record there; onPecuaristaExit reads the social security and Funrural data from that
    // record.
    return QStringLiteral(" Select /*PRG# 3362*/ distinct e.codigo_entidade \"Entidade\", e.nome \"Nome\", e.CPF_CNPJ "
                          " from kelmo_ven.v_entidade e, kelmo_ven.relacionamento_entidade r, kelmo_pec.pecuarista p "
                          " where e.id_entidade = r.id_entidade and p.id_entidade = e.id_entidade and r.id_tipo_entidade = ")
        + QString::number(tipoEntidade("Proprietario"));
}

void TF_OrdemCompraDetalhe::onBuscaPecuaristaClick()
{
    pesquisa(sqlPecuaristas(), edtPecuarista);
}

// The owner's properties whose latest blocking-history row is not a block; the entity is a
// number read from the row, written as a number.
QString TF_OrdemCompraDetalhe::sqlPropriedades(qint64 idEntidade) const
{
    // Counts the blocks ('B') that carry the property's latest history date and lists the property
    // when there are none. A block on day 1 followed by a release on day 10 gives 0, so it is
    // listed; a block on day 10 gives 1, so it is not. A property without history has no latest
    // date, counts 0 and is listed.
    return QStringLiteral(" Select /*PRG# 3362*/ A.id_propriedade_rural \"Propriedade Rural\", A.descricao \"Descrição\", A.cep \"Cep\", "
                          " A.endereco || ' ' || A.numero \"Endereço\", A.telefone \"Telefone\" "
                          " from kelmo_pec.propriedade_rural A "
                          " where A.id_entidade = ")
        + QString::number(idEntidade)
        + QStringLiteral(" and (select count(*) from kelmo_pec.historico_bloqueio_propriedade H "
                         " where H.id_propriedade_rural = A.id_propriedade_rural and H.tipo = 'B' "
                         " and H.data = (select max(X.data) from kelmo_pec.historico_bloqueio_propriedade X "
                         " where X.id_propriedade_rural = A.id_propriedade_rural)) = 0");
}

void TF_OrdemCompraDetalhe::onBuscaPropriedadeClick()
{
    // Both kept texts are emptied before the search, so that values from an earlier property do
    // not remain if the user chooses nothing.
    GuardaEntradaUF.clear();
    GuardaSaidaUF.clear();
    pesquisa(sqlPropriedades(campo(QStringLiteral("ID_ENTIDADE_PROPRIETARIO"))->asInteger()), edtPropriedade);
}

void TF_OrdemCompraDetalhe::BTN_ResponsavelAbateClick()
{
    // Any active entity can be responsible for the slaughter, so no relationship type is required
    // here, unlike in the adviser and owner lists.
    pesquisa(QStringLiteral(" Select /*PRG# 3362*/ distinct e.codigo_entidade \"Entidade\", e.nome \"Nome\", e.CPF_CNPJ  "
                            "from kelmo_ven.entidade e where e.ativa = 1"),
             edtResponsavelAbate);
}

void TF_OrdemCompraDetalhe::b_moedaClick()
{
    pesquisa(QStringLiteral(" Select /*PRG# 3362*/ i.codigo_indice \"Código\", i.descricao \"Descrição\" from kelmo_fin.indice i "
                            " where i.codigo_indice in (select c.moeda_nacional from kelmo.config_kelmo c union "
                            " select c.moeda_estrangeira1 from kelmo.config_kelmo c union select c.moeda_estrangeira2 from kelmo.config_kelmo c) "
                            " order by i.codigo_indice"),
             edtMoeda);
}

void TF_OrdemCompraDetalhe::b_destino_abateClick()
{
    pesquisa(QStringLiteral(" SELECT D.SIGLA \"Sigla\",          D.DESCRICAO \"Descrição\"    FROM KELMO_PEC.DESTINO_ABATE D   "
                            "WHERE TIPO_DESTINO = 'P'   AND NVL(ATIVO,1) = 1 "),
             edtProcedencia);
}

void TF_OrdemCompraDetalhe::b_transportadoraClick()
{
    // The sequential number listed as the code is the key onTransportadoraExit uses to find the
    // company name.
    pesquisa(QStringLiteral(" Select /*PRG# 3362*/ sequencial_transportadora \"Código\", razao_social \"Razão Social\"    "
                            "from kelmo_ven.transportadora "),
             edtTransportadora);
}

// The entity is required because onCompradorExit goes on from the employee to the entity to check
// that it is active.
void TF_OrdemCompraDetalhe::onBuscaCompradorClick()
{
    // the buyer's look-up lists the active employees with an entity
    pesquisa(QStringLiteral(" Select /*PRG# 3362*/ f.codigo_funcionario \"Código\", f.nome \"Nome\" "
                            " from kelmo_rh.funcionario f, kelmo_ven.v_entidade e "
                            " where f.data_demissao is null and f.id_entidade = e.id_entidade"),
             edtComprador);
}
