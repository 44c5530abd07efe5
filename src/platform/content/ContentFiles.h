#pragma once
// The content folder: turns content paths ("assets/monsters/Walker.asset.json") into files, refusing paths
// that would leave the folder, and lists the files under it. Files can also be given in memory (tests, the
// fuzzer); those shadow files on disk.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace skyrend {

enum class ContentKind { Scene, Template, Asset, Other };

class ContentFiles {
 public:
  explicit ContentFiles(std::string root);

  // The folder as given and as an absolute path.
  const std::string& Root() const { return _root; }
  const std::string& AbsoluteRoot() const { return _absoluteRoot; }
  bool RootExists() const;

  static ContentKind KindOf(std::string_view path);
  static const char* KindName(ContentKind kind);
  static const char* KindSuffix(ContentKind kind);

  // Empty when `path` is a well-formed content path naming a file inside the folder, otherwise what is wrong.
  std::string CheckPath(std::string_view path) const;
  bool Exists(std::string_view path) const;
  // Reads a file; on failure returns false and says why in `error`.
  bool Read(std::string_view path, std::string& out, std::string& error) const;
  std::string FullPath(std::string_view path) const;

  // Regular files under the folder (and the in-memory ones) as content paths, sorted.
  std::vector<std::string> ListFiles() const;

  struct StrayEntry {
    std::string path;  // content path of the entry itself
    std::string problem;
  };
  // What under the folder cannot be content, whether or not a file refers to it: a symbolic link that leads
  // out of the folder, and a directory or special file named like a scene, template or data asset. Sorted.
  std::vector<StrayEntry> StrayEntries() const;

  void SetInMemory(std::string path, std::string text);
  void RemoveInMemory(std::string_view path);

  // A content file larger than this is refused rather than read.
  static constexpr size_t MaxFileBytes = 64u << 20;

 private:
  std::string _root;
  std::string _absoluteRoot;
  std::map<std::string, std::string, std::less<>> _inMemory;
};

}  // namespace skyrend
