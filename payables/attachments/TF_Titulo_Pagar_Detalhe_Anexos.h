#pragma once
// The window of one attachment of a payable title ("Título Pagar Detalhe Anexos"), bound to the
// title window's attachments: the file is chosen in a file dialog and its bytes stored with the
// row in the save's transaction. The title window's tab (its buttons, the grid's menu and
// double click) is built and acts through it.

#include "forms/editors/TF_DetailGrid5.h"
#include "payables/attachments/AnexoTituloPagar.h"

#include <functional>

namespace db {
class DataSource;
}
namespace widgets {
class DBEdit;
class DBMemo;
class DBGrid;
}

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5
{
    Q_OBJECT
public:
    // What the title window lends.
    struct Titulo
    {
        anexos::AnexoTituloPagar *regras;
        db::DataSource *fonte;                              // DS_TituloPagarAnexos
        std::function<bool()> inserindo, editando;         // the title row's state
        std::function<void()> gravaTitulo;                  // stores the title and puts it back into edit mode
        std::function<void()> editaTitulo;                  // puts the title into edit mode
    };

    TF_Titulo_Pagar_Detalhe_Anexos(QWidget *owner, Titulo titulo);
    ~TF_Titulo_Pagar_Detalhe_Anexos() override;

    widgets::DBEdit *edtArquivo;
    widgets::SpeedButton *B_Anexo;
    widgets::DBMemo *edtDescricao;
    QString arquivoAnexado;                                 // full path chosen in this showing

    // The file dialog (tests put their own): the chosen file's full path, empty when none.
    static std::function<QString(QWidget *parent)> escolheArquivo;

    // The tab's controls, made by ligaAba on the title window's page over its grid.
    widgets::SpeedButton *B_AdicionaAnexos = nullptr, *B_ModificaAnexos = nullptr, *B_ExcluiAnexos = nullptr,
                         *B_AbreAnexo = nullptr;
    void ligaAba(QWidget *pagina, widgets::DBGrid *grade);
    void habilitaAba();

    void B_AdicionaAnexosClick();
    void B_ModificaAnexosClick();
    void B_ExcluiAnexosClick();
    void B_AbreAnexoClick();

    void FormShow();
    void B_NovoClick(QObject *Sender);
    void B_AnexoClick();

private:
    db::Query &anexos() const;
    Titulo m_titulo;
    QVariant m_anexoDoArquivo;                              // the key of the row the file was chosen for
};

extern TF_Titulo_Pagar_Detalhe_Anexos *F_Titulo_Pagar_Detalhe_Anexos;
