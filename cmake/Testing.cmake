# calvenor_add_gtest(<name> SOURCES <files...> [LIBS <libs...>])
# One test executable, one ctest entry; widgets run on the offscreen platform.
function(calvenor_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock Qt6::Test)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${CALVENOR_FRAMEWORKS_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;CALVENOR_BUNDLE=${CALVENOR_BUNDLE};ASAN_OPTIONS=detect_leaks=0")
endfunction()
