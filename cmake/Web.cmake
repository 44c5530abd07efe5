# The browser build: the same engine, game and host as the desktop, compiled with emscripten into a page.
# Bullet, Recast/Detour and SQLite come from scripts/web/deps.sh (Debian's source packages, built with
# emscripten) under SKYREND_WEB_PREFIX; GLM, nlohmann/json, {fmt} (header-only), CLI11 and stb are the
# system's headers, used as they are. SDL is not used: src/platform/web/ stands in for src/platform/gl/'s
# window, input and sound, and the renderer is the desktop's on WebGL 2.
set(SKYREND_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "where scripts/web/deps.sh installed")
set(SKYREND_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "the folder a player serves")

# Only the header folders, not /usr/include itself: the page has its own C library.
set(web_headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(dir glm nlohmann fmt CLI stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${web_headers}/${dir}" SYMBOLIC)
endforeach()

set(web_compile
  -fexceptions
  -Wall -Wextra
  # the toolchain's own library keeps coroutines under std::experimental for now
  -Wno-deprecated-experimental-coroutine
  -DGLM_ENABLE_EXPERIMENTAL
  -DFMT_HEADER_ONLY)
set(web_link
  -fexceptions
  -sDISABLE_EXCEPTION_CATCHING=0
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=1048576
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS
  -lidbfs.js
  --pre-js "${CMAKE_SOURCE_DIR}/web/page-pre.js")

skyrend_glob(WEB_SOURCES src/platform src/core src/levels src/helicopter src/monsters src/world src/menus
             src/effects src/app)
# The desktop's window, SDL input and sound, and its entry point, stay out; the renderer comes along.
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/platform/gl/(GameWindow|SdlInput|SdlSoundPlayer|WindowSession)\\.cpp$")
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/app/gl/")
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/app/main\\.cpp$")

add_executable(skyrend ${WEB_SOURCES})
set_target_properties(skyrend PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${SKYREND_WEB_OUT}")
target_include_directories(skyrend PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(skyrend SYSTEM PRIVATE
  "${web_headers}" "${SKYREND_WEB_PREFIX}/include" "${SKYREND_WEB_PREFIX}/include/bullet"
  "${SKYREND_WEB_PREFIX}/include/recastnavigation")
target_compile_options(skyrend PRIVATE ${web_compile})
target_compile_definitions(skyrend PRIVATE SKYREND_DEFAULT_CONTENT_DIR="/content")
target_link_directories(skyrend PRIVATE "${SKYREND_WEB_PREFIX}/lib")
target_link_libraries(skyrend PRIVATE BulletDynamics BulletCollision LinearMath DetourCrowd Detour Recast sqlite3)
target_link_options(skyrend PRIVATE ${web_link})

# The content, and the font the desktop takes from the system, packed beside the page as skyrend.data.
set(font "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
target_link_options(skyrend PRIVATE
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${font}@${font}")
set_property(TARGET skyrend APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/page-pre.js")

add_custom_command(TARGET skyrend POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${SKYREND_WEB_OUT}/index.html")
