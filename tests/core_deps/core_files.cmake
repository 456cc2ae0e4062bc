# The files of the logic library: the ports (not the Linux layer below them) and the core's folders, bottom
# layer first. Sets core_layers and files.
set(core_layers helpers runtime settings assistant cd alarm shell)
file(GLOB files ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp)
foreach(layer ${core_layers})
    file(GLOB_RECURSE found ${SOURCE_DIR}/${layer}/*)
    list(APPEND files ${found})
endforeach()
