# Runs one end-to-end script against the real game in a fresh save directory.
# A script that must fail says so in a comment line `# expect-fail: TEXT`: the run passes when the
# game exits 1 and the last line of its error output holds TEXT.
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
# ... and the store's unfinished payments: <script name>.pending.json.
if(EXISTS ${dir}/${name}.pending.json)
    configure_file(${dir}/${name}.pending.json ${WORK}/save/StorePending.json COPYONLY)
endif()
set(extra)
if(EXISTS ${dir}/${name}.args)
    file(READ ${dir}/${name}.args extra)
    string(STRIP "${extra}" extra)
    separate_arguments(extra UNIX_COMMAND "${extra}")
endif()
set(expected_failure)
file(STRINGS ${SCRIPT} expect_fail REGEX "^# expect-fail: ")
if(expect_fail)
    list(GET expect_fail 0 expected_failure)
    string(REGEX REPLACE "^# expect-fail: " "" expected_failure "${expected_failure}")
    string(STRIP "${expected_failure}" expected_failure)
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
# The last line of the error output: the runner's one-line reason.
string(STRIP "${err}" last)
string(FIND "${last}" "\n" newline REVERSE)
if(newline GREATER -1)
    math(EXPR newline "${newline} + 1")
    string(SUBSTRING "${last}" ${newline} -1 last)
endif()
if(expected_failure)
    if(NOT rc EQUAL 1)
        message(FATAL_ERROR "script ${name} should have failed with '${expected_failure}' but exited ${rc}: ${last}")
    endif()
    string(FIND "${last}" "${expected_failure}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "script ${name} failed, but not with '${expected_failure}': ${last}")
    endif()
elseif(NOT rc EQUAL 0)
    message(FATAL_ERROR "script ${name} failed (${rc}): ${last}\n(see ${WORK}/stderr.txt)")
endif()
# A script may check the save folder afterwards: <script name>.after.cmake, with WORK, dir and
# name set (what the files hold is what a player keeps when the game has closed).
if(EXISTS ${dir}/${name}.after.cmake)
    include(${dir}/${name}.after.cmake)
endif()
