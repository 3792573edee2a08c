# The command-line client on a data directory with the synthetic voice
# "emily": its inputs and their encodings, output formats and options, the
# sound device, the markup and SSML, files written whole or not at all, the
# stream to standard output, and the engine's errors in words. Run with -DQX_SAY=<program> -DROOT=<data directory> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures 0)

# Runs qx_say with the arguments; sets out_code, out_text (standard output)
# and out_error (standard error). INPUT names a file for standard input. The
# sound device is ALSA's "default" of the asoundrc in ${WORK}/home (a file
# that takes what is played, or a card that is not there), never the
# machine's.
function(say)
  cmake_parse_arguments(SAY "" "INPUT" "ARGS" ${ARGN})
  set(input_option "")
  if(SAY_INPUT)
    set(input_option INPUT_FILE ${SAY_INPUT})
  endif()
  execute_process(COMMAND ${QX_SAY} ${SAY_ARGS} ${input_option}
    RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE error)
  set(out_code ${code} PARENT_SCOPE)
  set(out_text "${text}" PARENT_SCOPE)
  set(out_error "${error}" PARENT_SCOPE)
endfunction()

# Counts a failure when the condition (the arguments after the message) is
# false.
function(expect what)
  if(NOT (${ARGN}))
    message(SEND_ERROR "FAILED: ${what}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  endif()
endfunction()

# Each case: what it checks, the arguments separated by '^', the exit code and
# a text that standard error must hold.
set(text "Hello there. How are you today?")
file(WRITE ${WORK}/text.txt "${text}\n")
file(WRITE ${WORK}/empty.txt "")
file(WRITE ${WORK}/blank.txt " \n\t \n")
file(WRITE ${WORK}/bad.csv "this is not a dictionary\n")
string(ASCII 239 187 191 bom)
file(WRITE ${WORK}/bom.txt "${bom}${text}")
string(ASCII 255 not_utf8)
file(WRITE ${WORK}/not_utf8.txt "Hello ${not_utf8}there.")
# "Hello", a NUL byte, "there." (a CMake string holds no NUL byte).
execute_process(COMMAND printf "Hello\\000there." OUTPUT_FILE ${WORK}/nul.txt)
file(WRITE ${WORK}/dict.csv "café,one two three four five six seven eight,A\n")
set(ENV{HOME} ${WORK}/home)
file(MAKE_DIRECTORY ${WORK}/home)
file(WRITE ${WORK}/home/.asoundrc
  "pcm.!default { type file slave.pcm \"null\" file \"${WORK}/played.raw\" format \"raw\" }\n")

set(cases
  "wav|-d^${ROOT}^-v^emily^-o^${WORK}/args.wav^${text}|0|"
  "file input and u-law|-d^${ROOT}^-f^${WORK}/text.txt^--format^ulaw^-s^200^-o^${WORK}/file.ulaw|0|"
  "raw with pitch and volume|-d^${ROOT}^-r^-p^150^-a^80^-o^${WORK}/raw.pcm^${text}|0|"
  "markup|-d^${ROOT}^-m^-o^${WORK}/markup.wav^Hello <qxml_pause time=\"500\"/> there.|0|"
  "voice not installed|-d^${ROOT}^-v^brian^-o^${WORK}/x.wav^Hello.|1|error 8: the voice's prosody trees"
  "no such voice|-d^${ROOT}^-v^nobody^Hello.|2|no voice \"nobody\""
  "no common data|-d^${WORK}/none^-o^${WORK}/x.wav^Hello.|1|error 3: the pronunciation dictionaries"
  "unreadable user dictionary|-d^${ROOT}^-u^${WORK}/bad.csv^-o^${WORK}/x.wav^Hello.|1|error -3: it holds no valid entry"
  "missing user dictionary|-d^${ROOT}^-u^${WORK}/none.csv^-o^${WORK}/x.wav^Hello.|1|cannot open ${WORK}/none.csv: No such file or directory"
  "empty text|-d^${ROOT}^-o^${WORK}/x.wav^-f^${WORK}/empty.txt|1|nothing to speak"
  "blank text|-d^${ROOT}^-o^${WORK}/x.wav^-f^${WORK}/blank.txt|1|nothing to speak"
  "signs without words|-d^${ROOT}^-o^${WORK}/x.wav^...|1|nothing to speak"
  "options after the text|-d^${ROOT}^Hello.^-o^${WORK}/after.wav^--voice=emily|0|"
  "combined flags with the file's name glued on|-d^${ROOT}^-rmo${WORK}/combined.pcm^Hello.|0|"
  "-- ends the options|-d^${ROOT}^-o^${WORK}/dashes.wav^--^-v^is^a^word.|0|"
  "a value glued to a flag|--data^${ROOT}^--format=raw^-o^${WORK}/x.pcm^--list=yes|2|--list=yes takes no value"
  "a NUL byte|-d^${ROOT}^-o^${WORK}/nul.wav^-f^${WORK}/nul.txt|0|NUL bytes (U+0000): each is read as a blank"
  "a leading byte-order mark|-d^${ROOT}^-o^${WORK}/bom.wav^-f^${WORK}/bom.txt|0|"
  "characters the encoding lacks|-d^${ROOT}^-o^${WORK}/nearest.wav^“Hello” from Ōsaka — café 😀|0|\"Ō\" (U+014C), which WINDOWS-1252 lacks: read as \"O\""
  "a character with no near one|-d^${ROOT}^-o^${WORK}/x.wav^Hello 一 there.|0|\"一\" (U+4E00), which WINDOWS-1252 lacks: skipped"
  "a byte that is not UTF-8|-d^${ROOT}^-o^${WORK}/x.wav^-f^${WORK}/not_utf8.txt|0|the byte 0xFF, which is not UTF-8: skipped"
  "a folder that is not there|-d^${ROOT}^-o^${WORK}/none/x.wav^Hello.|1|${WORK}/none/x.wav: cannot write a file in ${WORK}/none/: No such file or directory"
  "a format without a file|-d^${ROOT}^--format^ulaw^Hello.|2|name the file with -o FILE"
  "the sound device|-d^${ROOT}^-v^emily^${text}|0|"
  "markup the engine does not take|-d^${ROOT}^-m^-o^${WORK}/x.wav^Hello <qxml_pause tme=\"3\"/> there.|0|<qxml_pause tme=\"3\"/> is not a tag the engine takes"
  "SSML that the engine has no element for|-d^${ROOT}^-m^-o^${WORK}/ssml_foo.wav^<speak>Hello <emphasis>there</emphasis>.</speak>|0|<emphasis> is not one the engine has"
  "the version|--version|0|"
  "speed out of range|-d^${ROOT}^-s^20^Hello.|2|the speed must be 50 to 400"
  "pitch out of range|-d^${ROOT}^-p^40^Hello.|2|the pitch must be 50 to 200"
  "volume out of range|-d^${ROOT}^--volume=501^Hello.|2|the volume must be 0 to 500"
  "a value missing at the end|-d^${ROOT}^Hello.^-o|2|-o needs a value"
  "unknown format|-d^${ROOT}^--format^mp3^Hello.|2|the formats are raw, alaw, ulaw, wav, wav8, wav-alaw, wav-ulaw, au"
  "voice key in capitals|-d^${ROOT}^-v^EMILY^-o^${WORK}/capitals.wav^Hello.|0|"
  "text twice|-d^${ROOT}^-f^${WORK}/text.txt^Hello.|2|either as arguments or with --file"
  "unknown option|--loud^Hello.|2|unknown option --loud"
  "unknown short option|-x^Hello.|2|unknown option -x"
)
foreach(case ${cases})
  string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|([^|]*)\\|(.*)$" matched "${case}")
  set(what "${CMAKE_MATCH_1}")
  string(REPLACE "^" ";" arguments "${CMAKE_MATCH_2}")
  set(code "${CMAKE_MATCH_3}")
  set(message "${CMAKE_MATCH_4}")
  say(ARGS ${arguments})
  expect("${what}: exit code ${out_code}, not ${code}: ${out_error}" out_code EQUAL code)
  if(NOT message STREQUAL "")
    string(FIND "${out_error}" "${message}" at)
    expect("${what}: \"${message}\" in \"${out_error}\"" NOT at EQUAL -1)
  endif()
endforeach()

# The outputs: WAVE files start with RIFF; raw files hold whole samples; the
# markup's pause lengthens the speech.
foreach(name args markup)
  file(READ ${WORK}/${name}.wav head LIMIT 4 HEX)
  expect("${name}.wav is a WAVE file" head STREQUAL "52494646")
endforeach()
file(SIZE ${WORK}/raw.pcm raw_size)
math(EXPR odd "${raw_size} % 2")
expect("raw PCM of whole samples (${raw_size} bytes)" raw_size GREATER 1000 AND odd EQUAL 0)
file(SIZE ${WORK}/file.ulaw ulaw_size)
math(EXPR raw_samples "${raw_size} / 2")
expect("u-law at twice the speed is shorter than PCM (${ulaw_size} bytes against ${raw_samples} samples)"
       ulaw_size GREATER 0 AND ulaw_size LESS raw_samples)

# Standard input, and raw samples and a whole WAVE file to standard output.
say(ARGS -d ${ROOT} -o ${WORK}/stdin.wav INPUT ${WORK}/text.txt)
expect("text from standard input: ${out_error}" out_code EQUAL 0 AND EXISTS ${WORK}/stdin.wav)
execute_process(COMMAND ${QX_SAY} -d ${ROOT} -r -o - Hello there.
  RESULT_VARIABLE code OUTPUT_FILE ${WORK}/stdout.pcm ERROR_VARIABLE error)
file(SIZE ${WORK}/stdout.pcm stdout_size)
expect("raw samples to standard output (${stdout_size} bytes): ${error}" code EQUAL 0 AND stdout_size GREATER 1000)
execute_process(COMMAND ${QX_SAY} -d ${ROOT} -o - Hello there.
  RESULT_VARIABLE code OUTPUT_FILE ${WORK}/stdout.wav ERROR_VARIABLE error)
file(READ ${WORK}/stdout.wav head LIMIT 4 HEX)
expect("a WAVE file to standard output: ${error}" code EQUAL 0 AND head STREQUAL "52494646")
expect("no file named -" NOT EXISTS ${WORK}/-)

# Without --markup a tag is text: the client keeps the engine from reading it.
say(ARGS -d ${ROOT} -o ${WORK}/plain.wav "Hello <qxml_pause time=\"500\"/> there.")
file(SIZE ${WORK}/plain.wav plain_size)
file(SIZE ${WORK}/markup.wav markup_size)
expect("a tag read as markup or as text (${markup_size} and ${plain_size} bytes)" NOT markup_size EQUAL plain_size)

# The list names the voices built in the data folder only.
say(ARGS -d ${ROOT} --list)
string(FIND "${out_text}" "4 emily (folder data-emily) default" at)
string(FIND "${out_text}" "brian" brian)
expect("the voice list: ${out_text}" NOT at EQUAL -1 AND brian EQUAL -1)
say(ARGS -d ${WORK}/none --list)
expect("no voice built: ${out_error}" out_code EQUAL 1 AND out_error MATCHES "no voice of the US English engine")
say(ARGS --help)
string(FIND "${out_text}" "usage: qx_say" at)
expect("the help" out_code EQUAL 0 AND NOT at EQUAL -1)

# Options anywhere and combined.
foreach(name after.wav combined.pcm dashes.wav bom.wav nearest.wav nul.wav)
  expect("${name} written" EXISTS ${WORK}/${name})
endforeach()

# The sound device took what the raw output holds.
say(ARGS -d ${ROOT} -v emily -r -o ${WORK}/sound_reference.pcm "${text}")
file(SHA256 ${WORK}/sound_reference.pcm reference)
set(played "")
if(EXISTS ${WORK}/played.raw)
  file(SHA256 ${WORK}/played.raw played)
endif()
expect("the sound device played the speech" played STREQUAL reference)
# No sound card: a clear error that suggests a file.
file(WRITE ${WORK}/home/.asoundrc "pcm.!default { type hw card 31 }\n")
say(ARGS -d ${ROOT} Hello.)
expect("no sound device: ${out_error}" out_code EQUAL 1 AND out_error MATCHES "no sound device to play on" AND
       out_error MATCHES "-o FILE")

# Tags the engine does not have are not read aloud; an SSML pause is heard.
say(ARGS -d ${ROOT} -o ${WORK}/ssml_plain.wav "Hello there.")
file(SHA256 ${WORK}/ssml_plain.wav plain)
file(SHA256 ${WORK}/ssml_foo.wav skipped)
expect("an unknown SSML element is not read aloud" plain STREQUAL skipped)
say(ARGS -d ${ROOT} -m -o ${WORK}/ssml_break.wav "<speak>Hello <break time=\"2s\"/> there.</speak>")
file(SIZE ${WORK}/ssml_plain.wav plain_size)
file(SIZE ${WORK}/ssml_break.wav break_size)
math(EXPR longer "${break_size} - ${plain_size}")
expect("an SSML break of 2 s lengthens the speech by about 2 s (${longer} bytes)"
       longer GREATER 60000 AND longer LESS 72000)

# A UTF-8 user dictionary is converted like the text: its accented source
# matches the text's word.
say(ARGS -d ${ROOT} -o ${WORK}/cafe.wav "café.")
say(ARGS -d ${ROOT} -u ${WORK}/dict.csv -o ${WORK}/cafe_dict.wav "café.")
file(SIZE ${WORK}/cafe.wav cafe_size)
file(SIZE ${WORK}/cafe_dict.wav cafe_dict_size)
expect("the UTF-8 dictionary's entry is read (${cafe_dict_size} against ${cafe_size} bytes): ${out_error}"
       cafe_dict_size GREATER ${cafe_size})

# A failure leaves the target as it was and no file beside it.
file(WRITE ${WORK}/keep.wav "keep")
say(ARGS -d ${ROOT} -v brian -o ${WORK}/keep.wav Hello.)
file(READ ${WORK}/keep.wav kept)
file(GLOB left ${WORK}/.keep.wav.*)
expect("a failed call keeps the target and leaves nothing: ${left}" out_code EQUAL 1 AND kept STREQUAL "keep"
       AND NOT left)
# A write error names the output and the system's reason.
execute_process(COMMAND ${QX_SAY} -d ${ROOT} -o - "${text}" OUTPUT_FILE /dev/full RESULT_VARIABLE code
  ERROR_VARIABLE error)
expect("a full device: ${error}" code EQUAL 1 AND error MATCHES "standard output: cannot write: No space left on device")

# Standard output as the speech is made: into a pipe the WAVE header says
# its length is not known, and the samples are those of the file.
execute_process(COMMAND ${QX_SAY} -d ${ROOT} -v emily -o - "${text}" COMMAND cat
  OUTPUT_FILE ${WORK}/piped.wav ERROR_VARIABLE error RESULTS_VARIABLE codes)
file(READ ${WORK}/piped.wav piped HEX)
file(READ ${WORK}/args.wav whole HEX)
string(SUBSTRING "${piped}" 80 8 piped_size)
string(SUBSTRING "${piped}" 88 -1 piped_samples)
string(SUBSTRING "${whole}" 88 -1 whole_samples)
expect("a WAVE stream into a pipe (${codes}): ${error}" piped_size STREQUAL "ffffffff" AND
       piped_samples STREQUAL whole_samples)
# A reader that stops early ends the client quietly, leaving nothing.
string(REPEAT "${text} " 40 long_text)
file(WRITE ${WORK}/long.txt "${long_text}")
execute_process(COMMAND ${QX_SAY} -d ${ROOT} -o - -f ${WORK}/long.txt COMMAND head -c 100
  OUTPUT_VARIABLE head_bytes ERROR_VARIABLE error)
expect("a closed pipe is no error: ${error}" NOT error MATCHES "qx_say")
# A file the user may not write is left as it is, although its folder would
# let a rename replace it (as a user other than root, who may write any file).
execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
find_program(SETPRIV setpriv)
set(as_user "")
if(NOT user STREQUAL "0")
  set(as_user env)
elseif(SETPRIV)
  # Only where that user can reach the program and the data.
  set(as_user ${SETPRIV} --reuid=65534 --regid=65534 --clear-groups)
  execute_process(COMMAND ${as_user} ${QX_SAY} -d ${ROOT} --list RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
  if(NOT code EQUAL 0)
    set(as_user "")
  endif()
endif()
if(as_user)
  file(MAKE_DIRECTORY ${WORK}/shared)
  file(CHMOD ${WORK} ${WORK}/home DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
       WORLD_READ WORLD_EXECUTE)
  file(CHMOD ${WORK}/shared DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_WRITE
       GROUP_EXECUTE WORLD_READ WORLD_WRITE WORLD_EXECUTE)
  file(WRITE ${WORK}/shared/locked.wav "locked")
  file(CHMOD ${WORK}/shared/locked.wav PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
  execute_process(COMMAND ${as_user} ${QX_SAY} -d ${ROOT} -o ${WORK}/shared/locked.wav Hello.
    RESULT_VARIABLE code ERROR_VARIABLE error)
  file(READ ${WORK}/shared/locked.wav kept)
  expect("a file the user may not write (exit ${code}): ${error}" code EQUAL 1 AND kept STREQUAL "locked" AND
         error MATCHES "locked.wav: cannot write it: Permission denied")
endif()
# A file grown past the process's size limit fails like a full disk: the
# error names the file and the reason, and nothing is left.
execute_process(COMMAND sh -c "ulimit -f 8; exec \"$0\" -d \"$1\" -o \"$2/limited.wav\" -f \"$2/long.txt\""
  ${QX_SAY} ${ROOT} ${WORK} RESULT_VARIABLE code ERROR_VARIABLE error)
file(GLOB left ${WORK}/.limited.wav.* ${WORK}/limited.wav)
expect("a file past the size limit (exit ${code}): ${error} ${left}" code EQUAL 1 AND
       error MATCHES "limited.wav: cannot write: File too large" AND NOT left)
# An interrupt while a file is written leaves no file behind. The client may
# finish the text before the interrupt reaches it on a busy machine (it
# writes a second of speech in well under a millisecond), so a longer text is
# spoken, and spoken again until an interrupt falls while it writes (its exit
# status then is the signal's, not 0).
string(REPEAT "${text} " 200 longer_text)
file(WRITE ${WORK}/longer.txt "${longer_text}")
execute_process(COMMAND sh -c "for attempt in $(seq 1 20); do
    rm -f \"$2/interrupted.wav\"
    \"$0\" -d \"$1\" -o \"$2/interrupted.wav\" -f \"$2/longer.txt\" & pid=$!
    for i in $(seq 1 200); do ls \"$2\"/.interrupted.wav.* >/dev/null 2>&1 && break; sleep 0.02; done
    kill -INT $pid; wait $pid; code=$?
    [ $code -ne 0 ] && break
  done; echo $code" ${QX_SAY} ${ROOT} ${WORK} OUTPUT_VARIABLE interrupted_code)
string(STRIP "${interrupted_code}" interrupted_code)
file(GLOB left ${WORK}/.interrupted.wav.* ${WORK}/interrupted.wav)
expect("an interrupt leaves no file: ${left} (exit ${interrupted_code})"
       interrupted_code STREQUAL "130" AND NOT left)

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} qx_say checks failed")
endif()
message(STATUS "qx_say: all checks passed")
