brelvex_add_test(purchase_orders_detail_test DATABASE
    SOURCES OrdemCompraFixture.cpp OrdemCompraFixture.h DetalheTest.cpp
    DEPS purchase_orders test_support Qt6::Test)
