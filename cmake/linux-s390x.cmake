# Cross build for Linux on IBM Z (s390x): 64-bit and big-endian, with an
# unsigned plain char, so the core's tests show any dependence on the byte
# order or on the signedness of char. Runs under qemu-user.
set(STVOR_CROSS_PROCESSOR s390x)
set(STVOR_CROSS_TRIPLE s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
