# The first quit saved nothing; the last one (after the load) saved the player's game.
file(READ ${WORK}/save/SaveFile.json saved)
string(JSON credits GET "${saved}" value_Credits value)
string(JSON fleet LENGTH "${saved}" shipUserController value)
if(NOT credits STREQUAL "1e+3" OR NOT fleet EQUAL 4)
    message(FATAL_ERROR "the save lost the player's game: credits ${credits}, ${fleet} ships")
endif()
# The backup is the file the player had, untouched: no save rotated an empty game into place.
file(READ ${WORK}/save/SaveFile.json.bak backup)
file(READ ${dir}/${name}.save.json prepared)
if(NOT backup STREQUAL prepared)
    message(FATAL_ERROR "SaveFile.json.bak is not the player's save")
endif()
