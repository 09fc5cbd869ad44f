# Cross build for Linux on 64-bit Arm (aarch64): little-endian like x86-64,
# but with an unsigned plain char, a 128-bit long double and no x87 unit.
# Runs under qemu-user.
set(STVOR_CROSS_PROCESSOR aarch64)
set(STVOR_CROSS_TRIPLE aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
