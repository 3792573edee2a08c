// Test support: sox as a real reader of the audio files the engine writes.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace qx::test {

struct CommandResult {
  int status = -1;
  std::string output;  // stdout and stderr
};

inline CommandResult RunShell(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[512];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline bool SoxInstalled() { return RunShell("command -v soxi && command -v sox").status == 0; }

// One soxi field of a file (soxi -t, -e, -r, -c, -s, -b).
inline std::string Soxi(const std::string& option, const std::string& path) {
  CommandResult r = RunShell("soxi " + option + " '" + path + "'");
  EXPECT_EQ(r.status, 0) << "soxi " << option << " failed: " << r.output;
  while (!r.output.empty() && (r.output.back() == '\n' || r.output.back() == ' ')) r.output.pop_back();
  return r.output;
}

// The file decoded by sox to 16-bit samples; `input_options` describe a file
// without a header ("-t raw -r 16000 -e a-law -b 8 -c 1").
inline std::vector<int16_t> SoxDecode(const TempDir& dir, const std::string& path,
                                      const std::string& input_options = "") {
  const std::string raw = dir.File("decoded.raw");
  const CommandResult r =
      RunShell("sox " + input_options + " '" + path + "' -t raw -e signed-integer -b 16 -L '" + raw + "'");
  EXPECT_EQ(r.status, 0) << "sox could not decode " << path << ": " << r.output;
  const std::string bytes = TempDir::Read(raw);
  std::vector<int16_t> out(bytes.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                  (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
  return out;
}

}  // namespace qx::test
