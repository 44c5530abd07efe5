#pragma once
// Resolves references to other content files (data assets, templates, scenes) by their content path.
#include <memory>
#include <string>
#include <string_view>

namespace skyrend {

class ContentTemplate;
class DataAsset;
class ReadContext;

class ExternalRefs {
 public:
  virtual ~ExternalRefs() = default;
  // Each reports what is wrong through `ctx` and returns none on failure.
  virtual DataAsset* AssetAt(std::string_view path, ReadContext& ctx) = 0;
  // `containment`: the reader places the template inside its own hierarchy, so a cycle is an error; a field
  // that only names a template may name one that is still being read.
  virtual std::shared_ptr<const ContentTemplate> TemplateAt(std::string_view path, ReadContext& ctx,
                                                            bool containment) = 0;
  virtual bool SceneAt(std::string_view path, ReadContext& ctx) = 0;
  // Any other file that goes with the content (a scene's navigation bake).
  virtual bool FileAt(std::string_view path, ReadContext& ctx) = 0;
  // Claims `key` in `space` for the file being read; returns the file that claimed it before, or empty.
  virtual std::string Claim(std::string_view space, std::string_view key, const std::string& file) = 0;
};

}  // namespace skyrend
