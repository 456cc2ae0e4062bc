# ombrel_find_fuzzer_compiler(WHAT): sets OMBREL_FUZZER_CXX to a clang++ that builds libFuzzer programs, or to
# nothing when the fuzzers are off or cannot be built (saying so, with WHAT for what is then left out), and
# OMBREL_FUZZER_FLAGS to the flags every fuzzer builds with. The main build uses g++, so each fuzzer is built by
# clang by itself; the probe runs once per configure.
function(ombrel_find_fuzzer_compiler what)
    set(OMBREL_FUZZER_CXX "" PARENT_SCOPE)
    # Line tables are all that a finding's stack needs.
    set(OMBREL_FUZZER_FLAGS -std=c++20 -gline-tables-only -O1 -fsanitize=fuzzer,address,undefined
        -fno-sanitize-recover=all PARENT_SCOPE)
    if(NOT OMBREL_BUILD_FUZZER)
        return()
    endif()
    find_program(OMBREL_CLANGXX NAMES clang++ clang++-14)
    if(NOT OMBREL_CLANGXX)
        message(STATUS "clang++ not found: ${what} not built")
        return()
    endif()
    # clang alone is not enough: the fuzzer runtime comes in its own package.
    get_property(probed GLOBAL PROPERTY OMBREL_FUZZER_PROBED)
    if(NOT probed)
        set(probe ${PROJECT_BINARY_DIR}/fuzzer_probe)
        file(WRITE ${probe}.cpp
             "#include <cstddef>\n#include <cstdint>\n"
             "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t *, std::size_t) { return 0; }\n")
        execute_process(COMMAND ${OMBREL_CLANGXX} -fsanitize=fuzzer,address ${probe}.cpp -o ${probe}
                        RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
        set_property(GLOBAL PROPERTY OMBREL_FUZZER_PROBED TRUE)
        if(probe_result EQUAL 0)
            set_property(GLOBAL PROPERTY OMBREL_FUZZER_WORKS TRUE)
        endif()
    endif()
    get_property(works GLOBAL PROPERTY OMBREL_FUZZER_WORKS)
    if(NOT works)
        message(STATUS "clang++ cannot build libFuzzer programs: ${what} not built")
        return()
    endif()
    set(OMBREL_FUZZER_CXX ${OMBREL_CLANGXX} PARENT_SCOPE)
endfunction()
