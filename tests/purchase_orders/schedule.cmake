brelvex_add_test(purchase_orders_schedule_test DATABASE
    SOURCES OrdemCompraFixture.cpp OrdemCompraFixture.h EscalaAbateTest.cpp
    DEPS purchase_orders test_support Qt6::Test)
