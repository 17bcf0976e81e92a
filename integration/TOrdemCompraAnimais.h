#pragma once
// The webhook document "OrdemCompraAnimais": one cattle purchase order, read on the host's
// connection (so it shows what the caller's open transaction wrote) and posted through the
// integration connection, whose log rows commit on their own.

#include "integration/TConexao.h"

#include <QByteArray>
#include <QString>

class TOrdemCompraAnimais
{
public:
    // AId_OrdemCompraAnimais: the order's identifier as decimal text; AOperacao "I" (approval)
    // or "D" (its undo); AJsonRetorno is passed on to the connection ("N" asks for "OK").
    // Never raises: "OK" when the webhook is off or the API accepted, any other text is the
    // failure. Writes and commits nothing on the host's connection. `entrega`, when given, says
    // how far the post got (nothing sent when the webhook is off or the order is not found).
    QString Post_OrdemCompraAnimais(const QString &AId_OrdemCompraAnimais, const QString &AOperacao,
                                    const QString &AJsonRetorno, TConexao::Entrega *entrega = nullptr);

    // The document of an order (raises db::Error when the order is not found).
    static QByteArray MontaDocumento(const QString &AId_OrdemCompraAnimais, const QString &operacao);

    static const QString nomeApi;          // "KorvantaWebhooks"
    static const QString nomeRecurso;      // "OrdemCompraAnimais"
};
