# Build options and the compile flags every target of the suite shares.

option(TAVELIN_BUILD_BENCHMARKS "Build the benchmarks in bench/" ON)
option(TAVELIN_BUILD_FUZZERS "Build the libFuzzer targets (needs clang)" OFF)
set(TAVELIN_SANITIZE "" CACHE STRING
    "Sanitizers for every target, e.g. address,undefined (empty: none)")

# Warnings on for our own code; targets link this interface library.
add_library(tavelin_warnings INTERFACE)
target_compile_options(tavelin_warnings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor>
  $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra>)

if(TAVELIN_SANITIZE)
  add_compile_options(-fsanitize=${TAVELIN_SANITIZE} -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${TAVELIN_SANITIZE})
endif()

if(TAVELIN_BUILD_FUZZERS AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "TAVELIN_BUILD_FUZZERS needs clang: configure with CXX=clang++ CC=clang")
endif()

# add_subdirectory for a folder that may not exist yet: each part of the
# tree appears when its first code does.
function(add_subdirectory_if_present dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# Every child folder (and grandchild under the listed groups) that holds a
# CMakeLists.txt, in name order.
function(add_child_subdirectories)
  cmake_parse_arguments(ARG "" "" "GROUPS" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(group IN LISTS ARG_GROUPS)
    file(GLOB grandchildren LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/${group}/*)
    list(APPEND children ${grandchildren})
  endforeach()
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# tavelin_program_links(TARGET NAMES name...): the program TARGET also under
# each NAME, as symbolic links beside it in build/bin and in the installed bin.
# The links are relative and installed as they are, so they land beside the
# program under whatever prefix and DESTDIR the install uses.
function(tavelin_program_links target)
  cmake_parse_arguments(ARG "" "" "NAMES" ${ARGN})
  foreach(name IN LISTS ARG_NAMES)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE_NAME:${target}> ${name}
      WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
      VERBATIM)
    install(FILES $<TARGET_FILE_DIR:${target}>/${name} DESTINATION ${CMAKE_INSTALL_BINDIR})
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY TAVELIN_PROGRAM_LINKS ${ARG_NAMES})
endfunction()

# tavelin_add_test_folder(LIBS libs... LABELS labels...): every *_test.cc of
# the calling folder becomes one test program of that name.
function(tavelin_add_test_folder)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS;LABELS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cc)
  foreach(test IN LISTS tests)
    get_filename_component(name ${test} NAME_WE)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" prefix "${rel}")
    string(REPLACE "." "_" prefix "${prefix}")
    set(timeout_arg)
    if(ARG_TIMEOUT)
      set(timeout_arg TIMEOUT ${ARG_TIMEOUT})
    endif()
    tavelin_add_test(${prefix}_${name} ${test} LIBS ${ARG_LIBS} LABELS ${ARG_LABELS} ${timeout_arg})
  endforeach()
endfunction()

# tavelin_test_needs(SERVICE STEM...): the test programs of the calling
# folder's STEM.cc files need SERVICE (cups, dbus or x11) beyond what their
# sources show (tavelin_add_test reads the fixtures they register).
function(tavelin_test_needs service)
  if(NOT service MATCHES "^(cups|dbus|x11)$")
    message(FATAL_ERROR "tavelin_test_needs: unknown service ${service}")
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix "${rel}")
  string(REPLACE "." "_" prefix "${prefix}")
  foreach(stem IN LISTS ARGN)
    set(name ${prefix}_${stem})
    if(NOT TEST ${name})
      message(FATAL_ERROR "tavelin_test_needs: no test ${name} in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    get_property(labels TEST ${name} PROPERTY LABELS)
    list(REMOVE_ITEM labels unit)
    list(APPEND labels ${service})
    list(REMOVE_DUPLICATES labels)
    set(services ${labels})
    list(FILTER services INCLUDE REGEX "^(cups|dbus|x11)$")
    list(JOIN services "," needs)
    # The last assignment of a variable in ENVIRONMENT is the one that holds.
    set_property(TEST ${name} PROPERTY LABELS ${labels})
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "TAVELIN_TEST_NEEDS=${needs}")
  endforeach()
endfunction()
