// One run of another build's rpc_latency_bench (the previous tree's, say),
// for a benchmark that measures that build beside its own in the same run:
// its printed figures, and the CPU time of its process (the client) and of
// the processes it waited for (the server it forked).
#pragma once

#include <optional>
#include <string>

namespace bench {

struct CpuTime {
  double user_us = 0;
  double system_us = 0;
};

struct BaselineRun {
  std::string output;  // what it printed
  CpuTime client;      // its own process
  CpuTime server;      // the children it waited for
};

// Runs `executable` with the one argument `argument`, waits for its end and
// gathers what it printed and the CPU times. nullopt (reported on standard
// error) when it cannot be started or does not end with 0.
std::optional<BaselineRun> RunBaseline(const std::string& executable, const std::string& argument);

// The two numbers after "p50" and "p99" on the first line of `output` that
// begins (after spaces) with `label`; nullopt when there is no such line.
struct Percentiles {
  double p50 = 0;
  double p99 = 0;
};
std::optional<Percentiles> FindPercentiles(const std::string& output, const std::string& label);

// The number after `key` on the first line of `output` that holds it.
std::optional<double> FindNumberAfter(const std::string& output, const std::string& key);

}  // namespace bench
