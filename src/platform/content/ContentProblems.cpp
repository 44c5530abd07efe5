/*
 * Collects content problems in the order found, and lets callers merge lists, take what was added
 * after a mark, tidy the result and print or log it as text lines.
 */
#include "platform/content/ContentProblems.h"

#include <algorithm>
#include <set>

#include "platform/Log.h"

namespace skyrend {

void ContentProblems::Add(std::string file, std::string path, std::string message) {
  _items.push_back({std::move(file), std::move(path), std::move(message)});
}

void ContentProblems::Add(ContentProblem problem) {
  _items.push_back(std::move(problem));
}

void ContentProblems::Append(const ContentProblems& other) {
  // Appending a list to itself would insert from iterators that the growing vector invalidates.
  if (&other == this) return;
  _items.insert(_items.end(), other._items.begin(), other._items.end());
}

ContentProblems ContentProblems::Since(int first) const {
  ContentProblems out;
  if (first < 0) first = 0;
  for (size_t i = static_cast<size_t>(first); i < _items.size(); ++i) out._items.push_back(_items[i]);
  return out;
}

bool ContentProblems::Contains(std::string_view line) const {
  for (auto& p : _items)
    if (p.ToString() == line) return true;
  return false;
}

void ContentProblems::Normalize() {
  std::set<std::string> seen;
  std::vector<ContentProblem> unique;
  // The first copy of each printed line is kept, and the sort compares files only: b:1, a:1, b:2,
  // b:1 ends as a:1, b:1, b:2.
  for (auto& p : _items)
    if (seen.insert(p.ToString()).second) unique.push_back(p);
  std::stable_sort(unique.begin(), unique.end(),
                   [](const ContentProblem& a, const ContentProblem& b) { return a.file < b.file; });
  _items = std::move(unique);
}

void ContentProblems::Print(std::ostream& out) const {
  for (auto& p : _items) out << p.ToString() << '\n';
}

void ContentProblems::LogErrors() const {
  for (auto& p : _items) Log::Error("{}", p.ToString());
}

}  // namespace skyrend
