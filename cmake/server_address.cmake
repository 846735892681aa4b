# The server that the app talks to. Passwords and bills travel there, so only this machine may be reached without TLS.

set(KAVOLIN_SERVER_ADDRESS "http://127.0.0.1:8750" CACHE STRING "The Kavolin server's address")

block()
  string(STRIP "${KAVOLIN_SERVER_ADDRESS}" address)
  string(TOLOWER "${address}" address)
  set(loopback "localhost|127\\.[0-9]+\\.[0-9]+\\.[0-9]+|\\[::1\\]")
  if(NOT address MATCHES "^(/*|https://.+|http://(${loopback})(:[0-9]+)?(/.*)?)$")
    message(FATAL_ERROR "KAVOLIN_SERVER_ADDRESS must begin with https://, unless the server is on this machine.")
  endif()
endblock()
