target_link_libraries(${target} PRIVATE Qt6::WebEngineQuick Qt6::WebEngineCore Qt6::Quick Qt6::Gui)
