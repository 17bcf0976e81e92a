brelvex_add_test(purchase_orders_report_test DATABASE
    SOURCES OrdemCompraFixture.cpp OrdemCompraFixture.h RelatorioTest.cpp
    DEPS purchase_orders mail_test_support test_support Qt6::Test)
