# Fails when any test sent the embedded server a call that the company
# server does not answer (the file that the strict mode writes), and lists them.
if(EXISTS "${ARCHIVO}")
  file(READ "${ARCHIVO}" fuera)
  if(NOT fuera STREQUAL "")
    message(FATAL_ERROR "Calls off the list of the company server's calls:\n${fuera}")
  endif()
endif()
message(STATUS "Every call sent was on the list of the company server's calls.")
