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

# Each library's and test program's sources compile eight to a file (a batch
# takes consecutive sources). Sources with a file-local helper of the same name
# as another source's of their target compile on their own, and so do a few
# added later, which would otherwise move the sources after them into other
# batches.
set(QL_COMPILED_ALONE
  app/main_window.cpp
  billing/receivable_adjustment.cpp
  billing/tests/generation_commit_cut_test.cpp
  collection/deposit_receipt_window_post.cpp
  collection/deposit_receipt_window_print.cpp
  collection/deposit_window.cpp
  collection/deposit_window_collect.cpp
  collection/deposit_window_convert.cpp
  collection/deposit_window_print.cpp
  collection/deposit_window_refund.cpp
  collection/front_desk_window_einvoice.cpp
  collection/front_desk_window_handoff.cpp
  collection/front_desk_window_other.cpp
  collection/front_desk_window_tax.cpp
  collection/front_desk_window_titles.cpp
  collection/large_owner_window_issue.cpp
  collection/large_owner_window_receipt.cpp
  collection/posting.cpp
  collection/tests/closing_meanwhile_test.cpp
  collection/tests/front_desk_tax_invoice_test.cpp
  collection/tests/front_desk_titles_test.cpp
  collection/tests/large_owner_demo_test.cpp
  collection/tests/large_owner_window_test.cpp
  collection/tests/posting_test.cpp
  common/colour_attributes_window.cpp
  common/department_grants_window.cpp
  contracts/closeout/renewal.cpp
  contracts/closeout/settlement_window.cpp
  contracts/contract_entry.cpp
  contracts/contract_text.cpp
  contracts/contract_window.cpp
  energy/app_reading_rates_window.cpp
  energy/apportion_report_windows.cpp
  energy/apportionment_window.cpp
  energy/electricity_price_window.cpp
  energy/meter_binding_window.cpp
  energy/meter_kind_window.cpp
  energy/meter_reading_window.cpp
  energy/meter_readings.cpp
  energy/meter_register.cpp
  energy/meter_register_window.cpp
  energy/quantity_window.cpp
  invoicing/exchange_window_confirm.cpp
  invoicing/exchange_window_list.cpp
  invoicing/register_window.cpp
  invoicing/register_window_followup.cpp
  invoicing/tax_invoice_window.cpp
  invoicing/tax_item_window.cpp
  invoicing/tests/exchange_commit_cut_test.cpp
  invoicing/tests/register_followup_test.cpp
  output/print_control_window.cpp
  owners/owner_record.cpp
  owners/owner_standards.cpp
  owners/owner_window.cpp
  owners/tests/owner_notice_renderer_test.cpp
  platform/customer_code.cpp
  property/status_map_window.cpp
  property/tests/status_map_test.cpp
  property/tests/unit_map_test.cpp
  property/tests/unit_split_merge_test.cpp
  property/unit_list_window.cpp
  property/unit_records.cpp
  property/vacancy_report.cpp
  receipts/tests/large_owner_receipt_test.cpp
  reports/arrears/tests/year_buckets_test.cpp
  reports/collection/tests/refund_detail_test.cpp
  reports/invoicing/online_payment_window.cpp
  reports/invoicing/tests/online_payment_test.cpp
  reports/monthly/tests/older_monthly_report_test.cpp
  reports/monthly_b/tests/drill_down_test.cpp
  reports/monthly_b/tests/report_run_test.cpp
  reports/monthly_b/tests/single_pass_test.cpp
  reports/occupancy/tests/customer_statistics_test.cpp
  reports/occupancy/tests/occupancy_rate_test.cpp
  reports/occupancy/tests/rent_level_test.cpp
  reports/receivable_analysis/monthly_analysis_window.cpp
  reports/receivable_analysis/receivable_totals_window.cpp
  reports/receivable_analysis/tests/receivable_aging_test.cpp
  reports/receivable_analysis/tests/receivable_totals_test.cpp
  reports/receivable_analysis/tests/write_off_status_test.cpp
  reports/receivable_analysis/write_off_window.cpp
  toolkit/db/bulk_insert.cpp
  toolkit/db/tests/database_test.cpp
  toolkit/office/docx_template.cpp
  toolkit/office/sheet_reader.cpp
  toolkit/office/workbook_update.cpp
  toolkit/ui/tests/calendar_test.cpp
  vouchers/voucher_print_request_window.cpp
)
list(TRANSFORM QL_COMPILED_ALONE PREPEND ${PROJECT_SOURCE_DIR}/)
# ql_batch_sources(<target> <sources>...): compiles the target's sources in
# batches, but those on QL_COMPILED_ALONE.
function(ql_batch_sources target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # A type in an anonymous namespace is not a fault in a batch file, where GCC
  # takes the sources after the first for headers.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  foreach(source ${ARGN})
    get_filename_component(path ${source} ABSOLUTE)
    if(path IN_LIST QL_COMPILED_ALONE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# ql_library(<name> SOURCES ... [DEPS ...])
# Builds the static library ql_<name> from one folder.
function(ql_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(ql_${name} STATIC ${A_SOURCES})
  target_link_libraries(ql_${name} PUBLIC ql_qt ${A_DEPS})
  target_precompile_headers(ql_${name} REUSE_FROM ql_pch)
  if(QL_UNITY)
    ql_batch_sources(ql_${name} ${A_SOURCES})
  endif()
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
  if(QL_UNITY)
    # A fixture in an anonymous namespace is not a fault in a batch file,
    # where GCC takes the sources after the first for headers.
    ql_batch_sources(ql_${name}_tests ${A_SOURCES})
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
