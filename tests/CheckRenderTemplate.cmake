# Renders a screen that ships hidden (its root inactive) with --render-template, and the empty
# hub, and checks that the screen's picture is not the empty one. Called by ctest with
# -DAPP=<program> -DOUT=<folder> -DTEMPLATE=<path>.
foreach(run blank screen)
  set(args --headless --data-dir ${OUT}/data-${run} --screenshot ${OUT}/${run}.png)
  if(run STREQUAL "screen")
    list(APPEND args --render-template ${TEMPLATE})
  else()
    list(APPEND args --frames 2)
  endif()
  execute_process(COMMAND ${APP} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0 OR NOT EXISTS ${OUT}/${run}.png)
    message(FATAL_ERROR "vexmar ${args} failed (${code}):\n${out}")
  endif()
  file(SHA256 ${OUT}/${run}.png hash-${run})
endforeach()
if(hash-blank STREQUAL hash-screen)
  message(FATAL_ERROR "${TEMPLATE} rendered as an empty screen")
endif()
