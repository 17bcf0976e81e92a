# The control-state routines.
brelvex_add_test(frame_control_state_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ControlStateTest.cpp
    DEPS frame platform_widgets forms_numedit)
