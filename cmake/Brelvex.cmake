# One helper per kind of target.

# Our libraries build without a single warning; a warning fails the build unless this is switched
# off (to look at a tree that is still being cleaned up).
option(BRELVEX_WARNINGS_AS_ERRORS "Treat compiler warnings in our libraries as errors" ON)
set(BRELVEX_WARNING_FLAGS -Wall -Wextra)
if(BRELVEX_WARNINGS_AS_ERRORS)
    list(APPEND BRELVEX_WARNING_FLAGS -Werror)
endif()

# The Qt and standard headers most sources include, compiled once for the libraries and once for
# the tests: each of them parses them again otherwise, which is most of a build's time. Every
# library sees the same Qt modules, so that one precompiled header fits them all.
set(BRELVEX_QT_MODULES Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Network Qt6::Xml Qt6::SerialPort)
set(BRELVEX_PCH_HEADERS
    <QString> <QStringList> <QVariant> <QObject> <QList> <QHash> <QByteArray> <QDate> <QDateTime>
    <QLocale> <QPointer> <QRegularExpression> <QScopeGuard> <QTimer> <QUrl> <QFile> <QFileInfo>
    <QWidget> <QApplication> <QAction> <QLabel> <QLineEdit> <QPlainTextEdit> <QComboBox> <QCheckBox>
    <QRadioButton> <QPushButton> <QToolButton> <QGroupBox> <QFrame> <QTabWidget> <QToolBar> <QMenu>
    <QHBoxLayout> <QVBoxLayout> <QFormLayout> <QGridLayout> <QHeaderView> <QDialog> <QImage>
    <QPainter> <QColor> <QStyle> <QScreen>
    <algorithm> <functional> <memory> <optional> <vector>)
option(BRELVEX_PCH "Precompile the common Qt headers" ON)
set(pch_source ${CMAKE_BINARY_DIR}/brelvex_pch.cpp)
if(NOT EXISTS ${pch_source})
    file(WRITE ${pch_source} "// holds the precompiled header the libraries and tests reuse\n")
endif()
if(BRELVEX_PCH)
    add_library(brelvex_pch STATIC ${pch_source})
    target_include_directories(brelvex_pch PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
    target_link_libraries(brelvex_pch PUBLIC ${BRELVEX_QT_MODULES})
    target_compile_options(brelvex_pch PRIVATE ${BRELVEX_WARNING_FLAGS})
    target_precompile_headers(brelvex_pch PRIVATE ${BRELVEX_PCH_HEADERS})
endif()

# brelvex_add_library(name SOURCES ... DEPS ...): a static library linked into the plug-ins and tests.
function(brelvex_add_library name)
    cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${A_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS} ${BRELVEX_QT_MODULES})
    target_compile_options(${name} PRIVATE ${BRELVEX_WARNING_FLAGS})
    if(BRELVEX_PCH)
        target_precompile_headers(${name} REUSE_FROM brelvex_pch)
    endif()
endfunction()

# brelvex_add_plugin(name SOURCES ... DEPS ...): a plug-in library the host loads.
function(brelvex_add_plugin name)
    cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} SHARED ${A_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
    target_link_libraries(${name} PRIVATE ${A_DEPS})
    # keep static registrations and hide the symbols of the static libraries linked in
    target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
endfunction()

# The tests of these folders of tests/ (the host, the plug-ins and the windows) also run in the
# sanitizer build: they carry the label "sanitized", and the target sanitized_tests builds them.
set(BRELVEX_SANITIZED_TEST_DIRS host plugins purchase_orders payables balance_report weighing forms)

if(BRELVEX_PCH)
    add_library(brelvex_test_pch STATIC ${pch_source})
    target_include_directories(brelvex_test_pch PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(brelvex_test_pch PRIVATE GTest::gtest GTest::gmock ${BRELVEX_QT_MODULES})
    target_compile_definitions(brelvex_test_pch PRIVATE
        BRELVEX_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" BRELVEX_TEST_BUILD_DIR="${CMAKE_BINARY_DIR}")
    # QtTest stays out: it defines the test's own folders, which differ from one test to the next
    target_precompile_headers(brelvex_test_pch PRIVATE ${BRELVEX_PCH_HEADERS} <gtest/gtest.h>)
endif()

# The tests that use the stand-in database take one of its servers each (the resource "erpdb"),
# so no two of them run on one server at once. A plain ctest knows server 0 only; ./run test starts
# copies of it and hands ctest a file naming them all (--resource-spec-file).
set(CTEST_RESOURCE_SPEC_FILE ${CMAKE_BINARY_DIR}/erpdb-servers.json)
file(WRITE ${CTEST_RESOURCE_SPEC_FILE}
    "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"erpdb\": [{\"id\": \"0\", \"slots\": 1}]}]}\n")

# A test program carries the debug information of all it links, which the default linker takes
# seconds a program to write out, twice a test run (the sanitizer build again); lld writes it in a
# fraction of that. The host and the plug-ins keep the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld BRELVEX_TESTS_LINK_WITH_LLD)

# brelvex_add_test(name SOURCES ... DEPS ... [DATABASE]): a GoogleTest executable run by ctest.
# DATABASE tests use the stand-in server ctest hands them (support/DbSlot.cpp connects them to it).
function(brelvex_add_test name)
    cmake_parse_arguments(A "DATABASE" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock ${BRELVEX_QT_MODULES})
    # where the tests find the tree's files and built plug-ins
    target_compile_definitions(${name} PRIVATE
        BRELVEX_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" BRELVEX_TEST_BUILD_DIR="${CMAKE_BINARY_DIR}")
    if(BRELVEX_PCH)
        target_precompile_headers(${name} REUSE_FROM brelvex_test_pch)
    endif()
    if(BRELVEX_TESTS_LINK_WITH_LLD)
        target_link_options(${name} PRIVATE -fuse-ld=lld)
    endif()
    set(props ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    if(A_DATABASE)
        list(APPEND props RESOURCE_GROUPS erpdb:1)
        target_link_libraries(${name} PRIVATE test_db_slot)
    endif()
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/.*" "" folder "${folder}")
    if(folder IN_LIST BRELVEX_SANITIZED_TEST_DIRS)
        list(APPEND props LABELS sanitized)
        set_property(GLOBAL APPEND PROPERTY BRELVEX_SANITIZED_TESTS ${name})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()

# brelvex_add_bench(name SOURCES ... DEPS ...): a benchmark, run by hand or by ./run bench.
function(brelvex_add_bench name)
    cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
    target_link_libraries(${name} PRIVATE ${A_DEPS})
endfunction()
