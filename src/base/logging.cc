// Log line formatting and emission. Every line is written under its stream's
// stdio lock so lines of different threads never interleave, and without asking
// for memory, so a line about an exhausted heap still gets out.
#include "base/logging.h"

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <iomanip>
#include <new>

namespace logging {

const char* const log_severity_names[5] = {"INFO", "WARNING", "ERROR", "ERROR_REPORT", "FATAL"};

int min_log_level = 0;
LoggingDestination logging_destination = kLogOnlyToStderr;
bool log_process_id = false;
bool log_thread_id = false;
bool log_timestamp = true;
bool log_tickcount = false;
std::string* log_filter_prefix = nullptr;
std::string* log_file_name = nullptr;
FILE* log_file = nullptr;
// Constant-initialised (std::mutex has a constexpr constructor), so it exists
// before any code runs and no first file line races to create it.
static std::mutex log_lock_storage;
std::mutex* log_lock = &log_lock_storage;

namespace {

bool destination_has_file(LoggingDestination d) {
  return d == kLogOnlyToFile || d == kLogToFileAndStderr;
}

bool destination_has_stderr(LoggingDestination d) {
  return d == kLogOnlyToStderr || d == kLogToFileAndStderr;
}

void ensure_file_name() {
  if (log_file_name == nullptr) log_file_name = new std::string("debug.log");
}

}  // namespace

LogMessage::LogMessage(const char* file, int line) : severity_(kInfo), stream_(&buffer_) {
  Init(file, line);
}

LogMessage::LogMessage(const char* file, int line, int severity)
    : severity_(severity), stream_(&buffer_) {
  Init(file, line);
}

LogMessage::LogMessage(const char* file, int line, int severity, int /*ignored*/)
    : severity_(severity), stream_(&buffer_) {
  Init(file, line);
}

LogMessage::LogMessage(const char* file, int line, const CheckOpString& result)
    : severity_(kFatal), stream_(&buffer_) {
  Init(file, line);
  stream_ << "Check failed: ";
  if (result.str) stream_ << *result.str;
}

LogMessage::LogMessage(const char* file, int line, int severity, const CheckOpString& result)
    : severity_(severity), stream_(&buffer_) {
  Init(file, line);
  stream_ << "Check failed: ";
  if (result.str) stream_ << *result.str;
}

void LogMessage::Init(const char* file, int line) {
  const char* base = std::strrchr(file, '\\');
  base = base ? base + 1 : file;

  stream_ << '[';
  if (log_process_id) stream_ << CurrentProcessId() << ':';
  if (log_thread_id) stream_ << CurrentThreadId() << ':';
  if (log_timestamp) {
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    // The fill stays '0' for the rest of the message, as it always has.
    stream_ << std::setfill('0') << std::setw(2) << 1 + local.tm_mon << std::setw(2)
            << local.tm_mday << '/' << std::setw(2) << local.tm_hour << std::setw(2) << local.tm_min
            << std::setw(2) << local.tm_sec << ':';
  }
  if (log_tickcount) stream_ << TickCount() << ':';
  stream_ << log_severity_names[severity_] << ':' << base << '(' << line << ")] ";
  message_start_ = stream_.fail() ? std::streamoff(-1) : std::streamoff(stream_.tellp());
}

LogMessage::~LogMessage() {
  if (severity_ < min_log_level) return;
  Emit();
  if (severity_ == kErrorReport || severity_ == kFatal) {
    try {
      DisplayDebugMessage(std::string(buffer_.begin(), buffer_.size()));
    } catch (const std::bad_alloc&) {
      // The line itself is out already; only its repetition is lost.
    }
  }
}

void LogMessage::Emit() {
  const char* text = buffer_.begin();
  const size_t size = buffer_.size();
  if (log_filter_prefix != nullptr && severity_ <= kWarning) {
    const std::string& prefix = *log_filter_prefix;
    if (message_start_ < 0) return;
    const size_t start = static_cast<size_t>(message_start_);
    if (start > size || size - start < prefix.size() ||
        std::memcmp(text + start, prefix.data(), prefix.size()) != 0) {
      return;
    }
  }
  // The line and its newline leave in one write where they fit this buffer, so
  // that lines of other threads and processes never land inside it.
  char joined[1024];
  const bool fits = size < sizeof joined;
  if (fits) {
    std::memcpy(joined, text, size);
    joined[size] = '\n';
  }
  const auto write_line = [&](FILE* file) {
    flockfile(file);
    if (fits) {
      fwrite_unlocked(joined, size + 1, 1, file);
    } else {
      fwrite_unlocked(text, size, 1, file);
      fputc_unlocked('\n', file);
    }
    fflush_unlocked(file);
    funlockfile(file);
  };

  if (destination_has_stderr(logging_destination) || severity_ >= kError) write_line(stderr);

  if (!destination_has_file(logging_destination)) return;
  bool opened = false;
  try {
    opened = InitializeLogFileHandle();
  } catch (const std::bad_alloc&) {
    // No file name could be made for a first file line: that line goes unfiled.
  }
  if (opened) {
    std::lock_guard<std::mutex> guard(*log_lock);
    if (log_file != nullptr) write_line(log_file);
  }
}

void SetMinLogLevel(int level) { min_log_level = level; }

int GetMinLogLevel() { return min_log_level; }

void SetLogItems(bool process_id, bool thread_id, bool timestamp, bool tickcount) {
  log_process_id = process_id;
  log_thread_id = thread_id;
  log_timestamp = timestamp;
  log_tickcount = tickcount;
}

void InitLogging(const char* file_name, LoggingDestination destination) {
  CloseLogFile();
  logging_destination = destination;
  if (!destination_has_file(destination)) return;
  if (log_file_name == nullptr) log_file_name = new std::string;
  *log_file_name = file_name ? file_name : "debug.log";
  std::lock_guard<std::mutex> guard(*log_lock);
  log_file = fopen(log_file_name->c_str(), "a");
}

bool InitializeLogFileHandle() {
  if (log_file != nullptr) return true;
  ensure_file_name();
  if (!destination_has_file(logging_destination)) return true;
  std::lock_guard<std::mutex> guard(*log_lock);
  if (log_file == nullptr) log_file = fopen(log_file_name->c_str(), "a");
  return log_file != nullptr;
}

void CloseLogFile() {
  std::lock_guard<std::mutex> guard(*log_lock);
  if (log_file == nullptr) return;
  CloseFile(log_file);
  log_file = nullptr;
}

int CloseFile(FILE* file) { return fclose(file); }

void DisplayDebugMessage(const std::string& text) {
  if (text.empty()) return;
  fprintf(stderr, "%s\n", text.c_str());
  fflush(stderr);
}

int CurrentProcessId() { return static_cast<int>(getpid()); }

int CurrentThreadId() { return static_cast<int>(syscall(SYS_gettid)); }

uint64_t TickCount() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

void CheckFailed(const char* file, int line, const char* condition) {
  { LogMessage(file, line, kFatal).stream() << "Check failed: " << condition; }
  abort();
}

}  // namespace logging
