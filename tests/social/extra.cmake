# The stand-in runs in-process and as the built program; the login page in a real engine.
target_link_libraries(${target} PRIVATE brightleaf_social_stub brightleaf_ui brightleaf_uiplugin
    Qt6::HttpServer Qt6::Network Qt6::Quick Qt6::WebEngineQuick Qt6::WebEngineCore)
target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src/stub)
add_dependencies(${target} brightleaf-social-stub)
