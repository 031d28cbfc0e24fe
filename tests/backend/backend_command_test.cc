// The backend program's command line: every form, and what each refuses; and
// the run settings a command without counts or gap ends up with.
#include "backend/backend_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/benchmark_run.h"

namespace backend {
namespace {

TEST(BackendCommand, FramesForms) {
  // The application's form: "--test" asks for a probe, which also sets frames, so the probe
  // answers in frames like every run started with "--backend".
  BackendCommand probe = parse_backend_command({"--backend", "--test"});
  EXPECT_TRUE(probe.frames);
  EXPECT_EQ(probe.kind, RunKind::kProbe);

  // Under "--backend" a CPU run is not a console run, and each count reaches its own integer field
  // unchanged.
  BackendCommand cpu = parse_backend_command(
      {"--backend", "--cpu", "--iterations", "3", "--workers", "4", "--memory-workers", "2"});
  EXPECT_EQ(cpu.kind, RunKind::kCPU);
  EXPECT_FALSE(cpu.console);
  EXPECT_EQ(cpu.iterations, 3);
  EXPECT_EQ(cpu.workers, 4);
  EXPECT_EQ(cpu.memory_workers, 2);

  // "-1" is a value, not a switch.
  BackendCommand compute =
      parse_backend_command({"--backend", "--compute", "--compute-api-id", "3",
                             "--compute-platform-id", "-1", "--compute-device-id", "-1"});
  EXPECT_EQ(compute.kind, RunKind::kCompute);
  EXPECT_EQ(compute.compute_api_id, 3);
  EXPECT_EQ(compute.compute_platform_id, -1);
  EXPECT_EQ(compute.compute_device_id, -1);

  // The word after "--battery" is its value, not a switch: "partial" sets battery_partial; "on" is
  // stored as 1 in dim_screen; the save path is kept exactly as given.
  BackendCommand battery = parse_backend_command(
      {"--backend", "--battery", "partial", "--dim-screen", "on", "--save", "/tmp/x"});
  EXPECT_EQ(battery.kind, RunKind::kBattery);
  EXPECT_TRUE(battery.battery_partial);
  EXPECT_EQ(battery.dim_screen, 1);
  EXPECT_EQ(battery.save_path, "/tmp/x");
}

TEST(BackendCommand, ConsoleForms) {
  // With no arguments at all the parser falls back to a console CPU run.
  BackendCommand plain = parse_backend_command({});
  EXPECT_TRUE(plain.console);
  EXPECT_EQ(plain.kind, RunKind::kCPU);

  // "--workload" may repeat, and its ids keep the order given (302 before 301) rather than being
  // sorted; "--argv0" keeps the launcher's path as passed.
  BackendCommand launched =
      parse_backend_command({"--argv0", "/usr/bin/quillmark4", "--compute", "--workload", "302",
                             "--workload", "301", "--save", "r.qk4", "--workload-gap", "0.5"});
  EXPECT_EQ(launched.argv0, "/usr/bin/quillmark4");
  EXPECT_EQ(launched.kind, RunKind::kCompute);
  EXPECT_EQ(launched.workload_ids, (std::vector<int>{302, 301}));
  EXPECT_EQ(launched.save_path, "r.qk4");
  EXPECT_EQ(launched.workload_gap, 0.5);

  // "--help" and "--version" are plain flags: they are recorded alongside a section rather than
  // ending the parse or being refused.
  BackendCommand section =
      parse_backend_command({"--argv0", "q", "--section", "2", "--help", "--version"});
  EXPECT_EQ(section.section, 2);
  EXPECT_TRUE(section.help);
  EXPECT_TRUE(section.version);
}

TEST(BackendCommand, RefusedCommandLines) {
  // Each case must raise UsageError. Among the rules they pin: a kind is required under
  // "--backend", and only one kind may be given; a switch needs its value as the next argument,
  // never joined by "="; counts must be positive; "--dim-screen" takes a known word only; switches
  // of another run kind are refused whatever their order.
  const std::vector<std::vector<std::string>> refused = {
      {"--backend"},
      {"--backend", "--stress"},
      {"--backend", "--test", "--cpu"},
      {"--backend", "--cpu", "--iterations"},
      {"--backend", "--cpu", "--iterations", "0"},
      {"--backend", "--cpu", "--iterations", "3x"},
      {"--backend", "--cpu", "--iterations=3"},
      {"--backend", "--cpu", "--workers", "-1"},
      {"--backend", "--compute", "--memory-workers", "2"},
      {"--backend", "--battery", "--dim-screen", "maybe"},
      {"--backend", "--battery", "--iterations", "2"},
      {"--argv0"},
      {"--argv0", "q", "--cpu", "--compute"},
      {"--argv0", "q", "--frobnicate"},
      {"--argv0", "q", "--save", ""},
      {"--argv0", "q", "--section", "3"},
      {"--argv0", "q", "--workload-gap", "nan"},
      {"--cpu", "--compute-api-id", "9"},
      // APIs without a compute benchmark, and no API at all.
      {"--argv0", "q", "--compute", "--compute-api-id", "0"},
      {"--argv0", "q", "--compute", "--compute-api-id", "4"},
      {"--argv0", "q", "--compute", "--compute-api-id", "5"},
      {"--argv0", "q", "--compute", "--compute-api-id", "6"},
      {"--argv0", "q", "--compute", "--compute-api-id", "03x"},
      {"--backend", "--compute", "--compute-api-id", "4"},
      // Switches only a CPU run uses, given to a console compute run in either order.
      {"--argv0", "q", "--compute", "--section", "1"},
      {"--argv0", "q", "--workers", "2", "--compute"},
      {"--argv0", "q", "--compute", "--workers", "0"},
      {"--argv0", "q", "--compute", "--memory-workers", "2"},
      // Switches only a compute run uses, given to a console CPU run (the default).
      {"--argv0", "q", "--compute-api-id", "3"},
      {"--argv0", "q", "--cpu", "--compute-device-id", "0"},
      {"--argv0", "q", "--compute-platform-id", "-1", "--section", "1"},
      // One spelling of a number for every switch: digits, "-" for a negative one.
      {"--argv0", "q", "--workload", " 301"},
      {"--argv0", "q", "--workload", "301 "},
      {"--argv0", "q", "--workload", "+301"},
      {"--argv0", "q", "--iterations", "\t2"},
      {"--argv0", "q", "--compute", "--compute-api-id", " 3"},
      {"--argv0", "q", "--compute", "--compute-api-id", "+3"},
      {"--argv0", "q", "--compute", "--compute-device-id", " 0"},
      {"--argv0", "q", "--compute", "--compute-api-id", "-"},
      {"--argv0", "q", "--workload-gap", " 1"},
      {"--argv0", "q", "--workload-gap", "+1"},
      {"--argv0", "q", "--workload-gap", "1e1"},
      {"--argv0", "q", "--workload-gap", "."},
  };
  for (const auto& args : refused) {
    std::string joined;
    // The joined arguments go into the failure message, so a line that parses without throwing can
    // be told apart from the others.
    for (const auto& a : args) joined += a + " ";
    EXPECT_THROW(parse_backend_command(args), UsageError) << joined;
  }
}

// Neighbours of refused cases that must parse: compute API ids -1 to 3, a worker count on the
// "--backend" compute form (refused on the console one), a platform id of 0, a gap of ".5", and
// leading zeros in "007".
TEST(BackendCommand, AcceptedSettingsNearTheRefusedOnes) {
  const struct {
    std::vector<std::string> args;
    int api;
  } accepted[] = {
      {{"--argv0", "q", "--compute", "--compute-api-id", "-1"}, -1},
      {{"--argv0", "q", "--compute", "--compute-api-id", "1"}, 1},
      {{"--argv0", "q", "--compute", "--compute-api-id", "2"}, 2},
      {{"--argv0", "q", "--compute", "--compute-api-id", "3"}, 3},
      {{"--argv0", "q", "--cpu", "--section", "2", "--workers", "2", "--memory-workers", "1"}, -1},
      // The application's compute form carries a worker count.
      {{"--backend", "--compute", "--workers", "2", "--compute-api-id", "3"}, 3},
      {{"--argv0", "q", "--compute", "--compute-device-id", "-1", "--compute-platform-id", "0"},
       -1},
      {{"--argv0", "q", "--cpu", "--workload", "301", "--workload-gap", "0.5"}, -1},
      {{"--argv0", "q", "--cpu", "--workload-gap", ".5", "--iterations", "007"}, -1},
  };
  for (const auto& c : accepted) {
    // The third argument names the case: the kind switch in the console lines, "--workers" in the
    // backend one.
    SCOPED_TRACE(c.args[2]);
    // Declared first so that ASSERT_NO_THROW can wrap the assignment; for the CPU cases, which
    // give no API id, compute_api_id must come out as -1.
    BackendCommand command;
    ASSERT_NO_THROW(command = parse_backend_command(c.args));
    EXPECT_EQ(command.compute_api_id, c.api);
  }
}

TEST(BenchmarkRunSettings, UnsetCountsAndGapTakeTheRunDefaults) {
  // CPU runs default to 5 iterations, compute runs to 20, both to a 2 s gap; a
  // value given on the command line wins.
  const ComputeDevice none{-1, -1, -1};
  BackendCommand cpu = parse_backend_command({"--backend", "--cpu"});
  EXPECT_EQ(BenchmarkRun(cpu, none, nullptr, nullptr).options().iterations, 5);
  EXPECT_EQ(BenchmarkRun(cpu, none, nullptr, nullptr).workload_gap(), 2.0);
  // The parsed CPU command is copied with only its kind changed, so the jump from 5 to 20
  // iterations comes from the run kind alone.
  BackendCommand compute = cpu;
  compute.kind = RunKind::kCompute;
  EXPECT_EQ(BenchmarkRun(compute, none, nullptr, nullptr).options().iterations, 20);
  cpu.iterations = 3;
  // An explicit gap of 0 must survive as 0.0 and not be replaced by the 2 s default, so an unset
  // gap has to be told apart from a zero one.
  cpu.workload_gap = 0;
  EXPECT_EQ(BenchmarkRun(cpu, none, nullptr, nullptr).options().iterations, 3);
  EXPECT_EQ(BenchmarkRun(cpu, none, nullptr, nullptr).workload_gap(), 0.0);
}

}  // namespace
}  // namespace backend
