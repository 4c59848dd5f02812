# Runs velmora-playtest as separate processes, the way a player's sessions
# follow each other, and checks what they leave on disk.
#   cmake -DRUNNER=... -DWORK=<scratch folder> -P runs.cmake
set(here ${CMAKE_CURRENT_LIST_DIR})
file(REMOVE_RECURSE ${WORK})
set(store ${WORK}/store)  # made by the runner
file(MAKE_DIRECTORY ${WORK}/cwd)

# Runs the runner in ${WORK}/cwd; fails the test unless it exits 0. The
# output is left in `out`.
function(play)
  execute_process(COMMAND ${RUNNER} ${ARGN} WORKING_DIRECTORY ${WORK}/cwd
                  RESULT_VARIABLE rc OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message("${output}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "velmora-playtest ${ARGN} exited with ${rc}")
  endif()
  set(out "${output}" PARENT_SCOPE)
endfunction()

# Two runs on one store folder: the second loads the first's save.
play(--store ${store} ${here}/save_first.play)
if(NOT EXISTS ${store}/velmora15.json)
  message(FATAL_ERROR "the save is not in the store folder ${store}")
endif()
play(--store ${store} ${here}/load_second.play)

# A record cut off mid-write is read as the app reads it: set aside under a
# .bad- name, bytes untouched, and a new record written in its place.
set(damaged "{\"entries\":[{\"key\":\"lastFrame\",\"type\":\"int\",\"val")
file(WRITE ${store}/velmora15.json "${damaged}")
play(--store ${store} ${here}/damaged.play)
file(GLOB aside ${store}/velmora15.json.bad-*)
list(LENGTH aside count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one record set aside in ${store}, found: ${aside}")
endif()
file(READ ${aside} kept)
if(NOT kept STREQUAL damaged)
  message(FATAL_ERROR "the record set aside is not the damaged one: ${kept}")
endif()

# Without --shots a shot is announced as not written and nothing lands in
# the folder the runner was started from.
play(${here}/no_shots.play)
if(NOT out MATCHES "shot title.png not written")
  message(FATAL_ERROR "no line said the shot was not written")
endif()
file(GLOB_RECURSE left ${WORK}/cwd/*)
if(left)
  message(FATAL_ERROR "the run without --shots wrote ${left}")
endif()
