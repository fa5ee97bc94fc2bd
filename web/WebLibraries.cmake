# The libraries of the browser build, under the names the desktop build gets from its packages, so the engine's,
# the game's and the app's lists of libraries stay the same. The C libraries come from the cache that
# scripts/web-deps fills (COIL_WEB_DEPS); the header-only ones are the system's headers, each folder linked on
# its own so that no other host header can shadow the browser's C library.
if(NOT COIL_WEB_DEPS OR NOT EXISTS "${COIL_WEB_DEPS}/.complete")
  message(FATAL_ERROR "COIL_WEB_DEPS must name the folder scripts/web-deps prints (run bash scripts/web)")
endif()

set(COIL_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${COIL_HOST_HEADERS})
foreach(dir glm toml++ nlohmann fmt)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (bash scripts/deps installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${COIL_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()

# Our compatibility headers come first: they fill in what the browser's C++ library lacks.
set(COIL_WEB_COMPAT ${CMAKE_SOURCE_DIR}/web/compat)

function(coil_web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${COIL_HOST_HEADERS} ${ARGN})
endfunction()

coil_web_headers(glm::glm)
coil_web_headers(nlohmann_json::nlohmann_json)
coil_web_headers(PkgConfig::TOMLPP)
coil_web_headers(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
# No fontconfig in the browser: the fonts are bundled (engine/ui/BundledFontFinder.cpp).
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED GLOBAL)

# Full paths: a plain -lSDL2_mixer would switch on the compiler's own SDL port, which downloads.
add_library(SQLite::SQLite3 INTERFACE IMPORTED GLOBAL)
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE ${COIL_WEB_DEPS}/include)
target_link_libraries(SQLite::SQLite3 INTERFACE ${COIL_WEB_DEPS}/lib/libsqlite3.a)
add_library(ZLIB::ZLIB INTERFACE IMPORTED GLOBAL)
target_include_directories(ZLIB::ZLIB SYSTEM INTERFACE ${COIL_WEB_DEPS}/include)
target_link_libraries(ZLIB::ZLIB INTERFACE ${COIL_WEB_DEPS}/lib/libz.a)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${COIL_WEB_DEPS}/include/SDL2 ${COIL_WEB_DEPS}/include)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${COIL_WEB_DEPS}/lib/libSDL2_ttf.a ${COIL_WEB_DEPS}/lib/libSDL2_mixer.a ${COIL_WEB_DEPS}/lib/libSDL2_image.a
  ${COIL_WEB_DEPS}/lib/libfreetype.a ${COIL_WEB_DEPS}/lib/libz.a ${COIL_WEB_DEPS}/lib/libSDL2.a)

# Every C++ file sees the compatibility headers before the library's own.
include_directories(BEFORE SYSTEM ${COIL_WEB_COMPAT})
# Exceptions are caught (settings and JSON readers report bad input by throwing), with the browser's own
# exception handling rather than the slower JavaScript emulation. Tail calls: a timed routine hands control to
# the one awaiting it with one (symmetric transfer), which this compiler cannot lower without them.
add_compile_options(-fwasm-exceptions -mtail-call)
add_link_options(-fwasm-exceptions -mtail-call)
