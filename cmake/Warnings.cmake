# The compiler warnings for Stvor's own targets, set on each target rather
# than for the whole build, so that third-party code built here (GoogleTest
# from its sources) keeps its own settings and is never made to fail by them.
option(STVOR_WARNINGS_AS_ERRORS "Make the warnings of Stvor's own targets errors" OFF)
option(STVOR_CONVERSION_WARNINGS
       "Also warn of value-changing conversions and shadowed names (-Wconversion -Wshadow)" ON)

set(STVOR_WARNING_FLAGS -Wall -Wextra)
if(STVOR_CONVERSION_WARNINGS)
    list(APPEND STVOR_WARNING_FLAGS -Wconversion -Wshadow)
endif()
if(STVOR_WARNINGS_AS_ERRORS)
    list(APPEND STVOR_WARNING_FLAGS -Werror)
endif()

# stvor_warnings(target...): the warning flags on these targets.
function(stvor_warnings)
    foreach(target IN LISTS ARGN)
        target_compile_options(${target} PRIVATE ${STVOR_WARNING_FLAGS})
    endforeach()
endfunction()

# stvor_warnings_in_tree(directory): the warning flags on every target that
# compiles code and is defined in `directory` or a directory below it that
# holds Stvor's own sources, so a new target gets them without being named.
function(stvor_warnings_in_tree directory)
    get_property(source_dir DIRECTORY ${directory} PROPERTY SOURCE_DIR)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${source_dir}" NORMALIZE own)
    if(NOT own OR source_dir STREQUAL STVOR_GTEST_SOURCE_DIR)
        return()
    endif()
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            stvor_warnings(${target})
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        stvor_warnings_in_tree(${subdirectory})
    endforeach()
endfunction()
