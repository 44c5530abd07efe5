#pragma once
// The components of one kind that an engine system keeps track of, in the order they joined. Systems hold
// raw pointers only between a component's creation and its destruction, when the component removes itself.
#include <algorithm>
#include <vector>

namespace skyrend {

template <class T>
class ComponentList {
 public:
  void Add(T* item) {
    if (std::find(_items.begin(), _items.end(), item) == _items.end()) _items.push_back(item);
  }
  // Keeps the order of the others: draw and simulation order must not depend on who left.
  void Remove(T* item) {
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it != _items.end()) _items.erase(it);
  }
  bool Contains(const T* item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }
  const std::vector<T*>& Items() const { return _items; }
  size_t Size() const { return _items.size(); }

 private:
  std::vector<T*> _items;
};

}  // namespace skyrend
