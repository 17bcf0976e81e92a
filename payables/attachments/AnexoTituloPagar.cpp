/*
 * Keeps the attachment rows of a payable title and, apart from them, the bytes of the attached
 * files. The class gives the caller's query its SQL, its update object and its event handlers,
 * which fill in new rows and check them before posting. The bytes travel outside that query:
 * gravaArquivo updates a row that must already be in the table, and the opening functions read the
 * table again. Opening checks the stored name and type before a copy is written and handed to the
 * viewer.
 */
#include "payables/attachments/AnexoTituloPagar.h"

#include "frame/SharedRoutines.h"
#include "payables/attachments/DocumentoArmazenado.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace anexos {

const QString AnexoTituloPagar::msgSemArquivo =
    QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
const QString AnexoTituloPagar::msgSemDescricao =
    QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");

// fromLocalFile makes a proper file URL, so a '#' or '%' in the path is not read as URL syntax.
std::function<bool(const QString &)> abreDocumento = [](const QString &caminho) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
};

namespace {

// What a viewer shows without running anything of the file's own: documents, pictures, texts.
const QStringList tiposDocumento{QStringLiteral("pdf"), QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                 QStringLiteral("bmp"), QStringLiteral("gif"),  QStringLiteral("tif"),  QStringLiteral("tiff"),
                                 QStringLiteral("txt"), QStringLiteral("csv"),  QStringLiteral("xml"),  QStringLiteral("doc"),
                                 QStringLiteral("docx"), QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("odt"),
                                 QStringLiteral("ods")};

} // namespace

// The query is held by reference and must outlive this object, whose destructor still changes it.
AnexoTituloPagar::AnexoTituloPagar(db::Query &anexos, std::function<QVariant()> chave)
    : Q_TituloPagarAnexos(anexos), m_chave(std::move(chave))
{
    anexos.setSql(QStringLiteral("SELECT ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO\n"
                                 "  FROM KELMO_FIN.TITULO_PAGAR_ANEXOS\n"
                                 " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));
    anexos.cachedUpdates = true;
    anexos.updateObject = &UPD_TituloPagarAnexos;
    // None of the statements names ARQUIVO, so saving a row's description leaves its stored bytes
    // alone.
    UPD_TituloPagarAnexos.insertSql = {QStringLiteral(
        "INSERT INTO KELMO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO)\n"
        "VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)")};
    // The OLD_ parameter carries the key from before the edit, so the row is found even though the
    // key is among the columns being set.
    UPD_TituloPagarAnexos.modifySql = {QStringLiteral(
        "UPDATE KELMO_FIN.TITULO_PAGAR_ANEXOS SET ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS,\n"
        "       SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO\n"
        " WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS")};
    UPD_TituloPagarAnexos.deleteSql = {
        QStringLiteral("DELETE FROM KELMO_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS")};
    // Both handlers capture this object, which is why the destructor removes them.
    anexos.afterInsert = [this](db::DataSet &a) { novoAnexo(a); };
    anexos.beforePost = [this](db::DataSet &a) { antesDeGravar(a); };
}

AnexoTituloPagar::~AnexoTituloPagar()
{
    // Cleared only while it is still ours, so an update object set by someone else in the meantime
    // stays.
    if (Q_TituloPagarAnexos.updateObject == &UPD_TituloPagarAnexos)
        Q_TituloPagarAnexos.updateObject = nullptr;
    Q_TituloPagarAnexos.afterInsert = nullptr;
    Q_TituloPagarAnexos.beforePost = nullptr;
}

void AnexoTituloPagar::novoAnexo(db::DataSet &a)
{
    // The key is drawn at insert and not at save, so a chosen file can be tied to the row before
    // it is stored. A cancelled insert leaves a gap in the sequence.
    a.fieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))
        ->setValue(qint64(ProximaSequencia(QStringLiteral("KELMO_FIN.SQ_TITULO_PAGAR_ANEXOS"))));
    // Asked anew for each insert, so the row gets the key the title has at that moment.
    a.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->setValue(m_chave());
}

void AnexoTituloPagar::antesDeGravar(db::DataSet &a)
{
    // The file is checked first: with both fields blank only its message appears, because the
    // throw ends the loop. Spaces alone count as blank.
    for (const auto &[campo, mensagem] : {std::pair{"NOME_ARQUIVO", &msgSemArquivo}, {"DESCRICAO", &msgSemDescricao}})
        if (a.fieldByName(QString::fromLatin1(campo))->asString().trimmed().isEmpty()) {
            ui::dialogs().showError(*mensagem);
            // Stops the post; the user has already been told why.
            throw db::SilentAbort();
        }
}

void gravaArquivo(const QVariant &id, const QString &caminho)
{
    QFile arquivo(caminho);
    // Opened before the statement is built, so an unreadable file changes nothing in the table.
    if (!arquivo.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    db::Query grava;
    grava.setSql(QStringList{QStringLiteral("UPDATE KELMO_FIN.TITULO_PAGAR_ANEXOS"), QStringLiteral("   SET ARQUIVO = :ARQUIVO"),
                             QStringLiteral("WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS")});
    grava.paramByName(QStringLiteral("ARQUIVO")).setValue(arquivo.readAll());
    grava.paramByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).setValue(id);
    grava.execSQL();
}

QString abreAnexo(const QVariant &id)
{
    return abreArquivoArmazenado(
        QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO FROM KELMO_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :ID_ANEXO"), id);
}

// The select must return the name first and the bytes second, as they are read by position. A
// missing row gives an empty path without a warning.
QString abreArquivoArmazenado(const QString &selecao, const QVariant &id)
{
    auto lido = AbreQuery(selecao, {{QStringLiteral("ID_ANEXO"), id}});
    if (lido->isEmpty())
        return {};
    const QString armazenado = lido->field(0)->asString();
    // Comes before the type check, whose warning shows the stored name: by then it has no control
    // characters and no overlong last part.
    const QString problema = documentos::problemaNome(armazenado);
    if (!problema.isEmpty()) {
        ui::dialogs().showWarning(QStringLiteral("O anexo não será aberto. ") + problema);
        return {};
    }
    const QString tipo = documentos::tipoDocumento(armazenado, tiposDocumento);
    if (tipo.isEmpty()) {
        ui::dialogs().showWarning(QStringLiteral("O anexo não é um documento (PDF, imagem, texto ou planilha) e não será aberto: ")
                                  + armazenado);
        return {};
    }
    const QString caminho = documentos::gravaDocumento(QStringLiteral("ANEXO"), tipo, lido->field(1)->asBytes());
    abreDocumento(caminho);
    return caminho;
}

} // namespace anexos
