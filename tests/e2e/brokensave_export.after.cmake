# The export lies beside the kept file, and its text is that file: an import of it is refused
# with the kept file's own fault, which a clean export of some other save would not give.
file(GLOB exports ${WORK}/save/SaveFile.json.broken-*.export.txt)
list(LENGTH exports count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one export beside the kept file, found: ${exports}")
endif()
file(READ ${exports} text)
if(NOT text MATCHES "^BRONTAVO1:[A-Za-z0-9+/=]+:[0-9a-f]+\n$")
    message(FATAL_ERROR "the export is no BRONTAVO1 text: ${text}")
endif()
string(FIND "${out}" "SaveFile.json.broken-20260101-000000.export.txt (in ${WORK}/save)" said)
if(said EQUAL -1)
    message(FATAL_ERROR "the screen does not say where the export is: ${out}")
endif()
execute_process(
    COMMAND ${BINARY} --import-save ${exports} --save-dir ${WORK}/other --assets ${ASSETS}
    RESULT_VARIABLE import_rc
    OUTPUT_VARIABLE import_out
    ERROR_VARIABLE import_err)
if(NOT import_rc EQUAL 1)
    message(FATAL_ERROR "importing the damaged save should fail, exited ${import_rc}: ${import_out}${import_err}")
endif()
string(FIND "${import_err}" "it holds no save (save in the export is not valid JSON" reason)
if(reason EQUAL -1)
    message(FATAL_ERROR "the import does not name the damage: ${import_err}")
endif()
if(EXISTS ${WORK}/other/SaveFile.json)
    message(FATAL_ERROR "a refused import wrote a save")
endif()
