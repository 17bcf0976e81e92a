/*
 * Turns a settlement statement into one queued notification with its files attached. enviar fills
 * subject and message from the template, settles sender and recipient, and reads the files into
 * memory before it hands everything to grava, which writes the rows in one transaction.
 * Q_ParametrosEmail is opened by enviar and must still be open when gravaEmTransacao takes the
 * process number from it. A missing layout, sender or recipient ends the run with a message and 0,
 * while a failed insert ends in SilentAbort. RDprint1 and the file name members are shared by the
 * whole run, so two runs must not overlap on one object.
 */
#include "purchase_orders/settlement/AcertoEmail.h"

#include "frame/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/TransactionGuard.h"
#include "platform/files/PrivateFolder.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"
#include "weighing/slips/RomaneioPesagem.h"

#include <QScopeGuard>

namespace {

// Positions in the string list that enviar passes to grava. NCampos gives the list its size, so a
// new field goes before it.
enum Campo { Remetente, Destinatario, Assunto, Mensagem, Empresa, NCampos };

const QString kSemRemetente = QStringLiteral(
    "É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa -> Parâmetros Internet ->  E-Mail Setor Compras)");
const QString kSemDestinatario = QStringLiteral(
    "Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail configurado\r\n"
    "nos Dados Gerais da Entidade ou então e-mail do tipo \"Pessoal\" na relação de e-mails\r\n"
    "cadastrados.");

} // namespace

AcertoEmail::AcertoEmail(RelatorioAcerto &relatorio) : m_relatorio(relatorio)
{
    Q_ParametrosEmail.setObjectName(QStringLiteral("Q_ParametrosEmail"));
    // The left join keeps the process row when it has no text template: subject and message are
    // then null, but the default sender is still found.
    Q_ParametrosEmail.setSql(QStringList{
        QStringLiteral("SELECT p.remetente_default email_remetente, t.assunto, t.mensagem, p.id_processo_notificacao "),
        QStringLiteral("  FROM kelmo.processo_notificacao p "),
        QStringLiteral("  LEFT JOIN kelmo.auto_texto t ON t.id_processo_notificacao = p.id_processo_notificacao "),
        QStringLiteral(" WHERE p.id_processo_notificacao = 8 ")});
}

// The producer's own e-mail, then the personal ones, all separated by ";" (an own e-mail alone
// ends in ";", as the queue's sender expects).
QString AcertoEmail::destinatarios(const QString &emailProprio, const QStringList &emailsPessoais)
{
    const QString pessoais = emailsPessoais.join(QLatin1Char(',')).left(200);
    const QString proprio = emailProprio.trimmed();
    // With own address A and personal ones B and C the result is "A;B;C", and without an own
    // address "B;C". Commas inside the own field are turned too, so a field that lists several
    // addresses stays a valid list. When both sources are blank the result is empty, which enviar
    // takes as no recipient.
    const QString todos = proprio.isEmpty() ? pessoais : proprio + QLatin1Char(',') + pessoais;
    return QString(todos).replace(QLatin1Char(','), QLatin1Char(';'));
}

QStringList AcertoEmail::emailsPessoais(qint64 idEntidade)
{
    // Rows of type 'PE' alone are taken, and the order by key keeps the recipients in the same
    // sequence from one e-mail to the next.
    db::Query q;
    q.setSql(QStringLiteral("SELECT email FROM kelmo_ven.entidade_email WHERE id_entidade = :id_entidade AND tipo = 'PE' "
                            "ORDER BY id_entidade_email"));
    q.paramByName(QStringLiteral("id_entidade")).setValue(idEntidade);
    q.open();
    QStringList emails;
    for (q.first(); !q.eof(); q.next())
        emails << q.fieldByName(QStringLiteral("email"))->asString().trimmed();
    return emails;
}

// Whatever can be refused is checked before a file is made: layout, then sender, then recipient,
// and the first one missing is the one reported. A failure while the files are built leaves from
// here by exception, outside grava, so it does not get the "Erro ao gerar Notificação" message.
qint64 AcertoEmail::enviar(const RelatorioAcerto::Parametros &p, bool romaneio)
{
    // Closed first so that a template or sender changed since the last e-mail is read afresh.
    Q_ParametrosEmail.close();
    Q_ParametrosEmail.open();
    // Nothing below opens Q_RelatorioA or Q_RelatorioB, so this call has to come before their rows
    // are read.
    report::Report *relatorio = m_relatorio.PreparaRelatorio(p);
    if (!relatorio) {
        ui::dialogs().showWarning(QStringLiteral("Layout do Acerto não informado nos parâmetros da empresa."));
        return 0;
    }
    db::Query &linhas = m_relatorio.layout() == QLatin1String("A") ? m_relatorio.Q_RelatorioA : m_relatorio.Q_RelatorioB;
    linhas.first();
    // A statement without rows gives blank texts instead of a field read without a record. destino
    // stays empty in that case too, so the run cannot get past the recipient check.
    const auto texto = [&linhas](const char *campo) {
        return linhas.isEmpty() ? QString() : linhas.fieldByName(QLatin1String(campo))->asString();
    };
    // Ten characters are the length of dd/mm/yyyy, so a time behind the day is dropped.
    const QString dataAbate = texto("DATA_ABATE").left(10);
    const QString fantasia = texto("NOME_FANTASIA_EMPRESA");
    const QString cidade = texto("CIDADE_EMPRESA");
    const QString uf = texto("UF_EMPRESA");
    QString destino;
    if (!linhas.isEmpty()) {
        const qint64 pecuarista = linhas.fieldByName(QStringLiteral("ID_PECUARISTA"))->asInteger();
        db::Query proprio;
        proprio.setSql(QStringLiteral("SELECT email FROM kelmo_ven.entidade WHERE id_entidade = :id_entidade"));
        proprio.paramByName(QStringLiteral("id_entidade")).setValue(pecuarista);
        proprio.open();
        destino = destinatarios(proprio.isEmpty() ? QString() : proprio.fieldByName(QStringLiteral("email"))->asString(),
                                emailsPessoais(pecuarista));
    }

    const bool temModelo = !Q_ParametrosEmail.isEmpty();
    const auto modelo = [&](const char *campo) {
        return temModelo ? Q_ParametrosEmail.fieldByName(QLatin1String(campo))->asString() : QString();
    };
    // Four markers are replaced in the subject and five in the message. NOME_PECUARISTA is the
    // extra one, so in a subject it goes out as written.
    QString assunto = modelo("ASSUNTO");
    for (const auto &[marca, valor] : {std::pair{"<DATA_ABATE>", dataAbate}, std::pair{"<NOME_FANTASIA_EMPRESA>", fantasia},
                                       std::pair{"<CIDADE_EMPRESA>", cidade}, std::pair{"<UF_EMPRESA>", uf}})
        assunto = SubstituiTexto(assunto, QLatin1String(marca), valor);
    QString mensagem = modelo("MENSAGEM");
    for (const auto &[marca, valor] : {std::pair{"<NOME_PECUARISTA>", texto("PECUARISTA")}, std::pair{"<DATA_ABATE>", dataAbate},
                                       std::pair{"<NOME_FANTASIA_EMPRESA>", fantasia}, std::pair{"<CIDADE_EMPRESA>", cidade},
                                       std::pair{"<UF_EMPRESA>", uf}})
        mensagem = SubstituiTexto(mensagem, QLatin1String(marca), valor);
    // The default sender of the process wins. The E_MAIL_COMPRADOR of the statement steps in when
    // it is blank, which includes the case of no process row at all.
    QString remetente = modelo("EMAIL_REMETENTE").trimmed();
    if (remetente.isEmpty())
        remetente = texto("E_MAIL_COMPRADOR").trimmed();
    if (remetente.isEmpty()) {
        ui::dialogs().showError(kSemRemetente);
        return 0;
    }
    if (destino.isEmpty()) {
        ui::dialogs().showError(kSemDestinatario);
        return 0;
    }
    if (assunto.isEmpty())
        assunto = QStringLiteral("Falha envio/estrutura Integração Safe Trace");

    // the statement's PDF and the romaneio files, each read back from the handle it was
    // written through and removed at once
    const QString nome = QStringLiteral("ACERTO_OC") + QString::number(p.ordemCompra) + QStringLiteral(".PDF");
    // The statement heads the list, and the attachment rows are inserted in list order.
    QList<Anexo> anexos{pdfPrivado(*relatorio, nome)};
    if (romaneio) {
        // Cleared here because the per-lot layouts do not set it; the PDF name of an earlier
        // e-mail would otherwise remain.
        nomeArquivoRomaneio.clear();
        anexos += GeraArquivosRomaneio(p);
    }

    QStringList campos(NCampos);
    campos[Remetente] = remetente;
    campos[Destinatario] = destino;
    campos[Assunto] = assunto;
    campos[Mensagem] = mensagem;
    campos[Empresa] = m_relatorio.Q_Parametros.fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asString();
    return grava(campos, anexos);
}

AcertoEmail::Anexo AcertoEmail::pdfPrivado(report::Report &relatorio, const QString &nome)
{
    files::PrivateFile arquivo = files::privateFolder().createNamed(nome);
    // Declared after arquivo, so it runs while that object still exists, and it runs as well when
    // the export or the empty check throws. The bytes are already in anexo by the time of a normal
    // return.
    const auto apaga = qScopeGuard([&arquivo] { arquivo.remove(); });
    report::exportPdf(relatorio, arquivo.device());
    // Bytes still buffered could be missing from what readBack returns.
    arquivo.flush();
    Anexo anexo{nome, arquivo.readBack()};
    // An empty export stops the whole e-mail instead of queueing a blank attachment. No
    // transaction is open at this point, so there is nothing to undo.
    if (anexo.conteudo.isEmpty())
        throw std::runtime_error(("O relatório não gerou o arquivo " + nome + ".").toStdString());
    return anexo;
}

QList<AcertoEmail::Anexo> AcertoEmail::GeraArquivosRomaneio(const RelatorioAcerto::Parametros &p)
{
    QList<Anexo> anexos;
    // LAYOUT_H makes one PDF for the whole order and returns at once. The other layouts make one
    // text file per lot in the loop below.
    if (LeConfiguracao(QStringLiteral("LAYOUT_ROMANEIO_ORDEM_COMPRA")).toString().trimmed().toUpper() == QLatin1String("LAYOUT_H")) {
        nomeArquivoRomaneio = QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC") + QString::number(p.ordemCompra) + QStringLiteral(".PDF");
        anexos << pdfPrivado(romaneioFaena.prepara(p.ordemCompra, p.filtraLoteAbate), nomeArquivoRomaneio);
        return anexos;
    }
    // each slip as its text printer writes it, taken from the open file and removed
    RDprint1.arquivoPrivadoGravado = [this, &anexos](files::PrivateFile &arquivo) {
        const auto apaga = qScopeGuard([&arquivo] { arquivo.remove(); });
        // The name is read when the file has been written, not when the callback is set, so the
        // loop must assign nomeArquivoRomaneioLotes before it starts a printer.
        anexos << Anexo{nomeArquivoRomaneioLotes, arquivo.readBack()};
    };
    // The callback holds a reference to the local list anexos. It has to be taken off however this
    // method ends, or RDprint1 would later write into a list that is gone.
    const auto solta = qScopeGuard([this] { RDprint1.arquivoPrivadoGravado = {}; });
    const qint64 empresa = m_relatorio.Q_Parametros.fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asInteger();
    db::Query QLotes;
    QLotes.setObjectName(QStringLiteral("QLotes"));
    // The chosen lots must already stand in clausula_in under key 1. With no rows there the loop
    // does nothing and the e-mail carries the statement alone.
    QLotes.setSql(QStringLiteral("SELECT numero id_lote_abate FROM kelmo.clausula_in WHERE chave = 1 ORDER BY numero"));
    QLotes.open();
    for (QLotes.first(); !QLotes.eof(); QLotes.next()) {
        const qint64 lote = QLotes.fieldByName(QStringLiteral("ID_LOTE_ABATE"))->asInteger();
        // The leading :: picks the free function; inside the class the plain name means the
        // QString member.
        nomeArquivoRomaneioLotes = ::nomeArquivoRomaneio(p.ordemCompra, lote);
        // A blank or unlisted layout ends in GeraArquivoRomaneioPesagem, the one printer here that
        // also takes the company.
        const QString layout = LeConfiguracao(QStringLiteral("LAYOUT_ROMANEIO_ORDEM_COMPRA")).toString().trimmed().toUpper();
        if (layout == QLatin1String("LAYOUT_I"))
            ImprimeRomaneioLayoutI(RDprint1, false, nomeArquivoRomaneioLotes, lote);
        else if (layout == QLatin1String("LAYOUT_J"))
            ImprimeRomaneioLayoutJ(RDprint1, false, nomeArquivoRomaneioLotes, lote);
        else if (layout == QLatin1String("LAYOUT_G"))
            GeraArquivoRomaneioLayoutG(RDprint1, false, nomeArquivoRomaneioLotes, lote);
        else
            GeraArquivoRomaneioPesagem(RDprint1, false, nomeArquivoRomaneioLotes, empresa, lote);
    }
    return anexos;
}

// Runs inside the open transaction, so an exception from the hook undoes the rows written so far.
void AcertoEmail::linhaGravada()
{
    if (aposGravarLinha)
        aposGravarLinha();
}

qint64 AcertoEmail::grava(const QStringList &campos, const QList<Anexo> &anexos)
{
    try {
        // The transaction guard lives inside this call, so it is gone before a handler runs and no
        // transaction stays open while the message box waits for the user.
        return gravaEmTransacao(campos, anexos);
    } catch (const db::SilentAbort &) {
        // An abort passes on unchanged; the handler below would add a message to it.
        throw;
    } catch (const std::exception &e) {
        // rolled back already: nothing of this e-mail stays queued
        ui::dialogs().showError(QStringLiteral("Erro ao gerar Notificação. Erro: ") + QString::fromUtf8(e.what()));
        throw db::SilentAbort();
    }
}

qint64 AcertoEmail::gravaEmTransacao(const QStringList &campos, const QList<Anexo> &anexos)
{
    db::Query notificacao;
    db::TransactionGuard transacao(*notificacao.database());
    // Drawn before the insert because the attachment rows and the lookup after a cut commit both
    // need the key. A rollback does not give the number back, so gaps in the sequence are normal.
    const qint64 id = qint64(ProximaSequencia(QStringLiteral("KELMO.SQ_NOTIFICACAO")));
    // Without a process row the number falls back to 8, the same one the query asks for.
    const qint64 processo = Q_ParametrosEmail.isEmpty()
                                ? 8
                                : Q_ParametrosEmail.fieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->asInteger();
    notificacao.setSql(QStringList{
        QStringLiteral("INSERT INTO KELMO.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, "),
        QStringLiteral("       REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA) "),
        QStringLiteral("VALUES (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, TRUNC(SYSDATE), :USUARIO_CRIACAO, 'E', "),
        QStringLiteral("       :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'KELMO_PEC.LOTE_ABATE', 0, :CODIGO_EMPRESA) ")});
    notificacao.paramByName(QStringLiteral("ID_NOTIFICACAO")).setValue(id);
    notificacao.paramByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO")).setValue(processo);
    notificacao.paramByName(QStringLiteral("USUARIO_CRIACAO")).setValue(UsuarioBanco().trimmed());
    notificacao.paramByName(QStringLiteral("REMETENTE")).setValue(campos[Remetente]);
    notificacao.paramByName(QStringLiteral("DESTINATARIO")).setValue(campos[Destinatario]);
    notificacao.paramByName(QStringLiteral("ASSUNTO")).setValue(campos[Assunto]);
    notificacao.paramByName(QStringLiteral("MENSAGEM")).setValue(campos[Mensagem]);
    notificacao.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campos[Empresa].toLongLong());
    notificacao.execSQL();
    linhaGravada();

    db::Query anexo;
    anexo.setSql(QStringList{
        QStringLiteral("INSERT INTO KELMO.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO) "),
        QStringLiteral("VALUES (KELMO.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO) ")});
    // The statement is set once and its three parameters are bound again for each file. The
    // attachment's own key comes straight from the sequence in the SQL, as nothing here refers to
    // it later.
    for (const Anexo &a : anexos) {
        anexo.paramByName(QStringLiteral("ID_NOTIFICACAO")).setValue(id);
        anexo.paramByName(QStringLiteral("ANEXO")).setValue(a.conteudo);
        anexo.paramByName(QStringLiteral("NOME_ARQUIVO")).setValue(a.nome);
        anexo.execSQL();
        linhaGravada();
    }
    // The queue row's commit is the ERP's: it commits everything pending on the shared connection,
    // also a transaction open before the e-mail. A commit cut mid-way is looked up by the row.
    transacao.commitConnection({QStringLiteral("SELECT 1 FROM KELMO.NOTIFICACAO WHERE ID_NOTIFICACAO = :ID"), {{QStringLiteral("ID"), id}}});
    return id;
}
