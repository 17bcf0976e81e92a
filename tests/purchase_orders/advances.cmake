brelvex_add_test(purchase_orders_advances_test DATABASE
    SOURCES OrdemCompraFixture.cpp OrdemCompraFixture.h AdiantamentoTest.cpp
    DEPS purchase_orders test_support Qt6::Test)
