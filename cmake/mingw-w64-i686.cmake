# Cross-build for 32-bit Windows, Windows XP SP3 and later, with Debian's mingw-w64 (package
# g++-mingw-w64-i686). The headers are asked for XP's API only (_WIN32_WINNT and WINVER 0x0501),
# so a call of a later Windows does not compile unless it is looked up at run time; the PE
# header asks for subsystem and system version 5.01, which XP's loader accepts.
# __MINGW_USE_VC2005_COMPAT makes time_t 64 bits wide, as in the 64-bit build: the 32-bit
# default ends in 2038, before the last date a Palm database holds.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(BRIVELINK_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_FLAGS_INIT "-D_WIN32_WINNT=0x0501 -DWINVER=0x0501 -D__MINGW_USE_VC2005_COMPAT")
set(CMAKE_CXX_FLAGS_INIT "-D_WIN32_WINNT=0x0501 -DWINVER=0x0501 -D__MINGW_USE_VC2005_COMPAT")
set(BRIVELINK_MINGW_LINK_FLAGS
    "-Wl,--major-subsystem-version,5,--minor-subsystem-version,1,--major-os-version,5,--minor-os-version,1")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
