# The chest's four Dinghy cards are on disk with the campaign's progress.
file(READ ${WORK}/save/SaveFile.json saved)
string(JSON cards GET "${saved}" ship_1 value shipCardsCount)
string(JSON current GET "${saved}" fightManager value)
if(NOT cards EQUAL 4 OR NOT current EQUAL 2)
    message(FATAL_ERROR "the won fight's rewards were not kept: ${cards} Dinghy cards, campaign at ${current}")
endif()
