# Cross build for 64-bit Windows with Debian's MinGW-w64 (the posix thread variant, whose C++
# runtime has std::thread and std::mutex). Programs run on Linux through wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QRG_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QRG_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QRG_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QRG_MINGW_PREFIX}-windres)
set(CMAKE_DLLTOOL ${QRG_MINGW_PREFIX}-dlltool)
set(CMAKE_OBJDUMP ${QRG_MINGW_PREFIX}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${QRG_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthread go into each program and DLL, so that qrgscpi.dll and
# QXVISA64.dll need nothing beside them but system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Tests and test discovery run the programs under wine (headless; WINEPREFIX from the caller).
find_program(QRG_WINE NAMES wine64 wine)
if(QRG_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QRG_WINE})
endif()
