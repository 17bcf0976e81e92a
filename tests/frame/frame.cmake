# Start-up pieces and the data module of the plug-in frame.
brelvex_add_test(frame_startup_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupPiecesTest.cpp
    DEPS frame forms_dialogs Qt6::Widgets)
brelvex_add_test(frame_data_module_test DATABASE
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataModuleTest.cpp
    DEPS frame test_support Qt6::Widgets)
