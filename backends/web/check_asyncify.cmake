# check_asyncify.cmake -- refuses a page program built without ASYNCIFY,
# which would start and then fail at its first wait: only with it does
# the program's loader wrap the module's exports so that a call may
# suspend.
#   cmake -DJS=deportment.js -P check_asyncify.cmake

file(STRINGS ${JS} found REGEX "instrumentWasmExports" LIMIT_COUNT 1)
if(NOT found)
    file(REMOVE ${JS})
    message(FATAL_ERROR "${JS} was linked without -sASYNCIFY: the page "
                        "would fail at the game's first wait")
endif()
