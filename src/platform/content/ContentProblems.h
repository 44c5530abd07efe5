#pragma once
// The problems found while loading or validating content, in the order they were found.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace skyrend {

class ContentProblems {
 public:
  void Add(std::string file, std::string path, std::string message);
  void Add(ContentProblem problem);
  void Append(const ContentProblems& other);

  bool Empty() const { return _items.empty(); }
  int Count() const { return static_cast<int>(_items.size()); }
  const std::vector<ContentProblem>& Items() const { return _items; }
  // The problems added from index `first` on (a mark taken with Count()).
  ContentProblems Since(int first) const;
  bool Contains(std::string_view line) const;

  // Drops repeated lines (a file used by several others reports its problems once), then orders the lines by
  // file, keeping the order of discovery inside each file.
  void Normalize();
  void Print(std::ostream& out) const;
  void LogErrors() const;

 private:
  std::vector<ContentProblem> _items;
};

}  // namespace skyrend
