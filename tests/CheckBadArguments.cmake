# Runs the program with arguments it must refuse and checks that each run ends with exit code 2
# and the reason, before anything is started. Called by ctest with -DAPP=<program> -DOUT=<folder>.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/folder)
file(WRITE ${OUT}/broken.json "{\"app\": {\"version\": \"x\"}} junk")
file(WRITE ${OUT}/list.json "[1, 2]")
set(cases
    "--frames 99999999999999999999|usage: vexmar"
    "--frames 9223372036854775808|usage: vexmar"
    "--frames -1|usage: vexmar"
    "--frames 12x|usage: vexmar"
    "--frames|usage: vexmar"
    "--language 99999999999999999999|usage: vexmar"
    "--config ${OUT}/folder|--config: configuration file ${OUT}/folder: a folder, not a file"
    "--config ${OUT}/broken.json|expected end of input"
    "--config ${OUT}/list.json|not a JSON object"
    "--config ${OUT}/missing.json|configuration file ${OUT}/missing.json: No such file or directory")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 args)
  list(GET parts 1 expected)
  separate_arguments(args UNIX_COMMAND "${args}")
  execute_process(COMMAND ${APP} --headless --data-dir ${OUT}/data ${args}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(FIND "${out}" "${expected}" at)
  if(NOT code EQUAL 2 OR at EQUAL -1)
    message(FATAL_ERROR "vexmar ${args}: exit ${code}, expected 2 and \"${expected}\":\n${out}")
  endif()
endforeach()
if(EXISTS ${OUT}/data)
  message(FATAL_ERROR "a refused start made the data folder ${OUT}/data")
endif()
