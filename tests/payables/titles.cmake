brelvex_add_test(payables_titles_test DATABASE
    SOURCES TituloPagarFixture.h TituloPagarTest.cpp ReciboTest.cpp ExtensoTest.cpp
    DEPS payables test_support Qt6::Test)
