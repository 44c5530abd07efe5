/*
 * Picks, at compile time and by a field's C++ type, the code that describes, reads and writes its
 * JSON. Lists and records call the codecs of their parts, and each step down pushes onto the
 * context's JSON path so a problem names the exact value. Reading can happen twice: once while
 * content is compiled, where references are checked and assets stored, and again live, where
 * references to objects of the same file are filled in. Single values are parsed aside and stored
 * when good, while lists and records are filled in place. Records, enums and layer names are
 * looked up in the registry during the read, so they must be registered before content is read.
 */
#pragma once
// How each C++ field type is authored in content. A codec reads a JSON value into the field (reporting what
// is wrong through the ReadContext and leaving the field alone then), writes it back, and says whether the
// value may name objects of its own file.
//
//   bool: true/false      int: whole number      float: number      std::string: text
//   glm::vec2/3/4: [x, y(, z(, w))]      glm::quat: Euler angles [x, y, z] in degrees (Z, then X, then Y)
//   Color: [r, g, b(, a)] or "#rrggbb(aa)"
//   enums: the value's name      LayerBits: list of layer names      std::vector<T>: list of T
//   records (TypeRegistry::AddRecord): object of the record's fields
//   Handle<SceneObject>: "#id" or "#id/Child/Path"
//   Handle<Component type> / InterfaceRef<I>: "#id", "#id:Type", "#id/Child:Type[1]"
//   Handle<DataAsset type>: "assets/....asset.json"   TemplateRef: "templates/....template.json"
//   SceneRef: "scenes/....scene.json"          null: no reference (references only)
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <fmt/format.h>

#include "platform/content/CheckContext.h"
#include "platform/content/ContentLimits.h"
#include "platform/content/DataAsset.h"
#include "platform/content/EnumInfo.h"
#include "platform/content/LayerTable.h"
#include "platform/content/SceneRef.h"
#include "platform/content/TemplateRef.h"
#include "platform/content/TypeInfo.h"
#include "platform/content/internal/ExternalRefs.h"
#include "platform/content/internal/FieldCodecSupport.h"
#include "platform/content/internal/ReadContext.h"
#include "platform/math/Color.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/LayerBits.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

// Records: class types registered with TypeRegistry::AddRecord.
template <class V, class Enable = void>
struct FieldCodec {
  // The primary template also catches types that have no codec: a double field stops here because
  // it is not a class. A class that was never registered still compiles and is reported by Read
  // instead.
  static_assert(std::is_class_v<V> && std::is_default_constructible_v<V> && std::is_copy_assignable_v<V>,
                "no content codec for this field type; records must be default-constructible and copyable");

  static std::string Label(const TypeRegistry& types) {
    return std::string("an object (") + content_detail::TypeLabel(types, typeid(V)) + ")";
  }
  // One reference anywhere inside makes the whole record count as holding local references,
  // because the question is passed down through its fields. A record with a number and a
  // Handle<SceneObject> answers true; an unregistered one answers false.
  static bool HasLocalRefs(const TypeRegistry& types) {
    const TypeInfo* info = content_detail::FindType(types, typeid(V));
    if (!info) return false;
    for (auto& f : info->Fields())
      if (f->HasLocalRefs(types)) return true;
    return false;
  }
  // Goes by the members present in the JSON, so a field that is not authored keeps the value it
  // already has in the record. A bad or unknown member is reported and the others are still read.
  static void Read(V& out, const nlohmann::json& j, ReadContext& ctx) {
    const TypeInfo* info = content_detail::FindType(ctx.Types(), typeid(V));
    if (!info) {
      ctx.Problem(std::string("internal: the record type ") +
                  content_detail::TypeLabel(ctx.Types(), typeid(V)) + " is not registered");
      return;
    }
    if (!j.is_object())
      return content_detail::ExpectedGot(ctx, std::string("an object (") + info->Name() + ")", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
      JsonPath::Scope scope(ctx.Path(), it.key());
      const FieldInfo* field = info->FindField(it.key());
      if (!field) {
        ctx.Problem(std::string("unknown field '") + it.key() + "' of " + info->Name());
        continue;
      }
      // Fields registered on V take a pointer to the record itself as their owner, not the
      // component or asset that holds the record.
      field->Read(&out, it.value(), ctx);
    }
    // The checks look at the record as a whole, so they wait until its members are read. They run
    // even when a member had a problem, and then see the value that member had before. A live read
    // skips them, as the same JSON went through them while compiling.
    if (!ctx.IsLive() && !info->Checks().empty()) {
      CheckContext check(ctx, false);
      info->RunChecks(&out, check);
    }
  }
  // Writes the registered fields, including those still at their defaults. An unregistered type
  // gives an empty object, with no error.
  static nlohmann::json Write(const V& v, const TypeRegistry& types) {
    nlohmann::json out = nlohmann::json::object();
    if (const TypeInfo* info = content_detail::FindType(types, typeid(V)))
      for (auto& f : info->Fields()) out[f->Name()] = f->Write(&v, types);
    return out;
  }
};

template <>
struct FieldCodec<bool> {
  static std::string Label(const TypeRegistry&) { return "true or false"; }
  static bool HasLocalRefs(const TypeRegistry&) { return false; }
  // Only JSON true and false are taken; 0, 1 and "true" are refused.
  static void Read(bool& out, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_boolean()) return content_detail::ExpectedGot(ctx, "true or false", j);
    out = j.get<bool>();
  }
  static nlohmann::json Write(bool v, const TypeRegistry&) { return v; }
};

template <>
struct FieldCodec<int> {
  static std::string Label(const TypeRegistry&) { return "a whole number"; }
  static bool HasLocalRefs(const TypeRegistry&) { return false; }
  static void Read(int& out, const nlohmann::json& j, ReadContext& ctx) {
    content_detail::ReadInt(j, ctx, out);
  }
  static nlohmann::json Write(int v, const TypeRegistry&) { return v; }
};

template <>
struct FieldCodec<float> {
  static std::string Label(const TypeRegistry&) { return "a number"; }
  static bool HasLocalRefs(const TypeRegistry&) { return false; }
  static void Read(float& out, const nlohmann::json& j, ReadContext& ctx) {
    content_detail::ReadFloat(j, ctx, out);
  }
  static nlohmann::json Write(float v, const TypeRegistry&) { return content_detail::WriteFloat(v); }
};

template <>
struct FieldCodec<std::string> {
  static std::string Label(const TypeRegistry&) { return "a text"; }
  static bool HasLocalRefs(const TypeRegistry&) { return false; }
  static void Read(std::string& out, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_string()) return content_detail::ExpectedGot(ctx, "a text", j);
    out = j.get<std::string>();
  }
  static nlohmann::json Write(const std::string& v, const TypeRegistry&) { return v; }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static std::string Label(const TypeRegistry&) {
    return std::string("a list of ") + std::to_string(N) + " numbers";
  }
  static bool HasLocalRefs(const TypeRegistry&) { return false; }
  // The count must match exactly: a vec2 refuses [1, 2, 3]. Reading stops at the first bad entry,
  // so [1, "x", 3] is reported at index 1 and the field keeps its old value, with no half-read
  // vector.
  static void Read(V& out, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_array() || j.size() != static_cast<size_t>(N))
      return content_detail::ExpectedGot(ctx, Label(ctx.Types()), j);
    V v{};
    for (glm::length_t i = 0; i < N; ++i) {
      JsonPath::Scope scope(ctx.Path(), static_cast<int>(i));
      if (!content_detail::ReadFloat(j[static_cast<size_t>(i)], ctx, v[i])) return;
    }
    out = v;
  }
  static nlohmann::json Write(const V& v, const TypeRegistry&) {
    nlohmann::json out = nlohmann::json::array();
    for (glm::length_t i = 0; i < N; ++i) out.push_back(content_detail::WriteFloat(v[i]));
    return out;
  }
};

template <>
struct FieldCodec<glm::quat> {
  static std::string Label(const TypeRegistry&) { return "rotation angles [x, y, z] in degrees"; }
  static bool HasLocalRefs(const TypeRegistry&) { return false; }
  static void Read(glm::quat& out, const nlohmann::json& j, ReadContext& ctx) {
    glm::vec3 euler(0.0f);
    // The vec3 codec returns nothing, so success is told by the problem count staying the same: 2
    // before and 2 after means the angles are good. Without this test a failed read would leave
    // euler at zero and overwrite the field with that rotation.
    const size_t problems = static_cast<size_t>(ctx.Problems().Count());
    FieldCodec<glm::vec3>::Read(euler, j, ctx);
    if (static_cast<size_t>(ctx.Problems().Count()) == problems) out = MathUtil::EulerToQuat(euler);
  }
  // Several sets of angles can describe one rotation, so the angles written may differ from those
  // authored.
  static nlohmann::json Write(const glm::quat& q, const TypeRegistry& t) {
    return FieldCodec<glm::vec3>::Write(MathUtil::QuatToEuler(q), t);
  }
};

template <>
struct FieldCodec<Color> {
  static std::string Label(const TypeRegistry&) { return "a colour ([r, g, b, a] or \"#rrggbb\")"; }
  static bool HasLocalRefs(const TypeRegistry&) { return false; }
  // Parsed into a local colour, so a failed read leaves the field as it was.
  static void Read(Color& out, const nlohmann::json& j, ReadContext& ctx) {
    Color c;
    if (content_detail::ReadColor(j, ctx, c)) out = c;
  }
  // Always writes four numbers, whether the colour was authored as a hex text or without its
  // alpha.
  static nlohmann::json Write(const Color& c, const TypeRegistry&) {
    using content_detail::WriteFloat;
    return nlohmann::json::array({WriteFloat(c.r), WriteFloat(c.g), WriteFloat(c.b), WriteFloat(c.a)});
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  // The names come from the registry, so the text follows what was registered; without a
  // registration it falls back to a general wording.
  static std::string Label(const TypeRegistry& types) {
    const EnumInfo* info = content_detail::FindEnum(types, typeid(E));
    return info ? std::string("one of ") + info->KnownNames() : "an enum value";
  }
  static bool HasLocalRefs(const TypeRegistry&) { return false; }
  // Content gives the name and never the number: even a number that matches a registered value is
  // refused. The lookup works in long long, the type EnumInfo stores for every enum, and is cast
  // back to E at the end.
  static void Read(E& out, const nlohmann::json& j, ReadContext& ctx) {
    const EnumInfo* info = content_detail::FindEnum(ctx.Types(), typeid(E));
    if (!info) return ctx.Problem("internal: this enum type is not registered");
    if (!j.is_string())
      return content_detail::ExpectedGot(ctx, std::string("one of ") + info->KnownNames(), j);
    long long value = 0;
    if (!info->Lookup(j.get_ref<const std::string&>(), value))
      return ctx.Problem(std::string("unknown ") + info->Name() + " '" + j.get<std::string>() + "' (one of " +
                         info->KnownNames() + ")");
    out = static_cast<E>(value);
  }
  // A value with no registered name is written as its number, so it still shows in the output.
  static nlohmann::json Write(E v, const TypeRegistry& types) {
    const EnumInfo* info = content_detail::FindEnum(types, typeid(E));
    const std::string* name = info ? info->NameOf(static_cast<long long>(v)) : nullptr;
    return name ? nlohmann::json(*name) : nlohmann::json(static_cast<long long>(v));
  }
};

template <>
struct FieldCodec<LayerBits> {
  static std::string Label(const TypeRegistry&) { return "a list of layer names"; }
  static bool HasLocalRefs(const TypeRegistry&) { return false; }
  // Goes through the whole list even after an error, so one run reports every bad entry: with two
  // unknown names both are reported, each at its own index, and the field stays as it was. An
  // empty list is valid and stores a default LayerBits.
  static void Read(LayerBits& out, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_array()) return content_detail::ExpectedGot(ctx, "a list of layer names", j);
    // Names are matched against the table as it stands now, so the layers must be named before
    // this content is read.
    const LayerTable& layers = content_detail::Layers(ctx.Types());
    LayerBits bits;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      JsonPath::Scope scope(ctx.Path(), static_cast<int>(i));
      if (!j[i].is_string()) {
        content_detail::ExpectedGot(ctx, "a layer name", j[i]);
        ok = false;
        continue;
      }
      int layer = layers.IndexOf(j[i].get_ref<const std::string&>());
      if (layer < 0) {
        ctx.Problem(std::string("unknown layer '") + j[i].get<std::string>() +
                    "' (known: " + layers.KnownNames() + ")");
        ok = false;
        continue;
      }
      bits = bits.With(layer);
    }
    if (ok) out = bits;
  }
  static nlohmann::json Write(LayerBits v, const TypeRegistry& types) {
    nlohmann::json out = nlohmann::json::array();
    const LayerTable& layers = content_detail::Layers(types);
    // Walks the layers by index, so names come out in table order and not in the order they were
    // authored. A layer without a name is written as its index.
    for (int i = 0; i < LayerTable::Count; ++i)
      if (v.Contains(i))
        out.push_back(layers.NameOf(i).empty() ? nlohmann::json(i) : nlohmann::json(layers.NameOf(i)));
    return out;
  }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  // Labels nest: a list of lists of int reads "a list (each a list (each a whole number))".
  static std::string Label(const TypeRegistry& types) {
    std::string inner = FieldCodec<E>::Label(types);
    return std::string("a list (each ") + inner + ")";
  }
  static bool HasLocalRefs(const TypeRegistry& types) { return FieldCodec<E>::HasLocalRefs(types); }
  // A live read keeps a list that already has the right size. Asset handles are skipped in that
  // pass, so clearing the list would lose the assets its elements got while compiling.
  static void Read(std::vector<E>& out, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_array()) return content_detail::ExpectedGot(ctx, "a list", j);
    // Tested before the list is resized, so an oversized one costs no memory for elements.
    if (j.size() > static_cast<size_t>(ContentLimits::MaxListEntries))
      return ctx.Problem(fmt::format("a list of {} entries is more than content may hold ({} at most)",
                                     j.size(), ContentLimits::MaxListEntries));
    // Live reads refine a copy of the compiled value in place: its other parts are already there.
    if (!ctx.IsLive() || out.size() != j.size()) out.assign(j.size(), E{});
    for (size_t i = 0; i < j.size(); ++i) {
      JsonPath::Scope scope(ctx.Path(), static_cast<int>(i));
      E& element = out[i];
      // Reads straight into the list and goes on after a bad element, so later ones are still
      // checked.
      FieldCodec<E>::Read(element, j[i], ctx);
    }
  }
  static nlohmann::json Write(const std::vector<E>& v, const TypeRegistry& types) {
    nlohmann::json out = nlohmann::json::array();
    for (const E& e : v) out.push_back(FieldCodec<E>::Write(e, types));
    return out;
  }
};

template <class T>
struct FieldCodec<Handle<T>> {
  // These two flags choose the branch in each method below; when neither holds, T is a component
  // type or an interface.
  static constexpr bool IsAsset = std::is_base_of_v<DataAsset, T>;
  static constexpr bool IsObject = std::is_same_v<T, SceneObject>;
  // The component branch uses dynamic_cast to reach T from a Component, and an interface need not
  // derive from Component. The polymorphic test lets such types in.
  static_assert(IsAsset || IsObject || std::is_base_of_v<Component, T> || std::is_polymorphic_v<T>,
                "handles in content name data assets, scene objects, components or interfaces");

  static std::string Label(const TypeRegistry& types) {
    if constexpr (IsObject)
      return "a reference to an object (\"#id\" or \"#id/Child\")";
    else if constexpr (IsAsset)
      return std::string("the path of a ") + content_detail::TypeLabel(types, typeid(T)) + " data asset";
    else
      return std::string("a reference to a ") + content_detail::TypeLabel(types, typeid(T)) +
             " (\"#id\" or \"#id:Type\")";
  }
  // Assets live in other files and can be resolved while compiling. Objects and components of the
  // same file differ for every built copy, so those handles need the live read.
  static bool HasLocalRefs(const TypeRegistry&) { return !IsAsset; }

  static void Read(Handle<T>& out, const nlohmann::json& j, ReadContext& ctx) {
    if constexpr (IsAsset) {
      if (ctx.IsLive()) return;  // assets were resolved while compiling
      if (j.is_null()) {
        out = nullptr;
        return;
      }
      DataAsset* asset = content_detail::ReadAssetPath(j, ctx);
      if (!asset) return;
      // The path does not tell the asset's class, so the loaded object is tested. typeid(*asset)
      // in the message gives its real class, not DataAsset.
      T* typed = dynamic_cast<T*>(asset);
      if (!typed) {
        ctx.Problem(std::string("'") + content_detail::AssetPathOf(asset) + "' is a " +
                    content_detail::TypeLabel(ctx.Types(), typeid(*asset)) + ", expected a " +
                    content_detail::TypeLabel(ctx.Types(), typeid(T)));
        return;
      }
      out = typed;
    } else {
      // An authored null clears the handle, which differs from leaving the field out: then nothing
      // is read and the default stays.
      if (j.is_null()) {
        out = nullptr;
        return;
      }
      // Both passes go through the same target checks, so a bad reference is reported while
      // compiling, before anything is built. Only the live pass has an object to store.
      ResolvedTarget target;
      if (!content_detail::ReadLocalTarget(j, ctx, target)) return;
      if constexpr (IsObject) {
        // "#door" fits an object handle, but "#door:Walker" names a component on it and is
        // refused.
        if (!target.ref.typeName.empty()) {
          ctx.Problem(std::string("this field holds an object, not a component: drop ':") +
                      target.ref.typeName + "'");
          return;
        }
        if (ctx.IsLive()) out = target.live;
      } else {
        // The test passed in accepts a component that is a T in any way, by deriving from it or by
        // implementing it, so one call serves component and interface handles.
        Component* c = content_detail::PickComponent(
            target, ctx, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; },
            content_detail::TypeLabel(ctx.Types(), typeid(T)));
        // For an interface this casts sideways from Component to T, which static_cast cannot do.
        if (c && ctx.IsLive()) out = dynamic_cast<T*>(c);
      }
    }
  }

  // An asset handle is written as its path; an empty handle, or an asset that has no path, becomes
  // null.
  static nlohmann::json Write(const Handle<T>& v, const TypeRegistry&) {
    if constexpr (IsAsset) {
      const T* asset = v.Get();
      return asset && !content_detail::AssetPathOf(asset).empty()
                 ? nlohmann::json(content_detail::AssetPathOf(asset))
                 : nlohmann::json(nullptr);
    } else {
      return nullptr;  // live objects have no authored id to write
    }
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static std::string Label(const TypeRegistry&) { return "the path of a template"; }
  static bool HasLocalRefs(const TypeRegistry&) { return false; }
  static void Read(TemplateRef& out, const nlohmann::json& j, ReadContext& ctx);
  // An empty reference is written as null, the form for no reference, so Get is called only when
  // there is a template.
  static nlohmann::json Write(const TemplateRef& v, const TypeRegistry&) {
    return v ? nlohmann::json(v.Get()->TemplateName()) : nlohmann::json(nullptr);
  }
};

template <>
struct FieldCodec<SceneRef> {
  static std::string Label(const TypeRegistry&) { return "the path of a scene"; }
  static bool HasLocalRefs(const TypeRegistry&) { return false; }
  static void Read(SceneRef& out, const nlohmann::json& j, ReadContext& ctx);
  // Writes the stored path alone, so the scene need not be loaded; an empty reference becomes null
  // and not an empty text.
  static nlohmann::json Write(const SceneRef& v, const TypeRegistry&) {
    return v.Empty() ? nlohmann::json(nullptr) : nlohmann::json(v.Path());
  }
};

}  // namespace skyrend
