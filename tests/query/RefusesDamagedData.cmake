# A data folder whose phrase texts are cut inside their last phrase: zltquery must exit
# non-zero and name the file in its message.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(REPEAT "ab" 80 cut_texts)
file(WRITE "${WORK}/CiZuFlat.igb" "${cut_texts}")
execute_process(COMMAND "${QUERY}" -d "${WORK}" nihao
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "zltquery accepted a damaged data folder:\n${out}${err}")
endif()
if(NOT err MATCHES "CiZuFlat\\.igb: cut off inside its last phrase")
  message(FATAL_ERROR "zltquery's message does not name the refused file:\n${err}")
endif()
message(STATUS "zltquery refused the folder (exit ${status}):\n${err}")
