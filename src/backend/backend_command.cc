// Reading the backend program's switches.
#include "backend/backend_command.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "base/thread_affinity.h"
#include "ferrite/cl/opencl_library.h"
#include "ferrite/metal/metal_layer.h"

namespace backend {

namespace {

// Every number on the command line is written the same way: digits, with a
// "-" in front for a negative one, and nothing else (no blanks, no "+", no
// leading text), so that one spelling is accepted or refused wherever it stands.
bool read_whole_number(const std::string& text, int* number) {
  // digits is the index where the digits begin: 1 after a leading '-', else 0. This refuses "" and
  // a lone "-", and it scans "-12" from the "1". Text such as "+5", " 5" or "5x" fails the
  // character scan.
  const size_t digits = text.rfind('-', 0) == 0 ? 1 : 0;
  if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string::npos) {
    return false;
  }
  // strtol reports overflow only through errno, so errno is cleared first. long can be wider than
  // int, so "99999999999" can pass strtol and still be refused by the INT_MIN/INT_MAX test.
  errno = 0;
  const long v = strtol(text.c_str(), nullptr, 10);
  if (errno != 0 || v < INT_MIN || v > INT_MAX) return false;
  *number = static_cast<int>(v);
  return true;
}

// Walks the argument vector by index and holds only a reference to it, so the vector must outlive
// the reader. next() does no bounds check; callers test done() first, as value() does.
class ArgumentReader {
 public:
  explicit ArgumentReader(const std::vector<std::string>& args) : args_(args) {}

  bool done() const { return at_ >= args_.size(); }
  const std::string& next() { return args_[at_++]; }

  // The value after `name`, which must exist.
  const std::string& value(const std::string& name) {
    if (done()) throw UsageError(name + " needs a value");
    return next();
  }
  int int_value(const std::string& name, int min, int max) {
    const std::string& text = value(name);
    int v = 0;
    // Malformed text and an out-of-range number give the same message, which names the bounds and
    // repeats the text as typed.
    if (!read_whole_number(text, &v) || v < min || v > max) {
      throw UsageError(name + " takes a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max) + ", not \"" + text + "\"");
    }
    return v;
  }
  // The character test accepts only digits and points and requires at least one digit, which
  // refuses "-1", "1e3" and " 2". strtod must then consume the whole text, so "1.2.3" is refused
  // at its second point, while ".5" reads as 0.5 and "5." as 5.
  double seconds_value(const std::string& name) {
    const std::string& text = value(name);
    // Written in digits with at most one point, as the whole numbers are.
    const bool plain = text.find_first_not_of("0123456789.") == std::string::npos &&
                       text.find_first_of("0123456789") != std::string::npos;
    char* end = nullptr;
    double v = strtod(text.c_str(), &end);
    if (!plain || *end != 0 || !std::isfinite(v) || v < 0 || v > 3600) {
      throw UsageError(name + " takes a number of seconds from 0 to 3600, not \"" + text + "\"");
    }
    return v;
  }

 private:
  const std::vector<std::string>& args_;
  size_t at_ = 0;
};

// The value switches shared by CPU and compute runs of both families. True when
// `arg` was one of them.
bool read_run_switch(const std::string& arg, ArgumentReader* in, BackendCommand* c) {
  // Each branch consumes its own value from in. A repeated switch overwrites the earlier value,
  // except --workload, which appends. On false nothing is consumed, so the caller can try its own
  // switches.
  if (arg == "--iterations") {
    c->iterations = in->int_value(arg, 1, 1000);
  } else if (arg == "--workers") {
    c->workers = in->int_value(arg, 0, 4096);
  } else if (arg == "--memory-workers") {
    c->memory_workers = in->int_value(arg, 0, 4096);
  } else if (arg == "--compute-api-id") {
    // Only the APIs a compute run can use; the others have no workloads.
    const std::string& text = in->value(arg);
    int api = 0;
    // Accepted values are -1, 1, 2 and 3. For example, 0 and 4 are refused, as is "03x".
    if (!read_whole_number(text, &api) || (api != -1 && (api < 1 || api > 3))) {
      throw UsageError(arg + " takes 1 (CUDA), 2 (Metal), 3 (OpenCL) or -1 (the first API with " +
                       "a device), not \"" + text + "\"");
    }
    c->compute_api_id = api;
  } else if (arg == "--compute-platform-id") {
    // The lower bound -1 lets the user ask for the default platform; the same holds for the device
    // below.
    c->compute_platform_id = in->int_value(arg, -1, INT_MAX);
  } else if (arg == "--compute-device-id") {
    c->compute_device_id = in->int_value(arg, -1, INT_MAX);
  } else if (arg == "--workload-gap") {
    c->workload_gap = in->seconds_value(arg);
  } else if (arg == "--workload") {
    // Ids are kept in the order given, and a repeated id is kept twice.
    c->workload_ids.push_back(in->int_value(arg, 1, 99999));
  } else {
    return false;
  }
  return true;
}

// The argument right after --backend must name the kind. A battery run takes only partial,
// --dim-screen and --save, and a probe takes no switches. A CPU run takes every run switch, and a
// compute run takes all of them except --memory-workers, which is read and then refused.
void parse_frames_form(ArgumentReader* in, BackendCommand* c) {
  if (in->done()) throw UsageError("--backend needs --test, --cpu, --compute or --battery");
  const std::string& kind = in->next();
  if (kind == "--test") {
    c->kind = RunKind::kProbe;
  } else if (kind == "--cpu") {
    c->kind = RunKind::kCPU;
  } else if (kind == "--compute") {
    c->kind = RunKind::kCompute;
  } else if (kind == "--battery") {
    c->kind = RunKind::kBattery;
  } else {
    throw UsageError("unknown run kind \"" + kind + "\"");
  }
  while (!in->done()) {
    const std::string& arg = in->next();
    if (c->kind == RunKind::kBattery) {
      if (arg == "partial") {
        c->battery_partial = true;
      } else if (arg == "--dim-screen") {
        const std::string& v = in->value(arg);
        if (v != "on" && v != "off") throw UsageError("--dim-screen takes on or off");
        c->dim_screen = v == "on";
      } else if (arg == "--save") {
        c->save_path = in->value(arg);
      } else {
        throw UsageError("unknown switch \"" + arg + "\" for --battery");
      }
    } else if (c->kind == RunKind::kProbe || !read_run_switch(arg, in, c) ||
               (c->kind == RunKind::kCompute && arg == "--memory-workers")) {
      throw UsageError("unknown switch \"" + arg + "\"");
    }
  }
}

// The CPU-only and compute-only switches are only recorded during the scan and checked after it,
// because --cpu or --compute may come after them.
void parse_console_form(ArgumentReader* in, BackendCommand* c) {
  bool kind_given = false;
  std::string cpu_only;      // the first switch given that only a CPU run takes
  std::string compute_only;  // the same for a compute run
  while (!in->done()) {
    const std::string& arg = in->next();
    // The switch is recorded before its value is read. For example, "--section 1 --compute" passes
    // the loop and is then refused with the --section message.
    if (cpu_only.empty() &&
        (arg == "--section" || arg == "--workers" || arg == "--memory-workers")) {
      cpu_only = arg;
    }
    if (compute_only.empty() && (arg == "--compute-api-id" || arg == "--compute-platform-id" ||
                                 arg == "--compute-device-id")) {
      compute_only = arg;
    }
    if (arg == "--cpu" || arg == "--compute") {
      RunKind kind = arg == "--cpu" ? RunKind::kCPU : RunKind::kCompute;
      // Repeating the same kind is allowed, but "--cpu --compute" in either order is refused.
      if (kind_given && kind != c->kind) throw UsageError("choose one of --cpu and --compute");
      c->kind = kind;
      kind_given = true;
    } else if (arg == "--help" || arg == "-h") {
      c->help = true;
    } else if (arg == "--version") {
      c->version = true;
    } else if (arg == "--section") {
      c->section = in->int_value(arg, 1, 2);
    } else if (arg == "--save") {
      c->save_path = in->value(arg);
      // An empty file name is refused here, whereas the battery form accepts any value after
      // --save.
      if (c->save_path.empty()) throw UsageError("--save needs a file name");
    } else if (!read_run_switch(arg, in, c)) {
      throw UsageError("unknown switch \"" + arg + "\"");
    }
  }
  // A compute run has one section and sets its own work sizes, and a CPU run
  // uses no compute device: either kind's own switches on the other would be
  // recorded in its result (or dropped) without having changed anything.
  if (c->kind == RunKind::kCompute && !cpu_only.empty()) {
    throw UsageError(cpu_only + " is for the CPU benchmark; a compute run does not take it");
  }
  if (c->kind == RunKind::kCPU && !compute_only.empty()) {
    throw UsageError(compute_only +
                     " is for the compute benchmark (--compute); a CPU run does not take it");
  }
}

}  // namespace

// Only the first argument chooses the form: "--backend" selects the frames form. Otherwise the
// console form runs, optionally led by the "--argv0 NAME" pair that the launcher puts first. Later
// on, either word is an unknown switch.
BackendCommand parse_backend_command(const std::vector<std::string>& args) {
  BackendCommand c;
  ArgumentReader in(args);
  if (!in.done() && args[0] == "--backend") {
    in.next();
    c.frames = true;
    parse_frames_form(&in, &c);
    return c;
  }
  c.console = true;
  if (!in.done() && args[0] == "--argv0") {
    in.next();
    // value() throws when --argv0 is the last argument.
    c.argv0 = in.value("--argv0");
    c.launched = true;
  }
  parse_console_form(&in, &c);
  return c;
}

// Checks three variables in turn and returns the message for the first one whose value its parser
// refuses. It returns an empty string when all three are accepted.
std::string environment_problem() {
  const char* pin = std::getenv("QUILLMARK_PIN_WORKERS");
  bool pinned = true;
  if (!base::parse_pin_workers(pin, &pinned)) {
    return std::string("QUILLMARK_PIN_WORKERS=\"") + pin +
           "\" is not understood: use 0 (or no, false, off) to leave the workers unpinned, 1 (or "
           "yes, true, on) to pin them";
  }
  const char* types = std::getenv("QUILLMARK_OPENCL_DEVICE_TYPES");
  cl_device_type device_types = 0;
  if (!ferrite::parse_opencl_device_types(types, &device_types)) {
    return std::string("QUILLMARK_OPENCL_DEVICE_TYPES=\"") + types +
           "\" is not understood: use all to offer every OpenCL device, gpu for GPUs only";
  }
  const char* backing = std::getenv(metal_layer::kBackingVariable);
  bool opencl = false;
  if (!metal_layer::parse_metal_backing(backing, &opencl)) {
    return std::string(metal_layer::kBackingVariable) + "=\"" + backing +
           "\" is not understood: use opencl to run the Metal section on OpenCL, or leave it "
           "unset";
  }
  return "";
}

// Only the program name varies; it is placed after "Usage: ", and the rest of the text is fixed.
std::string console_usage(const std::string& program) {
  return "Usage: " + program +
         " [--cpu | --compute] [options]\n"
         "\n"
         "Runs the Quillmark CPU benchmark (the default) or the compute benchmark, prints\n"
         "the result and saves it as a .qk4 result file.\n"
         "\n"
         "Options:\n"
         "  --cpu                      run the CPU benchmark (single-core, then multi-core)\n"
         "  --compute                  run the compute benchmark on a compute device\n"
         "  --compute-api-id N         compute API: 1 CUDA, 2 Metal, 3 OpenCL\n"
         "  --compute-platform-id N    platform of the device (-1: the default)\n"
         "  --compute-device-id N      device (-1: the first the API offers)\n"
         "  --workload ID              run only this workload (repeatable)\n"
         "  --section N                CPU run of one section only: 1 single-core, 2 multi-core\n"
         "  --iterations N             iterations per workload; with two or more, the\n"
         "                             first is a warm-up and only the others are scored\n"
         "  --workers N                worker threads of the multi-core section\n"
         "  --memory-workers N         worker threads of the memory workloads\n"
         "  --workload-gap SECONDS     pause between workloads (default 2)\n"
         "  --save FILE                where to save the result file\n"
         "  --arch ARCH                (quillmark4) the backend program to run: 64 (the\n"
         "                             default here), 32, or quillmark_ARCH beside it\n"
         "  --version                  print the version and exit\n"
         "  --help                     print this text and exit\n";
}

}  // namespace backend
