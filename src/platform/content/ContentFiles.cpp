/*
 * Resolves content paths against an absolute root, and reads, lists and classifies what lies
 * there. CheckPath judges a path in stages: its spelling, then the in-memory files, then the disk,
 * and last where links really lead. In-memory texts are keyed by the same content paths and win
 * over files on disk. Disk queries take error codes, so a missing or unreadable folder shows up as
 * an empty or failed result.
 */
#include "platform/content/ContentFiles.h"

#include <fmt/format.h>
#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace skyrend {

namespace fs = std::filesystem;

namespace {
bool EndsWith(std::string_view s, std::string_view suffix) {
  // The size test must come first, as the subtraction would wrap around for a shorter s.
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// True when `inner` is `outer` or lies below it (both lexically normal, absolute).
bool IsInside(const fs::path& inner, const fs::path& outer) {
  // Compares whole path components, not characters, so "/data/content2" is not inside
  // "/data/content" although the text starts the same.
  auto i = inner.begin(), o = outer.begin();
  for (; o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}
}  // namespace

ContentFiles::ContentFiles(std::string root) : _root(std::move(root)) {
  std::error_code ec;
  // Links in the root are resolved because CheckPath compares fully resolved file paths with it;
  // an unresolved root would make every file look outside. The weak form also accepts a root that
  // does not exist yet.
  fs::path abs = fs::weakly_canonical(fs::absolute(_root, ec), ec);
  _absoluteRoot = ec ? _root : abs.lexically_normal().string();
  while (_absoluteRoot.size() > 1 && _absoluteRoot.back() == '/') _absoluteRoot.pop_back();
}

bool ContentFiles::RootExists() const {
  std::error_code ec;
  return fs::is_directory(_absoluteRoot, ec);
}

ContentKind ContentFiles::KindOf(std::string_view path) {
  // The match is case-sensitive and needs the whole suffix: "Level.json" and "Level.Scene.json"
  // are both Other.
  if (EndsWith(path, ".scene.json")) return ContentKind::Scene;
  if (EndsWith(path, ".template.json")) return ContentKind::Template;
  if (EndsWith(path, ".asset.json")) return ContentKind::Asset;
  return ContentKind::Other;
}

const char* ContentFiles::KindName(ContentKind kind) {
  switch (kind) {
    case ContentKind::Scene:
      return "scene";
    case ContentKind::Template:
      return "template";
    case ContentKind::Asset:
      return "data asset";
    case ContentKind::Other:
      return "file";
  }
  return "file";
}

const char* ContentFiles::KindSuffix(ContentKind kind) {
  switch (kind) {
    case ContentKind::Scene:
      return ".scene.json";
    case ContentKind::Template:
      return ".template.json";
    case ContentKind::Asset:
      return ".asset.json";
    case ContentKind::Other:
      return "";
  }
  return "";
}

std::string ContentFiles::CheckPath(std::string_view path) const {
  const std::string quoted = fmt::format("'{}'", path);
  if (path.empty()) return "empty path (use null for no reference)";
  if (path.find('\0') != std::string_view::npos)
    return std::string("path ") + quoted + " holds a NUL character";
  if (path.find('\\') != std::string_view::npos)
    return std::string("path ") + quoted + " must use '/' between folders";
  // Joining an absolute path onto the root would replace the root, so a leading slash or a drive
  // such as "C:" is refused before any join.
  if (path.front() == '/' || (path.size() > 1 && path[1] == ':'))
    return std::string("path ") + quoted + " must be relative to the content folder, not absolute";
  size_t start = 0;
  // The <= lets the loop see an empty last part. For "scenes/" (size 7) the first part ends at 6,
  // start becomes 7, and the empty part found there is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == "..") return std::string("path ") + quoted + " leaves the content folder";
    if (part.empty() || part == ".")
      return std::string("path ") + quoted + " is malformed (empty or '.' folder)";
    start = end + 1;
  }
  // In-memory files need no disk entry, so they are accepted here, after the spelling checks but
  // before the disk is asked.
  if (_inMemory.count(path)) return {};
  std::error_code ec;
  const fs::path full = fs::path(_absoluteRoot) / fs::path(std::string(path));
  if (!fs::is_regular_file(full, ec)) return std::string("no such file ") + quoted;
  // A link inside the folder may still point outside it.
  const fs::path real = fs::weakly_canonical(full, ec);
  if (ec || !IsInside(real.lexically_normal(), fs::path(_absoluteRoot)))
    return std::string("path ") + quoted + " leaves the content folder";
  return {};
}

bool ContentFiles::Exists(std::string_view path) const {
  return CheckPath(path).empty();
}

std::string ContentFiles::FullPath(std::string_view path) const {
  return (fs::path(_absoluteRoot) / fs::path(std::string(path))).string();
}

bool ContentFiles::Read(std::string_view path, std::string& out, std::string& error) const {
  // In-memory text returns before the path and size checks, so MaxFileBytes limits files on disk
  // only.
  if (auto it = _inMemory.find(path); it != _inMemory.end()) {
    out = it->second;
    return true;
  }
  error = CheckPath(path);
  if (!error.empty()) return false;
  std::error_code ec;
  const std::string full = FullPath(path);
  auto size = fs::file_size(full, ec);
  if (ec) {
    error = std::string("cannot read the file: ") + ec.message();
    return false;
  }
  // The size is asked for before the file is opened, so an oversized file is not loaded just to be
  // refused. Exactly MaxFileBytes still passes.
  if (size > MaxFileBytes) {
    error = std::string("the file is too large (") + std::to_string(size) + " bytes)";
    return false;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  out = std::move(text).str();
  return true;
}

std::vector<std::string> ContentFiles::ListFiles() const {
  std::vector<std::string> out;
  std::error_code ec;
  if (fs::is_directory(_absoluteRoot, ec)) {
    fs::recursive_directory_iterator it(_absoluteRoot, fs::directory_options::skip_permission_denied, ec),
        end;
    for (; !ec && it != end; it.increment(ec)) {
      // A separate error code keeps one unreadable entry from ending the walk, which stops as soon
      // as ec is set.
      std::error_code fileEc;
      if (!it->is_regular_file(fileEc)) continue;
      out.push_back(it->path().lexically_relative(_absoluteRoot).generic_string());
    }
  }
  for (auto& [path, text] : _inMemory) out.push_back(path);
  std::sort(out.begin(), out.end());
  // unique drops only neighbouring repeats, so the sort has to come first. A file present both on
  // disk and in memory is then listed once.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<ContentFiles::StrayEntry> ContentFiles::StrayEntries() const {
  std::vector<StrayEntry> out;
  std::error_code ec;
  if (!fs::is_directory(_absoluteRoot, ec)) return out;
  // Links to folders are not followed: each link is judged by where it leads, once.
  fs::recursive_directory_iterator it(_absoluteRoot, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code entryEc;
    const std::string path = it->path().lexically_relative(_absoluteRoot).generic_string();
    const ContentKind kind = KindOf(path);
    if (it->is_symlink(entryEc)) {
      const fs::path real = fs::weakly_canonical(it->path(), entryEc);
      // A link that leads outside, or cannot be resolved, is reported whatever its name, and
      // continue keeps it from being reported twice.
      if (entryEc || !IsInside(real.lexically_normal(), fs::path(_absoluteRoot))) {
        out.push_back({path, fmt::format("path '{}' leaves the content folder", path)});
        continue;
      }
    }
    // Links that stay inside reach this test too, and is_regular_file follows them: a link
    // "A.scene.json" to a folder is reported as a directory.
    if (kind == ContentKind::Other || it->is_regular_file(entryEc)) continue;
    const char* what = it->is_directory(entryEc) ? "a directory" : "a special file";
    out.push_back({path, fmt::format("{}, not a {} file", what, KindName(kind))});
  }
  std::sort(out.begin(), out.end(), [](const StrayEntry& a, const StrayEntry& b) { return a.path < b.path; });
  return out;
}

void ContentFiles::SetInMemory(std::string path, std::string text) {
  _inMemory[std::move(path)] = std::move(text);
}

void ContentFiles::RemoveInMemory(std::string_view path) {
  // The map's std::less<> allows a find by string_view without building a string; the erase then
  // goes through the iterator. An unknown path is ignored.
  if (auto it = _inMemory.find(path); it != _inMemory.end()) _inMemory.erase(it);
}

}  // namespace skyrend
