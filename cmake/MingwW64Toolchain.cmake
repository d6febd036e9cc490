# Cross-compiles for Windows x64 with Debian's mingw-w64 compilers. The "-posix" variants use the
# POSIX thread model, which JUCE needs for std::thread and std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MIVRA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MIVRA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MIVRA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MIVRA_MINGW_TRIPLE}-windres)

# Libraries and headers come from the cross sysroot and the MIVRA_WINDOWS_DEPS_PREFIX prefix;
# programs (juceaide, pkg-config) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${MIVRA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Static runtime: the programs and the plug-in module then need only Windows' own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
# Release outputs without symbols (the static runtime brings debug sections of its own).
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_RELEASE_INIT "-s")
endforeach()

# The static libraries built by scripts/build-windows-deps.sh live in their own prefix.
if(MIVRA_WINDOWS_DEPS_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH "${MIVRA_WINDOWS_DEPS_PREFIX}")
endif()
