target_link_libraries(${target} PRIVATE brightleaf_ui brightleaf_uiplugin
    Qt6::Quick Qt6::WebEngineQuick Qt6::WebEngineCore Qt6::Network)
