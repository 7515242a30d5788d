# The bot meets a popup it does not know (the sign-in's answer of a server that cannot be
# reached): it must say what it saw and end the run with 1.
#   -DDERMAGA=... -DADMIN=... -DWORK=folder
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${ADMIN} init --config ${WORK}/server.toml
    RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "no server configuration: ${errors}")
endif()
# Port 1 on loopback: nothing answers there.
execute_process(COMMAND ${ADMIN} client-config --config ${WORK}/server.toml
        --url http://127.0.0.1:1
    OUTPUT_FILE ${WORK}/client.toml RESULT_VARIABLE code ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "no client configuration: ${errors}")
endif()
execute_process(COMMAND ${DERMAGA} --autoplay --days 1 --server-config ${WORK}/client.toml
        --data-dir ${WORK}/data
    RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_QUIET)
if(NOT code EQUAL 1)
    message(FATAL_ERROR "the run ended with ${code}, not 1:\n${output}")
endif()
foreach(expected "autoplay: stalled at [^\n]*: a popup it does not know"
        "popupText: \"Error connecting to server" "autoplay: server: not read")
    if(NOT output MATCHES "${expected}")
        message(FATAL_ERROR "the output lacks \"${expected}\":\n${output}")
    endif()
endforeach()
