#pragma once
// A user control's stored design: named values (integers, Booleans, bytes or
// references to objects the host keeps), read with a default and written with a
// default. A value equal to its default is not stored, and names match without
// regard to case.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vq::platform {

class PropertyBag {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // An object (a font, a picture) stored by reference: its handle, 0 for none.
  // The bag does not own it; whoever placed it keeps it alive.
  struct ObjectRef {
    std::uintptr_t handle = 0;
    bool operator==(const ObjectRef&) const = default;
  };
  using Value = std::variant<std::int32_t, bool, Bytes, ObjectRef>;

  // A stored value of another kind than the one asked for reads as the default.
  std::int32_t ReadInt(std::string_view name, std::int32_t defaultValue) const;
  bool ReadBool(std::string_view name, bool defaultValue) const;
  std::optional<Bytes> ReadBytes(std::string_view name, const std::optional<Bytes>& defaultValue) const;
  std::uintptr_t ReadObject(std::string_view name, std::uintptr_t defaultValue) const;

  void WriteInt(std::string_view name, std::int32_t value, std::int32_t defaultValue);
  void WriteBool(std::string_view name, bool value, bool defaultValue);
  void WriteObject(std::string_view name, std::uintptr_t value, std::uintptr_t defaultValue);
  // Bytes with a default (none is not stored when the default is none) ...
  void WriteBytes(std::string_view name, const std::optional<Bytes>& value, const std::optional<Bytes>& defaultValue);
  // ... and without one: always stored, even when empty.
  void WriteBytes(std::string_view name, const Bytes& value);
  // Stores a value as it is, whatever its default (a design saved by another
  // version, or by hand).
  void Put(std::string_view name, Value value);

  const Value* Find(std::string_view name) const;
  std::size_t Count() const { return values_.size(); }

 private:
  struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  void Store(std::string_view name, Value value, bool isDefault);

  std::map<std::string, Value, NameLess> values_;
};

}  // namespace vq::platform
