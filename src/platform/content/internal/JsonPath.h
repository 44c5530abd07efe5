#pragma once
// Where a reader is inside a JSON document, printed as "$.objects[2].components[0].fields._speed".
#include <string>
#include <string_view>
#include <vector>

namespace skyrend {

class JsonPath {
 public:
  void PushKey(std::string_view key) { _segments.push_back({std::string(key), -1}); }
  void PushIndex(int index) { _segments.push_back({{}, index}); }
  void Pop() {
    if (!_segments.empty()) _segments.pop_back();
  }
  int Depth() const { return static_cast<int>(_segments.size()); }
  void Truncate(int depth) {
    if (depth >= 0 && depth < Depth()) _segments.resize(static_cast<size_t>(depth));
  }
  std::string ToString() const;
  // `suffix` is a field path relative to here: "_healthValues", "_levels[2]" or "".
  std::string ToString(std::string_view suffix) const;

  // Pushes on construction, pops on destruction.
  class Scope {
   public:
    Scope(JsonPath& path, std::string_view key) : _path(path) { _path.PushKey(key); }
    Scope(JsonPath& path, int index) : _path(path) { _path.PushIndex(index); }
    ~Scope() { _path.Pop(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    JsonPath& _path;
  };

 private:
  struct Segment {
    std::string key;
    int index;
  };
  std::vector<Segment> _segments;
};

}  // namespace skyrend
