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

# ombrel_add_fuzzer(TARGET name TEST name OUTPUT program SOURCES file... [DEPENDS file...] [COMPILE flag...]
#                   [LINK flag...] RUN option... CORPUS dir SEEDS dir ARTIFACTS prefix [ENVIRONMENT var...])
# Builds one fuzzer with the compiler found above, and a test that runs it for a bounded time on a growing corpus.
function(ombrel_add_fuzzer)
    cmake_parse_arguments(PARSE_ARGV 0 F "" "TARGET;TEST;OUTPUT;CORPUS;SEEDS;ARTIFACTS"
                          "SOURCES;DEPENDS;COMPILE;LINK;RUN;ENVIRONMENT")
    add_custom_command(
        OUTPUT ${F_OUTPUT}
        COMMAND ${OMBREL_FUZZER_CXX} ${OMBREL_FUZZER_FLAGS} ${F_COMPILE} ${F_SOURCES} ${F_LINK} -o ${F_OUTPUT}
        DEPENDS ${F_SOURCES} ${F_DEPENDS}
        COMMENT "Building ${F_TARGET} with clang"
        VERBATIM)
    add_custom_target(${F_TARGET} ALL DEPENDS ${F_OUTPUT})
    file(MAKE_DIRECTORY ${F_CORPUS})
    add_test(NAME ${F_TEST}
             COMMAND ${F_OUTPUT} ${F_RUN} -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=${F_ARTIFACTS}
                     ${F_CORPUS} ${F_SEEDS})
    set_tests_properties(${F_TEST} PROPERTIES TIMEOUT 300)
    if(F_ENVIRONMENT)
        set_tests_properties(${F_TEST} PROPERTIES ENVIRONMENT "${F_ENVIRONMENT}")
    endif()
endfunction()
