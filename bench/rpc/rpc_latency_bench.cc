// Round-trip latency of one small RPC call between two processes, beside a
// pipe ping-pong between the same two processes, measured in the same run.
// Prints p50 and p99 of each and their ratio, and the CPU time per call of
// each side (user and system). Then the latency of an echo of 16,000,000
// characters, and the peak memory of each process after it.
//
// `--baseline-rpc=PATH` also runs PATH, another build's rpc_latency_bench
// (the previous tree's, say): the calls are made in rounds, each followed by
// one run of PATH's own call benchmark, and the large echo is followed by
// one run of PATH's. PATH's figures (medians over its runs), its CPU time
// per call (its process and the server it forks, from the kernel's
// accounting of both) and the ratio of this build's figures to PATH's are
// printed beside this build's.
//
// The process forks before anything else: the child serves both the RPC
// channel (on its server thread) and the pipe (on its main thread) until
// the parent closes the pipe; asked over the pipe, it tells its peak memory
// or its CPU time so far.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "baseline_run.h"
#include "bench/echo_function.h"
#include "bench/latency_samples.h"
#include "rpc/file_mapping_client.h"
#include "rpc/file_mapping_server.h"

namespace {

constexpr int kSamples = 20000;
constexpr int kLargeSamples = 10;
constexpr std::size_t kLargeUnits = 16000000;
// With a baseline: the calls are made in this many rounds, each followed by
// one run of the baseline's call benchmark.
constexpr int kBaselineRounds = 4;
constexpr char kBaselineOption[] = "--baseline-rpc=";
// Ask the child for its peak memory, or for its CPU time so far, instead of
// an echo.
constexpr char kPeakQuery = 'm';
constexpr char kCpuQuery = 'c';

int to_child = -1;
int from_child = -1;
platform::WString mapping_name;
std::string baseline_executable;  // empty without a baseline
bench::LatencySamples samples;
bench::LatencySamples large_samples;

// CPU time of this build's calls, each side, and of the baseline's.
struct CallCpu {
  bench::CpuTime client;
  bench::CpuTime server;
  int calls = 0;
};
CallCpu our_cpu;
CallCpu baseline_cpu;
// What each run of the baseline printed.
std::vector<std::string> baseline_call_runs;
std::string baseline_large_run;

bench::CpuTime OwnCpu() {
  struct rusage usage = {};
  ::getrusage(RUSAGE_SELF, &usage);
  return bench::CpuTime{static_cast<double>(usage.ru_utime.tv_sec) * 1e6 + static_cast<double>(usage.ru_utime.tv_usec),
                        static_cast<double>(usage.ru_stime.tv_sec) * 1e6 + static_cast<double>(usage.ru_stime.tv_usec)};
}

// The peak resident memory of this process so far, in bytes.
std::int64_t PeakMemory() {
  struct rusage usage = {};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
}

// The child: an RPC server and a pipe echo, until the pipe closes.
int ServeChild(int input, int output) {
  RPCServer::CRPCServer server(new RPCServer::CFileMappingServerImp());
  server.RegisterFunction(u"echo", new bench::EchoFunction());
  const char ready = server.Start(mapping_name.c_str(), 0) == 0 ? 'r' : 'f';
  if (::write(output, &ready, 1) != 1) return 1;
  char byte = 0;
  while (::read(input, &byte, 1) == 1) {
    if (byte == kPeakQuery) {
      const std::int64_t peak = PeakMemory();
      if (::write(output, &peak, sizeof peak) != sizeof peak) break;
    } else if (byte == kCpuQuery) {
      const bench::CpuTime cpu = OwnCpu();
      if (::write(output, &cpu, sizeof cpu) != sizeof cpu) break;
    } else if (::write(output, &byte, 1) != 1) {
      break;
    }
  }
  server.Stop();
  return 0;
}

// The child's CPU time so far; zero when it does not answer.
bench::CpuTime ServerCpu() {
  bench::CpuTime cpu;
  if (::write(to_child, &kCpuQuery, 1) != 1 || ::read(from_child, &cpu, sizeof cpu) != sizeof cpu) return {};
  return cpu;
}

void Add(bench::CpuTime* total, const bench::CpuTime& after, const bench::CpuTime& before) {
  total->user_us += after.user_us - before.user_us;
  total->system_us += after.system_us - before.system_us;
}

void AddRun(const bench::BaselineRun& run, int calls) {
  Add(&baseline_cpu.client, run.client, {});
  Add(&baseline_cpu.server, run.server, {});
  baseline_cpu.calls += calls;
}

// One run of the baseline's own call benchmark; false when it failed.
bool RunBaselineCalls() {
  const std::optional<bench::BaselineRun> run = bench::RunBaseline(baseline_executable, "--benchmark_filter=BM_RpcCall");
  const std::optional<double> calls = run ? bench::FindNumberAfter(run->output, "between two processes,") : std::nullopt;
  if (!calls || !bench::FindPercentiles(run->output, "rpc call")) return false;
  baseline_call_runs.push_back(run->output);
  AddRun(*run, static_cast<int>(*calls));
  return true;
}

void BM_PipePingPong(benchmark::State& state) {
  samples.Measure(state, "pipe ping-pong", [] {
    char byte = 'p';
    return ::write(to_child, &byte, 1) == 1 && ::read(from_child, &byte, 1) == 1;
  });
}

// The calls, timed one by one; with a baseline, in rounds, each followed by
// a run of the baseline's (not timed here). CPU time is counted over the
// calls alone.
void BM_RpcCall(benchmark::State& state) {
  RPCClient::CRPCClient client(new RPCClient::CFileMappingClient());
  client.Connect(mapping_name.c_str(), 0);
  const auto call = [&client] {
    const platform::WChar* result = nullptr;
    return client.Call(u"echo", u"ping", &result, nullptr) == 0 && result != nullptr;
  };
  const int rounds = baseline_executable.empty() ? 1 : kBaselineRounds;
  const std::int64_t per_round = (state.max_iterations + rounds - 1) / rounds;
  samples.Clear("rpc call");
  std::int64_t in_round = 0;
  bench::CpuTime client_before = OwnCpu();
  bench::CpuTime server_before = ServerCpu();
  for (auto _ : state) {
    double seconds = 0;
    if (!samples.Time("rpc call", call, &seconds)) {
      state.SkipWithError("round trip failed");
      break;
    }
    state.SetIterationTime(seconds);
    ++our_cpu.calls;
    if (++in_round < per_round || baseline_executable.empty()) continue;
    Add(&our_cpu.client, OwnCpu(), client_before);
    Add(&our_cpu.server, ServerCpu(), server_before);
    if (!RunBaselineCalls()) {
      state.SkipWithError("the baseline failed");
      break;
    }
    in_round = 0;
    client_before = OwnCpu();
    server_before = ServerCpu();
  }
  if (in_round > 0 || baseline_executable.empty()) {
    Add(&our_cpu.client, OwnCpu(), client_before);
    Add(&our_cpu.server, ServerCpu(), server_before);
  }
}

void BM_LargeEcho(benchmark::State& state) {
  RPCClient::CRPCClient client(new RPCClient::CFileMappingClient());
  client.Connect(mapping_name.c_str(), 0);
  platform::WString text(kLargeUnits, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<platform::WChar>(u'!' + i % 4000);
  large_samples.Measure(state, "large echo", [&client, &text] {
    const platform::WChar* result = nullptr;
    // Compared in place: a copy here would count in the client's peak.
    return client.Call(u"echo", text.c_str(), &result, nullptr) == 0 && result != nullptr &&
           platform::WStringView(result) == text;
  });
  if (baseline_executable.empty()) return;
  const std::optional<bench::BaselineRun> run = bench::RunBaseline(baseline_executable, "--benchmark_filter=BM_LargeEcho");
  if (run) baseline_large_run = run->output;
}

BENCHMARK(BM_PipePingPong)->Iterations(kSamples)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RpcCall)->Iterations(kSamples)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargeEcho)->Iterations(kLargeSamples)->UseManualTime()->Unit(benchmark::kMillisecond);

// The child's peak memory, or -1 when it does not answer.
std::int64_t ServerPeakMemory() {
  std::int64_t peak = -1;
  if (::write(to_child, &kPeakQuery, 1) != 1 || ::read(from_child, &peak, sizeof peak) != sizeof peak) return -1;
  return peak;
}

void PrintCpu(const char* who, const CallCpu& cpu) {
  if (cpu.calls == 0) return;
  const double calls = cpu.calls;
  std::printf("  %s CPU per call: client %.2f us user + %.2f us system, server %.2f us user + %.2f us system\n", who,
              cpu.client.user_us / calls, cpu.client.system_us / calls, cpu.server.user_us / calls,
              cpu.server.system_us / calls);
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The baseline's call figures: medians over its runs, and ratios.
void ReportBaselineCalls() {
  std::vector<double> p50s;
  std::vector<double> p99s;
  for (const std::string& run : baseline_call_runs) {
    const std::optional<bench::Percentiles> call = bench::FindPercentiles(run, "rpc call");
    p50s.push_back(call->p50);
    p99s.push_back(call->p99);
  }
  const double p50 = Median(p50s);
  const double p99 = Median(p99s);
  const double pipe50 = samples.Percentile("pipe ping-pong", 0.50);
  std::printf("\nbaseline %s, %zu runs of its own call benchmark, alternating with this build's rounds\n",
              baseline_executable.c_str(), baseline_call_runs.size());
  std::printf("  baseline rpc call p50 %8.2f us   p99 %8.2f us (medians over the runs)\n", p50, p99);
  if (pipe50 > 0) std::printf("  baseline rpc call / pipe ping-pong: p50 %.2fx\n", p50 / pipe50);
  if (p50 > 0 && p99 > 0) {
    std::printf("  rpc call / baseline rpc call: p50 %.2fx, p99 %.2fx\n", samples.Percentile("rpc call", 0.50) / p50,
                samples.Percentile("rpc call", 0.99) / p99);
  }
  PrintCpu("baseline", baseline_cpu);
}

void ReportBaselineLargeEcho() {
  const std::optional<bench::Percentiles> echo = bench::FindPercentiles(baseline_large_run, "latency");
  const std::optional<double> client = bench::FindNumberAfter(baseline_large_run, "peak memory: client");
  const std::optional<double> server = bench::FindNumberAfter(baseline_large_run, "MB, server");
  if (!echo || !client || !server) {
    std::printf("  baseline: no large echo figures\n");
    return;
  }
  std::printf("  baseline latency p50 %8.2f ms   p99 %8.2f ms   (this build / baseline: p50 %.2fx)\n", echo->p50,
              echo->p99, large_samples.Percentile("large echo", 0.50) / 1000 / echo->p50);
  std::printf("  baseline peak memory: client %.1f MB, server %.1f MB\n", *client, *server);
}

void Report() {
  samples.Report("round trip between two processes", "rpc call", "pipe ping-pong");
  std::printf("  (goal: p50 within 10x)\n");
  PrintCpu("this build's", our_cpu);
  if (!baseline_call_runs.empty()) ReportBaselineCalls();
  std::printf("\nlarge echo, %zu characters (%zu MB) each way, %d samples\n", kLargeUnits, kLargeUnits * 2 / 1000000,
              kLargeSamples);
  std::printf("  latency p50 %8.2f ms   p99 %8.2f ms\n", large_samples.Percentile("large echo", 0.50) / 1000,
              large_samples.Percentile("large echo", 0.99) / 1000);
  std::printf("  peak memory: client %.1f MB, server %.1f MB\n", static_cast<double>(PeakMemory()) / 1e6,
              static_cast<double>(ServerPeakMemory()) / 1e6);
  if (!baseline_large_run.empty()) ReportBaselineLargeEcho();
}

// The baseline's executable from the arguments left after the benchmark
// library's. False on an unknown argument.
bool ReadArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kBaselineOption, sizeof kBaselineOption - 1) != 0) {
      std::fprintf(stderr, "unknown argument %s; usage: %s [%sPATH] [benchmark options]\n", argv[i], argv[0],
                   kBaselineOption);
      return false;
    }
    baseline_executable = argv[i] + sizeof kBaselineOption - 1;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A name of this process's own: a baseline's runs serve names of theirs.
  const std::string pid = std::to_string(::getpid());
  mapping_name = u"Local\\bench_" + platform::WString(pid.begin(), pid.end()) + u"_SECJS_Server";
  benchmark::Initialize(&argc, argv);
  if (!ReadArguments(argc, argv)) return 1;
  // Not passed on to a baseline's process.
  int down[2];
  int up[2];
  if (::pipe2(down, O_CLOEXEC) != 0 || ::pipe2(up, O_CLOEXEC) != 0) return 1;
  const pid_t child = ::fork();
  if (child < 0) return 1;
  if (child == 0) {
    ::close(down[1]);
    ::close(up[0]);
    ::_exit(ServeChild(down[0], up[1]));
  }
  ::close(down[0]);
  ::close(up[1]);
  to_child = down[1];
  from_child = up[0];
  char ready = 0;
  if (::read(from_child, &ready, 1) != 1 || ready != 'r') {
    std::fprintf(stderr, "the serving process did not start\n");
    return 1;
  }

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Report();

  ::close(to_child);
  ::waitpid(child, nullptr, 0);
  return 0;
}
