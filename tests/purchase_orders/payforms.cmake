brelvex_add_test(purchase_orders_payforms_test DATABASE
    SOURCES OrdemCompraFixture.cpp OrdemCompraFixture.h FormaPagamentoTest.cpp
    DEPS purchase_orders test_support Qt6::Test)
