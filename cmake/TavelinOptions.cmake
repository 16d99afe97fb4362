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
