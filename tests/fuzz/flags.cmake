# Compiler flags of a fuzz build: included by the top CMakeLists.txt before the
# program's libraries are defined, so that all of them carry the fuzzer's
# coverage and the sanitizers. The targets themselves link libFuzzer
# (tests/fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "BRENLO_FUZZ needs clang (configure with CXX=clang++)")
endif()
set(BRENLO_SANITIZERS address,undefined)
# All of "undefined" but its check of calls through function pointers: clang 14
# cannot compile the program's coroutines with it and the fuzzer's coverage
# together ("Cannot represent a difference across sections").
add_compile_options(-fsanitize=fuzzer-no-link,${BRENLO_SANITIZERS} -fno-sanitize=function
                    -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=${BRENLO_SANITIZERS})
