# Fails when a file of the logic library includes anything but the standard library and the library itself.
include(${CMAKE_CURRENT_LIST_DIR}/core_files.cmake)
list(JOIN core_layers "|" own_folders)
set(bad "")
foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
        if(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
            set(header ${CMAKE_MATCH_1})
            # Standard headers are lower case, without an extension or a folder (Qt's <QString> is not).
            if(NOT header MATCHES "^[a-z_0-9]+$")
                list(APPEND bad "${file}: <${header}>")
            endif()
        elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            # Kept aside: the match below clears CMAKE_MATCH_1 when it fails.
            set(header ${CMAKE_MATCH_1})
            if(NOT header MATCHES "^(${own_folders}|platform)/[^/]+$")
                list(APPEND bad "${file}: \"${header}\"")
            endif()
        endif()
    endforeach()
endforeach()
report_findings("${bad}" "The logic library includes more than the standard library" "${files}"
    "include only the standard library and the logic library")
