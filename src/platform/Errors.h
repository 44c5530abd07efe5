#pragma once
// The game's error kinds. Each carries the name of the parameter (or operation) at fault so that a log line
// or a test can tell which argument was wrong.
#include <stdexcept>
#include <string>

namespace skyrend {

class ArgumentOutOfRangeError : public std::out_of_range {
 public:
  explicit ArgumentOutOfRangeError(std::string paramName, const std::string& message = "")
      : std::out_of_range(Compose(paramName, message)), _paramName(std::move(paramName)) {}
  const std::string& ParamName() const { return _paramName; }

 private:
  static std::string Compose(const std::string& p, const std::string& m) {
    return "argument out of range: " + p + (m.empty() ? "" : " (" + m + ")");
  }
  std::string _paramName;
};

class IndexOutOfRangeError : public std::out_of_range {
 public:
  explicit IndexOutOfRangeError(const std::string& message = "index out of range")
      : std::out_of_range(message) {}
};

class ArgumentNullError : public std::invalid_argument {
 public:
  explicit ArgumentNullError(std::string paramName)
      : std::invalid_argument("argument is null: " + paramName), _paramName(std::move(paramName)) {}
  const std::string& ParamName() const { return _paramName; }

 private:
  std::string _paramName;
};

// Duplicate keys and other malformed arguments.
class ArgumentError : public std::invalid_argument {
 public:
  ArgumentError(std::string paramName, const std::string& message)
      : std::invalid_argument(message + " (" + paramName + ")"), _paramName(std::move(paramName)) {}
  const std::string& ParamName() const { return _paramName; }

 private:
  std::string _paramName;
};

class InvalidOperationError : public std::logic_error {
 public:
  explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

// Dereferencing a handle whose object is gone: a checked error, caught at the engine's boundaries like any
// other.
class MissingReferenceError : public std::logic_error {
 public:
  explicit MissingReferenceError(const std::string& message) : std::logic_error(message) {}
};

// An engine system that a world was asked for but never given (worlds get theirs from InstallEngineSystems).
class MissingSystemError : public std::logic_error {
 public:
  explicit MissingSystemError(std::string systemName)
      : std::logic_error("engine system missing: " + systemName +
                         " (a world gets its engine systems from InstallEngineSystems)"),
        _systemName(std::move(systemName)) {}
  const std::string& SystemName() const { return _systemName; }

 private:
  std::string _systemName;
};

}  // namespace skyrend
