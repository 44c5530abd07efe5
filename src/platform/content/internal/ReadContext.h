#pragma once
// Everything a field reader needs: the types, where it is (file and JSON path), where problems go, and how to
// resolve references. Compile mode checks and resolves external references; live mode (building objects from
// an already checked description) only resolves references to objects of the same file.
#include <string>

#include "platform/content/ContentProblems.h"
#include "platform/content/internal/JsonPath.h"

namespace skyrend {

class ExternalRefs;
class LocalRefs;
class TypeRegistry;

enum class ReadMode { Compile, Live };

class ReadContext {
 public:
  ReadContext(const TypeRegistry& types, std::string file, ContentProblems& problems,
              ReadMode mode = ReadMode::Compile)
      : _types(types), _file(std::move(file)), _problems(problems), _mode(mode) {}

  const TypeRegistry& Types() const { return _types; }
  const std::string& File() const { return _file; }
  ReadMode Mode() const { return _mode; }
  bool IsLive() const { return _mode == ReadMode::Live; }
  // Validation runs checks that the game itself repairs at run time (a missing stored id...).
  bool Validating() const { return _validating; }
  void SetValidating(bool v) { _validating = v; }

  JsonPath& Path() { return _path; }
  ContentProblems& Problems() { return _problems; }
  void Problem(std::string message) { _problems.Add(_file, _path.ToString(), std::move(message)); }
  void ProblemAt(std::string path, std::string message) {
    _problems.Add(_file, std::move(path), std::move(message));
  }

  ExternalRefs* External() const { return _external; }
  void SetExternal(ExternalRefs* e) { _external = e; }
  LocalRefs* Locals() const { return _locals; }
  void SetLocals(LocalRefs* l) { _locals = l; }

 private:
  const TypeRegistry& _types;
  std::string _file;
  ContentProblems& _problems;
  ReadMode _mode;
  bool _validating = false;
  JsonPath _path;
  ExternalRefs* _external = nullptr;
  LocalRefs* _locals = nullptr;
};

}  // namespace skyrend
