# The chest's cards are on disk: 5 Skiff cards (and the Skiff found), 2 + 3 Dinghy cards.
file(READ ${WORK}/save/SaveFile.json saved)
string(JSON skiff GET "${saved}" ship_2 value shipCardsCount)
string(JSON skiffFound GET "${saved}" ship_2 value found)
string(JSON dinghy GET "${saved}" ship_1 value shipCardsCount)
if(NOT skiff EQUAL 5 OR NOT skiffFound EQUAL 1 OR NOT dinghy EQUAL 5)
    message(FATAL_ERROR "the chest's cards were not kept: Skiff ${skiff} (found ${skiffFound}), Dinghy ${dinghy}")
endif()
