# Sanitizer and fuzzing builds, chosen at configure time. Both instrument every target of the
# tree, so that a fault is caught wherever it happens, not only in the code under test.
set(CAUSOIR_SANITISEURS "" CACHE STRING
    "Sanitizers for every target (-fsanitize=...), e.g. address,undefined or thread")
option(CAUSOIR_FUZZ "Build the libFuzzer targets of fuzz/ (clang)" OFF)

if(CAUSOIR_SANITISEURS)
    add_compile_options(-fsanitize=${CAUSOIR_SANITISEURS} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${CAUSOIR_SANITISEURS})
    if(CAUSOIR_SANITISEURS MATCHES "undefined")
        # A report that does not stop the program would not fail the run.
        add_compile_options(-fno-sanitize-recover=undefined)
        add_link_options(-fno-sanitize-recover=undefined)
    endif()
endif()

if(CAUSOIR_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "CAUSOIR_FUZZ needs clang (libFuzzer), e.g. CXX=clang++-16")
    endif()
    if(NOT CAUSOIR_SANITISEURS MATCHES "address")
        message(FATAL_ERROR "CAUSOIR_FUZZ needs CAUSOIR_SANITISEURS with address")
    endif()
    # Coverage for the fuzzers' guidance in every library; only fuzz targets link libFuzzer.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
