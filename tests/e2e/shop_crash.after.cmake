include(${dir}/store_pending.cmake)

# The store kept the unfinished payment next to the save.
expect_one_pending("the unfinished payment was not kept in ${pending}")
file(COPY_FILE ${pending} ${WORK}/pending.json)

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
