# What a test needs from the machine is looked for at configure time, but a test whose tools are missing is
# registered all the same: it skips and names them, so that an absence is never read as a pass.
#   ombrel_missing_tools(VAR TOOL...)   sets VAR to the tools not found, empty when all are there
#   ombrel_skipped_tests("${VAR}" NAME...)   registers each NAME as a test that skips, naming what is missing

function(ombrel_missing_tools out)
    set(missing)
    foreach(tool IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER "OMBREL_TOOL_${tool}" variable)
        # at-spi-bus-launcher lives outside PATH.
        find_program(${variable} ${tool} PATHS /usr/libexec /usr/lib/at-spi2-core)
        if(NOT ${variable})
            list(APPEND missing ${tool})
        endif()
    endforeach()
    set(${out} "${missing}" PARENT_SCOPE)
endfunction()

function(ombrel_skipped_tests missing)
    list(JOIN missing ", " what)
    foreach(name IN LISTS ARGN)
        add_test(NAME ${name} COMMAND sh -c "echo 'SKIP: not installed: ${what}'; exit 77")
        set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
    endforeach()
    list(JOIN ARGN ", " names)
    message(STATUS "${names}: skipped, not installed: ${what}")
endfunction()
