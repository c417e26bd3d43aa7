# Configures SOURCE in the folder SCRATCH as if GoogleTest were missing and
# builds the program there. Fails unless configuring says the tests are off
# and the program is built.
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${SCRATCH}" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
          -DTORVIK_BENCH=OFF
  OUTPUT_VARIABLE configured ERROR_VARIABLE configureErrors RESULT_VARIABLE configureResult)
if(NOT configureResult EQUAL 0)
  message(FATAL_ERROR "configuring without GoogleTest failed:\n${configured}${configureErrors}")
endif()
string(FIND "${configured}" "GoogleTest not found: the tests are off" said)
if(said EQUAL -1)
  message(FATAL_ERROR "configuring did not say that the tests are off:\n${configured}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" --build "${SCRATCH}" -j2 --target torvik
  OUTPUT_VARIABLE built ERROR_VARIABLE buildErrors RESULT_VARIABLE buildResult)
if(NOT buildResult EQUAL 0 OR NOT EXISTS "${SCRATCH}/torvik")
  message(FATAL_ERROR "building torvik without GoogleTest failed:\n${built}${buildErrors}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
