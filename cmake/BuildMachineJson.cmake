# nlohmann json is header-only, so the build machine's copy serves any target. Only its own folder is
# put on the include path, in a folder of the build, never the build machine's /usr/include as a
# whole, whose C library is not the target's.
set(PITVAULT_JSON_HEADERS /usr/include/nlohmann CACHE PATH "The folder of nlohmann json's headers (json.hpp)")
if(NOT EXISTS ${PITVAULT_JSON_HEADERS}/json.hpp)
    message(FATAL_ERROR "nlohmann json's headers are not in ${PITVAULT_JSON_HEADERS} (Debian: nlohmann-json3-dev)")
endif()
set(json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK ${PITVAULT_JSON_HEADERS} ${json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${json_include})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
