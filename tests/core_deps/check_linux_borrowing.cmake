# Fails when the Linux layer includes a folder of the logic library other than helpers/: the machinery in
# foundation/ and the modules are the logic's own, reached by the Linux layer only through the ports.
# One header of the shell is shared with the command line: the check of a sentence another program asks for.
cmake_policy(SET CMP0057 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/core_files.cmake)
set(borrowed helpers)
set(shared_headers "shell/ServiceRequests.h")

file(GLOB_RECURSE linux_files ${SOURCE_DIR}/platform/linux/*)
list(JOIN core_layers "|" core_folders)
set(bad "")
foreach(file ${linux_files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
        if(NOT line MATCHES "#[ \t]*include[ \t]*\"((${core_folders})/[^\"]*)\"")
            continue()
        endif()
        set(header ${CMAKE_MATCH_1})
        set(folder ${CMAKE_MATCH_2})
        if(folder IN_LIST borrowed OR header IN_LIST shared_headers)
            continue()
        endif()
        file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
        list(APPEND bad "${relative}: \"${header}\"")
    endforeach()
endforeach()
report_findings("${bad}" "The Linux layer includes more of the logic library than helpers/" "${linux_files}"
    "of the Linux layer borrow no more than helpers/ from the logic library")
