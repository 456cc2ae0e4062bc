# The files of the logic library: the ports (not the Linux layer below them) and the core's folders, bottom
# layer first. Sets core_layers and files, and defines report_findings.
set(core_layers helpers foundation settings assistant cd alarm shell)
file(GLOB files ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp)
foreach(layer ${core_layers})
    file(GLOB_RECURSE found ${SOURCE_DIR}/${layer}/*)
    list(APPEND files ${found})
endforeach()

# Fails with the heading and one finding a line when there are findings, else says how many files passed.
function(report_findings findings heading checked passed)
    if(findings)
        string(REPLACE ";" "\n" findings "${findings}")
        message(FATAL_ERROR "${heading}:\n${findings}")
    endif()
    list(LENGTH checked count)
    message(STATUS "${count} files ${passed}")
endfunction()
