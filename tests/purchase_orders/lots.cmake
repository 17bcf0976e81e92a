brelvex_add_test(purchase_orders_lots_test DATABASE
    SOURCES OrdemCompraFixture.cpp OrdemCompraFixture.h LotesTest.cpp
    DEPS purchase_orders test_support Qt6::Test)
