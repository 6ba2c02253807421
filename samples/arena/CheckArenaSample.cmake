# Runs the arena sample twice and checks that both runs report contacts and end in the same
# state hash. Called by ctest with -DSAMPLE=<program> -DOUT=<folder>.
foreach(run 1 2)
  execute_process(COMMAND ${SAMPLE} --quiet --png ${OUT}/arena-${run}.png --data-dir ${OUT}/data-${run}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out${run})
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "arena sample run ${run} failed (${code}):\n${out${run}}")
  endif()
  string(REGEX MATCH "hash [0-9a-f]+" hash${run} "${out${run}}")
  string(REGEX MATCH "contacts entered [1-9][0-9]*" contacts "${out${run}}")
  if(NOT contacts)
    message(FATAL_ERROR "arena sample run ${run} reported no contacts:\n${out${run}}")
  endif()
endforeach()
if(NOT hash1 STREQUAL hash2 OR hash1 STREQUAL "")
  message(FATAL_ERROR "arena sample runs differ: '${hash1}' and '${hash2}'")
endif()
message(STATUS "arena sample: ${hash1}, ${contacts}")
