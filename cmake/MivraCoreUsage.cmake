# mivra_use_core(target): lets a test or benchmark program link the shared-code target and see the
# same JUCE headers and configuration it was compiled with (the module targets are linked
# privately there, so that JUCE's sources are compiled once).
function(mivra_use_core target)
    target_link_libraries(${target} PRIVATE NoltMivra mivra_system_libs)
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:NoltMivra,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<FILTER:$<TARGET_GENEX_EVAL:NoltMivra,$<TARGET_PROPERTY:NoltMivra,COMPILE_DEFINITIONS>>,EXCLUDE,JucePlugin_Build_|JUCE_SHARED_CODE>)
endfunction()
