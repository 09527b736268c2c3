# Read by CPack once per generator: the .deb takes the plain install (the installed mode),
# the archive only the portable folder.
if(CPACK_GENERATOR STREQUAL "TGZ")
    set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
    set(CPACK_COMPONENTS_ALL portable)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
