brelvex_add_test(purchase_orders_monitoringreq_test DATABASE
    SOURCES MonitoramentoTest.cpp
    DEPS purchase_orders http_test_support test_support Qt6::Test)
