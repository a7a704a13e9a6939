# The store kept the unfinished payment next to the save.
set(pending ${WORK}/save/StorePending.json)
if(NOT EXISTS ${pending})
    message(FATAL_ERROR "the unfinished payment was not kept in ${pending}")
endif()
file(READ ${pending} kept)
string(JSON count LENGTH "${kept}")
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one unfinished payment in ${pending}, found ${count}")
endif()
file(COPY_FILE ${pending} ${WORK}/pending.json)

# Launches the game once more on the save folder with the script shop_crash.next.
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

# 1. The game had paid and saved: the payment comes again, is known, and only finished.
launch_again(after-saving)
file(READ ${WORK}/stderr-after-saving.txt log)
string(REGEX MATCHALL "was paid already" seen "${log}")
list(LENGTH seen times)
if(NOT times EQUAL 1)
    message(FATAL_ERROR "the redelivered payment was recognised ${times} times, expected once")
endif()

# 2. The program died after the store took the money and before the game saved: the save of
# before the purchase, the payment still with the store. The next launch pays it, once.
configure_file(${dir}/${name}.save.json ${WORK}/save/SaveFile.json COPYONLY)
file(REMOVE ${WORK}/save/SaveFile.json.bak)
file(COPY_FILE ${WORK}/pending.json ${pending})
launch_again(before-saving)
