#pragma once
// The window of a new occurrence of a payable title ("Detalhes Ocorrências"), bound to the title
// window's occurrences; occurrences are added and deleted, never changed. The title window's
// tab (its add and delete buttons and the grid's menu) is built and acts through it, with the
// title window's store and reload of the title handed over.

#include "forms/editors/TF_DetailGrid2.h"
#include "payables/occurrences/OcorrenciaTituloPagar.h"

#include <functional>

namespace db {
class DataSource;
}
namespace widgets {
class DBEdit;
class DBDateEdit;
class DBMemo;
class DBGrid;
class Edit;
}

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2
{
    Q_OBJECT
public:
    // What the title window lends.
    struct Titulo
    {
        ocorrencias::OcorrenciaTituloPagar *regras;
        db::DataSource *fonte;                              // DS_HistoricoOcorrencia
        ocorrencias::CampoTitulo campo;
        std::function<bool()> inserindo, editando;         // the title row's state
        std::function<void()> gravaTitulo;                  // stores the title and puts it back into edit mode
        std::function<void()> recarregaTitulo;              // RecarregaTitulo
    };

    TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget *owner, Titulo titulo);
    ~TF_Titulo_Pagar_Detalhe_Ocorrencia() override;

    widgets::DBDateEdit *edtData;
    widgets::DBEdit *edtOcorrencia, *edtDescricaoOcorrencia;
    widgets::SpeedButton *b_ocorrencia;
    widgets::Edit *edtComplemento;
    widgets::DBMemo *edmObservacao;
    static constexpr int tamanhoObservacao = 1024;

    // The tab's controls, made by ligaAba on the title window's page over its grid.
    widgets::SpeedButton *b_add_ocorrencia = nullptr, *b_del_ocorrencia = nullptr;
    void ligaAba(QWidget *pagina, widgets::DBGrid *grade);

    void b_add_ocorrenciaClick();
    void b_del_ocorrenciaClick();

    void FormShow();
    void B_NovoClick(QObject *Sender);
    void b_ocorrenciaClick();
    void onOcorrenciaExit();
    void onComplementoChange();

private:
    db::Query &ocorrencias() const;
    void poeMascara(const QString &mascara);
    Titulo m_titulo;
};

extern TF_Titulo_Pagar_Detalhe_Ocorrencia *F_Titulo_Pagar_Detalhe_Ocorrencia;
