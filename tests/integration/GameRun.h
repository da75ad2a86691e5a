#pragma once
// Runs the game binary as a player's machine would and reads what it writes.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

struct GameRun {
  int status = -1;
  std::vector<std::string> stdoutLines;
  std::string stderrText;
};

/// Runs `eagleguard <args>` with the shell's word splitting; `env` goes before the command
/// ("SDL_VIDEODRIVER=offscreen").
inline GameRun RunGame(const std::string& args, const std::string& env = "") {
  TempDir errDir;
  const std::filesystem::path err = errDir.path() / "stderr.txt";
  std::string cmd =
      env + " " + std::string(EG_BINARY_DIR) + "/eagleguard " + args + " 2>" + err.string();
  GameRun run;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return run;
  char buf[4096];
  std::string line;
  while (fgets(buf, sizeof buf, pipe)) {
    line += buf;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      run.stdoutLines.push_back(line);
      line.clear();
    }
  }
  run.status = pclose(pipe);
  std::ifstream in(err);
  std::ostringstream text;
  text << in.rdbuf();
  run.stderrText = text.str();
  return run;
}

inline std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& path) {
  std::vector<nlohmann::json> records;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
  return records;
}
