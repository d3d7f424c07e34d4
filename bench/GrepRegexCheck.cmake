# tqbench grep --regex finds by an expression (the module is loaded first).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/sub")
file(WRITE "${WORK}/a.txt" "eins\nder Kuckuck ruft\n")
file(WRITE "${WORK}/sub/b.txt" "Kckkuck\nnichts\n")
execute_process(COMMAND "${TQBENCH}" grep "${WORK}" "^.*K[a-z]*kuck" --regex --threads 2 --print
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "files=2 hits=2 ")
  message(FATAL_ERROR "tqbench grep --regex: ${rc}\n${out}")
endif()
if(NOT out MATCHES "     2: der Kuckuck ruft")
  message(FATAL_ERROR "line numbers: ${out}")
endif()
