# A second vexmar on a data folder that one already uses says so, exits with 3 and leaves the
# folder alone; once the folder is free it starts. The holder is flock(1) on the folder, which
# takes the same lock the app does. Called by ctest with -DAPP=<program> -DOUT=<folder>.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
set(run ${APP} --headless --frames 2 --data-dir ${OUT}/data)
execute_process(COMMAND flock --nonblock ${OUT}/data ${run}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB left RELATIVE ${OUT}/data ${OUT}/data/*)
if(NOT code EQUAL 3 OR NOT out MATCHES "is in use by another running copy" OR left)
  message(FATAL_ERROR "the second vexmar exited with ${code}, left '${left}' in the folder:\n${out}")
endif()
execute_process(COMMAND ${run} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0 OR NOT EXISTS ${OUT}/data/prefs.sqlite)
  message(FATAL_ERROR "vexmar on the freed folder failed (${code}):\n${out}")
endif()
