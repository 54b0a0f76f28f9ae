#include "baseline_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace bench {
namespace {

// Reads all that `fd` gives until its end.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      return text;
    }
  }
}

// The CPU times of an ended process that is not reaped yet, from its
// /proc/PID/stat: its own (utime, stime) and those of the children it
// waited for (cutime, cstime).
bool ReadCpuTimes(pid_t pid, BaselineRun* run) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The command name, in parentheses, may hold spaces: fields are counted
  // after its closing parenthesis, which is followed by field 3.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(line.substr(close + 2));
  std::vector<std::string> values;
  for (std::string value; fields >> value;) values.push_back(value);
  constexpr std::size_t kUtime = 14 - 3;  // fields 14 to 17
  if (values.size() < kUtime + 4) return false;
  const double tick_us = 1e6 / static_cast<double>(::sysconf(_SC_CLK_TCK));
  const auto at = [&](std::size_t i) { return std::strtod(values[kUtime + i].c_str(), nullptr) * tick_us; };
  run->client = CpuTime{at(0), at(1)};
  run->server = CpuTime{at(2), at(3)};
  return true;
}

}  // namespace

std::optional<BaselineRun> RunBaseline(const std::string& executable, const std::string& argument) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    ::execl(executable.c_str(), executable.c_str(), argument.c_str(), static_cast<char*>(nullptr));
    std::fprintf(stderr, "%s cannot be started\n", executable.c_str());
    ::_exit(127);
  }
  ::close(out[1]);
  BaselineRun run;
  run.output = ReadAll(out[0]);
  ::close(out[0]);
  // Ended but not reaped, so that its times can still be read.
  siginfo_t info = {};
  const bool ended = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) == 0;
  const bool timed = ended && ReadCpuTimes(pid, &run);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!timed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s %s failed\n%s", executable.c_str(), argument.c_str(), run.output.c_str());
    return std::nullopt;
  }
  return run;
}

std::optional<Percentiles> FindPercentiles(const std::string& output, const std::string& label) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line.compare(start, label.size(), label) != 0) continue;
    const std::optional<double> p50 = FindNumberAfter(line, "p50");
    const std::optional<double> p99 = FindNumberAfter(line, "p99");
    if (p50 && p99) return Percentiles{*p50, *p99};
  }
  return std::nullopt;
}

std::optional<double> FindNumberAfter(const std::string& output, const std::string& key) {
  const std::size_t found = output.find(key);
  if (found == std::string::npos) return std::nullopt;
  const char* start = output.c_str() + found + key.size();
  char* end = nullptr;
  const double number = std::strtod(start, &end);
  if (end == start) return std::nullopt;
  return number;
}

}  // namespace bench
