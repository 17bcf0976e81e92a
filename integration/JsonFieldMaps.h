#pragma once
// Column-to-field maps of two outside REST services, built when a library loads and freed when
// it unloads: the bank-slip issuing service (both libraries) and the cattle-traceability service
// (the purchase-order library only). They describe how data-set rows become those services'
// documents; no caller reads them yet.
//
// The plug-in's load code calls buildBankSlipMaps() (and then buildTraceabilityMaps() in the
// purchase-order library); its unload code calls the free functions. Building twice rebuilds.

#include "integration/TDeDadosParaJSON.h"

// Bank-slip maps. In Cedente, Conta and Convenio the key holds the service's field name and the
// entries' names are empty.
extern TJSONFieldMap *CamposBoletoTitulo;
extern TJSONFieldMap *CamposBoletoImpressao;
extern TJSONFieldMap *CamposBoletoCedente;
extern TJSONFieldMap *CamposBoletoConta;
extern TJSONFieldMap *CamposBoletoConvenio;

// Traceability maps.
extern TJSONFieldMap *CamposRastreioAbate;
extern TJSONFieldMap *CamposRastreioNotaFiscal;
extern TJSONFieldMap *CamposRastreioCarcaca;
extern TJSONFieldMap *CamposRastreioPesagem;
extern TJSONFieldMap *CamposRastreioPesagemSemLote;
extern TJSONFieldMap *CamposRastreioBandaLote;
extern TJSONFieldMap *CamposRastreioValidacao;
extern TJSONFieldMap *CamposRastreioLado;

void buildBankSlipMaps();
void freeBankSlipMaps();
void buildTraceabilityMaps();
void freeTraceabilityMaps();
