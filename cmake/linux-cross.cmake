# Shared by the Linux cross tool chain files (linux-<processor>.cmake), which
# set STVOR_CROSS_PROCESSOR and STVOR_CROSS_TRIPLE first: Debian's
# <triple>-g++, the target's own headers and libraries only, and every program
# linked statically, so that qemu-user runs it on this machine without the
# target's shared libraries. CTest and test discovery run each target program
# through the emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${STVOR_CROSS_PROCESSOR})

set(CMAKE_C_COMPILER ${STVOR_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${STVOR_CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${STVOR_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(STVOR_CROSS_EMULATOR
    NAMES qemu-${STVOR_CROSS_PROCESSOR}-static qemu-${STVOR_CROSS_PROCESSOR}
    DOC "qemu-user for ${STVOR_CROSS_PROCESSOR}, which runs the cross-built programs")
if(NOT STVOR_CROSS_EMULATOR)
    message(FATAL_ERROR "qemu-${STVOR_CROSS_PROCESSOR}-static not found: install qemu-user-static")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${STVOR_CROSS_EMULATOR})
