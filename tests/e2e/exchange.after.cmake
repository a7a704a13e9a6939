# Each exchange saved at once: no Skiff card left, the Sloop at 17.
file(READ ${WORK}/save/SaveFile.json saved)
string(JSON skiff GET "${saved}" ship_2 value shipCardsCount)
string(JSON sloop GET "${saved}" ship_3 value shipCardsCount)
if(NOT skiff EQUAL 0 OR NOT sloop EQUAL 17)
    message(FATAL_ERROR "the exchange was not kept: Skiff ${skiff}, Sloop ${sloop}")
endif()
