# Unity builds: the sources of one folder are compiled in batches, so that the
# heavy headers (JUCE, Boost, the standard library) are parsed once per batch
# instead of once per file.
#
# CMake's own UNITY_BUILD names every source by its absolute path, which makes
# the compiler cache miss in a clone in another folder; these batch files name
# their sources relative to themselves, and the build folder sits at the same
# place in every clone.

# A batch's fixed cost (headers, the instantiations its files share) is most of
# an unoptimised compile and much of an optimised one.
set(QUINDEL_UNITY_BATCH 16 CACHE STRING "Sources per unity batch (0: no unity build)")

# quindel_unity(<target>): replaces the target's sources by batch files. Sources
# with properties of their own (include folders, definitions, options, or
# SKIP_UNITY_BUILD_INCLUSION) keep their own compile line.
#
# A batch takes the sources of one folder. A target with the property
# QUINDEL_UNITY_FOLDER_DEPTH N batches a folder more than N levels below its
# own with its ancestor N levels below (the UI library: src/widgets with every
# family, a layer with its topics), so that splitting a folder into topics adds
# no batch. A test target's sources, wherever its helpers live, are batched
# together.
function(quindel_unity target)
  if(NOT QUINDEL_UNITY_BATCH)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(whole_target ${target} QUINDEL_UNITY_WHOLE_TARGET)
  get_target_property(folder_depth ${target} QUINDEL_UNITY_FOLDER_DEPTH)
  set(batch_size ${QUINDEL_UNITY_BATCH})
  set(unity_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
  set(by_folder)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${source})
      set(source ${source_dir}/${source})
    endif()
    get_source_file_property(own_includes ${source} INCLUDE_DIRECTORIES)
    get_source_file_property(own_definitions ${source} COMPILE_DEFINITIONS)
    get_source_file_property(own_options ${source} COMPILE_OPTIONS)
    get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(own_includes OR own_definitions OR own_options OR skip)
      continue()
    endif()
    get_filename_component(folder ${source} DIRECTORY)
    if(whole_target)
      set(folder ${source_dir})
    elseif(folder_depth)
      file(RELATIVE_PATH below ${source_dir} ${folder})
      string(REPLACE "/" ";" parts "${below}")
      list(LENGTH parts levels)
      if(NOT below MATCHES "^\\.\\." AND levels GREATER folder_depth)
        list(SUBLIST parts 0 ${folder_depth} parts)
        list(JOIN parts "/" below)
        set(folder ${source_dir}/${below})
      endif()
    endif()
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED files_${key})
      list(APPEND by_folder ${folder})
    endif()
    list(APPEND files_${key} ${source})
  endforeach()

  set(batch_files)
  set(batched)
  foreach(folder IN LISTS by_folder)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    set(folder_files ${files_${key}})
    list(LENGTH folder_files count)
    if(count LESS 2)
      continue()
    endif()
    list(SORT folder_files)
    file(RELATIVE_PATH folder_name ${CMAKE_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder_name}" batch_base)
    # Batches of near-equal size, none above the batch size.
    math(EXPR batches "(${count} + ${batch_size} - 1) / ${batch_size}")
    math(EXPR last_batch "${batches} - 1")
    foreach(batch RANGE ${last_batch})
      math(EXPR first "${batch} * ${count} / ${batches}")
      math(EXPR next "(${batch} + 1) * ${count} / ${batches}")
      math(EXPR length "${next} - ${first}")
      list(SUBLIST folder_files ${first} ${length} batch_sources)
      set(content "")
      foreach(source IN LISTS batch_sources)
        file(RELATIVE_PATH relative ${unity_dir} ${source})
        string(APPEND content "#include \"${relative}\"\n")
      endforeach()
      set(batch_file ${unity_dir}/${batch_base}_${batch}.cpp)
      file(CONFIGURE OUTPUT ${batch_file} CONTENT "${content}" @ONLY)
      list(APPEND batch_files ${batch_file})
    endforeach()
    list(APPEND batched ${folder_files})
  endforeach()
  # The batched sources leave this target only: another target may compile
  # one of them on its own.
  set(kept)
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE ${source})
      set(source ${source_dir}/${source})
    endif()
    if(NOT source IN_LIST batched)
      list(APPEND kept ${source})
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batch_files})
endfunction()
