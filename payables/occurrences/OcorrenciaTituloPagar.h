#pragma once
// The occurrences recorded on a payable title as the title window keeps them: their statement
// and update object, a new occurrence's defaults, the rules before one is posted or deleted, the
// checks of a deletion before it is asked, and the reload of the title the database may have
// changed. No window: the title is read through the field reader the caller hands over.

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace ocorrencias {

using CampoTitulo = std::function<QVariant(const char *campo)>;

// An occurrence type as the window reads it.
struct Tipo
{
    bool existe = false;
    QString descricao, tipoComplemento, campoModificacao;
    bool complemento = false, atualizaTitulo = false, permitido = false;

    static Tipo le(const QVariant &id);
};

class OcorrenciaTituloPagar
{
public:
    static const QString msgSemPermissaoExcluir, msgComplemento, msgVencimentoFixo, msgOrdemExclusao;
    static QString msgPermissaoExcluir(const QString &usuario);
    static QString msgPermissaoTipo(const QString &usuario, const QString &descricao);
    static QString msgLogistica(const QVariant &id);

    // Sets `ocorrencias` up as the title's occurrences (statement, cached updates, update object, events).
    OcorrenciaTituloPagar(db::Query &ocorrencias, CampoTitulo titulo);
    ~OcorrenciaTituloPagar();

    db::Query &Q_HistoricoOcorrencia;
    db::UpdateSQL Upd_HistoricoOcorrencia;
    // Where a refused post puts the focus (the occurrence window's code edit).
    std::function<void()> focaCodigo;
    // Run after an occurrence is posted: the title list's audit text of the title.
    std::function<void()> aposGravar;

    void novaOcorrencia(db::DataSet &o);
    void antesDeGravar(db::DataSet &o);
    void antesDeExcluir(db::DataSet &o);
    // The user's right to delete occurrences and to use the current row's type.
    void verificaPermissaoExclusao();
    // An occurrence of a logistics occurrence is removed there only.
    void verificaLogistica();

private:
    CampoTitulo m_titulo;
};

// Reads the stored title into `titulo` (in edit mode) and forgets the change, so the row shows
// what the database holds and nothing is written back.
void recarregaTitulo(db::DataSet &titulo);

} // namespace ocorrencias
