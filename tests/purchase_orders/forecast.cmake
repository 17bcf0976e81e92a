brelvex_add_test(purchase_orders_forecast_test DATABASE
    SOURCES OrdemCompraFixture.cpp OrdemCompraFixture.h PrevisaoTest.cpp ReprogramarTest.cpp
    DEPS purchase_orders test_support Qt6::Test)
