# Our own sources: every .cpp under processor/, shared/ and editor/ goes into the shared-code
# target. Warnings are errors here, but not in JUCE's module sources compiled alongside.
file(GLOB_RECURSE MIVRA_SOURCES CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/processor/*.cpp"
    "${PROJECT_SOURCE_DIR}/shared/*.cpp"
    "${PROJECT_SOURCE_DIR}/editor/*.cpp")
file(GLOB_RECURSE MIVRA_HEADERS CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/processor/*.h"
    "${PROJECT_SOURCE_DIR}/shared/*.h"
    "${PROJECT_SOURCE_DIR}/editor/*.h")

target_sources(NoltMivra PRIVATE ${MIVRA_SOURCES} ${MIVRA_HEADERS})
target_include_directories(NoltMivra PUBLIC "${PROJECT_SOURCE_DIR}")
set_source_files_properties(${MIVRA_SOURCES} PROPERTIES COMPILE_OPTIONS "-Werror")

# The frame's bin loop vectorises only with a square root that does not set errno.
set_property(SOURCE "${PROJECT_SOURCE_DIR}/processor/FrameAnalysis.cpp" APPEND PROPERTY COMPILE_OPTIONS -fno-math-errno)
