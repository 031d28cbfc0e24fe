# Helpers that turn a directory of sources into a subsystem library or a test suite.

# qm_subsystem(NAME <target> DIRS <dir>... [DEPS <target>...] [RECURSE]
#              [EXCLUDE <dir>...])
# A static library of every .cc/.c file directly in the given directories (below
# them too with RECURSE), except those under an EXCLUDE directory (a subsystem of
# its own). Directories without a source, or a dependency that is not a target,
# stop the configure step with a message naming them.
function(qm_subsystem)
  cmake_parse_arguments(QS "RECURSE" "NAME" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS QS_DIRS)
    if(QS_RECURSE)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cc ${dir}/*.c)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cc ${dir}/*.c)
    endif()
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS QS_EXCLUDE)
    get_filename_component(excluded ${dir} ABSOLUTE)
    list(FILTER sources EXCLUDE REGEX "^${excluded}/")
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "Subsystem ${QS_NAME}: no source files in ${QS_DIRS}")
  endif()
  foreach(dep IN LISTS QS_DEPS)
    # Imported package targets (Name::Name) and our own libraries (qm_*) must
    # exist; plain library names such as ${CMAKE_DL_LIBS} go to the linker as is.
    if((dep MATCHES "::" OR dep MATCHES "^qm_") AND NOT TARGET ${dep})
      message(FATAL_ERROR "Subsystem ${QS_NAME} needs ${dep}, which is not a target: "
                          "is its package installed (scripts/install-deps)?")
    endif()
  endforeach()
  add_library(${QS_NAME} STATIC ${sources})
  target_include_directories(${QS_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${QS_NAME} PUBLIC ${QS_DEPS})
endfunction()

# qm_test_suite(NAME <target> DIR <dir> [RECURSE [EXCLUDE <dir>...]] [DEPS <target>...]
#               [LABELS <label>...])
# One GoogleTest executable of every *_test.cc in the directory (with RECURSE,
# in its feature folders below it too, except the EXCLUDE ones, which are
# suites of their own; so a suite's tests can mirror the folders of what
# they test without one executable per folder); each test is
# registered with CTest (with the given labels, such as "slow"), or with
# QM_TEST_SHARDS set, the suite in that many shards. Tests run from the program
# directory, beside the archive. Each prints the crashing thread's backtrace
# when it crashes (tests/crash_backtrace.h). A suite is never dropped quietly: a
# directory without tests or a dependency that is not a target stops the
# configure step with a message naming it.
function(qm_test_suite)
  cmake_parse_arguments(QT "RECURSE" "NAME;DIR" "DEPS;LABELS;EXCLUDE" ${ARGN})
  if(QT_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${QT_DIR}/*_test.cc ${QT_DIR}/*_fixture.cc)
    foreach(excluded IN LISTS QT_EXCLUDE)
      if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
        message(FATAL_ERROR "Test suite ${QT_NAME}: excluded folder ${excluded} does not exist")
      endif()
      list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
    endforeach()
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${QT_DIR}/*_test.cc ${QT_DIR}/*_fixture.cc)
  endif()
  if(NOT sources)
    message(FATAL_ERROR "Test suite ${QT_NAME}: no *_test.cc files in ${QT_DIR}")
  endif()
  foreach(dep IN LISTS QT_DEPS)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "Test suite ${QT_NAME} needs ${dep}, which is not a target")
    endif()
  endforeach()
  add_executable(${QT_NAME} ${sources})
  # Every suite clears the shard variables before its first test (see the file).
  if(NOT TARGET qm_test_shard_listener)
    add_library(qm_test_shard_listener OBJECT ${PROJECT_SOURCE_DIR}/tests/shard_listener.cc)
    target_link_libraries(qm_test_shard_listener PRIVATE GTest::gtest)
  endif()
  target_sources(${QT_NAME} PRIVATE $<TARGET_OBJECTS:qm_test_shard_listener>)
  # Every suite prints the crashing thread's backtrace on a crash signal (see
  # tests/crash_backtrace.h); -rdynamic gives its frames their function names.
  # Only the test programs get either: the user-facing ones stay as they are.
  if(NOT TARGET qm_test_crash_backtrace)
    add_library(qm_test_crash_backtrace OBJECT ${PROJECT_SOURCE_DIR}/tests/crash_backtrace.cc)
  endif()
  target_sources(${QT_NAME} PRIVATE $<TARGET_OBJECTS:qm_test_crash_backtrace>)
  set_target_properties(${QT_NAME} PROPERTIES ENABLE_EXPORTS ON)
  target_include_directories(${QT_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${QT_NAME} PRIVATE ${QT_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${QT_NAME} PRIVATE
    QM_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    QM_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QM_BIN_DIR="${QM_BIN_DIR}"
    QM_PROJECT_VERSION="${PROJECT_VERSION}" QM_BUILD_NUMBER=${QM_BUILD_NUMBER})
  # Tests read the packed archive beside them: build it first.
  add_dependencies(${QT_NAME} archive)
  if(QM_TEST_SHARDS GREATER 0)
    qm_add_test_shards(${QT_NAME} "${QT_LABELS}")
  elseif(QT_LABELS)
    gtest_discover_tests(${QT_NAME} WORKING_DIRECTORY ${QM_BIN_DIR} DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "${QT_LABELS}")
  else()
    gtest_discover_tests(${QT_NAME} WORKING_DIRECTORY ${QM_BIN_DIR} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# qm_add_test_shards(<suite> <labels>)
# Registers a suite as QM_TEST_SHARDS CTest tests <suite>.shard-<i>-of-<n>, each
# one process running its share of the suite's tests (GoogleTest's own sharding:
# every test lands in exactly one shard; death tests and fresh-process children
# run unsharded). A failing test fails its shard, whose output names it.
function(qm_add_test_shards suite labels)
  math(EXPR last "${QM_TEST_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(test ${suite}.shard-${number}-of-${QM_TEST_SHARDS})
    add_test(NAME ${test} COMMAND ${suite} WORKING_DIRECTORY ${QM_BIN_DIR})
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${QM_TEST_SHARDS};GTEST_SHARD_INDEX=${index}"
      TIMEOUT ${QM_TEST_SHARD_TIMEOUT})
    if(labels)
      set_tests_properties(${test} PROPERTIES LABELS "${labels}")
    endif()
  endforeach()
endfunction()
