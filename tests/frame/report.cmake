# The printed list of accounting inconsistencies.
if(NOT TARGET frame)
    return()
endif()
brelvex_add_test(frame_inconsistencia_report_test DATABASE
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/InconsistenciaReportTest.cpp
    DEPS frame test_support)
