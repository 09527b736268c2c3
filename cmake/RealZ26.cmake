# The real z26 releases the tests run: built at build time from the author's source archives,
# unmodified, with each release's own Makefile, into ${CMAKE_BINARY_DIR}/z26/<release>/z26.
# The archives live outside the repository; a missing one stops the configure, never a skip.
# A build may use the programs another build made (the sanitizer build of test.sh does).
set(KELPA_REAL_Z26_PREBUILT "" CACHE PATH "Folder holding <release>/z26 already built; empty: build them")
if(KELPA_REAL_Z26_PREBUILT)
    foreach(release 2.16 3.02 4.07)
        if(NOT EXISTS ${KELPA_REAL_Z26_PREBUILT}/${release}/z26)
            message(FATAL_ERROR "No z26 ${release} in KELPA_REAL_Z26_PREBUILT (${KELPA_REAL_Z26_PREBUILT})")
        endif()
    endforeach()
    set(KELPA_REAL_Z26_DIR ${KELPA_REAL_Z26_PREBUILT})
    add_custom_target(kelpa_real_z26)
    return()
endif()

set(KELPA_Z26_SOURCES "${CMAKE_SOURCE_DIR}/../shared/z26-src" CACHE PATH
    "Folder of the z26 source archives (z26-<release>-src.tar.gz) the tests build")
set(_z26_sources "${KELPA_Z26_SOURCES}")
if(NOT IS_DIRECTORY "${_z26_sources}")
    # A fresh clone in CI lives elsewhere; the archives stay in the shared folder.
    set(_z26_sources /work/shared/z26-src)
endif()
if(NOT IS_DIRECTORY "${_z26_sources}")
    message(FATAL_ERROR "No z26 source archives: neither KELPA_Z26_SOURCES (${KELPA_Z26_SOURCES}) "
                        "nor /work/shared/z26-src exists. Set -DKELPA_Z26_SOURCES=<folder>.")
endif()
message(STATUS "z26 source archives: ${_z26_sources}")

set(KELPA_REAL_Z26_DIR ${CMAKE_BINARY_DIR}/z26)
set(_z26_programs)
# release, Makefile target, program it makes
foreach(build "2.16|c_linux|z26c" "3.02|linux|z26" "4.07|linux|z26")
    string(REPLACE "|" ";" build "${build}")
    list(GET build 0 release)
    list(GET build 1 target)
    list(GET build 2 built)
    set(archive ${_z26_sources}/z26-${release}-src.tar.gz)
    if(NOT EXISTS ${archive})
        message(FATAL_ERROR "Missing z26 source archive: ${archive}")
    endif()
    set(program ${KELPA_REAL_Z26_DIR}/${release}/z26)
    add_custom_command(OUTPUT ${program}
        COMMAND ${CMAKE_SOURCE_DIR}/tests/helpers/build-z26.sh ${archive}
                ${KELPA_REAL_Z26_DIR}/source-${release} ${target} ${built} ${program}
        DEPENDS ${archive} ${CMAKE_SOURCE_DIR}/tests/helpers/build-z26.sh
        COMMENT "Building z26 ${release} from its sources"
        VERBATIM)
    list(APPEND _z26_programs ${program})
endforeach()
add_custom_target(kelpa_real_z26 ALL DEPENDS ${_z26_programs})
