# web.cmake -- the browser backend: build/page/ is a folder any static
# file server can serve.

set(PAGE_DIR ${PROJECT_BINARY_DIR}/page)
set(WEB_DIR ${PROJECT_SOURCE_DIR}/platform/web)

add_executable(deportment-web
    platform/web/main.cpp
    platform/web/web_backend.cpp
    platform/web/web_keys.cpp
)
target_link_libraries(deportment-web deportment_game)
set_target_properties(deportment-web PROPERTIES
    OUTPUT_NAME deportment
    RUNTIME_OUTPUT_DIRECTORY ${PAGE_DIR})
# The program's waits are polls that suspend it until the page has had
# its turn: without ASYNCIFY it would build and then fail at its first
# wait, which the check after the link refuses.
target_link_options(deportment-web PRIVATE
    -sASYNCIFY
    -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH
    -sENVIRONMENT=web
    -sFORCE_FILESYSTEM
    -sEXPORTED_FUNCTIONS=_main,_web_screen_text
    "SHELL:--pre-js ${WEB_DIR}/web_page.js"
    "SHELL:--preload-file ${PROJECT_BINARY_DIR}/game@/game")
set_property(TARGET deportment-web APPEND PROPERTY LINK_DEPENDS
             ${WEB_DIR}/web_page.js ${PROJECT_BINARY_DIR}/game.built)
add_dependencies(deportment-web game_folder)
add_custom_command(TARGET deportment-web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DJS=${PAGE_DIR}/deportment.js
            -P ${WEB_DIR}/check_asyncify.cmake
    VERBATIM)

# The speaker's sound: a module of its own, with no runtime, for the
# audio thread.
add_executable(speaker-worklet
    platform/web/speaker_worklet.cpp
    platform/speaker.cpp
)
target_include_directories(speaker-worklet PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(speaker-worklet PROPERTIES
    OUTPUT_NAME speaker
    SUFFIX .wasm
    RUNTIME_OUTPUT_DIRECTORY ${PAGE_DIR})
target_link_options(speaker-worklet PRIVATE --no-entry -sSTANDALONE_WASM)

foreach(file index.html speaker-worklet.js)
    configure_file(${WEB_DIR}/${file} ${PAGE_DIR}/${file} COPYONLY)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/data/desktop/deportment.png
               ${PAGE_DIR}/deportment.png COPYONLY)
