# Debian's JUCE has its bundled zlib, libpng and libjpeg removed and includes the system headers
# instead, so the system libraries are linked here.
if(WIN32 AND CMAKE_CROSSCOMPILING)
    include(cmake/MivraWindowsDependencies.cmake)
    return()
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(MIVRA_SYSTEM REQUIRED IMPORTED_TARGET zlib libpng libjpeg)

add_library(mivra_system_libs INTERFACE)
target_link_libraries(mivra_system_libs INTERFACE PkgConfig::MIVRA_SYSTEM)

# The analysis transforms on FFTW, linked in from Debian's static single-precision library, so the
# plug-in carries no extra run-time dependency.
find_path(MIVRA_FFTW_INCLUDE_DIR fftw3.h REQUIRED)
find_library(MIVRA_FFTW_STATIC_LIBRARY NAMES libfftw3f.a REQUIRED)

add_library(mivra_fftw INTERFACE)
target_include_directories(mivra_fftw INTERFACE "${MIVRA_FFTW_INCLUDE_DIR}")
target_link_libraries(mivra_fftw INTERFACE "${MIVRA_FFTW_STATIC_LIBRARY}" m)
