# stvor_version_resource(target FILE DESCRIPTION): gives a Windows program a
# version resource with the project's version, its file name and what it is.
function(stvor_version_resource target file description)
    set(STVOR_VERSION_FILE ${file})
    set(STVOR_VERSION_DESCRIPTION ${description})
    get_filename_component(STVOR_VERSION_INTERNAL ${file} NAME_WE)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionInfo.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()
