// Byte access to an asset archive while it is loaded: ArchiveFile is what the
// loader reads the header, directory and entries through. StreamArchiveFile
// finds quillmark.qmar beside the program or in the resource directory and reads
// it from disk; MemoryArchiveFile reads an archive image already in memory (tests
// and tools). Positions and counts are signed 32-bit, as the format's 2 GiB limit
// allows, and every read is checked against size() by the loader beforehand.
#ifndef BASE_ARCHIVE_FILE_H_
#define BASE_ARCHIVE_FILE_H_

#include <cstdint>
#include <fstream>
#include <string>

class ArchiveFile {
 public:
  virtual ~ArchiveFile() = default;

  // Opens the archive called name; false when it cannot be found.
  virtual bool open(const std::string& name) = 0;
  // Open and without a read or seek error so far.
  virtual bool good() = 0;
  // Reads count bytes into buffer; answers good().
  virtual bool read(void* buffer, int count) = 0;
  // Positions at offset bytes from the start; answers good().
  virtual bool seek(int offset) = 0;
  // The archive's length in bytes; -1 when it is not open.
  virtual int64_t size() = 0;
  // The archive's path (or label), for messages.
  virtual const std::string& path() const = 0;
  // Why the archive, found, could not be opened (an errno value); 0 when it
  // was opened or not found.
  virtual int open_error() const { return 0; }
};

class StreamArchiveFile : public ArchiveFile {
 public:
  StreamArchiveFile() = default;

  // Looks for name in the program directory, then in the resource directory
  // (WARNING "Could not find archive at <path>" for each miss, INFO "Found
  // archive at <path>" for the hit) and opens what it found. False when neither
  // holds the file; a file that is found but cannot be opened answers true and
  // shows in good().
  bool open(const std::string& name) override;
  // Opens exactly this path, without searching (false when it does not exist).
  bool open_path(const std::string& path);

  bool good() override;
  bool read(void* buffer, int count) override;
  bool seek(int offset) override;
  int64_t size() override;
  const std::string& path() const override { return path_; }
  int open_error() const override { return open_error_; }

 private:
  bool open_found(const std::string& path);
  // Opens the stream on path when it is a regular file; false (logged) otherwise.
  bool open_regular(const std::string& path);

  std::ifstream stream_;
  std::string path_;
  int64_t size_ = -1;
  int open_error_ = 0;
};

class MemoryArchiveFile : public ArchiveFile {
 public:
  // An archive image; label names it in messages and in the registry's list of
  // loaded archives.
  MemoryArchiveFile(const std::string& label, std::string bytes);

  // Always true: the bytes are already there.
  bool open(const std::string& name) override;
  bool good() override { return good_; }
  bool read(void* buffer, int count) override;
  bool seek(int offset) override;
  int64_t size() override { return static_cast<int64_t>(bytes_.size()); }
  const std::string& path() const override { return label_; }

 private:
  std::string label_;
  std::string bytes_;
  size_t position_ = 0;
  bool good_ = true;
};

#endif  // BASE_ARCHIVE_FILE_H_
