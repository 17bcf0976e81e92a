brelvex_add_test(purchase_orders_items_test DATABASE
    SOURCES OrdemCompraFixture.cpp OrdemCompraFixture.h ItensTest.cpp
    DEPS purchase_orders test_support Qt6::Test)
