/*
 * Saves and restores models through an interface that knows nothing of their fields. Each concrete
 * model lists its persisted members in a static tuple and passes itself and its base to the helper
 * template, which supplies WriteJson and ReadJson. Callers hold just the interface pointer, write
 * the text, build a fresh model of the same kind and read the text into it. Reading overwrites
 * members in place, so whatever the constructor set and the tuple leaves out survives. A failed
 * read changes nothing and logs one warning.
 */
#include "platform/json/JsonSerializableAs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Log.h"

namespace skyrend {
namespace {

// A task model as a task list sees it: only the interface.
class ITaskModel : public IJsonSerializable {
 public:
  virtual std::string Status() const = 0;
};

// The first argument lets the helper find this class's JsonFields, the second is the type it
// derives from, so the model is still an ITaskModel.
class SellModel : public JsonSerializableAs<SellModel, ITaskModel> {
 public:
  std::string Status() const override { return std::to_string(_selledBoxesCount) + " / 5"; }
  int _selledBoxesCount = 0;
  // The quoted name is the key in the saved text. Since unknown members are ignored on reading,
  // renaming it would silently leave the value of an existing save unread.
  static constexpr auto JsonFields =
      std::make_tuple(JsonField("_selledBoxesCount", &SellModel::_selledBoxesCount));
};

class KillModel : public JsonSerializableAs<KillModel, ITaskModel> {
 public:
  // No default constructor is needed, because reading fills an object that already exists. The
  // target must be supplied again when the model is rebuilt.
  explicit KillModel(std::string target) : target(std::move(target)) {}
  std::string Status() const override { return target + " " + std::to_string(_killed); }
  std::string target;  // authored, not persisted
  int _killed = 0;
  static constexpr auto JsonFields = std::make_tuple(JsonField("_killed", &KillModel::_killed));
};

// A model built on another one names itself again and persists both lists.
class TimedSellModel : public JsonSerializableAs<TimedSellModel, SellModel> {
 public:
  float _secondsLeft = 30.0f;
  // The base's list has to be joined in by hand: this JsonFields hides the inherited one, and
  // without the join the box count would no longer be saved. Its place in front puts the base's
  // members first in the text.
  static constexpr auto JsonFields = std::tuple_cat(
      SellModel::JsonFields, std::make_tuple(JsonField("_secondsLeft", &TimedSellModel::_secondsLeft)));
};

class NothingModel : public JsonSerializableAs<NothingModel, ITaskModel> {
 public:
  std::string Status() const override { return "done?"; }
  static constexpr auto JsonFields = std::make_tuple();
};

// Called once for the models to save and once for those to restore. The fixed order is what pairs
// each saved text with a model of the same type and makes the static_casts in the test valid.
std::vector<std::unique_ptr<ITaskModel>> Models() {
  std::vector<std::unique_ptr<ITaskModel>> models;
  models.push_back(std::make_unique<SellModel>());
  models.push_back(std::make_unique<KillModel>("Walker"));
  models.push_back(std::make_unique<TimedSellModel>());
  models.push_back(std::make_unique<NothingModel>());
  return models;
}

TEST(JsonSerializableAsTest, ModelsSaveAndRestoreThroughTheirInterface) {
  auto before = Models();
  static_cast<SellModel&>(*before[0])._selledBoxesCount = 2;
  static_cast<KillModel&>(*before[1])._killed = 4;
  auto& timed = static_cast<TimedSellModel&>(*before[2]);
  timed._selledBoxesCount = 1;
  timed._secondsLeft = 12.5f;

  std::vector<std::string> saved;
  for (const auto& m : before) saved.push_back(m->WriteJson());
  EXPECT_EQ(saved, (std::vector<std::string>{R"({"_selledBoxesCount":2})", R"({"_killed":4})",
                                             R"({"_selledBoxesCount":1,"_secondsLeft":12.5})", "{}"}));

  LogCapture log;
  // The fresh models start from their defaults, so values that match afterwards must have come
  // from the text.
  auto after = Models();
  for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i]->ReadJson(saved[i], "task")) << i;
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i]->Status(), before[i]->Status()) << i;
  // The timed model inherits its Status from SellModel, which shows the box count alone, so the
  // seconds need a check of their own.
  EXPECT_FLOAT_EQ(static_cast<TimedSellModel&>(*after[2])._secondsLeft, 12.5f);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonSerializableAsTest, SavedTextCarriesNoTaskIdentity) {
  // Whatever task is current gets the text: members it does not have are ignored, the rest stay.
  KillModel kill("Boss");
  kill._killed = 3;
  LogCapture log;
  ITaskModel& model = kill;
  // A text with no matching member still counts as a successful read and logs nothing. Success
  // means that the text was well formed, not that something was applied.
  EXPECT_TRUE(model.ReadJson(R"({"_selledBoxesCount":2})", "task"));
  EXPECT_EQ(kill._killed, 3);
  EXPECT_TRUE(model.ReadJson("{}", "task"));
  EXPECT_EQ(kill._killed, 3);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonSerializableAsTest, MalformedTextLeavesTheModelAsItWasWithOneWarning) {
  const char* texts[] = {
      "{\"_selledBoxesCount\":",
      "[1, 2]",
      "",
      "{\"_selledBoxesCount\":\"2\"}",
      "{\"_selledBoxesCount\":1,\"_secondsLeft\":\"soon\"}",  // the good member is not applied either
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TimedSellModel timed;
    // Both values differ from the defaults of 0 and 30, so a failed read that reset the model
    // would be noticed as well as one that wrote to it.
    timed._selledBoxesCount = 4;
    timed._secondsLeft = 7.0f;
    ITaskModel& model = timed;
    LogCapture log;
    EXPECT_FALSE(model.ReadJson(text, "\"_currentTask\""));
    EXPECT_EQ(timed._selledBoxesCount, 4);
    EXPECT_FLOAT_EQ(timed._secondsLeft, 7.0f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
    // test: the warning must open with the caller's context.
    EXPECT_EQ(log.Lines()[0].text.rfind("\"_currentTask\"", 0), 0u) << log.Lines()[0].text;
  }
}

}  // namespace
}  // namespace skyrend
