# One run of stvor-cli with a file (or a directory) as its standard input,
# for a build whose tests cannot feed it otherwise (Windows under Wine):
#   cmake -DEMULATOR=... -DPROGRAM=... "-DARGS=a;b" -DINPUT=file
#         -DEXIT=n [-DEXPECTED=file] [-DERROR=text] -P RunWithInput.cmake
# Passes when the exit status is EXIT, standard output has exactly the bytes
# of EXPECTED (or is empty without it), and standard error holds ERROR.
string(RANDOM LENGTH 8 tag)
set(out ${CMAKE_CURRENT_BINARY_DIR}/run-with-input-${tag}.out)
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGS}
    INPUT_FILE ${INPUT} OUTPUT_FILE ${out} ERROR_VARIABLE err RESULT_VARIABLE status)
file(READ ${out} got HEX)
file(REMOVE ${out})
set(want "")
if(EXPECTED)
    file(READ ${EXPECTED} want HEX)
endif()
if(NOT status STREQUAL EXIT)
    message(FATAL_ERROR "exit status ${status}, want ${EXIT}; standard error: ${err}")
endif()
if(NOT got STREQUAL want)
    message(FATAL_ERROR "standard output (hex)\n  ${got}\nwant\n  ${want}")
endif()
if(ERROR AND NOT err MATCHES "${ERROR}")
    message(FATAL_ERROR "standard error: ${err}\nwant: ${ERROR}")
endif()
