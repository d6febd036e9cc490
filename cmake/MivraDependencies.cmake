# Debian's JUCE has its bundled zlib, libpng and libjpeg removed and includes the system headers
# instead, so the system libraries are linked here.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MIVRA_SYSTEM REQUIRED IMPORTED_TARGET zlib libpng libjpeg)

add_library(mivra_system_libs INTERFACE)
target_link_libraries(mivra_system_libs INTERFACE PkgConfig::MIVRA_SYSTEM)
