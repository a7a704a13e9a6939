# Checks shared by the scripts about payments the store keeps beside the save
# (StorePending.json), included by their .after.cmake files.
set(pending ${WORK}/save/StorePending.json)

# Fails with `missing` unless the store file holds exactly one unfinished payment.
function(expect_one_pending missing)
    if(NOT EXISTS ${pending})
        message(FATAL_ERROR "${missing}")
    endif()
    file(READ ${pending} kept)
    string(JSON count LENGTH "${kept}")
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "expected one unfinished payment in ${pending}, found ${count}")
    endif()
endfunction()

# Launches the game once more on the save folder with the script <name>.next; the payment must
# be finished with the store afterwards. Its stderr is kept as stderr-<what>.txt.
function(launch_again what)
    execute_process(
        COMMAND ${BINARY} --headless --script ${dir}/${name}.next --save-dir ${WORK}/save --assets ${ASSETS}
                --now 1767225600 --seed 7
        RESULT_VARIABLE again_rc
        ERROR_VARIABLE again_err)
    file(WRITE ${WORK}/stderr-${what}.txt "${again_err}")
    if(NOT again_rc EQUAL 0)
        message(FATAL_ERROR "the launch ${what} failed (${again_rc}), see ${WORK}/stderr-${what}.txt")
    endif()
    if(EXISTS ${pending})
        message(FATAL_ERROR "the payment is still unfinished after the launch ${what}")
    endif()
endfunction()
