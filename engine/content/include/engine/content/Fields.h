#pragma once

#include <cassert>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/Field.h"
#include "engine/core/Component.h"

// Declaring designer fields. A type lists the members designers set once, in a public static
// Describe; scene and template files, error messages and debug views all follow it:
//
//     struct Door : engine::Component {
//         float openSeconds = 0.5f;
//         engine::Ref<engine::SceneObject> frame;
//         static void Describe(engine::FieldList<Door>& fields) {
//             fields.Add("openSeconds", &Door::openSeconds).Range(0, 10).Unit("seconds");
//             fields.Add("frame", &Door::frame);
//         }
//     };
//
// A derived type without its own Describe has its base's fields; one with its own Describe
// starts it with fields.Inherit<Base>(). Enums are written by name: declare the names once next to
// the enum, in its namespace:
//
//     constexpr auto EnumNames(Mode) {
//         return std::to_array<engine::EnumName<Mode>>({{"WALK", Mode::Walk}, {"RUN", Mode::Run}});
//     }

namespace engine {

template <class T>
class FieldList;

/// One name of an enum as content files write it.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

namespace content {
// A pointer, so that an abstract base with fields can be named too.
template <class B>
B* DescribedTypeOf(void (*)(FieldList<B>&));
}  // namespace content

/// T (or a base of it) has a public static Describe(FieldList<X>&).
template <class T>
concept HasDescribe = requires {
    content::DescribedTypeOf(&T::Describe);
};
template <class T>
concept ComponentClass = std::is_base_of_v<Component, T>;
/// A plain struct (not a component) with declared fields: a group of settings.
template <class T>
concept DescribedStruct = HasDescribe<T> && !ComponentClass<T>;
template <class T>
concept HasEnumNames = std::is_enum_v<T> && requires(T e) {
    EnumNames(e);
};

/// The designer fields of T, built once from its declaration (empty when it declares none).
template <class T>
const FieldSet& FieldsOf();

/// How a member type is read from and written to content files, and named in messages.
/// Defined below for every supported type; an unsupported member fails to compile in Add.
template <class M>
struct FieldCodec;

template <class M>
concept PlainFieldValue = std::same_as<M, int> || std::same_as<M, float> || std::same_as<M, bool> ||
    std::same_as<M, std::string> || std::same_as<M, Vec2> || std::same_as<M, Vec3> ||
    std::same_as<M, Color>;

template <PlainFieldValue M>
struct FieldCodec<M> {
    static std::string TypeName() {
        if constexpr (std::same_as<M, int>) {
            return "int";
        } else if constexpr (std::same_as<M, float>) {
            return "float";
        } else if constexpr (std::same_as<M, bool>) {
            return "bool";
        } else if constexpr (std::same_as<M, std::string>) {
            return "string";
        } else if constexpr (std::same_as<M, Vec2>) {
            return "Vec2";
        } else if constexpr (std::same_as<M, Vec3>) {
            return "Vec3";
        } else {
            return "Color";
        }
    }
    static Status Read(const FieldReader& reader, M& value) { return reader.Read(value); }
    static void Write(const FieldWriter& writer, const M& value) { writer.Write(value); }
};

template <HasEnumNames E>
struct FieldCodec<E> {
    static std::string TypeName() {
        std::string names;
        for (const auto& entry : EnumNames(E{})) {
            names += names.empty() ? "" : ", ";
            names += entry.name;
        }
        return "one of " + names;
    }
    static Status Read(const FieldReader& reader, E& value) {
        std::string name;
        if (Status s = reader.Read(name); !s) {
            return s;
        }
        for (const auto& entry : EnumNames(E{})) {
            if (entry.name == name) {
                value = entry.value;
                return {};
            }
        }
        return reader.Fail("'" + name + "' is not " + TypeName());
    }
    static void Write(const FieldWriter& writer, const E& value) {
        for (const auto& entry : EnumNames(E{})) {
            if (entry.value == value) {
                writer.Write(std::string(entry.name));
                return;
            }
        }
        writer.Write(static_cast<int>(value));
    }
};

template <class M>
struct FieldCodec<std::vector<M>> {
    static std::string TypeName() { return "list of " + FieldCodec<M>::TypeName(); }
    static Status Read(const FieldReader& reader, std::vector<M>& list) {
        Result<std::size_t> size = reader.ListSize();
        if (!size) {
            return size.ToStatus();
        }
        // Sized once: references resolved later point into these entries.
        list.clear();
        list.resize(size.Value());
        for (std::size_t i = 0; i < list.size(); ++i) {
            Status s;
            if constexpr (std::same_as<M, bool>) {
                bool entry = false;
                s = FieldCodec<bool>::Read(reader.Element(i), entry);
                list[i] = entry;
            } else {
                s = FieldCodec<M>::Read(reader.Element(i), list[i]);
            }
            if (!s) {
                return s;
            }
        }
        return {};
    }
    static void Write(const FieldWriter& writer, const std::vector<M>& list) {
        writer.BeginList();
        for (const auto& entry : list) {
            FieldCodec<M>::Write(writer.Append(), entry);
        }
    }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static std::string TypeName() { return "object reference"; }
    static Status Read(const FieldReader& reader, Ref<SceneObject>& ref) {
        return reader.ReadObjectRef(ref);
    }
    static void Write(const FieldWriter& writer, const Ref<SceneObject>& ref) {
        writer.WriteObject(ref.Get());
    }
};

template <ComponentClass T>
struct FieldCodec<Ref<T>> {
    static std::string TypeName() { return "reference to " + TypeNameOf(typeid(T)); }
    static Status Read(const FieldReader& reader, Ref<T>& ref) {
        return reader.ReadComponentRef(&ref, &Bind, typeid(T));
    }
    static void Write(const FieldWriter& writer, const Ref<T>& ref) {
        writer.WriteComponent(ref.Get());
    }

private:
    static bool Bind(Component& component, void* slot) {
        T* typed = dynamic_cast<T*>(&component);
        if (typed) {
            *static_cast<Ref<T>*>(slot) = typed;
        }
        return typed != nullptr;
    }
};

template <class A>
struct FieldCodec<Asset<A>> {
    static std::string TypeName() { return TypeNameOf(typeid(A)) + " asset"; }
    static Status Read(const FieldReader& reader, Asset<A>& asset) {
        return reader.ReadAsset(asset);
    }
    static void Write(const FieldWriter& writer, const Asset<A>& asset) {
        if (!asset) {
            writer.WriteNull();
        } else if constexpr (requires { asset->name; }) {
            writer.Write(asset->name);
        } else {
            writer.Write(asset->Name());
        }
    }
};

/// Plain structs with declared fields are written as JSON objects (lists of settings).
template <DescribedStruct S>
struct FieldCodec<S> {
    static std::string TypeName() { return TypeNameOf(typeid(S)); }
    static Status Read(const FieldReader& reader, S& value) {
        return reader.ReadStruct(FieldsOf<S>(), &value);
    }
    static void Write(const FieldWriter& writer, const S& value) {
        writer.WriteStruct(FieldsOf<S>(), &value);
    }
};

namespace content {
/// The entry type of a list value, or the value type itself.
template <class M>
struct EntryOf {
    using type = M;
};
template <class M>
struct EntryOf<std::vector<M>> {
    using type = M;
};
}  // namespace content

/// Collects the designer fields of T; handed to T::Describe.
template <class T>
class FieldList {
public:
    explicit FieldList(FieldSet& fields) : fields_(fields) {}

    /// Declares `member` (of T or a base of T) as the designer field `name`.
    template <class C, class M>
    Field& Add(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to T or a base of T");
        assert(!Has(name) && "a designer field is declared twice");
        Field field;
        field.name = std::move(name);
        field.type = FieldCodec<M>::TypeName();
        if constexpr (DescribedStruct<typename content::EntryOf<M>::type>) {
            field.members = &FieldsOf<typename content::EntryOf<M>::type>;
        }
        field.read = [member](void* owner, const FieldReader& reader) {
            return FieldCodec<M>::Read(reader, static_cast<C&>(*static_cast<T*>(owner)).*member);
        };
        field.write = [member](const void* owner, const FieldWriter& writer) {
            FieldCodec<M>::Write(writer,
                                 static_cast<const C&>(*static_cast<const T*>(owner)).*member);
        };
        fields_.push_back(std::move(field));
        return fields_.back();
    }

    /// Adds the fields declared for Base (call first, so base fields come first).
    template <class Base>
    void Inherit() {
        static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>);
        for (const Field& inherited : FieldsOf<Base>()) {
            assert(!Has(inherited.name) && "a designer field is declared twice");
            Field field = inherited;
            field.read = [read = inherited.read](void* owner, const FieldReader& reader) {
                return read(static_cast<Base*>(static_cast<T*>(owner)), reader);
            };
            field.write = [write = inherited.write](const void* owner, const FieldWriter& writer) {
                write(static_cast<const Base*>(static_cast<const T*>(owner)), writer);
            };
            fields_.push_back(std::move(field));
        }
    }

private:
    bool Has(const std::string& name) const {
        for (const Field& f : fields_) {
            if (f.name == name) {
                return true;
            }
        }
        return false;
    }
    FieldSet& fields_;
};

template <class T>
const FieldSet& FieldsOf() {
    static const FieldSet fields = [] {
        FieldSet set;
        FieldList<T> list(set);
        if constexpr (HasDescribe<T>) {
            using Described =
                std::remove_pointer_t<decltype(content::DescribedTypeOf(&T::Describe))>;
            if constexpr (std::is_same_v<Described, T>) {
                T::Describe(list);
            } else {
                list.template Inherit<Described>();
            }
        }
        return set;
    }();
    return fields;
}

}  // namespace engine
