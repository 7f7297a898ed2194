# The test installs this build tree with the same cmake, so every installed program and generated file must
# have been built first.
target_compile_definitions(${target} PRIVATE BRIGHTLEAF_CMAKE_COMMAND="${CMAKE_COMMAND}"
    BRIGHTLEAF_VERSION="${PROJECT_VERSION}")
add_dependencies(${target} brightleaf brightleaf-guide brightleaf-social-stub)
foreach(generated brightleaf_icons brightleaf_man)
    if(TARGET ${generated})
        add_dependencies(${target} ${generated})
    endif()
endforeach()
