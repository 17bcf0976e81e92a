# The monitoring client with its priority dialog, the taxpayer-registry consult and the
# postal-code look-up with its SOAP proxy.
target_sources(integration PRIVATE
    NicePlanetUtil.cpp TDMKorvantaAPI.cpp NicePlanetAPI.cpp NicePlanetCadastro.cpp
    ConsultaCadastro.cpp WS_CEP.cpp TF_CEP.cpp TF_SEFAZ.cpp
    TF_OrdemCompraDetalhePrioridadeMonitoramento.cpp)
target_link_libraries(integration PUBLIC platform_soap platform_widgets frame forms_dialogs Qt6::Widgets)
