# The kit's embedded typeface: a freely licensed TrueType font from Debian's fonts-manrope (SIL Open
# Font License), compiled into the shared-code target as NoltFonts::CabinetGroteskData and
# NoltFonts::CabinetGroteskDataSize. The font is not kept in the repository; it is copied from the
# installed package into the build tree under the symbol's name, because JUCE's binary-data step
# names each symbol after its file.
set(MIVRA_FONT_FILE "/usr/share/fonts/truetype/manrope/Manrope-Bold.ttf"
    CACHE FILEPATH "TrueType font compiled into the program as the kit's typeface")

if(NOT EXISTS "${MIVRA_FONT_FILE}")
    message(FATAL_ERROR "No font at ${MIVRA_FONT_FILE}: run scripts/setup.sh (Debian package fonts-manrope)")
endif()

set(MIVRA_FONT_COPY "${CMAKE_CURRENT_BINARY_DIR}/fonts/CabinetGroteskData")
configure_file("${MIVRA_FONT_FILE}" "${MIVRA_FONT_COPY}" COPYONLY)

juce_add_binary_data(NoltFontData
    NAMESPACE NoltFonts
    HEADER_NAME NoltFontsData.h
    SOURCES "${MIVRA_FONT_COPY}")
set_target_properties(NoltFontData PROPERTIES POSITION_INDEPENDENT_CODE ON)

# JUCE's generator step depends only on its list of inputs; a changed font must regenerate too.
add_custom_command(
    OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_NoltFontData/JuceLibraryCode/BinaryData1.cpp"
    APPEND DEPENDS "${MIVRA_FONT_COPY}")

target_link_libraries(NoltMivra PRIVATE NoltFontData)
