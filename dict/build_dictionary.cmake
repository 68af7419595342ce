# Runs the SQL files into a fresh database and moves it into place only when every file ran,
# so a failed build never leaves a half-made dictionary behind.
set(partial "${OUTPUT}.partial")
file(REMOVE "${partial}")
foreach(sql IN LISTS SOURCES)
    execute_process(
        COMMAND "${SQLITE3}" -bail "${partial}"
        INPUT_FILE "${sql}"
        RESULT_VARIABLE rc
        ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        file(REMOVE "${partial}")
        message(FATAL_ERROR "${sql}: ${err}")
    endif()
endforeach()
file(RENAME "${partial}" "${OUTPUT}")
