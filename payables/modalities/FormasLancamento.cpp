/*
 * Decides, for each paying bank, what choosing a payment form writes to the record and how the
 * window's controls then look. The rules sit in constant tables, partly as short step strings that
 * aplicaPassos runs. Banks whose forms are listed in the table go through escolheForma, which
 * writes the choice, and ajustaForma, which derives the look from the stored MODALIDADE_PAGAMENTO.
 * The banks of kListas use ajustaFormaLista for the look and padraoFormaLista for a new record's
 * defaults, in that order, because the first blanks the clearing-house code of a record being
 * inserted.
 */
#include "payables/modalities/FormasLancamento.h"

#include "frame/SharedRoutines.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace modalidade {

namespace {

using S = SubAba;
using F = Favorecido;
using R = RegraControle;

// Santander's tax forms caption their sub-tab with this before the item's text.
const QString kTituloTributoSantander = QStringLiteral("Tributos e Impostos SEM código de barras - ");

// A row holds the bank and its layout flag, the control names, the common steps, the forms, the
// control rules and the later steps. The six sub-tab names are read by int(SubAba), so their order
// has to follow that enum: credit, boleto, tax, IPVA, bar-code bills, PIX, with nullptr where the
// bank has no such page.
const QList<BancoFormas> &tabela()
{
    // Built on the first call and constant afterwards, so pointers to its rows and forms stay
    // valid while the program runs. The order of a bank's forms matters: escolheForma takes the
    // position of the chosen item, so moving a line here without moving the item in the control
    // would write another form's code.
    static const QList<BancoFormas> bancos = {
        {1, false, "TabBrasil", "dbFormaLancamento", "pgFormaLancBB",
         {"TabCreditoCCBB", "TabDupBancariaBB", "TabTributoBB", nullptr, nullptr, nullptr},
         "pnlFavorecidoBB", "pnlDadosFavorecidoBB", "-inss;+TIPO_PESSOA_FAVORECIDO?=F;+FINALIDADE_DOC=20",
         {
             {"01", "Crédito em Conta Corrente", S::Credito, F::Ambos, "CODIGO_BANCO_FORNECEDOR=1;-contribuinte"},
             {"02", "Crédito Administrativo", S::Credito, F::Ambos,
              "-CONTA_CORRENTE_FORNECEDOR;-DIGITO_CONTA_FORNECEDOR;-contribuinte"},
             {"03", "DOC/TED - Documento de Crédito", S::Credito, F::Ambos, "-contribuinte"},
             {"04", "Cartão Salário", S::Credito, F::Ambos, "FINALIDADE_DOC=30;-contribuinte"},
             {"05", "Crédito em Conta Poupança", S::Credito, F::Ambos, "+FINALIDADE_DOC=20"},
             {"10", "OP à disposição", S::Credito, F::Ambos, "-favorecido"},
             {"30", "Liquidação de Títulos do próprio Banco", S::Boleto, F::Ambos, "+FINALIDADE_DOC=98"},
             {"31", "Pagamento de Títulos de outros Bancos", S::Boleto, F::Ambos, "+FINALIDADE_DOC=98"},
             {"11", "Pagamento de Contas e Tributos com Código de Barras", S::Boleto, F::SoNome, "+FINALIDADE_DOC=98",
              "fgts98"},
             {"16", "Tributo - DARF Normal", S::Tributo, F::Nenhum, "+FINALIDADE_DOC=98"},
             {"17", "Tributo - GPS (Guia da Previdência Social)", S::Tributo, F::Nenhum, "+FINALIDADE_DOC=98"},
             {"18", "Tributo - DARF Simples", S::Tributo, F::Nenhum,
              "+FINALIDADE_DOC=98;+CODIGO_RECEITA_TRIBUTO=6106;+VALOR_RECEITA_BRUTA_ACUMULADA=0"},
             {"21", "Tributo - DARJ", S::Tributo, F::Nenhum, "+FINALIDADE_DOC=98"},
             {"22", "Tributo - GARE-SP ICMS", S::Tributo, F::Nenhum, "+FINALIDADE_DOC=98"},
             {"23", "Tributo - GARE-SP DR", S::Tributo, F::Nenhum, "+FINALIDADE_DOC=98"},
             {"24", "Tributo - GARE-SP ITCMD", S::Tributo, F::Nenhum, "+FINALIDADE_DOC=98"},
         },
         {
             {R::DesabilitaSe, "dbeCodBancoForn", "10"},
             {R::DesabilitaSe, "dbAgFornBB,dbDigAgFornBB,dbCcFornBB,dbDigCcFornBB", "02,10"},
             {R::DesabilitaSe, "rgTipoServicoBB:20", "05"},
             {R::OcultaSe, "pnlTipoServPagBB", "04"},
             {R::DesabilitaSe, "rgTipoServicoDupBB", "30,31"},
             {R::MostraSe, "ckPagFGTSBB", "11"},
         },
         {}},
        {33, false, "TabSantander", "dbFormaLancamentoSantander", "pgFormaLancSantander",
         {"TabCreditoCCSantander", "TabDupBancariaSantander", "TabTributoSantander", "TabIpvaSantander",
          "TabContasTributosComCodigoBarrasSantander", nullptr},
         "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander", "-inss;+FINALIDADE_DOC=20",
         {
             {"01", "Crédito em Conta Corrente", S::Credito, F::Ambos, "CODIGO_COMPENSACAO=000;banco33"},
             {"03", "Transferências para outros bancos (DOC, TED CIP e TED STR)", S::Credito, F::Ambos,
              "CODIGO_COMPENSACAO=700"},
             {"05", "Crédito em Conta Poupança", S::Credito, F::Ambos, ""},
             {"10", "Ordem de Pagamento/Recibo", S::Credito, F::Ambos, "-conta"},
             {"11", "Pagamento de Contas e Tributos com Código de Barras", S::ContasCodBarras, F::Ambos, "",
              "FINALIDADE_DOC=98"},
             {"16", "Tributo - DARF Normal", S::Tributo, F::Nenhum, ""},
             {"17", "Tributo - GPS (Guia da Previdência Social)", S::Tributo, F::Nenhum, ""},
             {"18", "Tributo - DARF Simples", S::Tributo, F::Nenhum, ""},
             {"20", "Caixa \"Autenticação\"", S::Credito, F::Ambos, ""},
             {"22", "Tributo - GARE SP ICMS", S::Tributo, F::Nenhum, ""},
             {"23", "Tributo - GARE SP DR", S::Tributo, F::Nenhum, ""},
             {"24", "Tributo - GARE SP ITCMD", S::Tributo, F::Nenhum, ""},
             {"25", "Tributo - IPVA SP, RS e MG", S::Ipva, F::Nenhum, ""},
             {"26", "Tributo - LICENCIAMENTO SP, RS e MG", S::Ipva, F::Nenhum, ""},
             {"27", "Tributo - DPVAT SP, RS e MG", S::Ipva, F::Nenhum, ""},
             {"30", "Liquidação de Títulos do Próprio Banco", S::Boleto, F::Ambos, ""},
             {"31", "Liquidação de Títulos outros Bancos", S::Boleto, F::Ambos, ""},
             {"35", "Ordem de Crédito por Teleprocessamento - OCT", S::Credito, F::Ambos, ""},
         },
         {
             {R::OcultaSe, "pnlTipoContaSantander,pnlCamaraCompensacaoSantander", "01,05,10,20,35"},
             {R::DesabilitaSe, "dbeCodBancoFornSantander,psqBancoSantander1", "01"},
         },
         {{"01", true, "bancoPadrao"}}},
        {341, false, "TabItau", "dbFormaLancamentoItau", "pgFormaLancItau",
         {"TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau", nullptr, "tbPIX"},
         "pnlFavorecidoItau", "pnlDadosFavorecidoItau", "+TIPO_PESSOA_FAVORECIDO?=F;+TIPO_CONTRIBUINTE=2;+FINALIDADE_DOC=20",
         {
             {"01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ", S::Credito, F::Ambos, ""},
             {"02", "CHEQUE PAGAMENTO/ADMINISTRATIVO", S::Credito, F::Ambos, "-conta"},
             {"03", "DOC \"C\"", S::Credito, F::Ambos, ""},
             {"05", "CRÉDITO EM CONTA POUPANÇA NO ITAÚ", S::Credito, F::Ambos, ""},
             {"06", "CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", S::Credito, F::Ambos, ""},
             {"07", "DOC \"D\"", S::Credito, F::Ambos, ""},
             {"10", "ORDEM DE PAGAMENTO À DISPOSIÇÃO", S::Credito, F::Ambos, "-conta"},
             {"13", "PAGAMENTO DE CONCESSIONÁRIAS", S::Boleto, F::Ambos, ""},
             {"16", "DARF NORMAL", S::Tributo, F::SoNome, ""},
             {"17", "GPS - GUIA DA PREVIDÊNCIA SOCIAL", S::Tributo, F::Nenhum, ""},
             {"18", "DARF SIMPLES", S::Tributo, F::Nenhum, ""},
             {"19", "IPTU", S::Boleto, F::Ambos, ""},
             {"22", "GARE - SP ICMS", S::Tributo, F::Nenhum, ""},
             {"25", "IPVA", S::Ipva, F::SoNome, ""},
             {"27", "DPVAT", S::Ipva, F::Nenhum, ""},
             {"28", "GR-PR - COM CÓDIGO DE BARRAS", S::Boleto, F::Ambos, ""},
             {"30", "PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", S::Boleto, F::Ambos, ""},
             {"31", "PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", S::Boleto, F::Ambos, ""},
             {"41", "TED - OUTRO TITULAR", S::Credito, F::Ambos, ""},
             {"43", "TED - MESMO TITULAR", S::Credito, F::Ambos, ""},
             {"60", "CARTÃO SALÁRIO", S::Credito, F::Ambos, ""},
             {"45", "PIX TRANSFERÊNCIA", S::Pix, F::Ambos, "pix;-favorecido;-PIX_QRCODE;FINALIDADE_DOC=20"},
             {"47", "PIX QR-CODE", S::Pix, F::Ambos, "-favorecido;-TIPO_CHAVE;-CHAVE_PIX;FINALIDADE_DOC=20"},
         },
         {
             {R::DesabilitaSe, "edtCODIGO_AGENCIA_FORNECEDORTabItau,edtDIGITO_AGENCIA_FORNECEDORTabItau,edtCONTA_CORRENTE_FORNECEDORTabItau,edtDIGITO_CONTA_FORNECEDORTabItau", "02,10"},
             {R::MostraSe, "pnlPagadorItau", "30,31"},
             {R::HabilitaSe, "rgTipoServicoItau:10,rgTipoServicoItau:40", "01,02,03,05,10,41"},
             {R::HabilitaSe, "rgTipoServicoItau:15,rgTipoServicoItau:50,rgTipoServicoItau:60", "01,02,03,10,41"},
             {R::HabilitaSe, "rgTipoServicoItau:20", "01,02,03,05,06,07,10,13,30,31,41,43"},
             {R::HabilitaSe, "rgTipoServicoItau:22", "16,17,18,19,21,22,25,27,28,29"},
             {R::HabilitaSe, "rgTipoServicoItau:30", "01,02,03,10,41,60"},
             {R::HabilitaSe, "rgTipoServicoDupItau:20,rgTipoServicoDupItau:98", "13,30,31"},
             {R::HabilitaSe, "rgTipoServicoDupItau:22", "19,28"},
             {R::HabilitaSe, "cxTipoChave,memoChave", "45"},
             {R::HabilitaSe, "memoQRCode", "47"},
         },
         {{"16", true, "-inss"}}},
        {356, false, "TabReal", "dbFormaLancamentoReal", "pgFormaLancReal",
         {"TabCreditoCCReal", "TabDupBancariaReal", "TabTributoReal", "TabIpvaReal", nullptr, nullptr},
         "pnlFavorecidoReal", "pnlDadosFavorecidoReal",
         "-inss;+TIPO_PESSOA_FAVORECIDO?=F;+TIPO_CONTRIBUINTE=2;+FINALIDADE_DOC=20",
         {
             {"01", "Crédito em Conta Corrente", S::Credito, F::Ambos, "CODIGO_BANCO_FORNECEDOR=356;-contribuinte"},
             {"02", "Cheque Pagamento / Administrativo", S::Credito, F::Ambos,
              "-CONTA_CORRENTE_FORNECEDOR;-DIGITO_CONTA_FORNECEDOR;-contribuinte"},
             {"03", "DOC / TED", S::Credito, F::Ambos, "-contribuinte"},
             {"10", "Recibo (OP à Disposição)", S::Credito, F::Ambos,
              "CODIGO_BANCO_FORNECEDOR=356;-CONTA_CORRENTE_FORNECEDOR;-DIGITO_CONTA_FORNECEDOR;-contribuinte"},
             {"11", "Pagamento de Contas e Tributos com Código de Barras", S::Boleto, F::SoNome,
              "+FINALIDADE_DOC=22;+fgts98", "fgts98"},
             {"16", "Tributo - DARF Normal", S::Tributo, F::Nenhum, "+FINALIDADE_DOC=22"},
             {"17", "Tributo - GPS (Guia da Previdência Social)", S::Tributo, F::Nenhum, "+FINALIDADE_DOC=22"},
             {"18", "Tributo - DARF Simples", S::Tributo, F::Nenhum,
              "+FINALIDADE_DOC=22;+CODIGO_RECEITA_TRIBUTO=6106;+VALOR_RECEITA_BRUTA_ACUMULADA=0"},
             {"20", "Pagamento com Autenticação", S::Credito, F::Ambos, ""},
             {"22", "Tributo - GARE SP ICMS", S::Tributo, F::Nenhum, "+FINALIDADE_DOC=22"},
             {"23", "Tributo - GARE SP DR", S::Tributo, F::Nenhum, "+FINALIDADE_DOC=22"},
             {"24", "Tributo - GARE SP ITCMD", S::Tributo, F::Nenhum, "+FINALIDADE_DOC=22"},
             {"25", "Tributo - IPVA SP", S::Ipva, F::Nenhum, "+FINALIDADE_DOC=22"},
             {"26", "Tributo - Licenciamento SP", S::Ipva, F::Nenhum, "FINALIDADE_DOC=22"},
             {"27", "Tributo - DPVAT SP", S::Ipva, F::Nenhum, "FINALIDADE_DOC=22;NUMERO_PARCELA_NOTIFICACAO=5"},
             {"30", "Liquidação de Títulos do Próprio Banco", S::Boleto, F::Ambos, "FINALIDADE_DOC=98"},
             {"31", "Pagamento de Títulos de Outros Bancos", S::Boleto, F::Ambos, "FINALIDADE_DOC=98;-contribuinte"},
             {"41", "TED - Outra Titularidade", S::Credito, F::Ambos, "-contribuinte"},
             {"43", "TED - Mesma Titularidade", S::Credito, F::Ambos, "-contribuinte"},
         },
         {
             {R::OcultaSe, "pnlParcelaIpvaReal", "27"},
             {R::DesabilitaSe, "dbeCodBancoFornReal,psqBancoReal1", "01"},
             {R::DesabilitaSe, "edtCONTA_CORRENTE_FORNECEDORTabReal,edtDIGITO_CONTA_FORNECEDORTabReal", "02,10"},
             {R::DesabilitaSe, "rgTipoServicoDupReal", "30,31"},
             {R::MostraSe, "ckPagFGTSReal", "11"},
         },
         {{"16,17,18,20,22,23,24,25,26,27", false, "RAZAO_SOCIAL_FAVORECIDO=;TIPO_PESSOA_FAVORECIDO="}}},
        {409, false, "TabUnibanco", "dbFormaLancamentoUnb", "pgFormaLancUnb",
         {"TabCreditoCCUnb", "TabDupBancariaUnb", "TabTributoUnb", nullptr, nullptr, nullptr},
         "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb", "-inss;+TIPO_PESSOA_FAVORECIDO?=F;+CODIGO_COMPENSACAO=5",
         {
             {"01", "Crédito em Conta Corrente de Outros Bancos (DOC / TED)", S::Credito, F::Ambos,
              "-contribuinte;+FINALIDADE_DOC=2"},
             {"02", "Crédito em Conta Corrente do Unibanco", S::Credito, F::Ambos,
              "-contribuinte;+FINALIDADE_DOC=2;+CODIGO_COMPENSACAO=5;CODIGO_BANCO_FORNECEDOR=409"},
             {"03", "OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", S::Credito, F::Ambos,
              "-contribuinte;-FINALIDADE_DOC;CODIGO_BANCO_FORNECEDOR=409"},
             {"04", "Ordem Pagamento/Cheque Administrativo", S::Credito, F::Ambos,
              "-contribuinte;CODIGO_BANCO_FORNECEDOR=409;+FINALIDADE_DOC=7"},
             {"30", "Liquidação de Títulos do Próprio Banco", S::Boleto, F::Ambos, "-contribuinte"},
             {"31", "Pagamento de Títulos de Outros Bancos", S::Boleto, F::Ambos, "-contribuinte;FINALIDADE_DOC=9"},
             {"05", "Tributo - DARF Simples", S::Tributo, F::SoNome,
              "TIPO_CONTRIBUINTE=1;FINALIDADE_DOC=6;+CODIGO_RECEITA_TRIBUTO=6106"},
             {"06", "Tributo - DARF Normal", S::Tributo, F::SoNome, "TIPO_CONTRIBUINTE=1;FINALIDADE_DOC=6"},
             {"07", "Tributo - GPS (Guia da Previdência Social)", S::Tributo, F::SoNome,
              "TIPO_CONTRIBUINTE=1;FINALIDADE_DOC=6"},
         },
         {
             {R::HabilitaSe, "rgCamaraCompensacaoUnb:8", "01"},
             {R::HabilitaSe, "rgTipoServicoUnb:1,rgTipoServicoUnb:2,rgTipoServicoUnb:3,rgTipoServicoUnb:4", "01,02"},
             {R::HabilitaSe, "rgTipoServicoUnb:7,rgTipoServicoUnb:8", "04,"},
         },
         {}},
        {745, false, "TabCitibank", "dbFormaLancamentoCtb", "pgFormaLancCtb",
         {"TabCreditoCCCtb", "TabDupBancariaCtb", nullptr, nullptr, nullptr, nullptr},
         "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb",
         "-inss;-FINALIDADE_DOC;-CODIGO_COMPENSACAO;+TIPO_PESSOA_FAVORECIDO?=F",
         {
             {"071", "DOC COMPE", S::Credito, F::Ambos, "-CODIGO_FILIAL"},
             {"072", "Transf. de fundos de uma conta Citibank para outra conta Citibank", S::Credito, F::Ambos,
              "-CODIGO_FILIAL"},
             {"073", "Cheque administrativo", S::Credito, F::Ambos, ""},
             {"081", "Pagamento de título bancário (Ficha de Compensação)", S::Boleto, F::Ambos, "-CODIGO_FILIAL"},
             {"083", "TED (novo)", S::Credito, F::Ambos, "-CODIGO_FILIAL"},
         },
         {{R::MostraSe, "pnlFilialCCCtb", "073"}},
         {}},
        // The control sorts its items; most texts end with a tab character, which the stored
        // description keeps.
        {237, true, "TabBradescoCNAB240", "DBCBFormaLancamentoBradesco", "pgFormaLancBradesco",
         {"TabCreditoCCBradesco", "TabDupBancariaBradesco", "TabTributoBradesco", "TabIpvaBradeco",
          "TabContasTributosComCodigoBarras", "TabPix"},
         "pnlFavorecidoBradesco", "pnlDadosFavorecidoBradesco",
         "+TIPO_PESSOA_FAVORECIDO?=F;+TIPO_CONTRIBUINTE=2;+FINALIDADE_DOC=01",
         {
             {"99", "Cadastro de favorecidos \t", S::Nenhuma, F::Ambos, ""},
             {"04", "Cartão Salário\t", S::Credito, F::Ambos, ""},
             {"02", "Cheque Pagamento / Administrativo\t", S::Credito, F::Ambos, "-conta"},
             {"01", "Crédito em Conta Corrente\t", S::Credito, F::Ambos, ""},
             {"05", "Crédito em Conta Poupança\t", S::Credito, F::Ambos, ""},
             {"50", "Débito em Conta Corrente\t", S::Nenhuma, F::Ambos, ""},
             {"71", "Depósito Judicial em Conta Corrente\t", S::Nenhuma, F::Ambos, ""},
             {"72", "Depósito Judicial em Poupança\t", S::Nenhuma, F::Ambos, ""},
             {"03", "DOC/TED\t", S::Credito, F::Ambos, ""},
             {"40", "Extrato de Conta Corrente\t", S::Nenhuma, F::Ambos, ""},
             {"73", "Extrato de Conta Investimento\t", S::Nenhuma, F::Ambos, ""},
             {"70", "Extrato para Gestão de Caixa\t", S::Nenhuma, F::Ambos, ""},
             {"30", "Liquidação de Títulos do Próprio Banco", S::Boleto, F::Ambos, ""},
             {"10", "OP à Disposição\t", S::Credito, F::Ambos, ""},
             {"20", "Pagamento com Autenticação\t", S::Nenhuma, F::Ambos, ""},
             {"11", "Pagamento de Contas e Tributos com Código de Barras\t", S::ContasCodBarras, F::Ambos, ""},
             {"31", "Pagamento de Títulos de Outros Bancos", S::Boleto, F::Ambos, ""},
             {"47", "Pix QR-CODE", S::Pix, F::Ambos, "-favorecido;-TIPO_CHAVE;-CHAVE_PIX"},
             {"45", "Pix Transferência", S::Pix, F::Ambos, "pix;-favorecido;-PIX_QRCODE"},
             {"43", "TED - Mesma Titularidade \t", S::Credito, F::Ambos, ""},
             {"41", "TED - Outra Titularidade \t", S::Credito, F::Ambos, ""},
             {"44", "TED para Transferência de Conta Investimento\t", S::Nenhuma, F::Ambos, ""},
             {"16", "Tributo - DARF Normal\t", S::Tributo, F::SoNome, ""},
             {"18", "Tributo - DARF Simples\t", S::Tributo, F::Nenhum, ""},
             {"21", "Tributo - DARJ\t", S::Nenhuma, F::Ambos, ""},
             {"27", "Tributo - DPVAT\t", S::Ipva, F::SoNome, ""},
             {"23", "Tributo - GARE-SP DR\t", S::Nenhuma, F::Ambos, ""},
             {"22", "Tributo - GARE-SP ICMS\t", S::Tributo, F::Nenhum, ""},
             {"24", "Tributo - GARE-SP ITCMD\t", S::Nenhuma, F::Ambos, ""},
             {"17", "Tributo - GPS (Guia da Previdência Social)\t", S::Tributo, F::Nenhum, ""},
             {"19", "Tributo - IPTU - Prefeituras\t", S::Boleto, F::Ambos, ""},
             {"25", "Tributo - IPVA\t", S::Ipva, F::Nenhum, ""},
             {"26", "Tributo - Licenciamento\t", S::Nenhuma, F::Ambos, ""},
         },
         {
             {R::DesabilitaSe, "dbAgFornBradesco,dbDigAgFornBradesco,dbCcFornBradesco,dbDigCcFornBradesco", "02,10"},
             {R::HabilitaSe, "rgTipoServicoBradesco:01,rgTipoServicoBradesco:06", "01,02,03,05,10,41"},
             {R::HabilitaSe, "rgTipoServicoBradesco:02,rgTipoServicoBradesco:07,rgTipoServicoBradesco:08",
              "01,02,03,10,41"},
             {R::HabilitaSe, "rgTipoServicoBradesco:03", "01,02,03,05,10,30,31,41,43"},
             {R::HabilitaSe, "rgTipoServicoBradesco:04", "16,17,18,19,21,22,25,27"},
             {R::HabilitaSe, "rgTipoServicoBradesco:05", "01,02,03,04,10,41"},
             {R::HabilitaSe, "rgTipoServicoDupBradesco:20", "30,31"},
             {R::HabilitaSe, "rgTipoServicoDupBradesco:98", "13,30,31"},
             {R::HabilitaSe, "rgTipoServicoDupBradesco:22", "19,28"},
             {R::HabilitaSe, "cxDBRG_tipo_chave_pix,DBM_chave_pix", "45"},
             {R::HabilitaSe, "DBM_pix_qrcode", "47"},
         },
         {{"16", true, "-inss"}, {"45,47", false, "FINALIDADE_DOC=01"}}},
        // The forms of these banks come from the view; their rules are the code lists of bancoLista.
        {41, false, "tabBanrisul", "cmbBanrisulModalidade", "pgcBanrisulTipoDocumentos",
         {"tabBanrisulContaCorrente", "tabBanrisulTT", "tabBanrisulTributo", nullptr,
          "tabBanrisulContasTributosComCodigoBarras", nullptr},
         "PnlBanrisulFavorecido", nullptr, "", {}, {}, {}},
        {422, false, "tabSafra", "cmbSafraModalidade", "pgcSafraTipoDocumentos",
         {"tabSafraContaCorrente", "tabSafraTitulo", nullptr, nullptr, nullptr, nullptr}, "PnlSafraFavorecido", nullptr,
         "", {}, {}, {}},
        {637, false, "tabSofisa", "cmbSofisaModalidade", "pgcSofisaTipoDocumentos",
         {"tabSofisaContaCorrente", "tabSofisaTT", "tabSofisaTributo", nullptr, "tabSofisaContasTributosComCodigoBarras",
          "tabSofisaPIX"},
         "pnlSofisaFavorecido", nullptr, "", {}, {}, {}},
        {756, false, "TbSSicoob", "DBLkC_ModalidadeSicoob", "PgCSicoob",
         {"TbSCreditoCCSicoob", "TbSDupBancariaSicoob", "TbSTributoSicoob", nullptr,
          "TbSContasTributosComCodigoBarrasSicoob", nullptr},
         "PnlFavorecidoCPF_CNPJSicoob", nullptr, "", {}, {}, {}},
    };
    return bancos;
}

// The arrays from here to kCodBar are groups of fields that limpa clears together. The step words
// -contribuinte, -inss, -conta, -favorecido and -codbar name five of them; the others are used by
// padraoFormaLista.
const char *const kContribuinte[] = {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"};
const char *const kInss[] = {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"};
// Clears the account but keeps the payee's bank; kFavorecido clears the same four fields and the
// bank code and name too.
const char *const kConta[] = {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                              "DIGITO_CONTA_FORNECEDOR"};
const char *const kFavorecido[] = {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                                   "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};
// Includes the contributor and INSS fields of the two groups above, so a form that clears this one
// needs neither of them.
const char *const kTributos[] = {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL",
                                 "CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "TIPO_CONTRIBUINTE",
                                 "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "EXERCICIO", "VALOR_OUTRAS_ENTIDADES",
                                 "CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS", "DESCRICAO_PARAMETRO_PAG_INSS"};
// Holds the clearing-house code, so any default for CODIGO_COMPENSACAO has to be written after
// this group is cleared.
const char *const kTransferencia[] = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED",
                                      "INDICATIVO_FORMA_PAGAMENTO"};
// Differs from kCodBar in one field: this one clears PIX_QRCODE and leaves CODIGO_BARRA_BOLETO,
// the other does the reverse. The four line blocks and both dates are common to the two.
const char *const kPixBlocos[] = {"PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                                  "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                                  "DATA_PAGAMENTO_BOLETO"};
const char *const kCodBar[] = {"CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                               "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                               "DATA_PAGAMENTO_BOLETO"};

// Fields the record does not have are skipped, so one group serves data sets with different
// columns. The array is taken by reference to keep its length, which is why even a single field
// has to be passed as an array.
template <size_t N>
void limpa(db::DataSet &registro, const char *const (&campos)[N])
{
    for (const char *campo : campos)
        if (db::Field *f = registro.findField(QString::fromLatin1(campo)))
            f->clear();
}

db::Field *campo(const db::DataSet &registro, const QString &nome)
{
    return registro.findField(nome);
}

// A field missing from the record reads as an empty string, just like an empty one, so callers can
// compare codes without testing for the field first.
QString texto(const db::DataSet &registro, const char *nome)
{
    const db::Field *f = registro.findField(QString::fromLatin1(nome));
    return f ? f->asString() : QString();
}

// Fills the PIX key and its type from the supplier's register. The two fields are tested
// separately, and one that already has text is kept, so a caller that wants the register's values
// must clear both first. Without a supplier nothing is looked up.
void chavePixDoFornecedor(db::DataSet &registro, const QVariant &fornecedor)
{
    if (fornecedor.isNull())
        return;
    for (const char *nome : {"CHAVE_PIX", "TIPO_CHAVE"}) {
        db::Field *f = registro.findField(QString::fromLatin1(nome));
        if (!f || !f->asString().isEmpty())
            continue;
        const QVariant valor = BuscaCampo(QStringLiteral("KELMO_MAT.FORNECEDOR"), QString::fromLatin1(nome),
                                          QStringLiteral("CODIGO_FORNECEDOR"), fornecedor);
        // A register without a value leaves the field as it is instead of writing null over it.
        if (!db::isNull(valor))
            f->setValue(valor);
    }
}

// Keeps BANCO_CREDITO, the bank's name, in step with CODIGO_BANCO_FORNECEDOR. Call it after each
// change of the code made here; if either field is missing it does nothing.
void bancoCredito(db::DataSet &registro)
{
    db::Field *banco = registro.findField(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    db::Field *nome = registro.findField(QStringLiteral("BANCO_CREDITO"));
    if (!banco || !nome)
        return;
    // A null code gives a null name, so the name of an earlier bank does not stay behind.
    nome->setValue(banco->isNull() ? QVariant()
                                   : BuscaCampo(QStringLiteral("KELMO_FIN.BANCO"), QStringLiteral("NOME"),
                                                QStringLiteral("CODIGO_BANCO"), banco->value()));
}

using Itens = QList<QPair<const char *, const char *>>;

// In these lists the first text is the value stored in the field and the second is what the user
// sees. The stored values must agree with those the code writes: compensacaoDaForma returns "700"
// and "018", which select DOC and TED here.
const Itens kDocTed = {{"700", "DOC"}, {"018", "TED"}};
// Shared by the boleto pages of Banco do Brasil and Real. A new Banco do Brasil record with form
// 30 takes FINALIDADE_DOC 98 from its steps, which is "Pagamentos Diversos" here.
const Itens kServicoDup = {{"14", "Consulta de Tributos a pagar"}, {"22", "Pagamento de Contas, Tributos e Impostos"},
                           {"90", "Pagamento Benefícios"}, {"98", "Pagamentos Diversos"}};
// Also serves Bradesco's boleto page; the control rules of both banks name the values 20, 22 and
// 98 of this list.
const Itens kServicoDupItau = {{"20", "Pagamento Fornecedores"}, {"98", "Pagamentos Diversos"}, {"22", "Tributos"}};
// Used for Itaú's credit page and its PIX page. The credit group's rules address items by these
// values, as in "rgTipoServicoItau:22", so a changed value has to be changed in the rules as well.
const Itens kServicoItau = {{"10", "Dividendos"}, {"15", "Debêntures "}, {"20", "Fornecedores"}, {"22", "Tributos"},
                            {"30", "Salários"}, {"40", "Fundos De Investimentos"}, {"50", "Sinistros De Seguros"},
                            {"60", "Despesas Viajante Em Trânsito"}, {"80", "Representantes Autorizados"},
                            {"90", "Benefícios"}, {"98", "Diversos"}};

// Safra's account and boleto pages share this list and the next. The defaults "OUT" and "01"
// written for Safra must remain among their values.
const Itens kSafraDocumento = {{"DUP", "Duplicata"}, {"NF", "Nota Fiscal"}, {"REC", "Recibo"}, {"NFF", "NFF"},
                                {"BLQ", "Bloqueto"}, {"OUT", "Outros"}, {"NP", "Nota Promissória"}};
const Itens kSafraOcorrencia = {{"01", "Inclusão"}, {"02", "Alteração"}, {"03", "Exclusão"}, {"04", "Autorização"},
                                {"05", "Bloqueio"}, {"06", "Desbloqueio"}};

} // namespace

// Also Sofisa's PIX service type.
const QList<QPair<const char *, const char *>> kServicoBradesco = {
    {"01", " Crédito em Conta"}, {"02", "Pagamento de Aluguel/Condomínio"}, {"03", "Pagamento de Duplicata/Títulos"},
    {"04", "Pagamento de Dividendos"}, {"05", "Pagamento de Mensalidade Escolar"}, {"06", "Pagamento de Salários"},
    {"07", "Pagamento a Fornecedores"}, {"08", "Operações de Câmbios/Fundos/Bolsa de Valores"},
    {"09", "Repasse de Arrecadação/Pagamento de Tributos"}, {"10", "Transferência Internacional em Real"},
    {"11", "DOC para Poupança"}, {"12", "DOC para Depósito Judicial"}, {"13", "Outros"},
    {"16", "Pagamento de bolsa auxílio"}, {"17", "Remuneração à cooperado"}, {"18", "Pagamento de honorários"},
    {"19", "Pagamento de prebenda (Remuneração a padres e sacerdotes)"}};

// Describes the radio groups: bank tab, sub-tab, enclosing panel or nullptr, control name, bound
// field, caption and items. Several groups of one bank write the same field from different
// sub-tabs, FINALIDADE_DOC above all, so a value left by one form is what the next form's group
// shows unless the steps replace it.
const QList<GrupoRadio> &gruposRadio()
{
    // The shared item lists are copied in on the first call, so that call must come after this
    // unit's namespace-level lists are built, not from a static initialiser in another unit.
    static const QList<GrupoRadio> grupos = {
        {"TabBrasil", S::Credito, "pnlTipoServPagBB", "rgTipoServicoBB", "FINALIDADE_DOC", "Tipo de Serviço",
         {{"20", "Pagamento Fornecedor"}, {"30", "Pagamento Salários"}, {"50", "Pagamento Sinistros Segurados"},
          {"60", "Pagamento Despesas Viajante em Trânsito"}, {"70", "Pagamento Autorizado"},
          {"75", "Pagamento Credenciados"}, {"80", "Pagto Representantes/Vendedores Autorizados"},
          {"90", "Pagamento Benefícios"}, {"98", "Pagamento Diversos"}, {"22", "Pagamento de Contas, Tributos e Impostos"}}},
        {"TabBrasil", S::Credito, nullptr, "rgCamaraCompensacaoBB", "CODIGO_COMPENSACAO", "Câmara de Compensação", kDocTed},
        {"TabBrasil", S::Boleto, nullptr, "rgTipoServicoDupBB", "FINALIDADE_DOC", "Tipo de Serviço", kServicoDup},
        {"TabSantander", S::Credito, "pnlTipoServicoSantander", "rgTipoServicoSantander", "FINALIDADE_DOC",
         "Tipo do Serviço / Tipo do Pagamento",
         {{"03", "Bloqueto Eletrônico"}, {"10", "Pagamento Dividendos"}, {"14", "Consulta de Tributos a Pagar"},
          {"20", "Pagamento Fornecedor"}, {"22", "Pagamento de Contas, Tributos e Impostos"}, {"29", "Alegação do Sacado"},
          {"50", "Pagamento Sinistros Segurados"}, {"60", "Pagamento Despesas Viajante em Trânsito"},
          {"70", "Pagamento Autorizado"}, {"75", "Pagamento Credenciados"},
          {"80", "Pagamento Representantes/Vendedores "}, {"90", "Pagamento Benefícios"}, {"98", "Pagamentos Diversos"}}},
        // The record's account type as a new record takes it from the supplier: "1" current, "2" savings.
        {"TabSantander", S::Credito, "pnlTipoContaSantander", "rgTipoContaSantander", "TIPO_CONTA", "Tipo de Conta",
         {{"1", "Conta Corrente"}, {"2", "Conta Poupança"}}},
        {"TabSantander", S::Credito, "pnlCamaraCompensacaoSantander", "rgCamaraCompensacaoSantander",
         "CODIGO_COMPENSACAO", "Câmara de Compensação",
         {{"018", "TED CIP"}, {"810", "TED STR"}, {"700", "DOC"}, {"888", "TED CIP ou STR"}}},
        {"TabReal", S::Credito, nullptr, "rgTipoServicoReal", "FINALIDADE_DOC", "Tipo do Serviço / Tipo do Pagamento",
         {{"03", "Bloqueto Eletrônico"}, {"10", "Pagamento Dividendos"}, {"14", "Consulta de Tributos a pagar"},
          {"20", "Pagamento Fornecedor"}, {"22", "Pagamento de Contas, Tributos e Impostos"}, {"29", "Alegação do Sacado"},
          {"30", "Pagamento Salários"}, {"50", "Pagamento Sinistros Segurados"},
          {"60", "Pagamento Despesas Viajante em Trânsito"}, {"70", "Pagamento Autorizado"},
          {"75", "Pagamento Credenciados"}, {"80", "Pagamento Representantes/Vendedores Autorizados"},
          {"90", "Pagamento Benefícios"}, {"98", "Pagamentos Diversos"}}},
        {"TabReal", S::Credito, nullptr, "rgCamaraCompensacaoReal", "CODIGO_COMPENSACAO", "Câmara de Compensação", kDocTed},
        {"TabReal", S::Boleto, nullptr, "rgTipoServicoDupReal", "FINALIDADE_DOC", "Tipo de Serviço", kServicoDup},
        {"TabItau", S::Credito, nullptr, "rgTipoServicoItau", "FINALIDADE_DOC", "Tipo de Serviço", kServicoItau},
        {"TabItau", S::Boleto, nullptr, "rgTipoServicoDupItau", "FINALIDADE_DOC", "Tipo de Serviço", kServicoDupItau},
        {"TabItau", S::Pix, nullptr, "cxDBRG_itau_pix", "FINALIDADE_DOC", "Tipo de Serviço", kServicoItau},
        {"TabBradescoCNAB240", S::Credito, nullptr, "rgTipoServicoBradesco", "FINALIDADE_DOC", "Tipo de Serviço",
         kServicoBradesco},
        {"TabBradescoCNAB240", S::Boleto, nullptr, "rgTipoServicoDupBradesco", "FINALIDADE_DOC", "Tipo de Serviço",
         kServicoDupItau},
        {"TabBradescoCNAB240", S::Pix, nullptr, "cxDBRG_tipo_do_pagamento", "FINALIDADE_DOC", "Tipo do Pagamento",
         kServicoBradesco},
        {"TabUnibanco", S::Credito, nullptr, "rgTipoServicoUnb", "FINALIDADE_DOC", "Tipo de Serviço",
         {{"1", "Pagamento Salários"}, {"2", "Pagamento de Fornecedores"}, {"3", "Pagamento de Terceiros"},
          {"4", "Seviços"}, {"7", "Ordem de Pagamento"}, {"8", "Cheque Administrativo"}}},
        {"tabBanrisul", S::Credito, nullptr, "rgpBanrisulCamaraCompensacao", "CODIGO_COMPENSACAO",
         "Câmara de Compensação", {{"700", "DOC"}, {"018", "TED"}, {"009", "PIX"}}},
        {"tabBanrisul", S::Credito, nullptr, "ckb_Banrisul_tipo_conta_pix", "TIPO_CONTA", "Tipo Conta PIX",
         {{"01", "Conta Corrente"}, {"02", "Conta Pagamento"}, {"03", "Conta Poupança"}}},
        {"tabSafra", S::Credito, "pnlSafraCamaraCompensacao", "rgpSafraCamaraCompensacao", "CODIGO_COMPENSACAO",
         "Câmara de Compensação", {{"01", "DOC"}, {"02", "TED"}, {"03", "CC"}}},
        {"tabSafra", S::Credito, nullptr, "rgSafraTipoDocumento", "TIPO_DOCUMENTO", "Tipo Documento", kSafraDocumento},
        {"tabSafra", S::Credito, nullptr, "rgSafraCodigoOcorrencia", "INDICATIVO_FORMA_PAGAMENTO", "Código Ocorrência",
         kSafraOcorrencia},
        {"tabSafra", S::Boleto, nullptr, "rgSafraTipoDocumentoTT", "TIPO_DOCUMENTO", "Tipo Documento", kSafraDocumento},
        {"tabSafra", S::Boleto, nullptr, "rgSafraCodigoOcorrenciaTT", "INDICATIVO_FORMA_PAGAMENTO", "Código Ocorrência",
         kSafraOcorrencia},
        {"tabSofisa", S::Credito, nullptr, "rgpSofisaCamaraCompensacao", "CODIGO_COMPENSACAO", "Câmara de Compensação",
         kDocTed},
        {"tabSofisa", S::Pix, nullptr, "ckb_sofisa_tipo_do_pagamento", "FINALIDADE_DOC", "Tipo do Pagamento",
         kServicoBradesco},
        {"TbSSicoob", S::Credito, nullptr, "cxDBRadioGroup28", "CODIGO_COMPENSACAO", "Câmara de Compensação", kDocTed},
        {"TabUnibanco", S::Credito, nullptr, "rgCamaraCompensacaoUnb", "CODIGO_COMPENSACAO", "Câmara de Compensação",
         {{"5", "DOC"}, {"7", "TED"}, {"8", "TED Especial"}}},
    };
    return grupos;
}

// Tests for a whole code in a comma-separated list, so "1" does not match "01". A null list
// matches nothing, whereas an empty entry matches an empty code: Unibanco's "04," is true both for
// form 04 and while no form is chosen. Spaces are trimmed from the list's entries, not from the
// code asked for.
bool codigoNaLista(const QString &codigo, const char *lista)
{
    if (!lista)
        return false;
    const QStringList codigos = QString::fromLatin1(lista).split(QLatin1Char(','));
    for (const QString &c : codigos)
        if (c.trimmed() == codigo)
            return true;
    return false;
}

const QList<BancoFormas> &bancosFormas()
{
    return tabela();
}

// These four banks have no forms in tabela() and take their rules from kListas. A bank added to
// one of the three places has to be added to the others.
bool bancoDeLista(int banco)
{
    return banco == 41 || banco == 422 || banco == 637 || banco == 756;
}

// Finds the bank's row, or nullptr for a bank without one. The pointer refers to the constant
// table and is not to be freed.
const BancoFormas *formasDoBanco(int banco, const QString &leiautePagfor)
{
    // The layout counts for bank 237 alone, and must match exactly: with any other text the flag
    // is false, no row of 237 fits and the result is nullptr. bancoPagador trims the layout it
    // reads, which suits this comparison.
    const bool cnab240 = banco == 237 && leiautePagfor == QLatin1String("CNAB 240");
    for (const BancoFormas &b : tabela())
        if (b.banco == banco && b.cnab240 == cnab240)
            return &b;
    return nullptr;
}

// Gives nullptr for an empty code and for one the bank does not list, which includes every code of
// a bank whose forms come from the view. The pointer lives as long as the given bank row.
const FormaLancamento *formaDoCodigo(const BancoFormas &banco, const QString &codigo)
{
    if (codigo.isEmpty())
        return nullptr;
    for (const FormaLancamento &f : banco.formas)
        if (QLatin1String(f.codigo) == codigo)
            return &f;
    return nullptr;
}

// Runs steps separated by ";" from left to right, so a later step wins on the same field. "-FIELD"
// clears, "FIELD=value" writes, "FIELD?=value" writes if the field is empty, and bare words run
// the named actions below. A null or empty string does nothing. The caller must make sure the
// record accepts writes, since bancoPadrao is the one action that tests for edit state itself.
void aplicaPassos(const char *passos, db::DataSet &registro, const TituloDaForma &titulo, Avisos *avisos)
{
    const bool novo = registro.state() == db::DataSetState::Insert;
    const QStringList lista = QString::fromUtf8(passos ? passos : "").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString passo : lista) {
        // A "+" limits the step to a record being inserted. On a stored record
        // "+FINALIDADE_DOC=20" is skipped, so choosing a form there does not replace the service
        // type already saved; on a new one the sign is removed and the rest runs as usual.
        if (passo.startsWith(QLatin1Char('+'))) {
            if (!novo)
                continue;
            passo.remove(0, 1);
        }
        // The named groups have to be tested before the general "-" branch, which would take
        // "-conta" for a field called "conta", find none and clear nothing.
        if (passo == u"-contribuinte")
            limpa(registro, kContribuinte);
        else if (passo == u"-inss")
            limpa(registro, kInss);
        else if (passo == u"-conta")
            limpa(registro, kConta);
        else if (passo == u"-favorecido")
            limpa(registro, kFavorecido);
        else if (passo == u"-codbar")
            limpa(registro, kCodBar);
        else if (passo == u"pix")
            chavePixDoFornecedor(registro, titulo.codigoFornecedor);
        else if (passo == u"fgts98") {
            // Takes effect while PAGAMENTO_FGTS is 0. For a new Real record with form 11 the steps
            // first write 22 and this one then writes 98; with the mark at 1 the 22 stays.
            if (registro.fieldByName(QStringLiteral("PAGAMENTO_FGTS"))->asInteger() == 0)
                registro.fieldByName(QStringLiteral("FINALIDADE_DOC"))->setValue(QStringLiteral("98"));
        } else if (passo == u"banco33") {
            // Forces the payee's bank to 33 for a transfer within Santander. A payee at bank 1, or
            // with none, is changed to 33, its name is looked up again and the user is told; one
            // already at 33 passes without a message.
            db::Field *banco = registro.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
            if (banco->isNull() || banco->asInteger() != 33) {
                // avisos may be null, as in the call from ajustaForma; the bank is still changed
                // then, without a notice.
                if (avisos) {
                    avisos->informacao = QStringLiteral("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta "
                                                        "no Banco Santander para efetuar o pagamento!!");
                    avisos->tituloInformacao = QStringLiteral(".:: Somente Transferência Bancária ::.");
                }
                banco->setValue(33);
                bancoCredito(registro);
            }
        } else if (passo == u"bancoPadrao") {
            // Applies when the record's own paying bank, CODIGO_BANCO_MODALIDADE, is 33, and looks
            // up the payee's bank from the title and the stored modality.
            if (registro.isEditing() && texto(registro, "CODIGO_BANCO_MODALIDADE") == u"33") {
                // A payee bank already given is never blanked by a look-up that found none.
                const QVariant padrao =
                    bancoFornecedorPadrao(registro.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->value(),
                                          registro.fieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->value());
                if (!db::isNull(padrao)) {
                    registro.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->setValue(padrao);
                    bancoCredito(registro);
                }
            }
        } else if (passo.startsWith(QLatin1Char('-'))) {
            // An unknown field name is passed over silently, so a misspelt step shows up as a
            // field that is not cleared rather than as an error.
            if (db::Field *f = campo(registro, passo.mid(1)))
                f->clear();
        } else {
            const qsizetype igual = passo.indexOf(QLatin1Char('='));
            // A bare word that matched no action above has no "=" and is ignored.
            if (igual < 0)
                continue;
            // For "TIPO_PESSOA_FAVORECIDO?=F" the "=" is at position 23 and the "?" at 22, so the
            // name is the first 22 characters and the value is "F". An "=" in first place is
            // guarded against, as there would be no character before it to read.
            const bool seVazio = igual > 0 && passo.at(igual - 1) == QLatin1Char('?');
            if (db::Field *f = campo(registro, passo.left(seVazio ? igual - 1 : igual))) {
                if (seVazio && !f->asString().isEmpty())
                    continue;
                // Everything after the first "=" is the value, written as text. It may be empty:
                // Real's "RAZAO_SOCIAL_FAVORECIDO=" writes an empty string.
                f->setValue(passo.mid(igual + 1));
                // A form that fixes the payee's bank names it too.
                if (f->name() == u"CODIGO_BANCO_FORNECEDOR")
                    bancoCredito(registro);
            }
        }
    }
}

// Writes the chosen form and its consequences to the record and returns the messages for the
// caller to show; it opens no window itself. The order is common steps, code and description, the
// form's own steps, then the later rules, each able to override the one before. A new Banco do
// Brasil record with form 04 gets FINALIDADE_DOC 20 from the common steps and ends with 30 from
// the form.
Avisos escolheForma(const BancoFormas &banco, int item, db::DataSet &registro, const TituloDaForma &titulo)
{
    Avisos avisos;
    // The item is a position in banco.formas, -1 when nothing is selected. A bank with an empty
    // form list also returns here, whatever the position, and so does a record outside edit state.
    if (item < 0 || item >= banco.formas.size() || !registro.isEditing())
        return avisos;
    const FormaLancamento &forma = banco.formas.at(item);
    aplicaPassos(banco.comuns, registro, titulo, &avisos);
    registro.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->setValue(QString::fromLatin1(forma.codigo));
    // The description is stored as it stands in the table, trailing tab characters included, so
    // the texts there are data and not just captions.
    if (db::Field *descricao = registro.findField(QStringLiteral("DESCRICAO_MODALIDADE")))
        descricao->setValue(QString::fromUtf8(forma.item));
    aplicaPassos(forma.aoEscolher, registro, titulo, &avisos);
    // exceto turns the list round. For Santander's {"01", true} form 03 is not in the list, false
    // != true, and the steps run, while form 01 gives true != true and skips them. Bradesco's
    // {"45,47", false} runs for those two and sets FINALIDADE_DOC to 01.
    for (const RegraPosterior &regra : banco.posteriores)
        if (codigoNaLista(QString::fromLatin1(forma.codigo), regra.codigos) != regra.exceto)
            aplicaPassos(regra.passos, registro, titulo, &avisos);
    // Santander sends the title's observation only with the account forms.
    if (banco.banco == 33 && !codigoNaLista(QString::fromLatin1(forma.codigo), "01,03,05,10,20")
        && !titulo.observacaoPagfor.trimmed().isEmpty())
        avisos.aviso = QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade "
                                      "selecionada não permite o envio.\r\nPor Favor verificar.");
    return avisos;
}

// Works out the look from the code stored in the record, not from the control, so it serves a
// record just opened as well as a form just chosen. It returns names for the caller to apply and
// touches the record only through the noAjuste steps at the end.
Apresentacao ajustaForma(const BancoFormas &banco, db::DataSet &registro, int leiauteTributos)
{
    Apresentacao a;
    const QString codigo = texto(registro, "MODALIDADE_PAGAMENTO");
    // The control rules come before the form is looked up, so their lists are filled even when the
    // code is empty or unknown and the function returns early.
    for (const RegraControle &regra : banco.controles) {
        // Each rule names its controls on one side or the other, so a state set for the previous
        // form is reversed. For Banco do Brasil "ckPagFGTSBB" goes to visiveis with form 11 and to
        // ocultos with any other.
        const bool dentro = codigoNaLista(codigo, regra.codigos);
        // A name such as "rgTipoServicoBB:20" means one item of a radio group, given by its stored
        // value. Items without a rule, like 80, 90 and 98 of Itaú's credit group, appear in
        // neither list.
        const QStringList nomes = QString::fromLatin1(regra.controles).split(QLatin1Char(','));
        switch (regra.tipo) {
        case RegraControle::HabilitaSe:
            (dentro ? a.habilitados : a.desabilitados) << nomes;
            break;
        case RegraControle::DesabilitaSe:
            (dentro ? a.desabilitados : a.habilitados) << nomes;
            break;
        case RegraControle::MostraSe:
            (dentro ? a.visiveis : a.ocultos) << nomes;
            break;
        case RegraControle::OcultaSe:
            (dentro ? a.ocultos : a.visiveis) << nomes;
            break;
        }
    }
    // The same codes decide the observation warning in escolheForma, so the two lists have to be
    // changed together.
    a.observacao = banco.banco == 33 && codigoNaLista(codigo, "01,03,05,10,20");
    const FormaLancamento *forma = formaDoCodigo(banco, codigo);
    // SubAba::Nenhuma has no place among the six names and must leave here, before it could be
    // used as an index. Bradesco's form 99 takes this way out.
    if (!forma || forma->subAba == SubAba::Nenhuma)
        return a;
    const char *aba = banco.subAbas[int(forma->subAba)];
    if (!aba)
        return a;
    a.listado = true;
    a.abaAtiva = QString::fromLatin1(aba);
    a.abasVisiveis << a.abaAtiva;
    // Bar-code bills marked as FGTS need tax fields too, so the tax page is shown beside the
    // boleto page, which stays active. This reaches form 11 of Banco do Brasil and Real; Santander
    // and Bradesco put that code on a page of its own.
    if (codigo == u"11" && forma->subAba == SubAba::Boleto && banco.subAbas[int(SubAba::Tributo)]
        && texto(registro, "PAGAMENTO_FGTS") == u"1")
        a.abasVisiveis << QString::fromLatin1(banco.subAbas[int(SubAba::Tributo)]);
    a.favorecido = forma->favorecido;
    a.remontaGrade = forma->subAba == SubAba::Boleto;
    // Bar-code bills have two entry modes, and leiauteTributos selects 'L' when it is 1 and 'B'
    // for any other value. Other sub-tabs keep the default of modoEntrada.
    if (forma->subAba == SubAba::ContasCodBarras)
        a.modoEntrada = leiauteTributos == 1 ? 'L' : 'B';
    // Santander's page caption follows the form: 16 gives the prefix followed by "Tributo - DARF
    // Normal", while 30 shows its item text alone.
    if (banco.banco == 33) {
        const QString item = QString::fromUtf8(forma->item);
        a.tituloAba = forma->subAba == SubAba::Tributo || forma->subAba == SubAba::Ipva ? kTituloTributoSantander + item
                                                                                          : item;
    }
    // Run on every presentation while editing, not just on the choice, so "fgts98" takes account
    // of a PAGAMENTO_FGTS changed since. The title passed is empty and no messages are collected,
    // so steps that need either do not belong in noAjuste.
    if (registro.isEditing())
        aplicaPassos(forma->noAjuste, registro, {});
    return a;
}

namespace {

// A row gives the codes that lead to each sub-tab, the codes whose clearing house is fixed or has
// a default, the radio group's name and two switches. A null list means the bank has no such form.
// No code stands in two sub-tab lists of the same row, and each list that is present needs its
// page name in tabela().
const BancoLista kListas[] = {
    {41, "01,03,05,10,41,43,45", "20,30,31", "11", "16,17,18", nullptr, "03,05,41,43,45",
     "rgpBanrisulCamaraCompensacao", "01,03,10,41,43,45", "03,41,43,10", "01,10,03,41,43,45", false, false},
    {422, "CC,DOC,TED,CHQ", "CAB,COB", nullptr, nullptr, nullptr, "CC,DOC,TED,CHQ", "rgpSafraCamaraCompensacao",
     "CC,DOC,TED,CHQ", "", "", false, false},
    {637, "01,03,04,05,41,43,44,50,70", "30,31", "11", "16,17,18,19,20,21,22,23,24,25,26,27", "45,47", "03,41,43,44",
     "rgpSofisaCamaraCompensacao", "01,03,05,41,43,44,50,70", "03,41,43,44", "01,03,05,41,43,44", true, true},
    {756, "01,03,05,41,43", "30,31", "11", "16,17,18", nullptr, "03,41,43", "cxDBRadioGroup28", "01,03,05,41,43",
     "03,41,43", "01,03,05,41,43", true, true},
};

// The clearing house a form fixes: "700" DOC, "018" TED, "009" PIX; Safra's own "01" DOC, "02"
// TED, "03" account.
QString compensacaoDaForma(int banco, const QString &codigo)
{
    // Safra's codes are letters, and those other than DOC and TED, namely CC and CHQ, fall to
    // "03".
    if (banco == 422)
        return codigo == u"DOC" ? QStringLiteral("01") : codigo == u"TED" ? QStringLiteral("02") : QStringLiteral("03");
    // Reached by Banrisul, which lists 45 among its fixed account forms; Sofisa treats 45 as a PIX
    // form and does not ask for its clearing house.
    if (codigo == u"45")
        return QStringLiteral("009");
    // Only Banrisul fixes form 05, so the "05" case here serves that bank; forms 41 and 43 give
    // "018".
    return codigo == u"03" || codigo == u"05" ? QStringLiteral("700") : QStringLiteral("018");
}

// Overwrites whatever the field holds. An empty QString blanks it, and a field the record lacks is
// skipped.
void poe(db::DataSet &registro, const char *nome, const QString &valor)
{
    if (db::Field *f = registro.findField(QString::fromLatin1(nome)))
        f->setValue(valor);
}

// Keeps a value already present. It has the same signature as poe on purpose, as padraoFormaLista
// picks one of the two through a function pointer.
void poeSeVazio(db::DataSet &registro, const char *nome, const QString &valor)
{
    if (db::Field *f = registro.findField(QString::fromLatin1(nome)); f && f->asString().isEmpty())
        f->setValue(valor);
}

} // namespace

// Gives nullptr for banks outside kListas; both callers here test for it and return a result
// without form rules.
const BancoLista *bancoLista(int banco)
{
    for (const BancoLista &l : kListas)
        if (l.banco == banco)
            return &l;
    return nullptr;
}

// The counterpart of ajustaForma for banks whose forms come from the view. Unlike it, this
// function writes several fields itself, depending on whether the record is being inserted or
// edited, so calling it is not a pure question about the look.
Apresentacao ajustaFormaLista(const BancoFormas &banco, db::DataSet &registro, int leiauteTributos)
{
    Apresentacao a;
    a.listado = true;
    // Pages start hidden and mostra() turns them on, so a code found in no list, or an empty one,
    // leaves the window without a sub-tab.
    a.paginas = false;
    const BancoLista *lista = bancoLista(banco.banco);
    if (!lista)
        return a;
    const QString codigo = texto(registro, "MODALIDADE_PAGAMENTO");
    const bool editando = registro.isEditing();
    // Two separate tests: editando covers a record in edit state, alterando just a stored one
    // being changed.
    const bool alterando = registro.state() == db::DataSetState::Edit;
    const QString radio = QString::fromLatin1(lista->radioCompensacao);
    // A new record starts without a clearing house at every presentation. The branches below, or
    // padraoFormaLista afterwards, write the one the form calls for.
    if (registro.state() == db::DataSetState::Insert) {
        poe(registro, "CODIGO_COMPENSACAO", QString());
        // The key type belongs to the PIX form: its defaults still read it ("Dados Bancários").
        if (codigo != u"45")
            poe(registro, "TIPO_CHAVE", QString());
    }
    // Must be called with a type whose page name exists for this bank; the code lists see to that,
    // since Safra and Sicoob, for example, have no PIX list and no PIX page.
    auto mostra = [&](SubAba tipo) {
        a.paginas = true;
        a.abaAtiva = QString::fromLatin1(banco.subAbas[int(tipo)]);
        a.abasVisiveis << a.abaAtiva;
    };
    // Account forms are tested first. Banrisul's 45 is in this list, so its PIX is handled on the
    // account page, while Sofisa's 45 goes on to the PIX branch at the end.
    if (codigoNaLista(codigo, lista->contas)) {
        mostra(SubAba::Credito);
        // A fixed clearing house locks the radio group. Stored Sicoob record, form 41: the group
        // is disabled and "018" written. The same form on a new record is not written here;
        // padraoFormaLista supplies the "018".
        const bool fixa = codigoNaLista(codigo, lista->compensacaoFixa);
        (fixa ? a.desabilitados : a.habilitados) << radio;
        // Banrisul and Safra write it whenever the record is edited, the others only a stored one,
        // whose other account forms send none.
        if (fixa && (lista->compensacaoSoAlterando ? alterando : editando))
            poe(registro, "CODIGO_COMPENSACAO", compensacaoDaForma(banco.banco, codigo));
        else if (!fixa && lista->compensacaoSoAlterando && alterando)
            poe(registro, "CODIGO_COMPENSACAO", QString());
        // Banrisul keeps the PIX fields on the account page, so each of them is switched on for
        // form 45 and off for the others instead of changing page.
        if (banco.banco == 41) {
            const bool pix = codigo == u"45";
            (pix ? a.habilitados : a.desabilitados) << QStringLiteral("pnlBanrisulPix")
                                                    << QStringLiteral("ckb_Banrisul_tipo_chave_pix")
                                                    << QStringLiteral("ckb_Banrisul_tipo_conta_pix");
            (pix ? a.editaveis : a.somenteLeitura) << QStringLiteral("edt_Banrisul_chave_pix");
            // The payee's bank data may be typed again; the key type's rule then decides for PIX.
            a.editaveis << QStringLiteral("edtBanrisulBancoFornecedor") << QStringLiteral("edtBanrisulAgenciaFornecedor")
                        << QStringLiteral("edtBanrisulDigitoAgenciaFornecedor")
                        << QStringLiteral("edtBanrisulContaCorrenteFornecedor")
                        << QStringLiteral("edtBanrisulDigitoContaCorrenteFornecedor");
            a.habilitados << QStringLiteral("btnBanrisulBancoFornecedor");
            a.saidaBancoConta = true;
        }
        // Safra uses one page for two purposes: a cheque hides the clearing-house panel, and the
        // caption tells the user which of the two is being filled in.
        if (banco.banco == 422) {
            const bool cheque = codigo == u"CHQ";
            a.tituloAba = cheque ? QStringLiteral("Cheque Administrativo") : QStringLiteral("DOC / TED / Crédito em Conta");
            (cheque ? a.ocultos : a.visiveis) << QStringLiteral("pnlSafraCamaraCompensacao");
            // On the account forms document type and occurrence are written over whatever was
            // there; the boleto branch below fills them just when they are empty.
            if (editando) {
                poe(registro, "TIPO_DOCUMENTO", QStringLiteral("OUT"));
                poe(registro, "INDICATIVO_FORMA_PAGAMENTO", QStringLiteral("01"));
            }
        }
    } else if (codigoNaLista(codigo, lista->boletos)) {
        mostra(SubAba::Boleto);
        // Boleto forms ask for the grid to be rebuilt, as ajustaForma does for its own.
        a.remontaGrade = true;
        if (banco.banco == 422) {
            a.tituloAba = QStringLiteral("Liquidação de cobrança");
            // A document type chosen earlier, such as "DUP", survives showing the page again; a
            // blank one becomes "OUT".
            if (editando) {
                poeSeVazio(registro, "TIPO_DOCUMENTO", QStringLiteral("OUT"));
                poeSeVazio(registro, "INDICATIVO_FORMA_PAGAMENTO", QStringLiteral("01"));
            }
        }
    } else if (codigoNaLista(codigo, lista->contasTributos)) {
        mostra(SubAba::ContasCodBarras);
        // Same choice of entry mode as in ajustaForma; both have to agree on the meaning of
        // leiauteTributos.
        a.modoEntrada = leiauteTributos == 1 ? 'L' : 'B';
    } else if (codigoNaLista(codigo, lista->tributos)) {
        mostra(SubAba::Tributo);
        // Tax forms hide the payee; the other branches leave favorecido at its default.
        a.favorecido = Favorecido::Nenhum;
    } else if (codigoNaLista(codigo, lista->pix)) {
        // Sofisa is the one bank with a PIX list. Form 45 pays by key and form 47 by QR code, so
        // exactly one of the two sets of controls is enabled.
        mostra(SubAba::Pix);
        (codigo == u"45" ? a.habilitados : a.desabilitados) << QStringLiteral("ckb_Sofisa_tipo_chave_pix")
                                                            << QStringLiteral("edt_Sofisa_chave_pix");
        (codigo == u"47" ? a.habilitados : a.desabilitados) << QStringLiteral("edt_sofisa_pix_qrcode");
        // Written each time the page is presented in edit state, so for these forms another
        // FINALIDADE_DOC does not last beyond the next presentation.
        if (editando)
            poe(registro, "FINALIDADE_DOC", QStringLiteral("01"));
    }
    return a;
}

// Writes the defaults of a form on a new record and returns the control changes as flags for the
// caller to carry out. anterior carries the last form treated from one call to the next: it is
// read to detect a repeat and set at the end. An empty one forces the defaults, so the caller
// should empty it when another record begins.
PadraoLista padraoFormaLista(const BancoFormas &banco, db::DataSet &registro, QString &anterior,
                             const TituloDaForma &titulo)
{
    PadraoLista p;
    const BancoLista *lista = bancoLista(banco.banco);
    // Stored records keep their values: outside insertion nothing is written and anterior stays as
    // it was.
    if (!lista || registro.state() != db::DataSetState::Insert)
        return p;
    const QString codigo = texto(registro, "MODALIDADE_PAGAMENTO");
    // Applied once per chosen form: presenting the same form again (a tax mark, the page shown)
    // keeps what the user typed since.
    if (!anterior.isEmpty() && codigo == anterior)
        return p;
    // One-field groups are declared as arrays because limpa accepts nothing else.
    const char *const kFinalidade[] = {"FINALIDADE_DOC"};
    const char *const kValorDocumento[] = {"VALOR_DOCUMENTO"};
    const char *const kTipoCodBar[] = {"ID_TIPO_CODBAR"};
    // Safra has its own defaults and returns before the person type, contributor and bank rules
    // below, which therefore do not apply to it.
    if (banco.banco == 422) {
        poe(registro, "INDICATIVO_FORMA_PAGAMENTO", QStringLiteral("01"));
        poe(registro, "TIPO_DOCUMENTO", QStringLiteral("OUT"));
        if (codigoNaLista(codigo, lista->contas)) {
            // Moving to an account form drops what a boleto or tax form may have left, bar code,
            // document value and tax data, so that it is not saved with the transfer.
            limpa(registro, kCodBar);
            limpa(registro, kValorDocumento);
            limpa(registro, kTributos);
            limpa(registro, kFinalidade);
            p.fechaGrade = true;
        } else if (codigoNaLista(codigo, lista->boletos)) {
            limpa(registro, kTransferencia);
            limpa(registro, kTributos);
            limpa(registro, kCodBar);
            limpa(registro, kFinalidade);
            limpa(registro, kTipoCodBar);
            p.limpaRotulos = true;
        }
        // Has to be set before this early return as well, or the next presentation of the same
        // Safra form would clear the fields again.
        anterior = codigo;
        return p;
    }
    // "F" only for a payee without a person type: a company's "J" taken with its CNPJ stays
    poeSeVazio(registro, "TIPO_PESSOA_FAVORECIDO", QStringLiteral("F"));
    poe(registro, "TIPO_CONTRIBUINTE", QStringLiteral("2"));
    // A bank code of 0 is taken as no bank and cleared, while a null one is left alone.
    if (db::Field *f = registro.findField(QStringLiteral("CODIGO_BANCO_FORNECEDOR")); f && !f->isNull() && f->asInteger() == 0)
        f->clear();
    // This list can be narrower than the one that shows the account page: Banrisul's form 05 opens
    // that page but is missing here, so it gets the common defaults above and none of these.
    if (codigoNaLista(codigo, lista->contasPadrao)) {
        // Set for every form of this branch, while desabilitaCompensacao is set further down for
        // the fixed ones. Both can be true together, as with Banrisul's 45, and the disabling then
        // has to win.
        p.habilitaCompensacao = true;
        limpa(registro, kCodBar);
        limpa(registro, kValorDocumento);
        limpa(registro, kTributos);
        // Tells a change between account forms from an arrival from elsewhere. On Sicoob, going
        // from 30 to 01 clears the bar-code type and the labels; going from 03 to 01 keeps them,
        // and so does a first choice, when anterior is empty.
        if (!anterior.isEmpty() && !codigoNaLista(anterior, lista->anterioresConta)) {
            limpa(registro, kTipoCodBar);
            p.limpaRotulos = true;
        }
        p.fechaGrade = true;
        // Sofisa and Sicoob overwrite these three fields at each change of form; Banrisul fills in
        // just the empty ones, so a service type already chosen there is kept.
        auto padrao = lista->padraoSempre ? poe : poeSeVazio;
        padrao(registro, "FINALIDADE_TED", QStringLiteral("5"));
        padrao(registro, "FINALIDADE_DOC", QStringLiteral("20"));
        padrao(registro, "COMP_TIPO_SERVICO", QStringLiteral("01"));
        poe(registro, "INDICATIVO_FORMA_PAGAMENTO", QStringLiteral("01"));
        // A form with a default clearing house gets it and locks the group: 03 becomes "700" and
        // the others of the list "018". A form outside the list is left blank for the user to
        // choose.
        if (codigoNaLista(codigo, lista->compensacaoPadrao)) {
            p.desabilitaCompensacao = true;
            poe(registro, "CODIGO_COMPENSACAO", codigo == u"03" ? QStringLiteral("700") : QStringLiteral("018"));
        } else {
            poe(registro, "CODIGO_COMPENSACAO", QString());
        }
        if (codigo == u"45") {
            // PIX, and fixed as the form's set-up fixes it
            p.desabilitaCompensacao = true;
            poe(registro, "CODIGO_COMPENSACAO", QStringLiteral("009"));
            // "Dados Bancários": the payee's account is the key, and stays.
            if (texto(registro, "TIPO_CHAVE") != u"05") {
                limpa(registro, kFavorecido);
                poe(registro, "TIPO_CHAVE", QString());
                poe(registro, "CHAVE_PIX", QString());
            }
            limpa(registro, kPixBlocos);
            // Must follow the clearing above, because it fills empty fields only. With type "05"
            // the type is not empty and stays, and the key is taken from the register if it is
            // blank.
            chavePixDoFornecedor(registro, titulo.codigoFornecedor);
            p.cliqueTipoChave = true;
        }
    } else if (codigoNaLista(codigo, lista->boletos)) {
        // The groups are cleared before the new service type is written. FINALIDADE_DOC is not in
        // any of them, so "3" replaces the 20 an account form may have left.
        limpa(registro, kTransferencia);
        limpa(registro, kTributos);
        limpa(registro, kCodBar);
        poe(registro, "FINALIDADE_DOC", QStringLiteral("3"));
    } else if (codigoNaLista(codigo, lista->tributos)) {
        limpa(registro, kTransferencia);
        limpa(registro, kCodBar);
        limpa(registro, kValorDocumento);
        limpa(registro, kTipoCodBar);
        // Taxes use neither the grid nor the bar-code labels, so both are reset in the window as
        // the fields are in the record.
        p.limpaRotulos = p.fechaGrade = true;
        // Form 16 keeps its reference number and INSS parameter. The other tax forms drop them, so
        // a reference typed for 16 does not follow the user to 17.
        if (codigo != u"16") {
            const char *const kReferencia[] = {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                                               "ID_PARAMETRO_PAGAMENTO_INSS", "DESCRICAO_PARAMETRO_PAG_INSS"};
            limpa(registro, kReferencia);
        }
        poe(registro, "FINALIDADE_DOC", QStringLiteral("3"));
    } else if (codigoNaLista(codigo, lista->pix)) {
        // Sofisa's PIX forms start with no bank data, key or QR code. Unlike Banrisul's 45,
        // nothing is brought from the supplier's register here.
        limpa(registro, kFavorecido);
        poe(registro, "TIPO_CHAVE", QString());
        poe(registro, "CHAVE_PIX", QString());
        limpa(registro, kPixBlocos);
    }
    // Reached by codes of no branch too, such as 11, which receive just the common defaults;
    // recording them keeps those from being applied again.
    anterior = codigo;
    return p;
}

// Reacts to a click on Banrisul's clearing-house group and reports whether the PIX controls are on
// and why a choice is refused. It does not change CODIGO_COMPENSACAO, so undoing a refused choice
// is up to the caller.
CompensacaoBanrisul compensacaoBanrisul(db::DataSet &registro, int item)
{
    CompensacaoBanrisul r;
    // item is the position in the group, counted from 0: DOC, TED, PIX. Reordering those items in
    // gruposRadio would require changing the 2.
    r.pixHabilitado = item == 2;
    const bool pix = texto(registro, "MODALIDADE_PAGAMENTO") == u"45";
    // On any form but 45 the key and its type are emptied whichever item was clicked, so a
    // transfer by account does not carry a PIX key.
    if (!pix && registro.isEditing()) {
        poe(registro, "CHAVE_PIX", QString());
        poe(registro, "TIPO_CHAVE", QString());
    }
    // With form 41 and the PIX item this gives the message; with form 45 recusa stays empty and
    // the choice stands.
    if (r.pixHabilitado && !pix)
        r.recusa = QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
    return r;
}

// Finds the payee's bank for a title by taking the first source with a value: the bank saved in
// the modality, the one in the supplier's register, then that of the supplier entity's active
// account with the lowest id. It reads the database, so a bank changed on screen and not yet saved
// does not count.
QVariant bancoFornecedorPadrao(const QVariant &titulo, const QVariant &idModalidade)
{
    // A null modality id matches no row, so COALESCE goes on to the supplier. MIN reduces several
    // active accounts to one; without it the inner SELECT could return more than one row where a
    // single value is required.
    const auto q = AbreQuery(
        QStringLiteral("SELECT COALESCE((SELECT M.CODIGO_BANCO_FORNECEDOR FROM KELMO_FIN.TITULO_PAGAR_MODALIDADE M"
                       "                  WHERE M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade),"
                       "                F.CODIGO_BANCO,"
                       "                (SELECT C.CODIGO_BANCO FROM KELMO_FIN.CONTA_CORRENTE_ENTIDADE C"
                       "                  WHERE C.ID_CONTA_CORRENTE_ENTIDADE ="
                       "                        (SELECT MIN(A.ID_CONTA_CORRENTE_ENTIDADE) FROM KELMO_FIN.CONTA_CORRENTE_ENTIDADE A"
                       "                          WHERE A.ID_ENTIDADE = F.ID_ENTIDADE AND A.ATIVA = 1)))"
                       "       CODIGO_BANCO_FORNECEDOR"
                       "  FROM KELMO_FIN.TITULO_PAGAR T"
                       "  JOIN KELMO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
                       " WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo"),
        {{QStringLiteral("titulo"), titulo}, {QStringLiteral("titulo_modalidade"), idModalidade}});
    // No row means the title or its supplier was not found. The result is then a null value, as it
    // is when none of the three sources has a bank; the bancoPadrao step tests for null before
    // writing.
    if (q->isEmpty())
        return {};
    return q->field(0)->value();
}

// Returns the name and payment layout of a paying bank. One without REMESSA_PAGAMENTO_ELETRONICO
// gives the same empty result as a code that does not exist, so the caller cannot tell the two
// apart.
BancoPagador bancoPagador(const QVariant &codigo)
{
    const auto q = AbreQuery(QStringLiteral("SELECT NOME, LEIAUTE_PAGFOR FROM KELMO_FIN.BANCO"
                                            " WHERE CODIGO_BANCO = :codigo AND REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL"),
                             {{QStringLiteral("codigo"), codigo}});
    if (q->isEmpty())
        return {};
    // The layout is trimmed because formasDoBanco compares it whole: "CNAB 240" followed by a
    // space would otherwise miss Bradesco's row.
    return {q->field(0)->asString(), q->field(1)->asString().trimmed()};
}

} // namespace modalidade
