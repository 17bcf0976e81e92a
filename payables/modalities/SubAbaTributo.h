#pragma once
// The tax sub-tab ("Tributo") of a paying bank's tab: the contributor fields, the optional panels
// a tax form shows (exercise, installment, revenue, other entities, state registration, active
// debt, service type, fees, reference, payment code, document type, FGTS), built into the page
// the bank's launch forms give it, with the object names of that bank. Which panels a code
// shows comes from apresentacaoTributo.

#include "payables/modalities/CodigoPagamentoInss.h"
#include "payables/modalities/CodigosGps.h"
#include "payables/modalities/Tributos.h"

#include <QObject>
#include <QString>
#include <map>

class QFormLayout;
class QLabel;
class QWidget;

namespace db {
class DataSource;
}

namespace widgets {
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class SpeedButton;
}

namespace modalidade {

// The FGTS identification and the "Lacre Conectividade Social" (number "-" digit) as rows of `form`.
void adicionaCamposFgts(QFormLayout *form, db::DataSource *registros);

class SubAbaTributo : public QObject
{
public:
    SubAbaTributo(QWidget *pagina, int banco, const QString &leiautePagfor, db::DataSource *registros);

    // Shows the panels of a tax code of the bank and hides the others; a code that is no tax
    // form of the bank hides every optional panel.
    void apresenta(const QString &codigo);
    // The FGTS panel, shown through the FGTS mark of the bank's slip forms.
    void mostraFgts(bool mostra);
    // The look-up-list banks (Banrisul, Sofisa, SICOOB) choose the service type from the bank's
    // list `lista` (finalidade_doc, descricao_finalidade_doc), which the window keeps open.
    void listaTipoServico(db::DataSource *lista);

    int banco() const { return m_banco; }
    const QString &leiaute() const { return m_leiaute; }

    // The panel of one kind, nullptr when the bank has none.
    QWidget *painel(PainelTributo tipo) const;

    // The payment code left: looked up, with a message when it is not found.
    void codigoPagamentoExit();
    // The payment code's search button: the code chosen, then looked up.
    void psqCodigoPagamentoClick();

    widgets::DBRadioGroup *tipoContribuinte;
    widgets::DBEdit *codigoReceita, *idContribuinte, *nomeContribuinte;
    QLabel *lblExercicio;
    widgets::DBEdit *exercicio;
    QLabel *lblReferencia;
    widgets::DBEdit *referencia;
    widgets::DBEdit *codigoPagamento, *descricaoPagamento;
    widgets::DBLookupComboBox *tipoServicoLista = nullptr;
    widgets::SpeedButton *psqCodigoPagamento;
    QWidget *pnlFGTS;
    // The look-up of the INSS payment codes behind the search button (the window's).
    PesquisaCodigo pesquisaCodigo;

    // Unibanco's GPS look-ups (nullptr on the other banks): the GPS code into CODIGO_RECEITA_TRIBUTO
    // (its button shown for the GPS form only) and the document type into TIPO_DOCUMENTO.
    widgets::SpeedButton *psqCodPagGPSUnb = nullptr, *psqTipoDocUnb = nullptr;
    widgets::DBEdit *tipoDocumento = nullptr;
    PesquisaGps pesquisaGps;
    void psqCodPagGPSUnbClick();
    void psqTipoDocUnbClick();

private:
    QWidget *novoPainel(PainelTributo tipo, const QString &nome);
    int m_banco;
    QString m_leiaute;
    db::DataSource *m_registros;
    QWidget *m_pagina;
    QFormLayout *m_form;
    QString m_sufixo;
    std::map<unsigned, QWidget *> m_paineis;
};

} // namespace modalidade
