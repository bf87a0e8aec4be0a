# mingw-w64.cmake -- CMake's toolchain for 64-bit Windows programs made
# with Debian's mingw-w64: its POSIX thread model, whose C++ library has
# std::mutex and std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# Libraries and headers of the target only: those of mingw-w64 and those
# built for it in DEPORTMENT_WINDOWS_LIBS (a folder with include/ and
# lib/), never the build host's own.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DEPORTMENT_WINDOWS_LIBS)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${DEPORTMENT_WINDOWS_LIBS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The programs carry the C and C++ runtimes and the thread library within,
# so that each runs from its folder with nothing installed beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
