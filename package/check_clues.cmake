# Decodes the shipped clue file and compares it with the plain clues.
execute_process(COMMAND ${TOOL} decode ${CLUES} ${CMAKE_CURRENT_BINARY_DIR}/clues.plain.txt
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot decode ${CLUES}")
endif()
file(READ ${CMAKE_CURRENT_BINARY_DIR}/clues.plain.txt decoded)
file(READ ${PLAIN} plain)
string(REPLACE "\r\n" "\n" decoded "${decoded}")
string(REPLACE "\r\n" "\n" plain "${plain}")
if(NOT decoded STREQUAL plain)
  message(FATAL_ERROR "${CLUES} does not hold the clues of ${PLAIN}; encode them again with vlmr-clues")
endif()
