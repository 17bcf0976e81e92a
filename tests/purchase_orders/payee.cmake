brelvex_add_test(purchase_orders_payee_test DATABASE
    SOURCES OrdemCompraFixture.cpp OrdemCompraFixture.h ContaFavorecidoTest.cpp
    DEPS purchase_orders test_support Qt6::Test)
