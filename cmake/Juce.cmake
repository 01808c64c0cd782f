# JUCE from Debian's module sources, compiled as static libraries.
set(QUINDEL_JUCE_DIR /usr/share/juce/modules CACHE PATH "Folder holding the JUCE modules")
if(NOT EXISTS ${QUINDEL_JUCE_DIR}/juce_core/juce_core.h)
  message(FATAL_ERROR "JUCE modules not found in ${QUINDEL_JUCE_DIR} (package juce-modules-source-data)")
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

# quindel_add_juce_library(<name> MODULES juce_core ... [HIDDEN])
# HIDDEN: compiled with hidden visibility, for a shared library that must
# keep its own private JUCE copy.
function(quindel_add_juce_library name)
  cmake_parse_arguments(J "HIDDEN" "" "MODULES" ${ARGN})
  set(sources)
  set(definitions
      JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
      JUCE_WEB_BROWSER=0
      JUCE_USE_CURL=0
      JUCE_DISPLAY_SPLASH_SCREEN=0
      JUCE_MODAL_LOOPS_PERMITTED=1
      JUCE_STRICT_REFCOUNTEDPOINTER=1)
  foreach(module IN LISTS J_MODULES)
    list(APPEND sources ${QUINDEL_JUCE_DIR}/${module}/${module}.cpp)
    list(APPEND definitions JUCE_MODULE_AVAILABLE_${module}=1)
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} SYSTEM PUBLIC ${QUINDEL_JUCE_DIR})
  target_compile_definitions(${name} PUBLIC ${definitions} $<$<CONFIG:Debug>:DEBUG=1 _DEBUG=1> $<$<NOT:$<CONFIG:Debug>>:NDEBUG=1>)
  target_compile_options(${name} PRIVATE -w)
  if(J_HIDDEN)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  target_link_libraries(${name} PUBLIC PkgConfig::FREETYPE PNG::PNG JPEG::JPEG ZLIB::ZLIB Threads::Threads ${CMAKE_DL_LIBS} rt)
  if("juce_opengl" IN_LIST J_MODULES)
    find_package(OpenGL REQUIRED)
    target_link_libraries(${name} PUBLIC OpenGL::GL)
  endif()
  # Debian's module sources leave out the bundled FLAC and Ogg Vorbis codecs:
  # the format manager's basic formats are WAV and AIFF.
  if("juce_audio_formats" IN_LIST J_MODULES)
    target_compile_definitions(${name} PUBLIC JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)
  endif()
  if("juce_audio_devices" IN_LIST J_MODULES)
    pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
    target_link_libraries(${name} PUBLIC PkgConfig::ALSA)
  endif()
endfunction()

# The program's JUCE copy.
quindel_add_juce_library(juce_gui
  MODULES juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra juce_opengl
          juce_audio_basics juce_audio_formats juce_audio_processors juce_audio_devices juce_audio_utils)

# The Corrin engine library's private JUCE copy: hidden, so the shared library
# exports nothing of it.
quindel_add_juce_library(juce_corrinv HIDDEN
  MODULES juce_core juce_events juce_audio_basics)
