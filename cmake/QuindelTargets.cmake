# Project-wide target helpers: warnings, sanitizer set-up and tests.

set(QUINDEL_SANITIZE_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)

# Warnings, (in the sanitizer configuration) instrumentation and unity batches
# for a project target.
function(quindel_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # Batched once the folder's list has set every source's own properties.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL quindel_unity [[${target}]])")
  # Test code builds unoptimised in every configuration, in about half the
  # time; the code under test keeps its configuration's optimisation.
  get_target_property(folder ${target} SOURCE_DIR)
  if(folder MATCHES "/(tests|testsupport)(/|$)")
    target_compile_options(${target} PRIVATE -O0)
  endif()
  if(QUINDEL_SANITIZE)
    target_compile_options(${target} PRIVATE ${QUINDEL_SANITIZE_FLAGS})
    target_link_options(${target} PUBLIC -fsanitize=address,undefined,float-cast-overflow)
  endif()
endfunction()

if(QUINDEL_SANITIZE)
  add_custom_target(quindel_sanitized_tests ALL)
endif()

# quindel_add_test(<name> SOURCES ... [LIBS ...] [SANITIZE] [MAIN] [FOCUS] [LOCK <resource>])
# SANITIZE: also built and run in the sanitizer configuration (code that parses
# outside data or runs the engine). Other tests exist only in the normal build.
# MAIN: the sources bring their own main(); otherwise gtest_main is linked.
# FOCUS: the tests need the keyboard focus of the shared display, so the
# program runs while no other test does.
# LOCK: the tests hold that CTest resource lock (no two tests of the same lock
# run at once), e.g. a single-instance application.
function(quindel_add_test name)
  cmake_parse_arguments(T "SANITIZE;MAIN;FOCUS" "LOCK" "SOURCES;LIBS" ${ARGN})
  if(QUINDEL_SANITIZE AND NOT T_SANITIZE)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  quindel_target_defaults(${name})
  if(T_MAIN)
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock Threads::Threads)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  endif()
  # One CTest test per program: a process start (JUCE, the display, the
  # sanitizer's shadow memory) per test case cost more than most cases do.
  add_test(NAME ${name} COMMAND ${name})
  if(T_SANITIZE)
    set_tests_properties(${name} PROPERTIES LABELS sanitize)
  else()
    set_tests_properties(${name} PROPERTIES LABELS plain)
  endif()
  if(T_FOCUS)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
  if(T_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK ${T_LOCK})
  endif()
  if(QUINDEL_SANITIZE)
    add_dependencies(quindel_sanitized_tests ${name})
  endif()
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt, so
# that independent areas add their own targets and tests.
function(quindel_add_subfolders)
  file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(folder ${list_file} DIRECTORY)
    add_subdirectory(${folder})
  endforeach()
endfunction()

# The version record every deliverable carries, read back as its file version.
set(QUINDEL_FILE_VERSION 1.0.0.29)

# Stamps the target's file with the version record once it is linked.
function(quindel_stamp_file_version target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND quindel_stamp_file_version $<TARGET_FILE:${target}> ${QUINDEL_FILE_VERSION}
    COMMENT "Stamping ${target} with version ${QUINDEL_FILE_VERSION}" VERBATIM)
  add_dependencies(${target} quindel_stamp_file_version)
endfunction()
