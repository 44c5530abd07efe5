#include "platform/content/internal/ContentJson.h"

#include <vector>

#include "platform/content/internal/JsonPath.h"

namespace skyrend {

namespace {

using nlohmann::json;

// Parser messages quote the bytes they stopped at; keep the line printable.
std::string Printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7f) c = '?';
  return text;
}

// Builds the document as the library's own parser does, knowing at every step where it is.
class TrackingBuilder final : public nlohmann::json_sax<json> {
 public:
  TrackingBuilder(const std::string& file, ContentProblems& problems, json& root)
      : _file(file), _problems(problems), _root(root) {}

  bool Failed() const { return _failed; }

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(value); }
  bool number_unsigned(number_unsigned_t value) override { return Put(value); }
  bool number_float(number_float_t value, const string_t&) override { return Put(value); }
  bool string(string_t& value) override { return Put(std::move(value)); }
  bool binary(binary_t& value) override { return Put(json::binary(std::move(value))); }

  bool start_object(std::size_t) override { return Open(json::object()); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& key) override {
    Level& top = _levels.back();
    if (top.node->contains(key)) {
      _failed = true;
      _problems.Add(
          _file, PathHere(&key),
          "the key \"" + Printable(key) + "\" is given twice in this object (which value is meant?)");
    }
    top.key = std::move(key);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    _failed = true;
    if (e.id == 406) {  // a number that overflows a double
      _problems.Add(_file, PathHere(nullptr), "number out of range");
      return false;
    }
    std::string what = e.what();
    if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    _problems.Add(_file, "$", "invalid JSON: " + Printable(what));
    return false;
  }

 private:
  struct Level {
    json* node;
    std::string key;  // objects: the key whose value is being read
  };

  // The slot the next value goes into.
  json* Slot() {
    if (_levels.empty()) return &_root;
    Level& top = _levels.back();
    if (top.node->is_array()) {
      top.node->push_back(nullptr);
      return &top.node->back();
    }
    return &(*top.node)[top.key];
  }
  bool Put(json value) {
    *Slot() = std::move(value);
    return true;
  }
  bool Open(json empty) {
    json* slot = Slot();
    *slot = std::move(empty);
    _levels.push_back({slot, {}});
    return true;
  }
  bool Close() {
    _levels.pop_back();
    return true;
  }

  // Where the value being read sits; `key` names a member of the innermost object instead.
  std::string PathHere(const std::string* key) const {
    JsonPath path;
    for (std::size_t i = 0; i < _levels.size(); ++i) {
      const Level& level = _levels[i];
      const bool innermost = i + 1 == _levels.size();
      if (level.node->is_array()) {
        // An inner container was pushed when it opened; the value being read is not there yet.
        const int size = static_cast<int>(level.node->size());
        path.PushIndex(innermost ? size : size - 1);
      } else {
        path.PushKey(innermost && key ? *key : level.key);
      }
    }
    return path.ToString();
  }

  const std::string& _file;
  ContentProblems& _problems;
  json& _root;
  std::vector<Level> _levels;
  bool _failed = false;
};

}  // namespace

bool ParseContentJson(std::string_view text, const std::string& file, ContentProblems& problems, json& out) {
  out = json();
  TrackingBuilder builder(file, problems, out);
  const bool parsed = json::sax_parse(text, &builder);
  return parsed && !builder.Failed();
}

}  // namespace skyrend
