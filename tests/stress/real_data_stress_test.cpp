// The four language libraries at once on the data and voices that
// scripts/setup.sh builds in build/data, driven from many client threads:
// 16 callers speak each library's paragraph through every driver (buffer,
// extended buffer, file, report) on every built voice and in several
// user-dictionary slots; per library one thread unloads and loads its voices,
// one loads and unloads user dictionaries in the slots the callers name, and
// one changes the voice settings and the text options and puts them back.
//
// Every answer must be one the interface documents for its call. A call that
// ran while nothing it depends on changed (its voice stayed loaded, its
// dictionary slot is one nobody touches, no setting of its library was
// changed meanwhile) must give the very output the same call gives on one
// thread before the stress. The program prints the calls made, their codes
// and the outputs that differ. Once everything is unloaded no descriptor is
// left open (and, under AddressSanitizer, no memory).
//
// It runs for QX_STRESS_SECONDS seconds (3 unless set); without the data it
// is skipped.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/real_libraries.h"
#include "support/temp_dir.h"

namespace qx::test::real::real_data_stress_test {
namespace {

const std::string kRoot = QX_DATA_ROOT;

double StressSeconds() {
  const char* text = std::getenv("QX_STRESS_SECONDS");
  const double seconds = text != nullptr ? std::atof(text) : 3.0;
  return seconds > 0 ? seconds : 3.0;
}

std::string ReadFile(const std::string& path) { return TempDir::Read(std::string(path)); }

// The drivers a caller speaks through.
enum Driver { kBuffer, kExtended, kFile, kReport, kDriverCount };
constexpr const char* kDriverNames[] = {"buffer", "extended", "file", "report"};

// Dictionary slots: 0 the default dictionary, 1 a dictionary loaded for the
// whole run; the churned slots are loaded and unloaded while calls run.
constexpr int kStableSlots = 2;
constexpr int kFirstChurnedSlot = 2;
constexpr int kChurnedSlots = 4;

// How many changes of a voice's settings (or of a library's text options)
// are in force now, how many were ever made and how many unloads of the
// voice went through, so that a caller knows whether its call ran on what
// the single-thread run had.
struct Changes {
  std::atomic<int> in_force{0};
  std::atomic<uint64_t> made{0};
  std::atomic<uint64_t> unloads{0};

  struct Seen {
    uint64_t made;
    uint64_t unloads;
    bool quiet;
  };
  Seen Now() const { return {made, unloads, in_force == 0}; }
  bool Untouched(const Seen& before) const {
    return before.quiet && in_force == 0 && made == before.made && unloads == before.unloads;
  }
};

std::string VoiceKey(const Library& library, int voice) { return std::string(library.code) + std::to_string(voice); }

struct VoiceSettings {
  int pitch = 0;
  int speed = 0;
  int volume = 0;
  int pause = 0;
  int comma = 0;
};

// Counts of calls and codes, undocumented answers and differing outputs.
class Tally {
 public:
  void Count(const std::string& call, int code) {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++codes_[call + " " + std::to_string(code)];
  }
  void Expect(const std::string& call, int code, const std::vector<int>& allowed) {
    Count(call, code);
    for (int a : allowed) {
      if (a == code) return;
    }
    Note(&undocumented_, call + " answered " + std::to_string(code));
  }
  void Compared(const std::string& call, bool same) {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++compared_;
    if (!same && differing_.size() < 20) differing_.push_back(call);
    if (!same) ++differences_;
  }
  int undocumented() const { return static_cast<int>(undocumented_.size()); }
  int differences() const { return differences_; }
  std::string Summary() const {
    std::string out;
    for (const auto& [key, count] : codes_) out += "  " + key + ": " + std::to_string(count) + "\n";
    out += "  outputs compared with the single-thread run: " + std::to_string(compared_) + ", differing: " +
           std::to_string(differences_) + "\n";
    for (const std::string& line : differing_) out += "    differs: " + line + "\n";
    for (const std::string& line : undocumented_) out += "    undocumented: " + line + "\n";
    return out;
  }

 private:
  void Note(std::vector<std::string>* list, const std::string& line) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (list->size() < 20) list->push_back(line);
  }
  std::mutex mutex_;
  std::map<std::string, int> codes_;
  std::vector<std::string> undocumented_;
  std::vector<std::string> differing_;
  int compared_ = 0;
  int differences_ = 0;
};

// One call through a driver: its code and its whole output (the audio, the
// file or the report).
struct Outcome {
  int code = 0;
  std::string output;
};

Outcome Speak(const Library& library, const std::string& text, Driver driver, int voice, int slot, int channel,
              const std::string& file) {
  Outcome outcome;
  std::vector<uint8_t> buffer(64000);
  int length = 0;
  switch (driver) {
    case kBuffer:
      for (int flag = 0, calls = 0; calls < 2000; ++calls, flag = 1) {
        outcome.code = library.text_to_buffer(0, text.c_str(), buffer.data(), &length, flag, channel, voice, -1, -1,
                                              -1, -1, slot, 0);
        if (outcome.code < 0) break;
        outcome.output.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(length));
        if (outcome.code == 1) break;
      }
      break;
    case kExtended:
      for (int flag = 0, calls = 0; calls < 2000; ++calls, flag = 1) {
        SyncInfo* sync = nullptr;
        MarkArray* marks = nullptr;
        outcome.code = library.text_to_buffer_ex(0, text.c_str(), buffer.data(), &length, flag, channel, voice,
                                                 &sync, &marks, -1, -1, -1, -1, slot, 0);
        if (outcome.code < 0) break;
        outcome.output.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(length));
        if (outcome.code == 1) break;
      }
      break;
    case kFile:
      outcome.code = library.text_to_file(0, text.c_str(), file.c_str(), voice, -1, -1, -1, -1, slot, 0);
      if (outcome.code == 1) outcome.output = ReadFile(file);
      break;
    default:
      outcome.code = library.report(text.c_str(), file.c_str(), 5, voice, -1, -1, -1, -1, slot, 0);
      if (outcome.code == 1) outcome.output = ReadFile(file);
      break;
  }
  return outcome;
}

// The codes each driver documents: done, and the failures a voice unloaded
// meanwhile, a full slot table or a busy channel give.
std::vector<int> Documented(Driver driver) {
  switch (driver) {
    case kBuffer:
    case kExtended:
      return {0, 1, -2, -6, -7};
    default:
      return {1, -2, -5};
  }
}

// A user dictionary that changes the reading of the library's paragraph.
std::string DictionaryOf(const Library& library) {
  if (std::string(library.code) == "kor") return Encode("서울,도쿄\n사과,배\n", library.encoding);
  if (std::string(library.code) == "cfr") return "train,autobus,A\nmaison,AA0 M I1,P\n";
  return "train,bus,A\nharbour,port,A\n";
}

class RealDataStress : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const Library& library : Libraries()) {
      if (BuiltVoices(kRoot, library).empty()) {
        GTEST_SKIP() << "no voice of " << library.code << " in " << kRoot << " (scripts/setup.sh builds them)";
      }
    }
  }
  static void UnloadEverything() {
    for (const Library& library : Libraries()) {
      for (int slot = 0; slot < kFirstChurnedSlot + kChurnedSlots; ++slot) library.unload_user_dict(slot);
      for (const BuiltVoice& voice : library.voices) library.unload(voice.number);
    }
  }
  static void LoadEverything() {
    for (const Library& library : Libraries()) {
      for (const BuiltVoice& voice : BuiltVoices(kRoot, library)) {
        ASSERT_EQ(library.load(0, voice.number, kRoot.c_str(), 0, -1, 0, 0, -1), 0) << library.code << " " << voice.key;
      }
      const std::string csv = DictionaryOf(library);
      ASSERT_EQ(library.load_user_dict(1, nullptr, csv.data(), static_cast<int>(csv.size())), 1) << library.code;
    }
  }
};

// The key of a call whose output the single-thread run knows: the buffer,
// extended buffer and raw file calls all give the same 16-bit samples.
std::string Key(const Library& library, Driver driver, int voice, int slot) {
  return std::string(library.code) + (driver == kReport ? " report" : " audio") + " voice " + std::to_string(voice) +
         " slot " + std::to_string(slot);
}

TEST_F(RealDataStress, EveryLibraryFromManyThreads) {
  TempDir folder;
  std::vector<std::string> texts;
  for (const Library& library : Libraries()) texts.push_back(library.Paragraph());

  // The single-thread outputs, which also make whatever the libraries keep
  // for the whole process before the descriptors are counted.
  std::map<std::string, std::string> expected;
  UnloadEverything();
  const int descriptors = OpenDescriptors();
  LoadEverything();
  for (size_t l = 0; l < Libraries().size(); ++l) {
    const Library& library = Libraries()[l];
    for (const BuiltVoice& voice : BuiltVoices(kRoot, library)) {
      for (const Driver driver : {kBuffer, kReport}) {
        for (int slot = 0; slot < kStableSlots; ++slot) {
          const Outcome alone = Speak(library, texts[l], driver, voice.number, slot, 0, folder.File("alone"));
          ASSERT_EQ(alone.code, 1) << Key(library, driver, voice.number, slot);
          expected[Key(library, driver, voice.number, slot)] = alone.output;
        }
      }
    }
  }

  // Each voice's own settings, which the settings threads put back.
  std::map<std::string, VoiceSettings> settings;
  for (const Library& library : Libraries()) {
    for (const BuiltVoice& voice : BuiltVoices(kRoot, library)) {
      VoiceSettings& own = settings[std::string(library.code) + voice.key];
      ASSERT_EQ(library.get_pitch_speed_volume_pause(&own.pitch, &own.speed, &own.volume, &own.pause, voice.number), 1);
      ASSERT_EQ(library.get_comma_pause(&own.comma, voice.number), 1);
    }
  }

  std::vector<Changes> options(Libraries().size());
  std::map<std::string, Changes> voice_changes;
  for (const Library& library : Libraries()) {
    for (const BuiltVoice& voice : BuiltVoices(kRoot, library)) voice_changes[VoiceKey(library, voice.number)];
  }
  Tally tally;
  std::atomic<bool> stop{false};
  std::atomic<int> calls{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; ++t) {
    threads.emplace_back([&, t] {
      std::mt19937 random(static_cast<uint32_t>(100 + t));
      const std::string file = folder.File("caller" + std::to_string(t));
      while (!stop) {
        const size_t l = random() % Libraries().size();
        const Library& library = Libraries()[l];
        const std::vector<BuiltVoice> voices = BuiltVoices(kRoot, library);
        const int voice = voices[random() % voices.size()].number;
        const auto driver = static_cast<Driver>(random() % kDriverCount);
        const int slot = static_cast<int>(random() % (kFirstChurnedSlot + kChurnedSlots));
        const Changes& of_voice = voice_changes.at(VoiceKey(library, voice));
        const Changes::Seen voice_before = of_voice.Now();
        const Changes::Seen options_before = options[l].Now();
        const Outcome outcome = Speak(library, texts[l], driver, voice, slot, 16 * t + static_cast<int>(random() % 16),
                                      file);
        ++calls;
        const std::string key = Key(library, driver, voice, slot);
        tally.Expect(std::string(library.code) + " " + kDriverNames[driver], outcome.code, Documented(driver));
        const bool untouched = of_voice.Untouched(voice_before) && options[l].Untouched(options_before);
        if (outcome.code == 1 && slot < kStableSlots && untouched) tally.Compared(key, outcome.output == expected[key]);
      }
    });
  }
  for (size_t l = 0; l < Libraries().size(); ++l) {
    const Library& library = Libraries()[l];
    Changes& library_options = options[l];
    const std::string code = library.code;  // copied into each thread
    threads.emplace_back([&, l, code] {  // voices come and go
      std::mt19937 random(static_cast<uint32_t>(200 + l));
      const std::vector<BuiltVoice> voices = BuiltVoices(kRoot, library);
      while (!stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + random() % 100));
        const int voice = voices[random() % voices.size()].number;
        Changes& of_voice = voice_changes.at(VoiceKey(library, voice));
        ++of_voice.in_force;
        // The unload of a library's last voice frees its common data, and
        // the next load empties the dictionary slots: slot 1 is loaded again.
        ++library_options.in_force;
        const int unloaded = library.unload(voice);
        tally.Count(code + " unload", unloaded >= 0 ? 0 : unloaded);
        if (unloaded >= 0) ++of_voice.unloads;
        const int loaded = library.load(0, voice, kRoot.c_str(), 0, -1, 0, 0, -1);
        tally.Expect(code + " load", loaded, {0});
        const std::string csv = DictionaryOf(library);
        if (unloaded >= 0 && library.load_user_dict(1, nullptr, csv.data(), static_cast<int>(csv.size())) == 1) {
          ++library_options.made;
        }
        --library_options.in_force;
        --of_voice.in_force;
      }
    });
    threads.emplace_back([&, l, code] {  // dictionaries come and go
      std::mt19937 random(static_cast<uint32_t>(300 + l));
      const std::string csv = DictionaryOf(library);
      while (!stop) {
        const int slot = kFirstChurnedSlot + static_cast<int>(random() % kChurnedSlots);
        tally.Expect(code + " load dictionary",
                     library.load_user_dict(slot, nullptr, csv.data(), static_cast<int>(csv.size())), {1, -2, -3});
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 5));
        tally.Expect(code + " unload dictionary",
                     library.unload_user_dict(kFirstChurnedSlot + static_cast<int>(random() % kChurnedSlots)),
                     {1, -1, -3});
      }
    });
    threads.emplace_back([&, l, code] {  // settings change and come back
      std::mt19937 random(static_cast<uint32_t>(400 + l));
      const std::vector<BuiltVoice> voices = BuiltVoices(kRoot, library);
      for (int round = 0; !stop; ++round) {
        const BuiltVoice& chosen = voices[random() % voices.size()];
        const int voice = chosen.number;
        const VoiceSettings& own = settings.at(std::string(code) + chosen.key);
        Changes& of_voice = voice_changes.at(VoiceKey(library, voice));
        // The text options, which every voice of the library reads, now and
        // then; the chosen voice's settings every round.
        const bool with_options = round % 4 == 0;
        Changes& changed = with_options ? library_options : of_voice;
        ++changed.in_force;
        ++changed.made;
        if (with_options) {
          library.set_parenthesis(static_cast<int>(random() % 3));
          library.set_highlight(static_cast<int>(random() % 2));
        } else {
          library.set_pitch_speed_volume_pause(50 + static_cast<int>(random() % 150),
                                               50 + static_cast<int>(random() % 350), static_cast<int>(random() % 500),
                                               static_cast<int>(random() % 2000), voice);
          library.set_comma_pause(static_cast<int>(random() % 1000), voice);
          library.set_emphasis(static_cast<int>(random() % 190) - 95, voice);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 20));
        // Back to the values of the single-thread run.
        if (with_options) {
          library.set_parenthesis(library.parenthesis_default);
          library.set_highlight(0);
        } else {
          library.set_pitch_speed_volume_pause(own.pitch, own.speed, own.volume, own.pause, voice);
          library.set_comma_pause(own.comma, voice);
          library.set_emphasis(0, voice);
        }
        --changed.in_force;
        // Long enough between changes for whole calls to run on the
        // settings of the single-thread run.
        std::this_thread::sleep_for(std::chrono::milliseconds(300 + random() % 300));
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(StressSeconds()));
  stop = true;
  for (std::thread& thread : threads) thread.join();

  std::printf("%d calls on 16 threads in %.1f s\n%s", calls.load(), StressSeconds(), tally.Summary().c_str());
  EXPECT_EQ(tally.undocumented(), 0) << tally.Summary();
  EXPECT_EQ(tally.differences(), 0) << tally.Summary();
  UnloadEverything();
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

}  // namespace
}  // namespace qx::test::real::real_data_stress_test
