# Debian's hardening flags, as "dpkg-buildflags" gives them with hardening=+all, for everything built with
# the program: the package is then made from the same build that its tests run, and lintian finds what it
# looks for (fortified functions, stack protector, read-only relocations bound at once). The build type
# still chooses -O and -g, and no source path enters the flags, so one compiler cache serves every clone.
find_program(OMBREL_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT OMBREL_DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags not found (package dpkg-dev): built without Debian's hardening flags")
    return()
endif()
set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all reproducible=-fixfilepath,-fixdebugpath")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${OMBREL_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9s]?)$")
    foreach(flag ${flags})
        if(kind STREQUAL "LDFLAGS")
            add_link_options(${flag})
        elseif(flag MATCHES "^-D_FORTIFY_SOURCE")
            # Fortified functions need an optimised build; without one the compiler only warns.
            add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
        else()
            add_compile_options(${flag})
        endif()
    endforeach()
endforeach()
