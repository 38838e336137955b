# What the Windows cross-builds share (Debian's mingw-w64): the toolchain file of each
# architecture sets CMAKE_SYSTEM_PROCESSOR and BRIVELINK_MINGW_TRIPLET, then includes this file.
# The programs are linked statically, so they need no DLL beside the system's own; Wine runs
# them, as the build's test emulator and for ctest.
set(CMAKE_SYSTEM_NAME Windows)

# The compilers of the POSIX thread model: GoogleTest needs std::mutex, which the win32 model
# of GCC 12 lacks. Linked statically, the thread library adds no DLL.
set(CMAKE_C_COMPILER ${BRIVELINK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BRIVELINK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${BRIVELINK_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BRIVELINK_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc, libstdc++ or libwinpthread DLL beside the executables.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ ${BRIVELINK_MINGW_LINK_FLAGS}")

find_program(BRIVELINK_WINE wine)
if(BRIVELINK_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${BRIVELINK_WINE})
endif()
