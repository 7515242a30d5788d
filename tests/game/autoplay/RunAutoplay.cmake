# Plays the bot's run from a fresh data folder and checks its exit code and its summary.
#   -DDERMAGA=... -DDATA=... -DARGS="--days;2;--seed;3" -DOUT=summary file
#   -DEXPECT="regex;regex;..."   lines the summary must hold
#   -DSAME_AS=file               (optional) a summary this one must equal
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${DERMAGA} --autoplay ${ARGS} --data-dir ${DATA}
    RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the bot's run ended with ${code}:\n${output}\n${errors}")
endif()
string(REGEX MATCHALL "autoplay: [^\n]*" lines "${output}")
list(JOIN lines "\n" summary)
file(WRITE ${OUT} "${summary}\n")
foreach(expected IN LISTS EXPECT)
    if(NOT summary MATCHES "${expected}")
        message(FATAL_ERROR "the summary lacks \"${expected}\":\n${summary}")
    endif()
endforeach()
if(SAME_AS)
    file(READ ${SAME_AS} earlier)
    if(NOT earlier STREQUAL "${summary}\n")
        message(FATAL_ERROR "the same seed gave another summary:\n${earlier}\nthen:\n${summary}")
    endif()
endif()
message(STATUS "${summary}")
