#pragma once
// The advances of a cattle order without a window: the advance data set with its defaults, the
// save and delete rules, the payee account registered after a save, the state of the page's
// buttons and the link of an advance to its payables title. The detail window lends the order
// row, the company parameters and what its advance editor shows through Contexto.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QObject>
#include <functional>

class OrdemCompraAdiantamento : public QObject
{
    Q_OBJECT
public:
    struct Contexto
    {
        db::DataSet *ordem = nullptr;                       // the calendar's row being edited
        std::function<int()> aprovacaoOrdemCompra;          // APROVACAO_ORDEM_COMPRA of the company
        std::function<bool()> verificaSituacao;             // the calendar's situation check, receipts aside
        std::function<void()> gravaOrdem;                   // saves an order still in insert, back in edit
        // What the advance editor shows: the title kind chosen (Null while its list is closed),
        // its "Deduzir do Acerto Final" box and its unified chart-of-accounts flag.
        std::function<QVariant()> especieTitulo;
        std::function<bool()> deduzir;
        std::function<int()> planoContasUnificado;
        // The payables windows: a new title filled with these values, shown modally, gives the
        // key the list holds afterwards (saved or not); an existing title is altered.
        std::function<QVariant(const QVariantMap &titulo)> geraTitulo;
        std::function<void(const QVariant &chave)> alteraTitulo;
        // The title button's hint, told each time the current advance changes.
        std::function<void(const QString &dica)> dicaTituloMudou;
    };

    enum class Acao { Inclui, Altera, Exclui };

    explicit OrdemCompraAdiantamento(Contexto contexto, QObject *parent = nullptr);

    db::Query *Q_Adiantamento, *Q_Total_Adiantamento;
    db::DataSource *DS_Adiantamento, *DS_Total_Adiantamento;
    db::UpdateSQL UpdAdiantamento;

    // Which of the page's buttons Ativa_Adiantamento leaves enabled.
    bool editaveis = false;                                 // include, alter, delete
    bool comAdiantamentos = false;                          // title and receipt
    QString dicaTitulo = QStringLiteral("Gera Título");

    void Ativa_Adiantamento();
    // Runs the editor's action when the order's situation allows it; the page is refreshed
    // afterwards, also when the action failed. False when the action was not allowed.
    bool acao(Acao qual, const std::function<void()> &executa);
    // The payables title of the current advance: generated when it has none, else altered.
    void titulo();
    const Contexto &contexto() const { return m_ctx; }

    static const QString msgAcerto, msgIcms, msgConta, msgBanco, msgFavorecido, msgAgencia, msgContaCorrente,
        msgIncluiConta, msgEspecie, msgTituloBaixado;

private:
    void afterInsert(db::DataSet &set);
    void beforePost(db::DataSet &set);
    void afterPost(db::DataSet &set);
    void beforeDelete(db::DataSet &set);
    void geraTitulo();
    QVariant ordemId() const;
    db::Field *daOrdem(const char *nome) const;
    db::Field *campo(const char *nome) const;

    Contexto m_ctx;
};
