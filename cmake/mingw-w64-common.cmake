# Shared part of the MinGW-w64 toolchain files; TC_TRIPLE is set by the including file.

# The -posix variants give std::thread/std::mutex (GCC 12's win32 variant has none).
find_program(TC_GCC ${TC_TRIPLE}-gcc-posix REQUIRED)
find_program(TC_GXX ${TC_TRIPLE}-g++-posix REQUIRED)
find_program(TC_WINDRES ${TC_TRIPLE}-windres REQUIRED)
set(CMAKE_C_COMPILER ${TC_GCC})
set(CMAKE_CXX_COMPILER ${TC_GXX})
set(CMAKE_RC_COMPILER ${TC_WINDRES})

# Sysroot = <prefix>/<triple>, derived from where the compiler lives (Debian: /usr/<triple>).
get_filename_component(_tc_bin ${TC_GCC} DIRECTORY)
get_filename_component(_tc_prefix ${_tc_bin} DIRECTORY)
set(CMAKE_FIND_ROOT_PATH ${_tc_prefix}/${TC_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in: no MinGW DLLs to ship.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# ctest runs the .exe files through wine, by way of our loader choice.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
