# Encodes the sounds the synthesiser wrote to IN (NAME.wav, named in
# sounds.list) as Ogg Vorbis into OUT (NAME.ogg), sounds.list last.
#   cmake -DIN=<folder> -DOUT=<folder> -P WebSounds.cmake
# Vorbis quality 3 (a nominal 112 kbit/s for stereo; these are mono, and the
# room loops at half the rate): the 31 sounds take about 0.5 MB instead of
# the WAV's 4.4 MB.
file(STRINGS ${IN}/sounds.list names)
file(MAKE_DIRECTORY ${OUT})
foreach(name ${names})
  execute_process(COMMAND oggenc --quiet -q 3 -o ${OUT}/${name}.ogg ${IN}/${name}.wav RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot encode ${IN}/${name}.wav (oggenc, of vorbis-tools; scripts/web.sh installs it).")
  endif()
endforeach()
file(COPY ${IN}/sounds.list DESTINATION ${OUT})
