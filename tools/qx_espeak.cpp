// qx_espeak: renders lines of text with espeak-ng and labels each phone.
//
//   qx_espeak [--voice <name>] [--jobs <n>] <lines> <folder>
//
// Every "id<TAB>text" line of <lines> is spoken in the espeak-ng voice
// (default "en"; a variant is "ko+f2"; a name holding "/" is the path of a
// voice file of espeak-ng's form) and written as "<folder>/<id>.wav"
// (16-bit mono, resampled to 16 kHz) and "<folder>/<id>.lab": one phone a
// line, "start<TAB>end<TAB>name" with times in seconds and espeak-ng's phone
// mnemonic as the name ("_" and "_:" are its pauses). Text in "[[...]]" is
// read as espeak-ng phoneme mnemonics, so a line can say exactly which
// phones it wants. The phones follow one another without gaps from 0 to the
// end of the audio (zero-length phones are dropped). Lines are shared among
// <n> worker processes (the library keeps its state in globals).
//
//   qx_espeak --phonemes [--voice <name>] <lines> <output>
//
// writes espeak-ng's own transcription of every line's text instead,
// "id<TAB>mnemonics" (what "espeak-ng -x" prints, with its stress marks;
// the clauses one after the other), to the file <output>.
//
//   qx_espeak --text [--voice <name>] <text> <output>
//
// writes what "espeak-ng -v <name> -x -q <text" prints, one clause's
// mnemonics a line. espeak-ng -x synthesises the audio as well, which costs
// it thirty times as long as the translation; this translates each line
// alone and synthesises only the lines the intonation pass may change.
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "corpus_lines.h"
#include "lib/wave_file.h"

namespace {

constexpr int32_t kOutputRate = 16000;

using Line = qx::tools::CorpusLine;

struct PhoneEvent {
  std::string name;
  int64_t sample = 0;  // where it starts in the library's output
};

// What the synthesis callback collects for the line being spoken.
struct Capture {
  std::vector<int16_t> samples;
  std::vector<PhoneEvent> phones;
};
Capture* g_capture = nullptr;

int OnSynth(short* wav, int count, espeak_EVENT* events) {
  if (g_capture == nullptr) return 1;
  if (wav != nullptr && count > 0) g_capture->samples.insert(g_capture->samples.end(), wav, wav + count);
  for (espeak_EVENT* e = events; e != nullptr && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    if (e->type != espeakEVENT_PHONEME) continue;
    PhoneEvent phone;
    phone.name.assign(e->id.string, strnlen(e->id.string, sizeof(e->id.string)));
    phone.sample = std::max(0, e->sample);
    if (!phone.name.empty()) g_capture->phones.push_back(std::move(phone));
  }
  return 0;
}

// Band-limited resampling by a windowed sinc (Blackman, 16 zero crossings
// each side at the lower of the two Nyquist frequencies). Output sample n
// lies at input position n * from / to, whose fraction takes to / gcd
// values: the filter is tabulated once per fraction.
std::vector<int16_t> Resample(const std::vector<int16_t>& in, int32_t from, int32_t to) {
  if (from == to || in.empty()) return in;
  const int64_t phases = to / std::gcd(from, to);
  const int64_t step = from / std::gcd(from, to);  // input samples per `phases` outputs
  const double cutoff = 0.5 * std::min(from, to) / from;  // in cycles per input sample
  constexpr int kHalfWidth = 16;
  const double half = kHalfWidth / (2.0 * cutoff);  // input samples each side
  const auto reach = static_cast<int64_t>(std::ceil(half));
  const int64_t taps = 2 * reach + 1;
  std::vector<double> table(static_cast<size_t>(phases * taps));
  for (int64_t p = 0; p < phases; ++p) {
    const double fraction = static_cast<double>(p) / static_cast<double>(phases);
    for (int64_t k = -reach; k <= reach; ++k) {
      const double x = static_cast<double>(k) - fraction;
      double h = 0.0;
      if (std::abs(x) < half) {
        const double arg = 2.0 * cutoff * x;
        const double sinc = std::abs(arg) < 1e-12 ? 1.0 : std::sin(std::numbers::pi * arg) / (std::numbers::pi * arg);
        const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * x / half) +
                         0.08 * std::cos(2.0 * std::numbers::pi * x / half);
        h = 2.0 * cutoff * sinc * w;
      }
      table[static_cast<size_t>(p * taps + k + reach)] = h;
    }
  }
  const auto count = static_cast<int64_t>(in.size());
  const auto out_count = static_cast<size_t>(std::llround(static_cast<double>(count) * to / from));
  std::vector<int16_t> out(out_count);
  for (size_t n = 0; n < out_count; ++n) {
    // Position n * from / to = base + p / phases.
    const int64_t scaled = static_cast<int64_t>(n) * step;
    const int64_t base = scaled / phases;
    const int64_t p = scaled % phases;
    const double* h = &table[static_cast<size_t>(p * taps)];
    double sum = 0.0;
    for (int64_t k = std::max<int64_t>(-reach, -base); k <= reach && base + k < count; ++k) {
      sum += in[static_cast<size_t>(base + k)] * h[k + reach];
    }
    out[n] = static_cast<int16_t>(std::clamp(std::lround(sum), -32768L, 32767L));
  }
  return out;
}

// Speaks one line and writes its wave and labels.
bool Render(const Line& line, int32_t rate, const std::string& folder) {
  Capture capture;
  g_capture = &capture;
  const espeak_ERROR status = espeak_Synth(line.text.c_str(), line.text.size() + 1, 0, POS_CHARACTER, 0,
                                           espeakCHARS_UTF8 | espeakPHONEMES, nullptr, nullptr);
  espeak_Synchronize();
  g_capture = nullptr;
  if (status != EE_OK || capture.samples.empty() || capture.phones.empty()) {
    std::fprintf(stderr, "qx_espeak: %s: nothing spoken\n", line.id.c_str());
    return false;
  }
  qx::tools::WaveAudio audio;
  audio.sample_rate = kOutputRate;
  audio.samples = Resample(capture.samples, rate, kOutputRate);
  std::string error;
  if (!qx::tools::WriteWaveFile(folder + line.id + ".wav", audio, &error)) {
    std::fprintf(stderr, "qx_espeak: %s\n", error.c_str());
    return false;
  }
  // Each phone lasts until the next one starts; the first starts at 0 and
  // the last ends with the audio.
  const auto total = static_cast<int64_t>(capture.samples.size());
  const double seconds = static_cast<double>(audio.samples.size()) / kOutputRate;
  std::ostringstream lab;
  lab.setf(std::ios::fixed);
  lab.precision(5);
  for (size_t i = 0; i < capture.phones.size(); ++i) {
    const int64_t start = i == 0 ? 0 : std::min(capture.phones[i].sample, total);
    const int64_t end = i + 1 < capture.phones.size() ? std::min(capture.phones[i + 1].sample, total) : total;
    if (end <= start) continue;
    const double s = static_cast<double>(start) / rate;
    const double e = end == total ? seconds : static_cast<double>(end) / rate;
    lab << s << '\t' << e << '\t' << capture.phones[i].name << '\n';
  }
  std::ofstream out(folder + line.id + ".lab", std::ios::binary);
  out << lab.str();
  if (!out) {
    std::fprintf(stderr, "qx_espeak: cannot write %s%s.lab\n", folder.c_str(), line.id.c_str());
    return false;
  }
  return true;
}

// Selects the voice by name, or loads the voice file a name with "/" is the
// path of; false (reported) when espeak-ng has no such voice.
bool SetVoice(const std::string& voice) {
  const espeak_ERROR status = voice.find('/') != std::string::npos ? espeak_SetVoiceByFile(voice.c_str())
                                                                   : espeak_SetVoiceByName(voice.c_str());
  if (status == EE_OK) return true;
  std::fprintf(stderr, "qx_espeak: no espeak-ng voice \"%s\"\n", voice.c_str());
  return false;
}

// espeak-ng's mnemonics of every line's text.
int Transcribe(const std::vector<Line>& lines, const std::string& voice, const std::string& path) {
  if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) <= 0) {
    std::fprintf(stderr, "qx_espeak: espeak-ng does not start\n");
    return 1;
  }
  if (!SetVoice(voice)) return 1;
  std::ofstream out(path, std::ios::binary);
  for (const Line& line : lines) {
    std::string mnemonics;
    const void* text = line.text.c_str();
    while (text != nullptr) {
      const char* clause = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, 0);
      if (clause == nullptr) break;
      if (!mnemonics.empty() && *clause != '\0') mnemonics += ' ';
      mnemonics += clause;
    }
    out << line.id << '\t' << mnemonics << '\n';
  }
  espeak_Terminate();
  if (!out) {
    std::fprintf(stderr, "qx_espeak: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

int DiscardAudio(short*, int, espeak_EVENT*) { return 0; }

// The mnemonics espeak-ng -x prints for a piece of text, one clause a line:
// the piece synthesised, its phonemes traced (the audio is dropped).
std::string SynthesisedReading(const std::string& piece) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* trace = open_memstream(&buffer, &size);
  if (trace == nullptr) return {};
  espeak_SetPhonemeTrace(espeakPHONEMES_SHOW, trace);
  espeak_Synth(piece.c_str(), piece.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_AUTO | espeakPHONEMES | espeakENDPAUSE,
               nullptr, nullptr);
  espeak_SetPhonemeTrace(0, nullptr);
  std::fclose(trace);
  std::string reading(buffer, size);
  std::free(buffer);
  return reading;
}

// espeak-ng -x's output for a file of text (see the top of the file).
int TranscribeText(const std::string& text_path, const std::string& voice, const std::string& path) {
  std::ifstream in(text_path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "qx_espeak: cannot read %s\n", text_path.c_str());
    return 1;
  }
  std::ostringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) <= 0) {
    std::fprintf(stderr, "qx_espeak: espeak-ng does not start\n");
    return 1;
  }
  espeak_SetSynthCallback(DiscardAudio);
  if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
    std::fprintf(stderr, "qx_espeak: no espeak-ng voice \"%s\"\n", voice.c_str());
    return 1;
  }
  std::ofstream out(path, std::ios::binary);
  // espeak-ng -x reads its standard input with fgets into a buffer of 1000
  // bytes and speaks each piece (a line with its newline, or the first 999
  // bytes of a longer one) as a text of its own.
  constexpr size_t kPiece = 999;
  for (size_t start = 0; start < text.size();) {
    const size_t newline = text.find('\n', start);
    const size_t end =
        std::min({newline == std::string::npos ? text.size() : newline + 1, start + kPiece, text.size()});
    const std::string piece = text.substr(start, end - start);
    start = end;
    std::string reading;
    int clauses = 0;
    int stressed = 0;
    const void* next = piece.c_str();
    while (next != nullptr) {
      const char* clause = espeak_TextToPhonemes(&next, espeakCHARS_AUTO, 0);
      if (clause == nullptr) break;
      ++clauses;
      stressed += std::strchr(clause, '\'') != nullptr ? 1 : 0;
      reading += clause;
      reading += '\n';
    }
    // The intonation pass, which only synthesis runs, gives a clause with no
    // primary stress its nucleus: such a piece, or one that gave no clause,
    // is read the way -x reads it.
    out << (clauses > 0 && stressed == clauses ? reading : SynthesisedReading(piece));
  }
  espeak_Terminate();
  if (!out) {
    std::fprintf(stderr, "qx_espeak: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

// Lines rendered in one process, one after the other. espeak-ng carries
// state from one line into the next (its pitch flutter, its noise), so a
// line's audio depends on the lines spoken before it in the same process.
constexpr size_t kBlockLines = 16;

// Renders lines [first, last) in this process.
int Work(const std::vector<Line>& lines, size_t first, size_t last, const std::string& voice,
         const std::string& folder) {
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr,
                                     espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0) {
    std::fprintf(stderr, "qx_espeak: espeak-ng does not start\n");
    return 1;
  }
  espeak_SetSynthCallback(OnSynth);
  if (!SetVoice(voice)) return 1;
  int failed = 0;
  for (size_t i = first; i < last && i < lines.size(); ++i) failed += Render(lines[i], rate, folder) ? 0 : 1;
  espeak_Terminate();
  return failed == 0 ? 0 : 1;
}

// Every block of kBlockLines lines in a fresh process of its own, at most
// `jobs` at once: the audio is the same whatever the number of jobs.
int RenderBlocks(const std::vector<Line>& lines, int jobs, const std::string& voice, const std::string& folder) {
  const size_t blocks = (lines.size() + kBlockLines - 1) / kBlockLines;
  const bool done = qx::tools::RunWorkers(blocks, static_cast<size_t>(jobs), "qx_espeak", [&](size_t block) {
    return Work(lines, block * kBlockLines, (block + 1) * kBlockLines, voice, folder);
  });
  return done ? 0 : 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: qx_espeak [--voice <name>] [--jobs <n>] <lines> <folder>\n"
               "       qx_espeak --phonemes [--voice <name>] <lines> <output>\n"
               "       qx_espeak --text [--voice <name>] <text> <output>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string voice = "en";
  int jobs = 1;
  bool phonemes = false;
  bool whole_text = false;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--voice" && i + 1 < argc) {
      voice = argv[++i];
    } else if (arg == "--phonemes") {
      phonemes = true;
    } else if (arg == "--text") {
      whole_text = true;
    } else if (arg == "--jobs" && i + 1 < argc) {
      jobs = std::atoi(argv[++i]);
    } else if (!arg.empty() && arg[0] != '-') {
      paths.push_back(arg);
    } else {
      return Usage();
    }
  }
  if (paths.size() != 2 || jobs < 1 || jobs > 256 || (whole_text && phonemes)) return Usage();
  if (whole_text) return TranscribeText(paths[0], voice, paths[1]);
  std::vector<Line> lines;
  if (!qx::tools::ReadCorpusLines(paths[0], "qx_espeak", lines)) return 1;
  if (phonemes) return Transcribe(lines, voice, paths[1]);
  std::string folder = paths[1];
  if (folder.back() != '/') folder += '/';
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  return RenderBlocks(lines, jobs, voice, folder);
}
