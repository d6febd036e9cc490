# Windows cross build: mingw's static zlib and the static libpng, libjpeg and FFTW that
# scripts/build-windows-deps.sh builds into the prefix named by MIVRA_WINDOWS_DEPS_PREFIX
# (see cmake/MingwW64Toolchain.cmake). Static, so the outputs need only Windows' own DLLs.
find_path(MIVRA_PNG_INCLUDE_DIR png.h REQUIRED)
find_path(MIVRA_JPEG_INCLUDE_DIR jpeglib.h REQUIRED)
find_library(MIVRA_PNG_LIBRARY libpng16.a REQUIRED)
find_library(MIVRA_JPEG_LIBRARY libjpeg.a REQUIRED)
find_library(MIVRA_ZLIB_LIBRARY libz.a REQUIRED)

add_library(mivra_system_libs INTERFACE)
target_include_directories(mivra_system_libs INTERFACE
    "${MIVRA_PNG_INCLUDE_DIR}" "${MIVRA_JPEG_INCLUDE_DIR}")
target_link_libraries(mivra_system_libs INTERFACE
    "${MIVRA_PNG_LIBRARY}" "${MIVRA_JPEG_LIBRARY}" "${MIVRA_ZLIB_LIBRARY}")

# FFTW for the analysis transforms, built into the same prefix.
find_path(MIVRA_FFTW_INCLUDE_DIR fftw3.h REQUIRED)
find_library(MIVRA_FFTW_STATIC_LIBRARY NAMES libfftw3f.a REQUIRED)

add_library(mivra_fftw INTERFACE)
target_include_directories(mivra_fftw INTERFACE "${MIVRA_FFTW_INCLUDE_DIR}")
target_link_libraries(mivra_fftw INTERFACE "${MIVRA_FFTW_STATIC_LIBRARY}")
