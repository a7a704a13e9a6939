# Nothing reached the disk, so the store must still hold the payment.
set(pending ${WORK}/save/StorePending.json)
if(NOT EXISTS ${pending})
    message(FATAL_ERROR "the payment was finished with the store though it never reached the disk")
endif()
file(READ ${pending} kept)
string(JSON count LENGTH "${kept}")
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one unfinished payment in ${pending}, found ${count}")
endif()

# The next start, without the fault: the payment arrives again and is paid, then finished.
execute_process(
    COMMAND ${BINARY} --headless --script ${dir}/${name}.next --save-dir ${WORK}/save --assets ${ASSETS}
            --now 1767225600 --seed 7
    RESULT_VARIABLE again_rc
    ERROR_VARIABLE again_err)
file(WRITE ${WORK}/stderr-next.txt "${again_err}")
if(NOT again_rc EQUAL 0)
    message(FATAL_ERROR "the start after the disk came back failed (${again_rc}), see ${WORK}/stderr-next.txt")
endif()
if(EXISTS ${pending})
    message(FATAL_ERROR "the payment is still unfinished after it was paid and saved")
endif()
