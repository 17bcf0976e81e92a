#pragma once
// Base window of the modal record editors of the purchase-order flow. The editor owns no data
// set: the caller passes its cached-updates query, and the descendant's controls are bound to a
// data source over it. New, change, view and delete each run on that query; a save posts and
// applies it in a transaction with the commit hook.

#include "forms/editors/RecordEditorBase.h"
#include "platform/widgets/GridTable.h"

class TF_DetailGrid5 : public RecordEditorBase
{
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *owner = nullptr);

    void NovoRegistro(db::Query *MTable);
    void ConsultaRegistro(db::Query *MTable);
    void ExcluiRegistro(db::Query *MTable, bool Pergunta = true, int Retorno = 0);
    void Novo();
    void Grava();
    void CliqueTitulo(widgets::GridTable *grid, const widgets::GridColumn &Column);

    void B_NovoClick(QObject *Sender);
    void B_GravaClick(QObject *Sender);
    void FormCreate();
    void FormShow();
    void FormClose(ui::CloseAction &Action);

    // The translated texts of the base design and its messages (0 "Deseja excluir registro?",
    // 1 "Dados alterados. Deseja gravar o registro?") in the library's active language.
    void applyLanguage(int language);
    static QString message(int id, int language);

    // SQL lines sorted by a column: the framework's ORDER BY lines replace an earlier sort.
    static QStringList sortedSql(const QStringList &lines, const QString &fieldName);

protected:
    void saveOnClose() override { Grava(); }
};
