target_link_libraries(${target} PRIVATE Qt6::HttpServer Qt6::Network)
