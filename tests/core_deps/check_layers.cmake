# Fails when a file of the logic library includes a folder above its own. The layers, bottom to top:
# platform (the ports), helpers, foundation, settings, assistant, then cd and alarm side by side, then shell.
# A folder includes its own files and those of lower layers; cd and alarm never include each other.
set(rank_platform 0)
set(rank_helpers 1)
set(rank_foundation 2)
set(rank_settings 3)
set(rank_assistant 4)
set(rank_cd 5)
set(rank_alarm 5)
set(rank_shell 6)

include(${CMAKE_CURRENT_LIST_DIR}/core_files.cmake)

set(bad "")
foreach(file ${files})
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
    string(REGEX REPLACE "/.*" "" own ${relative})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
        if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/[^\"]*\"")
            continue()
        endif()
        set(included ${CMAKE_MATCH_1})
        if(included STREQUAL own OR NOT DEFINED rank_${included})
            continue()
        endif()
        if(NOT rank_${included} LESS rank_${own})
            list(APPEND bad "${relative} (${own}) includes \"${included}/\"")
        endif()
    endforeach()
endforeach()
report_findings("${bad}"
    "An include goes against the layers platform -> helpers -> foundation -> settings -> assistant -> cd, alarm -> shell"
    "${files}" "include only their own layer and those below it")
