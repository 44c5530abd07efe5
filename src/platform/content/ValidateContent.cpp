/*
 * Checks a content folder: project settings load before the scenes, templates and assets, then
 * each listed file goes to the loader for its kind, which adds what it finds to one shared list.
 * That list is normalized once after the walk, printed, and turned into the exit code.
 */
#include "platform/content/ValidateContent.h"

#include "platform/content/Content.h"
#include "platform/content/internal/CompiledHierarchy.h"
#include "platform/scene/World.h"

namespace skyrend {

ContentProblems FindContentProblems(TypeRegistry& types, const std::string& root) {
  ContentProblems problems;
  // Has to be declared before `content`, which is built on it and so must be destroyed first.
  World world;
  Content content(world, types, root);
  if (!content.Files().RootExists()) {
    problems.Add(root, "$", "no such content folder");
    return problems;
  }
  problems.Append(content.LoadProjectSettings());
  content.Assets().SetValidating(true);
  for (const ContentFiles::StrayEntry& stray : content.Files().StrayEntries())
    problems.Add(stray.path, "$", stray.problem);
  for (const std::string& path : content.Files().ListFiles()) {
    switch (ContentFiles::KindOf(path)) {
      case ContentKind::Scene:
        content.Assets().CompileScene(path, problems);
        break;
      case ContentKind::Template:
        content.Assets().LoadTemplate(path, problems);
        break;
      case ContentKind::Asset:
        content.Assets().LoadAsset(path, problems);
        break;
      case ContentKind::Other:
        break;  // shaders, sprites, navigation bakes, notes
    }
  }
  problems.Normalize();
  return problems;
}

int ValidateContent(TypeRegistry& types, const std::string& root, std::ostream& out) {
  ContentProblems problems = FindContentProblems(types, root);
  problems.Print(out);
  return problems.Empty() ? 0 : 1;
}

}  // namespace skyrend
