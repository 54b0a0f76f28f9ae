// Script evaluations as the browser control makes them, to a real Kestrun
// renderer holding one page:
// - latency: one synchronous evaluation (the request message, the
//   evaluation, the "ExecJS" call and its reply), one asynchronous
//   evaluation (request and response messages) and one asynchronous
//   evaluation of a script that calls an event function of the host 10
//   times (each call a round trip from the page to the host's server),
//   beside a bare RPC round trip to the same server in the same run (a
//   function the server does not have, answered at once); p50 and p99 of
//   each and their ratio;
// - memory: the renderer's resident size after long runs of evaluations of
//   each kind, and of page calls of an event function, against its size
//   after the first evaluation;
// - allocating scripts, on a renderer started afresh: one asynchronous
//   evaluation each of a script that builds a string, one that turns a
//   large value into JSON, one that makes many small objects, and one that
//   only computes (the control), each timed until the renderer answers the
//   evaluation after it, so that a collection it makes between the two
//   counts; medians of the time and of the renderer's CPU time (all its
//   threads), and its peak resident size;
// - large pages: on a renderer started afresh whose page keeps about 2.5, 6,
//   20 or 50 MB of small objects alive, a long stream of asynchronous
//   evaluations, 32 in flight, each making garbage (100 small objects and
//   their 2 KB JSON text), and on the 20 MB page one whose results are
//   100 KB texts; the resident size after the page loaded, after the first
//   10,000 evaluations, half way and at the end, and the gaps between two
//   answers (the renderer's longest pause between frames, a collection
//   included).
//
// `--baseline-kestrun=PATH` starts a second renderer from PATH (another
// build, such as the previous tree's) that gets the same evaluations:
// sample by sample, alternating with the first, in the latency and
// allocating phases, and each long run after the first's in the memory and
// large-page phases. Its figures are printed beside the first's, with their
// ratio.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/echo_function.h"
#include "bench/latency_samples.h"
#include "cefshim/host/renderer_process.h"
#include "platform/unicode.h"
#include "rpc/file_mapping_client.h"
#include "rpc/file_mapping_server.h"
#include "rpc/rpc_server.h"

namespace {

constexpr int kSamples = 5000;
constexpr int kLongRun = 100000;
constexpr int kAllocatingSamples = 31;
constexpr std::int32_t kBrowser = 1;
constexpr std::int64_t kFrame = 10;
constexpr std::chrono::seconds kPatience{60};
constexpr char kBaselineOption[] = "--baseline-kestrun=";
constexpr char kCounterPage[] = "var counter = 0;";
// The evaluations a stream keeps in flight, as a host that pipelines its
// requests does.
constexpr int kInFlight = 32;

CefRefPtr<CefProcessMessage> Request(const char16_t* name, const char16_t* text) {
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(name);
  const std::uint8_t packed[9] = {0};
  message->GetArgumentList()->SetBinary(0, CefBinaryValue::Create(packed, sizeof packed));
  message->GetArgumentList()->SetString(1, text);
  return message;
}

// One Kestrun renderer with its page, the page's service, the host's event
// server (whose function "Echo" the page calls) and a client of the service.
class Renderer {
 public:
  // Starts `executable` with a page running `page_script` and makes the
  // first evaluation of each kind; false, reported, when it does not
  // answer. Each start has names of its own.
  bool Start(const std::string& executable, const std::string& page_script = kCounterPage) {
    std::string error;
    process_ = cefshim::host::RendererProcess::Start(executable, {"--type=renderer"}, &error);
    if (!process_) {
      std::fprintf(stderr, "%s cannot be started: %s\n", executable.c_str(), error.c_str());
      return false;
    }
    static int starts = 0;
    const platform::WString object_id =
        platform::Utf8ToUtf16("bench" + std::to_string(::getpid()) + "_" + std::to_string(++starts));
    event_server_ = std::make_unique<RPCServer::CRPCServer>(new RPCServer::CFileMappingServerImp());
    event_server_->RegisterFunction(u"Echo", new bench::EchoFunction());
    if (event_server_->Start((u"Local\\" + object_id + u"_SECTQE_Server").c_str(), 0) != 0) {
      std::fprintf(stderr, "the host's event server cannot start\n");
      return false;
    }
    process_->CreateBrowser(kBrowser, kFrame);
    process_->LoadPage(kBrowser, kFrame, true, "bench.js", page_script);
    process_->SendProcessMessage(kBrowser, kFrame, Request(u"SaveWebBrowserObjectID", object_id.c_str()));
    process_->SendProcessMessage(kBrowser, kFrame, Request(u"JavascriptRegisterEvent", u"Echo"));
    // The service is up once a first evaluation comes back through it.
    client_ = std::make_unique<RPCClient::CRPCClient>(new RPCClient::CFileMappingClient());
    client_->Connect((u"Local\\" + object_id + u"_SECJS_Server").c_str(), 0);
    if (!EvaluateSync(Request(u"EvaluateJavascriptRequestSync", u"counter")) ||
        !EvaluateAsync(Request(u"EvaluateJavascriptRequestAsync", u"WebBrowser.Echo('x')"))) {
      std::fprintf(stderr, "%s does not answer\n%s", executable.c_str(), process_->Output().c_str());
      return false;
    }
    CollectAsyncSignal();
    first_resident_ = ResidentMB("VmRSS:");
    return true;
  }

  // One synchronous evaluation: true when its result came back.
  bool EvaluateSync(const CefRefPtr<CefProcessMessage>& request) {
    const platform::WChar* result = nullptr;
    return process_->SendProcessMessage(kBrowser, kFrame, request) &&
           client_->Call(u"ExecJS", u"", &result, nullptr) == 0 && result != nullptr;
  }

  // One asynchronous evaluation: true when it succeeded.
  bool EvaluateAsync(const CefRefPtr<CefProcessMessage>& request) {
    if (!process_->SendProcessMessage(kBrowser, kFrame, request)) return false;
    const auto response = process_->WaitForMessage(u"EvaluateJavascriptResponseAsync", kPatience);
    return response && response->message->GetArgumentList()->GetBool(0);
  }

  // Sends `request` `count` times as asynchronous evaluations, kInFlight
  // ahead of the answers. Keeps the resident size in MB after each of the
  // answers counted in `checkpoints`, and the time between two answers in
  // `gaps_us`. False, reported, when one failed.
  bool Stream(const CefRefPtr<CefProcessMessage>& request, int count, std::map<int, double>& checkpoints,
              std::vector<double>& gaps_us) {
    int sent = 0;
    auto last = std::chrono::steady_clock::now();
    for (int answered = 0; answered < count;) {
      for (; sent < count && sent - answered < kInFlight; ++sent) {
        process_->SendProcessMessage(kBrowser, kFrame, request);
      }
      const auto response = process_->WaitForMessage(u"EvaluateJavascriptResponseAsync", kPatience);
      if (!response || !response->message->GetArgumentList()->GetBool(0)) {
        std::fprintf(stderr, "evaluation %d failed\n", answered);
        return false;
      }
      const auto now = std::chrono::steady_clock::now();
      if (answered > 0) gaps_us.push_back(std::chrono::duration<double, std::micro>(now - last).count());
      last = now;
      ++answered;
      if (checkpoints.count(answered)) checkpoints[answered] = ResidentMB("VmRSS:");
    }
    return true;
  }

  // Takes the signal that asynchronous evaluations leave on the service, so
  // that the next "ExecJS" call waits for its own evaluation.
  void CollectAsyncSignal() {
    const platform::WChar* result = nullptr;
    client_->Call(u"ExecJS", u"", &result, nullptr);
  }

  // The bare round trip: a function the service does not have.
  bool Ping() {
    const platform::WChar* result = nullptr;
    return client_->Call(u"Ping", u"", &result, nullptr) == 0 && result == nullptr;
  }

  // A size field of the renderer's /proc status ("VmRSS:", "VmHWM:") in MB;
  // -1 when unreadable.
  double ResidentMB(const char* field) const {
    std::ifstream status("/proc/" + std::to_string(process_->pid()) + "/status");
    std::string name;
    long kilobytes = 0;
    while (status >> name) {
      if (name == field && status >> kilobytes) return static_cast<double>(kilobytes) / 1024;
    }
    return -1;
  }

  // The CPU time all the renderer's threads have used so far, in seconds.
  double CpuSeconds() const {
    double nanoseconds = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(process_->pid()) + "/task", error)) {
      std::ifstream schedstat(task.path() / "schedstat");
      double on_cpu = 0;
      if (schedstat >> on_cpu) nanoseconds += on_cpu;
    }
    return nanoseconds / 1e9;
  }

  // The resident size after the first evaluations.
  double first_resident() const { return first_resident_; }

 private:
  // Declared before the process, so that the renderer ends first.
  std::unique_ptr<RPCServer::CRPCServer> event_server_;
  std::unique_ptr<cefshim::host::RendererProcess> process_;
  std::unique_ptr<RPCClient::CRPCClient> client_;
  double first_resident_ = 0;
};

std::unique_ptr<Renderer> ours;
std::unique_ptr<Renderer> baseline;  // with --baseline-kestrun only
bench::LatencySamples samples;

// Times `evaluate(ours)` once per iteration under `name`, and right after
// each, `evaluate(*baseline)` under "baseline " + `name`.
template <typename Evaluate>
void MeasureBeside(benchmark::State& state, const std::string& name, Evaluate evaluate) {
  samples.Clear(name);
  if (baseline) samples.Clear("baseline " + name);
  for (auto _ : state) {
    double seconds = 0;
    if (!samples.Time(name, [&] { return evaluate(*ours); }, &seconds) ||
        (baseline && !samples.Time("baseline " + name, [&] { return evaluate(*baseline); }))) {
      state.SkipWithError("evaluation failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_BareRpcCall(benchmark::State& state) {
  samples.Measure(state, "bare rpc call", [] { return ours->Ping(); });
}

void BM_SyncEvaluation(benchmark::State& state) {
  const CefRefPtr<CefProcessMessage> request = Request(u"EvaluateJavascriptRequestSync", u"counter += 1");
  MeasureBeside(state, "sync evaluation", [&request](Renderer& renderer) { return renderer.EvaluateSync(request); });
}

void BM_AsyncEvaluation(benchmark::State& state) {
  const CefRefPtr<CefProcessMessage> request = Request(u"EvaluateJavascriptRequestAsync", u"counter += 1");
  MeasureBeside(state, "async evaluation", [&request](Renderer& renderer) { return renderer.EvaluateAsync(request); });
}

void BM_EventCalls(benchmark::State& state) {
  const CefRefPtr<CefProcessMessage> request =
      Request(u"EvaluateJavascriptRequestAsync", u"for (let i = 0; i < 10; i++) WebBrowser.Echo('x')");
  MeasureBeside(state, "10 event calls", [&request](Renderer& renderer) { return renderer.EvaluateAsync(request); });
}

BENCHMARK(BM_BareRpcCall)->Iterations(kSamples)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncEvaluation)->Iterations(kSamples)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AsyncEvaluation)->Iterations(kSamples)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventCalls)->Iterations(kSamples)->UseManualTime()->Unit(benchmark::kMicrosecond);

void ReportLatency() {
  samples.Report("round trips to one Kestrun renderer", "sync evaluation", "bare rpc call");
  samples.PrintRatio("sync evaluation", "baseline sync evaluation");
  samples.PrintRatio("async evaluation", "baseline async evaluation");
  samples.PrintRatio("10 event calls", "baseline 10 event calls");
}

// Runs `evaluate` kLongRun times on `renderer` and prints its resident size
// against its first; false when an evaluation failed.
template <typename Evaluate>
bool LongRun(Renderer& renderer, const char* what, Evaluate evaluate) {
  for (int i = 0; i < kLongRun; ++i) {
    if (!evaluate(renderer)) {
      std::fprintf(stderr, "%s: evaluation %d failed\n", what, i);
      return false;
    }
  }
  const double now = renderer.ResidentMB("VmRSS:");
  std::printf("  %-8s after %d more %-40s %7.1f MB (%+.1f MB)\n", &renderer == ours.get() ? "" : "baseline", kLongRun, what,
              now, now - renderer.first_resident());
  return true;
}

// The same long run on each renderer.
template <typename Evaluate>
bool LongRuns(const char* what, Evaluate evaluate) {
  return LongRun(*ours, what, evaluate) && (!baseline || LongRun(*baseline, what, evaluate));
}

// The memory phase: each renderer's resident size after each long run,
// against its size after the first evaluations.
bool ReportMemory() {
  const auto async_small = Request(u"EvaluateJavascriptRequestAsync", u"1+1");
  const auto async_text = Request(u"EvaluateJavascriptRequestAsync", u"'x'.repeat(999) + (counter++ % 10)");
  const auto sync_small = Request(u"EvaluateJavascriptRequestSync", u"1+1");
  const auto sync_text = Request(u"EvaluateJavascriptRequestSync", u"'x'.repeat(999) + (counter++ % 10)");
  const auto event_call = Request(u"EvaluateJavascriptRequestAsync", u"WebBrowser.Echo('x'.repeat(100))");
  for (Renderer* renderer : {ours.get(), baseline.get()}) {
    if (!renderer) continue;
    std::printf("\n%srenderer resident size after the first evaluations %.1f MB, after the latency runs %.1f MB",
                renderer == ours.get() ? "" : "baseline ", renderer->first_resident(), renderer->ResidentMB("VmRSS:"));
  }
  std::printf("\n");
  if (!LongRuns("async evaluations of 1+1", [&](Renderer& r) { return r.EvaluateAsync(async_small); }) ||
      !LongRuns("async evaluations of a 1,000-char text", [&](Renderer& r) { return r.EvaluateAsync(async_text); })) {
    return false;
  }
  ours->CollectAsyncSignal();
  if (baseline) baseline->CollectAsyncSignal();
  return LongRuns("sync evaluations of 1+1", [&](Renderer& r) { return r.EvaluateSync(sync_small); }) &&
         LongRuns("sync evaluations of a 1,000-char text", [&](Renderer& r) { return r.EvaluateSync(sync_text); }) &&
         LongRuns("event function calls from the page", [&](Renderer& r) { return r.EvaluateAsync(event_call); });
}

// A script that allocates (or, the control, does not), run 10 times in one
// evaluation.
struct AllocatingScript {
  const char* name;
  const char16_t* script;
};

const AllocatingScript kAllocatingScripts[] = {
    {"a 10 MB string built by +=",
     u"(function () { let n = 0; for (let k = 0; k < 10; k++) { let s = '';"
     u" for (let i = 0; i < 1000000; i++) s += '0123456789'; n += s.length; } return n; })()"},
    {"JSON.stringify of a 5 MB array",
     u"(function () { const large = []; for (let i = 0; i < 60000; i++)"
     u" large.push({ id: i, name: 'item number ' + i, price: i * 0.25, tags: ['a', 'b'], ok: true });"
     u" let n = 0; for (let k = 0; k < 10; k++) n += JSON.stringify(large).length; return n; })()"},
    {"an array of 1,000,000 small objects",
     u"(function () { let n = 0; for (let k = 0; k < 10; k++) { const a = [];"
     u" for (let i = 0; i < 1000000; i++) a.push({ i: i, odd: (i & 1) === 1 }); n += a.length; } return n; })()"},
    {"10,000,000 arithmetic steps (control)",
     u"(function () { let x = 0; for (let k = 0; k < 10; k++)"
     u" for (let i = 0; i < 10000000; i++) x = (x + i * 3) % 1000003; return x; })()"},
};

// Times `request` and then `next` on `renderer` under `name`: the time in
// `wall`, the renderer's CPU time in `cpu`. False when either failed.
bool TimeAllocating(Renderer& renderer, const std::string& name, const CefRefPtr<CefProcessMessage>& request,
                    const CefRefPtr<CefProcessMessage>& next, bench::LatencySamples& wall, bench::LatencySamples& cpu) {
  const double cpu_before = renderer.CpuSeconds();
  if (!wall.Time(name, [&] { return renderer.EvaluateAsync(request) && renderer.EvaluateAsync(next); })) return false;
  cpu.Add(name, (renderer.CpuSeconds() - cpu_before) * 1e6);
  return true;
}

// Prints the medians of `name` in ms, and their ratio to the baseline's.
void PrintAllocatingMedians(const char* name, const bench::LatencySamples& wall, const bench::LatencySamples& cpu) {
  const std::string base = std::string("baseline ") + name;
  std::printf("  %-40s %8.1f ms  cpu %8.1f ms", name, wall.Percentile(name, 0.5) / 1000, cpu.Percentile(name, 0.5) / 1000);
  if (baseline) {
    std::printf("   baseline %8.1f ms  cpu %8.1f ms   %.2fx  cpu %.2fx", wall.Percentile(base, 0.5) / 1000,
                cpu.Percentile(base, 0.5) / 1000, wall.Percentile(name, 0.5) / wall.Percentile(base, 0.5),
                cpu.Percentile(name, 0.5) / cpu.Percentile(base, 0.5));
  }
  std::printf("\n");
}

// The allocating phase: in each sample the scripts in a new order (when a
// script's collections come depends on the garbage that the one before left),
// each on both renderers, whose order is swapped each time; medians, and each
// renderer's resident and peak size afterwards.
bool ReportAllocatingScripts() {
  const auto next = Request(u"EvaluateJavascriptRequestAsync", u"0");
  bench::LatencySamples wall;
  bench::LatencySamples cpu;
  std::vector<const AllocatingScript*> order;
  for (const AllocatingScript& each : kAllocatingScripts) order.push_back(&each);
  std::mt19937 shuffler;  // the same orders in every run
  for (int sample = 0; sample < kAllocatingSamples; ++sample) {
    std::shuffle(order.begin(), order.end(), shuffler);
    for (const AllocatingScript* each : order) {
      const auto request = Request(u"EvaluateJavascriptRequestAsync", each->script);
      const bool ours_first = sample % 2 == 0;
      for (Renderer* renderer : {ours_first ? ours.get() : baseline.get(), ours_first ? baseline.get() : ours.get()}) {
        if (!renderer) continue;
        const std::string name = renderer == ours.get() ? each->name : std::string("baseline ") + each->name;
        if (!TimeAllocating(*renderer, name, request, next, wall, cpu)) {
          std::fprintf(stderr, "%s: evaluation failed\n", name.c_str());
          return false;
        }
      }
    }
  }
  std::printf("\nallocating scripts, each 10 times in one async evaluation, median of %d\n", kAllocatingSamples);
  for (const AllocatingScript& each : kAllocatingScripts) PrintAllocatingMedians(each.name, wall, cpu);
  for (Renderer* renderer : {ours.get(), baseline.get()}) {
    if (!renderer) continue;
    std::printf("  %srenderer resident size %.1f MB, peak %.1f MB\n", renderer == ours.get() ? "" : "baseline ",
                renderer->ResidentMB("VmRSS:"), renderer->ResidentMB("VmHWM:"));
  }
  return true;
}

// A long stream of evaluations over a page that keeps `elements` small
// objects alive.
struct LargePageStream {
  const char* page;  // its size, as printed
  int elements;
  const char* evaluations;  // what they return, as printed
  const char16_t* script;
  std::vector<int> lengths;  // each a length the stream is reported at
};

const char16_t kMakesGarbage[] =
    u"(function () { const o = []; for (let i = 0; i < 100; i++) o.push({ i: i, s: 'v' + i });"
    u" return JSON.stringify(o).length; })()";

const LargePageStream kLargePageStreams[] = {
    {"about 2.5 MB", 40000, "numbers", kMakesGarbage, {100000}},
    {"about 6 MB", 96000, "numbers", kMakesGarbage, {100000}},
    {"about 20 MB", 320000, "numbers", kMakesGarbage, {100000, 300000}},
    {"about 50 MB", 800000, "numbers", kMakesGarbage, {100000}},
    {"about 20 MB", 320000, "100 KB texts", u"'r'.repeat(102400)", {100000}},
};

// The script of a page that keeps `elements` small objects alive.
std::string LargePage(int elements) {
  return "var counter = 0; var keep = []; for (let i = 0; i < " + std::to_string(elements) +
         "; i++) keep.push({a: i, b: 'k' + i});";
}

// The `fraction` percentile of the first `count` gaps, in ms.
double GapMs(std::vector<double> gaps_us, int count, double fraction) {
  gaps_us.resize(std::min<std::size_t>(gaps_us.size(), static_cast<std::size_t>(count)));
  if (gaps_us.empty()) return 0;
  std::sort(gaps_us.begin(), gaps_us.end());
  return gaps_us[static_cast<std::size_t>(fraction * static_cast<double>(gaps_us.size() - 1))] / 1000;
}

// Runs `stream` on `renderer` and prints a row for each of its lengths;
// false when an evaluation failed.
bool ReportLargePageStream(const LargePageStream& stream, Renderer& renderer, const char* label) {
  constexpr int kSettled = 10000;
  std::map<int, double> resident{{kSettled, 0}};
  for (int length : stream.lengths) resident[length / 2] = resident[length] = 0;
  std::vector<double> gaps_us;
  const double loaded = renderer.ResidentMB("VmRSS:");
  const auto request = Request(u"EvaluateJavascriptRequestAsync", stream.script);
  if (!renderer.Stream(request, stream.lengths.back(), resident, gaps_us)) return false;
  for (int length : stream.lengths) {
    const double end = resident[length];
    std::printf("  %-12s %7d %-12s %-8s %7.1f %7.1f %7.1f %7.1f %+9.1f %+10.1f %8.2f %8.2f\n", stream.page, length,
                stream.evaluations, label, loaded, resident[kSettled], resident[length / 2], end,
                end - resident[length / 2], end - resident[kSettled], GapMs(gaps_us, length - 1, 0.99),
                GapMs(gaps_us, length - 1, 1.0));
  }
  return true;
}

// The large-page phase: each stream on renderers started afresh with its
// page, ours first.
bool ReportLargePages(const std::string& baseline_executable) {
  std::printf("\nlarge pages: a page keeping small objects alive, then asynchronous evaluations (%d in flight)\n"
              "that each make 100 small objects and their JSON text (returning a number) or a 100 KB text;\n"
              "resident size in MB when the page has loaded, after the first 10,000, half way and at the end;\n"
              "gaps between two answers in ms\n",
              kInFlight);
  std::printf("  %-12s %7s %-12s %-8s %7s %7s %7s %7s %9s %10s %8s %8s\n", "page", "evals", "returning", "", "loaded",
              "10,000", "half", "end", "last half", "end-10,000", "gap p99", "gap max");
  for (const LargePageStream& stream : kLargePageStreams) {
    const std::string page = LargePage(stream.elements);
    Renderer large;
    if (!large.Start(KESTRUN_EXECUTABLE, page) || !ReportLargePageStream(stream, large, "")) return false;
    if (baseline_executable.empty()) continue;
    Renderer large_baseline;
    if (!large_baseline.Start(baseline_executable, page) ||
        !ReportLargePageStream(stream, large_baseline, "baseline")) {
      return false;
    }
  }
  return true;
}

// The baseline renderer's executable from the arguments left after the
// benchmark library's; empty without one. False on an unknown argument.
bool ReadArguments(int argc, char** argv, std::string* baseline_executable) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kBaselineOption, sizeof kBaselineOption - 1) != 0) {
      std::fprintf(stderr, "unknown argument %s; usage: %s [%sPATH] [benchmark options]\n", argv[i], argv[0],
                   kBaselineOption);
      return false;
    }
    *baseline_executable = argv[i] + sizeof kBaselineOption - 1;
  }
  return true;
}

// Starts `ours`, and `baseline` from `baseline_executable` unless empty;
// false, reported, when one does not answer.
bool StartRenderers(const std::string& baseline_executable) {
  baseline.reset();
  ours = std::make_unique<Renderer>();
  if (!ours->Start(KESTRUN_EXECUTABLE)) return false;
  if (baseline_executable.empty()) return true;
  baseline = std::make_unique<Renderer>();
  return baseline->Start(baseline_executable);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string baseline_executable;
  if (!ReadArguments(argc, argv, &baseline_executable) || !StartRenderers(baseline_executable)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ReportLatency();
  // New renderers for the allocating phase, so that both start alike: after
  // the memory phase, one that let its garbage pile up holds a hundred
  // megabytes more, which its allocating scripts reuse.
  const bool reported = ReportMemory() && StartRenderers(baseline_executable) && ReportAllocatingScripts();
  baseline.reset();
  ours.reset();
  return reported && ReportLargePages(baseline_executable) ? 0 : 1;
}
