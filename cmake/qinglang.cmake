# Helpers shared by every folder's CMakeLists.txt.

# One interface target carries the Qt modules and common options, so every
# library compiles with identical flags and can reuse the one precompiled header.
# Qt's network library is not among them: only the HTTP module
# (toolkit/net) and the tests' fake servers link it.
add_library(ql_qt INTERFACE)
target_link_libraries(ql_qt INTERFACE
  Qt6::Widgets Qt6::Sql Qt6::PrintSupport)
target_include_directories(ql_qt INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(ql_qt INTERFACE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
target_compile_definitions(ql_qt INTERFACE QT_NO_KEYWORDS)

# The precompiled header holds all of Qt; in the standalone build it holds the
# standard library only (and GoogleTest for the tests), so that a source that
# leaves out an #include fails to compile.
if(QL_STANDALONE)
  set(QL_PCH_HEADER ${PROJECT_SOURCE_DIR}/cmake/pch_std.h)
  set(QL_TEST_PCH_HEADER ${PROJECT_SOURCE_DIR}/tests/support/pch_std.h)
else()
  set(QL_PCH_HEADER ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  set(QL_TEST_PCH_HEADER ${PROJECT_SOURCE_DIR}/tests/support/pch.h)
endif()
add_library(ql_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(ql_pch PUBLIC ql_qt)
target_precompile_headers(ql_pch PRIVATE ${QL_PCH_HEADER})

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
# Test sources with a file-local helper of the same name as another source's
# of their program compile on their own when the batches are on, and so do a
# few added later, which would otherwise move the sources after them into
# other batches (a batch takes consecutive sources).
set(QL_TESTS_COMPILED_ALONE
  billing/tests/generation_commit_cut_test.cpp
  collection/tests/closing_meanwhile_test.cpp
  collection/tests/front_desk_tax_invoice_test.cpp
  collection/tests/front_desk_titles_test.cpp
  collection/tests/large_owner_demo_test.cpp
  collection/tests/large_owner_window_test.cpp
  collection/tests/posting_test.cpp
  invoicing/tests/exchange_commit_cut_test.cpp
  invoicing/tests/register_followup_test.cpp
  owners/tests/owner_notice_renderer_test.cpp
  property/tests/status_map_test.cpp
  property/tests/unit_map_test.cpp
  property/tests/unit_split_merge_test.cpp
  receipts/tests/large_owner_receipt_test.cpp
  reports/arrears/tests/year_buckets_test.cpp
  reports/collection/tests/refund_detail_test.cpp
  reports/invoicing/tests/online_payment_test.cpp
  reports/monthly/tests/older_monthly_report_test.cpp
  reports/monthly_b/tests/drill_down_test.cpp
  reports/monthly_b/tests/report_run_test.cpp
  reports/monthly_b/tests/single_pass_test.cpp
  reports/occupancy/tests/customer_statistics_test.cpp
  reports/occupancy/tests/occupancy_rate_test.cpp
  reports/occupancy/tests/rent_level_test.cpp
  reports/receivable_analysis/tests/receivable_aging_test.cpp
  reports/receivable_analysis/tests/receivable_totals_test.cpp
  reports/receivable_analysis/tests/write_off_status_test.cpp
  toolkit/db/tests/database_test.cpp
  toolkit/ui/tests/calendar_test.cpp)
list(TRANSFORM QL_TESTS_COMPILED_ALONE PREPEND ${PROJECT_SOURCE_DIR}/)
function(ql_tests name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(ql_${name}_tests ${A_SOURCES})
  add_dependencies(ql_all_tests ql_${name}_tests)
  target_link_libraries(ql_${name}_tests PRIVATE ql_test_support ${A_DEPS})
  target_precompile_headers(ql_${name}_tests REUSE_FROM ql_test_support)
  set_target_properties(ql_${name}_tests PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(QL_UNITY_TESTS)
    # A fixture in an anonymous namespace is not a fault in a batch file,
    # where GCC takes the sources after the first for headers.
    set_target_properties(ql_${name}_tests PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    target_compile_options(ql_${name}_tests PRIVATE -Wno-subobject-linkage)
    foreach(source ${A_SOURCES})
      get_filename_component(path ${source} ABSOLUTE)
      if(path IN_LIST QL_TESTS_COMPILED_ALONE)
        set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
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
