# The second delivery was known and only finished.
file(READ ${WORK}/stderr.txt log)
string(REGEX MATCHALL "was paid already" seen "${log}")
list(LENGTH seen times)
if(NOT times EQUAL 1)
    message(FATAL_ERROR "the payment delivered twice was recognised ${times} times, expected once")
endif()
