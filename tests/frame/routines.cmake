# The shared routine unit and the text and check-digit utilities.
if(NOT TARGET frame)
    return()
endif()
brelvex_add_test(frame_text_utils_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextUtilsTest.cpp
    DEPS frame)
brelvex_add_test(frame_shared_routines_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SharedRoutinesTest.cpp
    DEPS frame)
brelvex_add_test(frame_shared_routines_db_test DATABASE
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SharedRoutinesDbTest.cpp
    DEPS frame test_support)
