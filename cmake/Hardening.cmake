# Release and RelWithDebInfo builds (and so the packages) are hardened as Debian builds its
# own packages: the hardening flags of `dpkg-buildflags` with every feature on, completed by
# the list below where this dpkg does not give them yet (Debian 12's leaves out stack-clash
# and control-flow protection). The flags the compiler refuses (-fcf-protection off x86) are
# dropped. Debug builds get none: _FORTIFY_SOURCE needs optimisation.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# Executables are linked with -pie, not only compiled for it.
check_pie_supported(LANGUAGES C CXX)

set(kelpa_hardening_compile -D_FORTIFY_SOURCE=2 -fstack-protector-strong
    -fstack-clash-protection -fcf-protection -Wformat -Werror=format-security)
set(kelpa_hardening_link -Wl,-z,relro -Wl,-z,now)

# The feature a flag turns on, so that dpkg's choice (-D_FORTIFY_SOURCE=3, say) wins over ours.
function(kelpa_hardening_feature flag out)
    string(REGEX REPLACE "^(-D_FORTIFY_SOURCE|-fstack-protector|-fcf-protection).*$" "\\1" feature "${flag}")
    set(${out} ${feature} PARENT_SCOPE)
endfunction()

find_program(DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
if(DPKG_BUILDFLAGS_PROGRAM)
    set(from_dpkg)
    foreach(variable CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${DPKG_BUILDFLAGS_PROGRAM} --get ${variable}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
        if(NOT failed)
            separate_arguments(flags UNIX_COMMAND "${flags}")
            list(APPEND from_dpkg ${flags})
        endif()
    endforeach()
    # Only the hardening: the build type chooses optimisation and debug information.
    list(FILTER from_dpkg INCLUDE REGEX
         "^(-D_FORTIFY_SOURCE|-fstack-|-fcf-protection|-mbranch-protection|-Wformat|-Werror=format|-Wl,-z,)")
    set(compile)
    set(link)
    foreach(flag ${from_dpkg})
        if(flag MATCHES "^-Wl,")
            list(APPEND link ${flag})
        else()
            list(APPEND compile ${flag})
        endif()
    endforeach()
    set(features)
    foreach(flag ${compile} ${link})
        kelpa_hardening_feature(${flag} feature)
        list(APPEND features ${feature})
    endforeach()
    foreach(flag ${kelpa_hardening_compile})
        kelpa_hardening_feature(${flag} feature)
        if(NOT feature IN_LIST features)
            list(APPEND compile ${flag})
        endif()
    endforeach()
    foreach(flag ${kelpa_hardening_link})
        if(NOT flag IN_LIST link)
            list(APPEND link ${flag})
        endif()
    endforeach()
    set(kelpa_hardening_compile ${compile})
    set(kelpa_hardening_link ${link})
endif()

set(applied)
foreach(flag ${kelpa_hardening_compile})
    if(NOT flag MATCHES "^-[DW]")
        string(MAKE_C_IDENTIFIER "KELPA_HAS${flag}" known)
        check_cxx_compiler_flag(${flag} ${known})
        if(NOT ${known})
            continue()
        endif()
    endif()
    add_compile_options($<$<CONFIG:Release,RelWithDebInfo>:${flag}>)
    list(APPEND applied ${flag})
endforeach()
foreach(flag ${kelpa_hardening_link})
    add_link_options($<$<CONFIG:Release,RelWithDebInfo>:${flag}>)
    list(APPEND applied ${flag})
endforeach()
list(JOIN applied " " applied)
message(STATUS "Hardening of Release and RelWithDebInfo builds: ${applied}")
