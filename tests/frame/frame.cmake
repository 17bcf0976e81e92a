# Start-up pieces, the error window and the data module of the plug-in frame.
brelvex_add_test(frame_startup_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupPiecesTest.cpp
    DEPS frame Qt6::Widgets)
brelvex_add_test(frame_error_window_test DATABASE
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ErrorWindowTest.cpp ${CMAKE_CURRENT_LIST_DIR}/DataModuleTest.cpp
    DEPS frame test_support Qt6::Widgets)
