# Checks every `#include "folder/..."` under SOURCE_DIR against the layer order LAYERS (lowest
# first): a file in one folder may include its own folder and the folders before it, nothing
# after. Run by CTest as "layers.includes"; by hand:
#   cmake "-DLAYERS=engine;core;...;app" -DSOURCE_DIR=src -P tools/check_includes.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT LAYERS OR NOT SOURCE_DIR)
    message(FATAL_ERROR "check_includes: pass -DLAYERS=<folders, lowest first> and -DSOURCE_DIR=<src>")
endif()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT files)
set(problems 0)
foreach(file ${files})
    string(REGEX MATCH "^[^/]+" own ${file})
    list(FIND LAYERS ${own} own_index)
    if(own_index LESS 0)
        message(SEND_ERROR "src/${file}: folder '${own}' is in no layer; add it to BRONTAVO_LAYERS")
        math(EXPR problems "${problems} + 1")
        continue()
    endif()
    file(READ ${SOURCE_DIR}/${file} text)
    # One list element per line; ';' and brackets would split or join elements.
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/([^\"]*)\"")
            continue()
        endif()
        set(target ${CMAKE_MATCH_1})
        set(header "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
        list(FIND LAYERS ${target} target_index)
        if(target_index LESS 0)
            continue()  # a path relative to the file, not a folder of src/
        endif()
        if(target_index GREATER own_index)
            message(SEND_ERROR "src/${file}:${number}: ${own} may not include \"${header}\": ${target} "
                               "is above ${own} in the layer order. Reach it through an event in the "
                               "wiring table, an observable value, the screen registry or a small "
                               "interface that ${target} implements.")
            math(EXPR problems "${problems} + 1")
        endif()
    endforeach()
endforeach()

if(problems GREATER 0)
    message(FATAL_ERROR "${problems} include(s) break the layer order (${LAYERS})")
endif()
list(LENGTH files count)
message(STATUS "${count} files follow the layer order")
