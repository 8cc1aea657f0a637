# Helpers shared by every folder's CMakeLists.txt.

# One interface target carries the Qt modules and common options, so every
# library compiles with identical flags and can reuse the one precompiled header.
add_library(ql_qt INTERFACE)
target_link_libraries(ql_qt INTERFACE
  Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::Network)
target_include_directories(ql_qt INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(ql_qt INTERFACE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
target_compile_definitions(ql_qt INTERFACE QT_NO_KEYWORDS)

add_library(ql_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(ql_pch PUBLIC ql_qt)
target_precompile_headers(ql_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

# ql_library(<name> SOURCES ... [DEPS ...])
# Builds the static library ql_<name> from one folder.
function(ql_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(ql_${name} STATIC ${A_SOURCES})
  target_link_libraries(ql_${name} PUBLIC ql_qt ${A_DEPS})
  target_precompile_headers(ql_${name} REUSE_FROM ql_pch)
endfunction()

# ql_tests(<name> SOURCES ... [DEPS ...] [LABELS ...])
# Builds the test program of one folder and registers it with ctest, with
# the given ctest labels.
# ql_all_tests builds every test program (and nothing else).
add_custom_target(ql_all_tests)
function(ql_tests name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(ql_${name}_tests ${A_SOURCES})
  add_dependencies(ql_all_tests ql_${name}_tests)
  target_link_libraries(ql_${name}_tests PRIVATE ql_test_support ${A_DEPS})
  target_precompile_headers(ql_${name}_tests REUSE_FROM ql_test_support)
  set_target_properties(ql_${name}_tests PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ql_${name}_tests)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QL_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT 900)
  if(A_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}")
  endif()
endfunction()

# ql_folder(<name> [DEPS ...] [EXCLUDE files...])
# A business folder: every *.h/*.cpp of the folder (but the EXCLUDE ones)
# builds ql_<name>, every file under tests/ its test program (with the whole
# schema for TestDatabase).
function(ql_folder name)
  cmake_parse_arguments(A "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(f ${A_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  ql_library(${name} SOURCES ${sources} DEPS ql_session ql_ui ${A_DEPS})
  if(tests)
    ql_tests(${name} SOURCES ${tests} DEPS ql_${name} ql_test_catalog)
  endif()
endfunction()
