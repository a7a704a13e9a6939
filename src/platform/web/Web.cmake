# The web build (emscripten): the same game, linked against the SDL family built for the web by
# tools/web.sh, with the browser's own services in src/platform/web/. Included by the top-level
# CMakeLists.txt in place of the desktop's package look-ups.
set(BRONTAVO_WEB_SDL_PREFIX "" CACHE PATH "The SDL family built for the web (tools/web.sh makes it)")
if(NOT EXISTS "${BRONTAVO_WEB_SDL_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "BRONTAVO_WEB_SDL_PREFIX='${BRONTAVO_WEB_SDL_PREFIX}' holds no SDL2 for the web; build with bash tools/web.sh")
endif()

# Header-only libraries from the machine's Debian packages, seen through a folder of their own:
# the whole of /usr/include would put the host's C library before emscripten's.
set(host_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_include})
foreach(dir nlohmann fmt fast_float)
    if(NOT EXISTS /usr/include/${dir})
        message(FATAL_ERROR "/usr/include/${dir} is missing (tools/deps.sh installs it)")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${host_include}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_include})
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${host_include})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

# Exceptions carry the game's errors (a damaged save, a broken asset): they must be caught.
add_compile_options(-fexceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/LibcxxCompat.h")
add_link_options(-fexceptions)
include_directories(SYSTEM ${host_include})

# Linked by their full paths: a -lSDL2_mixer would switch on emscripten's own port of it, which
# its frozen library cache then refuses to build.
set(prefix ${BRONTAVO_WEB_SDL_PREFIX})
add_library(brontavo_web_sdl INTERFACE)
target_include_directories(brontavo_web_sdl SYSTEM INTERFACE ${prefix}/include/SDL2 ${prefix}/include)
target_link_libraries(brontavo_web_sdl INTERFACE ${prefix}/lib/libSDL2_mixer.a ${prefix}/lib/libSDL2_image.a
                      ${prefix}/lib/libSDL2_ttf.a ${prefix}/lib/libfreetype.a ${prefix}/lib/libSDL2.a)

# The desktop's own parts, replaced in the browser by src/platform/web/: ICU's locale data,
# libnotify, fontconfig, the stack of a throw (Boost.Stacktrace) and the command line's entry; the
# command line's tools (scripts, balance runs, save transfer) stay on the desktop, and so do the
# fatal signals' reports (a page has no signals: the browser ends a broken page itself).
set(BRONTAVO_DESKTOP_ONLY
    "/src/platform/(IcuLocaleData|App|SaveTransferCommand|notifications/DesktopNotifications|sdl/FontFile|crash/ThrowTrace|crash/FatalSignals)\\.cpp$|/src/platform/(desktop|balance|headless)/")

# Called for the game's executable: the page, its files and the browser's settings.
function(brontavo_web_executable target)
    set(web ${CMAKE_SOURCE_DIR}/src/platform/web)
    set_target_properties(${target} PROPERTIES SUFFIX ".html")
    set(fonts /usr/share/fonts/truetype/dejavu)
    target_link_options(${target} PRIVATE
        "SHELL:--shell-file ${web}/shell.html"
        # The page's markup is kept as written (emscripten's HTML minifier fails at -O2).
        -sMINIFY_HTML=0
        # One thread: no SharedArrayBuffer, so no cross-origin isolation headers, any static host.
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
        -lidbfs.js
        # SDL's audio resumes the browser's audio context on the first gesture with these two
        # (named in a file: their "$" would not pass the build tool and the shell unharmed).
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json"
        "-sEXPORTED_FUNCTIONS=_main,_brontavo_web_storage_ready,_brontavo_web_sync_saves_again,_brontavo_web_page_hidden,_brontavo_web_page_shown,_brontavo_web_clipboard_text,_brontavo_web_notifications_due,_brontavo_web_where,_brontavo_web_state,_brontavo_web_text"
        "-sEXPORTED_RUNTIME_METHODS=ccall,FS"
        -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
        "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
        "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html)
endfunction()

# The yardstick of tools/web/idle_cpu.mjs: a bare SDL2 page in the game's own page shell.
function(brontavo_web_bare_canvas)
    set(web ${CMAKE_SOURCE_DIR}/src/platform/web)
    add_executable(brontavo_web_bare EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web/BareCanvas.cpp)
    target_link_libraries(brontavo_web_bare PRIVATE brontavo_web_sdl)
    target_compile_options(brontavo_web_bare PRIVATE ${BRONTAVO_WARNINGS})
    set_target_properties(brontavo_web_bare PROPERTIES SUFFIX ".html")
    target_link_options(brontavo_web_bare PRIVATE "SHELL:--shell-file ${web}/shell.html" -sMINIFY_HTML=0
                        -sALLOW_MEMORY_GROWTH=1 "-sEXPORTED_RUNTIME_METHODS=ccall"
                        -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2)
    set_property(TARGET brontavo_web_bare APPEND PROPERTY LINK_DEPENDS ${web}/shell.html)
endfunction()
