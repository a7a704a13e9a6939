# Runs one end-to-end script against the real game in a fresh save directory.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/save)
# A script may come with a prepared save: <script name>.save.json next to it.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
if(EXISTS ${dir}/${name}.save.json)
    configure_file(${dir}/${name}.save.json ${WORK}/save/SaveFile.json COPYONLY)
endif()
if(EXISTS ${dir}/${name}.backup.json)
    configure_file(${dir}/${name}.backup.json ${WORK}/save/SaveFile.json.bak COPYONLY)
endif()
set(extra)
if(EXISTS ${dir}/${name}.args)
    file(READ ${dir}/${name}.args extra)
    string(STRIP "${extra}" extra)
    separate_arguments(extra UNIX_COMMAND "${extra}")
endif()
execute_process(
    COMMAND ${BINARY} --headless --script ${SCRIPT} --save-dir ${WORK}/save --assets ${ASSETS}
            --now 1767225600 --seed 7 ${extra}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
file(WRITE ${WORK}/stdout.txt "${out}")
file(WRITE ${WORK}/stderr.txt "${err}")
if(NOT rc EQUAL 0)
    string(REGEX MATCH "[^\n]*\n?$" last "${err}")
    message(FATAL_ERROR "script ${name} failed (${rc}): ${last}\n(see ${WORK}/stderr.txt)")
endif()
