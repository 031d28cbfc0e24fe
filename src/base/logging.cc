// Log line formatting and emission. Every line is written with one stdio call per
// destination so lines of different threads never interleave.
#include "base/logging.h"

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <iomanip>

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

LogMessage::LogMessage(const char* file, int line) : severity_(kInfo) { Init(file, line); }

LogMessage::LogMessage(const char* file, int line, int severity) : severity_(severity) {
  Init(file, line);
}

LogMessage::LogMessage(const char* file, int line, int severity, int /*ignored*/)
    : severity_(severity) {
  Init(file, line);
}

LogMessage::LogMessage(const char* file, int line, const CheckOpString& result)
    : severity_(kFatal) {
  Init(file, line);
  stream_ << "Check failed: " << (result.str ? *result.str : std::string());
}

LogMessage::LogMessage(const char* file, int line, int severity, const CheckOpString& result)
    : severity_(severity) {
  Init(file, line);
  stream_ << "Check failed: " << (result.str ? *result.str : std::string());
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

  std::string text = stream_.str();
  std::string line = text + "\n";

  if (log_filter_prefix != nullptr && severity_ <= kWarning) {
    if (message_start_ < 0 || line.compare(static_cast<size_t>(message_start_),
                                           log_filter_prefix->size(), *log_filter_prefix) != 0) {
      return;
    }
  }

  if (destination_has_stderr(logging_destination) || severity_ >= kError) {
    fwrite(line.data(), line.size(), 1, stderr);
    fflush(stderr);
  }

  if (destination_has_file(logging_destination) && InitializeLogFileHandle()) {
    std::lock_guard<std::mutex> guard(*log_lock);
    if (log_file != nullptr) {
      fwrite(line.data(), line.size(), 1, log_file);
      fflush(log_file);
    }
  }

  if (severity_ == kErrorReport || severity_ == kFatal) DisplayDebugMessage(text);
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
