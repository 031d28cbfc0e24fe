// qmar: packs asset source directories into one quillmark.qmar archive.
//
//   qmar --output <archive> [--exclude <relative path>]... <source dir>...
//
// Every regular file below each source directory becomes an entry named by its
// path relative to that directory ("l10n/en.json"). A file named "<x>.db.sql" is
// SQL text that becomes the SQLite database entry "<x>.db"; every other file is
// packed byte for byte. Hidden files and directories (leading ".") are skipped.
// Entries are sorted by name and compressed with bzip2 only where that saves
// space, so the same inputs always give the same archive bytes. The archive is
// written beside its final name and renamed into place, so a failed run never
// leaves a half-written archive behind.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "qmar/archive_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr char kDatabaseSuffix[] = ".db.sql";

struct Source {
  std::string name;  // archive name
  fs::path path;     // file on disk
  bool database;     // SQL text to be turned into a database image
};

bool ends_with(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read " + path.string());
  return bytes.str();
}

bool hidden(const fs::path& relative) {
  for (const fs::path& part : relative) {
    std::string text = part.string();
    if (!text.empty() && text[0] == '.') return true;
  }
  return false;
}

void collect(const fs::path& root, const std::set<std::string>& excluded,
             std::vector<Source>* out) {
  if (!fs::is_directory(root)) throw std::runtime_error(root.string() + " is not a directory");
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    if (!it->is_regular_file()) continue;
    fs::path relative = it->path().lexically_relative(root);
    std::string name = relative.generic_string();
    if (hidden(relative) || excluded.count(name)) continue;
    Source source{name, it->path(), false};
    if (ends_with(name, kDatabaseSuffix)) {
      source.name = name.substr(0, name.size() - 4);  // drop ".sql"
      source.database = true;
    }
    out->push_back(std::move(source));
  }
}

void write_atomically(const fs::path& target, const std::string& bytes) {
  fs::path temporary = target;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot create " + temporary.string());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      fs::remove(temporary);
      throw std::runtime_error("cannot write " + temporary.string());
    }
  }
  fs::rename(temporary, target);
}

int usage() {
  std::cerr << "usage: qmar --output <archive> [--exclude <relative path>]... <source dir>...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string output;
  std::set<std::string> excluded;
  std::vector<std::string> roots;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "--output" || arg == "-o") && i + 1 < argc) {
      output = argv[++i];
    } else if (arg == "--exclude" && i + 1 < argc) {
      excluded.insert(argv[++i]);
    } else if (!arg.empty() && arg[0] == '-') {
      return usage();
    } else {
      roots.push_back(arg);
    }
  }
  if (output.empty() || roots.empty()) return usage();

  try {
    std::vector<Source> sources;
    for (const std::string& root : roots) collect(root, excluded, &sources);
    std::sort(sources.begin(), sources.end(),
              [](const Source& a, const Source& b) { return a.name < b.name; });

    // The reader matches names without regard to case and keeps the first, so a
    // second spelling of a name would be unreachable: refuse it here.
    std::map<std::string, const Source*> seen;
    for (const Source& source : sources) {
      auto inserted = seen.emplace(lower(source.name), &source);
      if (!inserted.second) {
        throw std::runtime_error("entry name \"" + source.name + "\" (" + source.path.string() +
                                 ") collides with " + inserted.first->second->path.string());
      }
    }

    std::vector<qmar::Entry> entries;
    entries.reserve(sources.size());
    for (const Source& source : sources) {
      std::string bytes = read_file(source.path);
      if (source.database) {
        try {
          bytes = qmar::database_from_sql(bytes);
        } catch (const std::exception& e) {
          throw std::runtime_error(source.path.string() + ": " + e.what());
        }
      }
      entries.push_back({source.name, std::move(bytes)});
    }
    write_atomically(output, qmar::write_archive(entries));
  } catch (const std::exception& e) {
    std::cerr << "qmar: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
