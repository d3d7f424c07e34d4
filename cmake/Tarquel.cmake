# Helpers that keep each subsystem's CMakeLists short. A core library is every
# .cpp file directly in the folder (never qt/); it must not link Qt. A Qt layer
# library is every .cpp file in the folder's qt/ subfolder.

function(tq_core_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    # No name in the core hides another: GCC checks locals only (its plain
    # -Wshadow would also flag the usual constructor parameter named as its
    # member), Clang's plain -Wshadow leaves those parameters alone and also
    # checks members and globals. No signed value turns unsigned, or back,
    # without a visible conversion.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                                           $<$<CXX_COMPILER_ID:Clang>:-Wshadow> -Wsign-conversion)
  endif()
endfunction()

function(tq_qt_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/qt/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/qt/*.h)
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Qt6::Widgets Qt6::Gui Qt6::Core)
endfunction()

# The fakes of tests/fakes/ as one library for core tests, widget tests and
# fuzz targets; its headers are included as "fakes/Name.h". Header-only fakes
# of a higher folder (text/) need that folder's library from the user.
function(tq_test_fakes_library)
  file(GLOB fakes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fakes/*.cpp)
  add_library(tq_test_fakes STATIC ${fakes})
  target_include_directories(tq_test_fakes PUBLIC ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(tq_test_fakes PUBLIC tq_fs tq_base)
endfunction()

# The state folder of every test program (recovery journals, notes of
# interrupted saves): inside the build tree, so that tests which leave notes
# on purpose never reach the user's own $XDG_STATE_HOME, where the next real
# start would report them. Tests that need a folder of their own set one.
set(TQ_TEST_STATE ${PROJECT_BINARY_DIR}/test-state)

# A GoogleTest program made of every .cpp in tests/<folder>/, linked with the fakes.
function(tq_core_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(exe test_${folder})
  add_executable(${exe} ${sources})
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${exe} PRIVATE ${ARG_DEPS} tq_test_fakes GTest::gtest GTest::gtest_main)
  target_compile_definitions(${exe} PRIVATE TQ_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  add_test(NAME ${exe} COMMAND ${exe})
  set_tests_properties(${exe} PROPERTIES LABELS core ENVIRONMENT "XDG_STATE_HOME=${TQ_TEST_STATE}")
endfunction()

# Offscreen widget tests: every .cpp in tests/<folder>/qt/, GoogleTest with a
# QApplication made by tests/qtmain.cpp, linked with the fakes.
function(tq_qt_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT TQ_BUILD_GUI)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/qt/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(exe test_${folder}_qt)
  add_executable(${exe} ${sources} ${PROJECT_SOURCE_DIR}/tests/qtmain.cpp)
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${exe} PRIVATE ${ARG_DEPS} tq_test_fakes Qt6::Widgets Qt6::Test GTest::gtest)
  target_compile_definitions(${exe} PRIVATE TQ_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  add_test(NAME ${exe} COMMAND ${exe})
  set_tests_properties(${exe} PROPERTIES LABELS gui ENVIRONMENT
                                               "QT_QPA_PLATFORM=offscreen;XDG_STATE_HOME=${TQ_TEST_STATE}")
endfunction()
