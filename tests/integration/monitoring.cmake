# Monitoring client, priority dialog, taxpayer-registry consult and postal-code look-up.
brelvex_add_test(integration_monitoring_test
    SOURCES NicePlanetUtilTest.cpp NicePlanetTest.cpp ConsultaCadastroTest.cpp CepTest.cpp
            PrioridadeMonitoramentoTest.cpp
    DEPS integration http_test_support test_support test_dead_controls Qt6::Widgets
    DATABASE)
