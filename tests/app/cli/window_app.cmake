# The window app's command line and what it meets without a display, then
# the install: into a scratch prefix, the installed program started from
# there under a virtual X display, finding its files there.
#   cmake -DAPP=... -DBUILD=<build folder> -DWORK=<scratch folder> -P window_app.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/cwd)

# Runs a program in ${WORK}/cwd with the environment given before `--`;
# leaves the exit code in `rc` and the output (both streams) in `out`.
function(run)
  cmake_parse_arguments(R "" "" "ENV;COMMAND" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${R_ENV} ${R_COMMAND} WORKING_DIRECTORY ${WORK}/cwd
                  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 60)
  message("$ ${R_COMMAND}\n${output}")
  set(rc "${code}" PARENT_SCOPE)
  set(out "${output}" PARENT_SCOPE)
endfunction()

function(expect_rc want)
  if(NOT rc STREQUAL "${want}")
    message(FATAL_ERROR "exit code ${rc}, expected ${want}")
  endif()
endfunction()

function(expect_has text)
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the output does not say: ${text}")
  endif()
endfunction()

function(expect_lacks text)
  string(FIND "${out}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the output should not say: ${text}")
  endif()
endfunction()

# --help names every option; --version the version; a wrong line exits 2.
run(COMMAND ${APP} --help)
expect_rc(0)
foreach(option --fullscreen --no-ads --ad-break-seconds --store --record --play --speed --lang --verbose --help --version)
  expect_has("${option}")
endforeach()
run(COMMAND ${APP} -V)
expect_rc(0)
expect_has("velmora ")
run(COMMAND ${APP} --store)
expect_rc(2)
expect_has("--store needs a folder")
expect_has("velmora --help")
# A language the game does not have is refused before any window opens,
# naming the ones it has.
run(COMMAND ${APP} --lang tlh)
expect_rc(2)
expect_has("--lang 'tlh' is not a language the game has (en")

# No display: an X display that is not there, no Wayland runtime folder.
# The message names the display, says no window can be shown, prints no
# library complaint first, and gives the runner's command with paths that
# work from anywhere; that command works.
run(ENV --unset=XDG_RUNTIME_DIR --unset=SDL_VIDEODRIVER --unset=WAYLAND_DISPLAY DISPLAY=:987 COMMAND ${APP})
expect_rc(1)
expect_has("no display could be opened")
expect_has("\":987\" did not open")
expect_lacks("XDG_RUNTIME_DIR is invalid")
string(REGEX MATCH "\n  (/[^ \n]*velmora-playtest) --shots [^ \n]+ (/[^ \n]+\\.play)\n" command "${out}")
if(NOT command)
  message(FATAL_ERROR "no runner command with whole paths in the message")
endif()
set(runner ${CMAKE_MATCH_1})
set(script ${CMAKE_MATCH_2})
run(ENV SDL_VIDEODRIVER=dummy COMMAND ${runner} --shots ${WORK}/shots ${script})
expect_rc(0)
expect_has(" 0 failed")
if(NOT EXISTS ${WORK}/shots/title.png)
  message(FATAL_ERROR "the runner's command wrote no shot")
endif()
run(ENV --unset=DISPLAY --unset=XDG_RUNTIME_DIR --unset=SDL_VIDEODRIVER --unset=WAYLAND_DISPLAY COMMAND ${APP})
expect_rc(1)
expect_has("DISPLAY is not set")
run(ENV SDL_VIDEODRIVER=dummy COMMAND ${APP})
expect_rc(1)
expect_has("dummy: chosen by SDL_VIDEODRIVER")

# A second copy on a store folder that a running copy holds (here flock(1)
# holds its lock file) says so in one line and exits 1, before the display
# is even tried, leaving the folder's log alone.
find_program(FLOCK flock)
if(FLOCK)
  file(MAKE_DIRECTORY ${WORK}/held)
  file(WRITE ${WORK}/held/velmora.log "the running copy's line\n")
  run(ENV --unset=DISPLAY --unset=XDG_RUNTIME_DIR --unset=SDL_VIDEODRIVER --unset=WAYLAND_DISPLAY
      COMMAND ${FLOCK} ${WORK}/held/velmora.lock ${APP} --store ${WORK}/held)
  expect_rc(1)
  expect_has("the game is already open on ${WORK}/held")
  expect_lacks("no display")
  file(READ ${WORK}/held/velmora.log kept)
  if(NOT kept STREQUAL "the running copy's line\n" OR EXISTS ${WORK}/held/velmora.log.1)
    message(FATAL_ERROR "the second copy touched the running copy's log")
  endif()
else()
  message("SKIP: no flock(1) to hold a store folder with")
endif()

# The install tree holds the program, the runner, the game's files, the
# desktop entry and the icon.
set(prefix ${WORK}/prefix)
run(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
expect_rc(0)
foreach(file bin/velmora bin/velmora-playtest share/velmora/backgrounds/winter_dusk.png
             share/velmora/backgrounds/winter_night.png share/velmora/backgrounds/frozen_lake.png
             share/velmora/play/start_and_title.play share/applications/velmora.desktop
             share/icons/hicolor/scalable/apps/velmora.svg)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()
file(GLOB sounds ${prefix}/share/velmora/sounds/*.wav)
if(NOT sounds)
  message(FATAL_ERROR "the install has no sounds in share/velmora/sounds")
endif()
file(READ ${prefix}/share/applications/velmora.desktop desktop)
if(NOT desktop MATCHES "\nExec=velmora\n" OR NOT desktop MATCHES "\nIcon=velmora\n")
  message(FATAL_ERROR "the desktop entry does not start velmora with its icon:\n${desktop}")
endif()

# The installed program, started from its prefix on a virtual display for
# a few seconds and closed as a desktop closes it (SIGTERM), reads its
# files from the prefix, not from this build.
find_program(XVFB_RUN xvfb-run)
find_program(TIMEOUT timeout)
if(NOT XVFB_RUN OR NOT TIMEOUT)
  message("SKIP: no xvfb-run to start the installed program on")
  return()
endif()
set(store ${WORK}/store)
run(ENV --unset=SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy
    COMMAND ${XVFB_RUN} -a ${TIMEOUT} --preserve-status -s TERM 4 ${prefix}/bin/velmora --store ${store})
expect_rc(0)
file(READ ${store}/velmora.log log)
string(FIND "${log}" "game files in ${prefix}/share/velmora" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed program did not take its files from ${prefix}/share/velmora:\n${log}")
endif()
string(FIND "${log}" "warning:" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the installed program warned:\n${log}")
endif()
# The installed runner finds the installed files too.
run(ENV SDL_VIDEODRIVER=dummy COMMAND ${prefix}/bin/velmora-playtest ${prefix}/share/velmora/play/start_and_title.play)
expect_rc(0)
expect_has(" 0 failed")
