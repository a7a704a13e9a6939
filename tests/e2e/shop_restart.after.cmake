# The second start got the payment again and knew it; the third got nothing.
file(READ ${WORK}/stderr.txt log)
string(REGEX MATCHALL "was paid already" seen "${log}")
list(LENGTH seen times)
if(NOT times EQUAL 1)
    message(FATAL_ERROR "the redelivered payment was recognised ${times} times, expected once")
endif()
