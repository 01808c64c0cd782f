# Project-wide target helpers: warnings, sanitizer set-up and tests.

set(QUINDEL_SANITIZE_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
# Test code leaves out the checks of every pointer use (null, alignment, dynamic
# type), which alone double its compile time; the libraries under test keep them.
set(QUINDEL_TEST_SANITIZE_FLAGS ${QUINDEL_SANITIZE_FLAGS} -fno-sanitize=vptr,null,alignment)

# Source folders of test code.
set(QUINDEL_TEST_FOLDERS "/(tests|testsupport)(/|$)")

# Warnings, (in the sanitizer configuration) instrumentation and unity batches
# for a project target.
function(quindel_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # Batched once the folder's list has set every source's own properties.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL quindel_unity [[${target}]])")
  # Test code builds unoptimised in every configuration, in about half the
  # time; the code under test keeps its configuration's optimisation.
  get_target_property(folder ${target} SOURCE_DIR)
  set(sanitize_flags ${QUINDEL_SANITIZE_FLAGS})
  if(folder MATCHES "${QUINDEL_TEST_FOLDERS}")
    # A test target's sources share batches wherever its helpers live.
    set_target_properties(${target} PROPERTIES QUINDEL_UNITY_WHOLE_TARGET TRUE)
    target_compile_options(${target} PRIVATE -O0)
    set(sanitize_flags ${QUINDEL_TEST_SANITIZE_FLAGS})
    # A position-dependent test program needs none of the millions of start-up
    # relocations the sanitizers' check data brings: a quarter less to write
    # and map for each of the many programs.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE -no-pie)
    endif()
  endif()
  if(QUINDEL_SANITIZE)
    target_compile_options(${target} PRIVATE ${sanitize_flags})
    target_link_options(${target} PUBLIC -fsanitize=address,undefined,float-cast-overflow)
  endif()
endfunction()

if(QUINDEL_SANITIZE)
  add_custom_target(quindel_sanitized_tests ALL)
endif()

# quindel_add_test(<name> SOURCES ... [LIBS ...] [INCLUDES <folder>...] [SANITIZE] [MAIN] [FOCUS] [LOCK <resource>]
#                  [PARTS <count>])
# SANITIZE: also built and run in the sanitizer configuration (code that parses
# outside data or runs the engine). Other tests exist only in the normal build.
# MAIN: the sources bring their own main(); otherwise gtest_main is linked.
# FOCUS: the tests need the keyboard focus of the shared display, so the
# program runs while no other test does.
# LOCK: the tests hold that CTest resource lock (no two tests of the same lock
# run at once), e.g. a single-instance application.
# INCLUDES: folders of other areas' test helpers that the sources include.
# PARTS: the program runs as that many CTest tests <name>_part1 ..., each
# running every count-th test case (GoogleTest's shards), side by side: for a
# program much longer than the others, which would end the test phase alone.
function(quindel_add_test name)
  cmake_parse_arguments(T "SANITIZE;MAIN;FOCUS" "LOCK;PARTS" "SOURCES;LIBS;INCLUDES" ${ARGN})
  if(QUINDEL_SANITIZE AND NOT T_SANITIZE)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_INCLUDES)
    target_include_directories(${name} PRIVATE ${T_INCLUDES})
  endif()
  quindel_target_defaults(${name})
  set_property(GLOBAL APPEND PROPERTY QUINDEL_TEST_PROGRAMS ${name})
  if(T_MAIN)
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock Threads::Threads)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  endif()
  quindel_place_svg_worker(${name})
  # One CTest test per program (or per part): a process start (JUCE, the
  # display, the sanitizer's shadow memory) per test case cost more than most
  # cases do.
  if(T_PARTS)
    set(tests)
    foreach(part RANGE 1 ${T_PARTS})
      math(EXPR shard "${part} - 1")
      add_test(NAME ${name}_part${part} COMMAND ${name})
      set_tests_properties(${name}_part${part} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_PARTS};GTEST_SHARD_INDEX=${shard}")
      list(APPEND tests ${name}_part${part})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(tests ${name})
  endif()
  if(T_SANITIZE)
    set_tests_properties(${tests} PROPERTIES LABELS sanitize)
  else()
    set_tests_properties(${tests} PROPERTIES LABELS plain)
  endif()
  if(T_FOCUS)
    set_tests_properties(${tests} PROPERTIES RUN_SERIAL TRUE)
  endif()
  if(T_LOCK)
    set_tests_properties(${tests} PROPERTIES RESOURCE_LOCK ${T_LOCK})
  endif()
  if(QUINDEL_SANITIZE)
    add_dependencies(quindel_sanitized_tests ${name})
  endif()
endfunction()

# The SVG worker beside a program that may draw skin images, where the image
# cache looks for it: a link to the one the build makes.
function(quindel_place_svg_worker target)
  add_dependencies(${target} svgworker)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:svgworker> $<TARGET_FILE_DIR:${target}>/svgworker
    VERBATIM)
endfunction()

# Whether <target> links <wanted>, directly or through the libraries it links.
function(quindel_links_to target wanted result)
  set(pending ${target})
  set(seen)
  set(${result} FALSE PARENT_SCOPE)
  list(LENGTH pending count)
  while(count GREATER 0)
    list(POP_FRONT pending current)
    if(NOT current IN_LIST seen AND TARGET ${current})
      list(APPEND seen ${current})
      if(current STREQUAL target)
        get_target_property(links ${current} LINK_LIBRARIES)
      else()
        get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
      endif()
      foreach(link IN LISTS links)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link STREQUAL wanted)
          set(${result} TRUE PARENT_SCOPE)
          return()
        endif()
        if(link)
          list(APPEND pending ${link})
        endif()
      endforeach()
    endif()
    list(LENGTH pending count)
  endwhile()
endfunction()

# quindel_add_test_headers(<holder> FOR <library>... HEADERS <header>...)
# Precompiles the headers once for the test programs that link every one of the
# libraries: the holder is compiled like such a program (flags, definitions), so
# that its header fits their compile lines. A program that fits several holders
# takes the one added last.
function(quindel_add_test_headers holder)
  cmake_parse_arguments(H "" "" "FOR;HEADERS" ${ARGN})
  add_executable(${holder} ${CMAKE_SOURCE_DIR}/basictools/testsupport/PrecompiledHeadersMain.cpp)
  target_precompile_headers(${holder} PRIVATE ${H_HEADERS})
  target_link_libraries(${holder} PRIVATE ${H_FOR} GTest::gtest)
  quindel_target_defaults(${holder})
  set_property(TARGET ${holder} PROPERTY QUINDEL_HEADERS_FOR ${H_FOR})
  get_property(holders GLOBAL PROPERTY QUINDEL_TEST_HEADERS)
  list(PREPEND holders ${holder})
  set_property(GLOBAL PROPERTY QUINDEL_TEST_HEADERS ${holders})
endfunction()

# Once every folder is added: each test program reuses the precompiled header
# that fits it. JUCE's and GoogleTest's headers otherwise take a good part of
# every test batch's compile time.
function(quindel_precompile_test_headers)
  get_property(programs GLOBAL PROPERTY QUINDEL_TEST_PROGRAMS)
  get_property(holders GLOBAL PROPERTY QUINDEL_TEST_HEADERS)
  foreach(program IN LISTS programs)
    foreach(holder IN LISTS holders)
      get_target_property(libraries ${holder} QUINDEL_HEADERS_FOR)
      set(fits TRUE)
      foreach(library IN LISTS libraries)
        quindel_links_to(${program} ${library} links)
        if(NOT links)
          set(fits FALSE)
        endif()
      endforeach()
      if(fits)
        # A header that does not fit after all is reported, not silently parsed.
        target_compile_options(${program} PRIVATE -Winvalid-pch)
        target_precompile_headers(${program} REUSE_FROM ${holder})
        break()
      endif()
    endforeach()
  endforeach()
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
