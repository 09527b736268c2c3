# cmake -DSRC=<file> -DDST=<file> -P CopyIfAbsent.cmake
# Puts the shipped settings in place once; a user's own file is never replaced.
if(NOT EXISTS "${DST}")
    configure_file("${SRC}" "${DST}" COPYONLY)
endif()
