// A stand-in backend program for the backend driver tests, built as
// quillmark_fake in a directory of its own where the tests let the driver find
// it as architecture "fake" (fake_backend_location.h). The driver's own switches are ignored; the
// switches the tests append choose a behaviour:
//   --fake MODE      what to send and how (see main below)
//   --document FILE  the JSON text of the benchmark message, where a mode sends one
// With "--test" among the arguments it answers as a probe: exit 0, or per mode
// "fail" (status 1) and "hang" (never answers).
// Frames go to standard output with raw writes so that their cutting is under
// the test's control.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/message.h"
#include "quillmark/messages.h"

namespace {

using quillmark::MessageBase;

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Writes all of bytes to standard output; ends the program when the reader has gone.
void write_all(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::_Exit(9);
    done += static_cast<size_t>(n);
  }
}

std::string frame(const MessageBase& message) {
  std::unique_ptr<Message> m(message.serialize_message());
  return std::string(static_cast<const char*>(m->data()), m->size());
}

// A frame with a header of our choosing and the payload bytes as given.
std::string raw_frame(uint32_t declared_size, uint32_t type, const std::string& payload) {
  std::string out;
  for (uint32_t word : {declared_size, type}) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(word >> shift));
  }
  return out + payload;
}

std::string progress(const std::string& name, uint32_t value) {
  quillmark::ProgressMessage m;
  m.text = name;
  m.progress = value;
  return frame(m);
}

std::string benchmark(const std::string& document) {
  quillmark::BenchmarkMessage m;
  m.document = document;
  return frame(m);
}

std::string error(const std::string& first, const std::string& second) {
  quillmark::ErrorMessage m;
  m.first_text = first;
  m.second_text = second;
  return frame(m);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

// Everything that reaches standard input within quiet_ms of the last byte (or
// until its end).
std::string read_input(int first_wait_ms, int quiet_ms) {
  std::string bytes;
  int wait_ms = first_wait_ms;
  while (true) {
    pollfd fd = {STDIN_FILENO, POLLIN, 0};
    if (::poll(&fd, 1, wait_ms) <= 0) break;
    char buffer[64];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof(buffer));
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    wait_ms = quiet_ms;
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode;
  std::string document_path;
  bool probe = false;
  std::string arguments;  // every argument in brackets, one per line
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    arguments += "[" + arg + "]\n";
    if (arg == "--test") probe = true;
    if (arg == "--fake" && i + 1 < argc) mode = argv[i + 1];
    if (arg == "--document" && i + 1 < argc) document_path = argv[i + 1];
  }

  if (probe) {
    if (mode == "fail") return 1;
    if (mode == "hang") {
      while (true) pause_ms(1000);
    }
    return 0;
  }

  const std::string document = document_path.empty() ? "" : read_file(document_path);
  const std::string steps = progress("alpha", 100) + progress("beta", 500) + progress("gamma", 900);

  if (mode == "progress-only") {
    // Progress, then an exit without a document.
    write_all(steps);
  } else if (mode == "document") {
    write_all(steps + benchmark(document));
  } else if (mode == "split") {
    // Frames cut at every kind of boundary: inside a header, inside a payload,
    // a frame's end together with the next one's start, with pauses so that the
    // reader sees each piece by itself.
    const std::string stream = steps + benchmark(document);
    const size_t pieces[] = {1, 3, 5, 700, 13, 2000, 2};
    size_t at = 0;
    for (int i = 0; at < stream.size(); ++i) {
      const size_t n = std::min(pieces[i % 7], stream.size() - at);
      write_all(stream.substr(at, n));
      at += n;
      pause_ms(2);
    }
  } else if (mode == "merged") {
    // Every frame in one write: the reader gets several frames per read.
    std::string stream;
    for (int i = 0; i < 40; ++i) stream += progress("step" + std::to_string(i), 25 * i);
    write_all(stream + benchmark(document));
  } else if (mode == "malformed-json") {
    write_all(steps + benchmark("{\"document_type\": 0, \"version\": "));
  } else if (mode == "truncated-frame") {
    // A benchmark frame that declares 100 payload bytes and brings 10.
    write_all(steps + raw_frame(100, quillmark::kMessageTypeBenchmark, "0123456789"));
  } else if (mode == "short-payloads") {
    // Payloads too short for what they claim: texts longer than the frame.
    write_all(raw_frame(4, quillmark::kMessageTypeProgress, std::string("\0\0\x03\xe8", 4)) +
              raw_frame(6, quillmark::kMessageTypeBenchmark, std::string("\x7f\xff\xff\xff{}", 6)) +
              raw_frame(0, quillmark::kMessageTypeError, "") +
              raw_frame(2, quillmark::kMessageTypeStressProgress, "xy") + steps);
  } else if (mode == "oversized-frame") {
    // A header declaring almost 4 GiB, then silence: the driver has to give up
    // on the stream and must not wait for this program for ever.
    write_all(steps + raw_frame(0xfffffff0u, quillmark::kMessageTypeBenchmark, "{"));
    while (true) pause_ms(1000);
  } else if (mode == "ignored-kinds") {
    // Kinds the driver ignores, around a valid document.
    write_all(raw_frame(0, quillmark::kMessageTypeCancel, "") + raw_frame(0, 99, "") +
              raw_frame(3, 0, "abc") +
              raw_frame(8, quillmark::kMessageTypeStress, std::string("\0\0\0\x04{}{}", 8)) +
              steps + benchmark(document));
  } else if (mode == "echo-args") {
    write_all(error("args", arguments));
  } else if (mode == "stdin-bytes") {
    // Reports what arrives on standard input after the first progress frame.
    write_all(progress("waiting", 10));
    write_all(error("stdin", hex(read_input(10000, 300))));
  } else if (mode == "ignore-cancel") {
    write_all(progress("stubborn", 10));
    while (true) pause_ms(1000);
  } else if (mode == "close-stdin") {
    // Standard input is gone before the progress that makes the test cancel, so
    // the cancel frame meets a pipe without a reader.
    ::close(STDIN_FILENO);
    write_all(progress("closed", 10));
    pause_ms(300);
  } else if (mode == "crash") {
    write_all(steps);
    std::abort();
  } else if (mode == "exit-early") {
    return 3;
  } else {
    std::fprintf(stderr, "quillmark_fake: unknown mode \"%s\"\n", mode.c_str());
    return 2;
  }
  return 0;
}
