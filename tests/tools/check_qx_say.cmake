# The command-line client on a data directory with the synthetic voice
# "emily": its inputs, output formats and options, and the engine's errors in
# words. Run with -DQX_SAY=<program> -DROOT=<data directory> -DWORK=<scratch folder>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures 0)

# Runs qx_say with the arguments; sets out_code, out_text (standard output)
# and out_error (standard error). INPUT names a file for standard input.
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
file(WRITE ${WORK}/bad.csv "this is not a dictionary\n")

set(cases
  "wav|-d^${ROOT}^-v^emily^-o^${WORK}/args.wav^${text}|0|"
  "file input and u-law|-d^${ROOT}^-f^${WORK}/text.txt^--format^ulaw^-s^200^-o^${WORK}/file.ulaw|0|"
  "raw with pitch and volume|-d^${ROOT}^-r^-p^150^-a^80^-o^${WORK}/raw.pcm^${text}|0|"
  "markup|-d^${ROOT}^-m^-o^${WORK}/markup.wav^Hello <qxml_pause time=\"500\"/> there.|0|"
  "voice not installed|-d^${ROOT}^-v^brian^-o^${WORK}/x.wav^Hello.|1|error 8: the voice's prosody trees"
  "no such voice|-d^${ROOT}^-v^nobody^Hello.|2|no voice \"nobody\""
  "no common data|-d^${WORK}/none^-o^${WORK}/x.wav^Hello.|1|error 3: the pronunciation dictionaries"
  "unreadable user dictionary|-d^${ROOT}^-u^${WORK}/bad.csv^-o^${WORK}/x.wav^Hello.|1|error -3: it cannot be read"
  "empty text|-d^${ROOT}^-o^${WORK}/x.wav^-f^${WORK}/empty.txt|1|error -4: the text is empty"
  "speed out of range|-d^${ROOT}^-s^20^Hello.|2|the speed must be 50 to 400"
  "unknown format|-d^${ROOT}^--format^mp3^Hello.|2|the formats are raw, alaw, ulaw, wav, wav8, wav-alaw, wav-ulaw, au"
  "voice key in capitals|-d^${ROOT}^-v^EMILY^-o^${WORK}/capitals.wav^Hello.|0|"
  "a character Windows-1252 lacks|-d^${ROOT}^-o^${WORK}/x.wav^Hello 一.|1|\"一\" (U+4E00), which WINDOWS-1252"
  "text twice|-d^${ROOT}^-f^${WORK}/text.txt^Hello.|2|either as arguments or with --file"
  "unknown option|--loud^Hello.|2|unknown option --loud"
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

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} qx_say checks failed")
endif()
message(STATUS "qx_say: all checks passed")
