brelvex_add_test(payables_title_detail_test DATABASE
    SOURCES TituloPagarFixture.h TituloPagarDetalheTest.cpp
    DEPS payables test_support Qt6::Test)
