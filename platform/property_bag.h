#pragma once
// A user control's stored design: named values (integers, Booleans or bytes),
// read with a default and written with a default. A value equal to its default is
// not stored, and names match without regard to case.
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
  using Value = std::variant<std::int32_t, bool, Bytes>;

  // A stored value of another kind than the one asked for reads as the default.
  std::int32_t ReadInt(std::string_view name, std::int32_t defaultValue) const;
  bool ReadBool(std::string_view name, bool defaultValue) const;
  std::optional<Bytes> ReadBytes(std::string_view name, const std::optional<Bytes>& defaultValue) const;

  void WriteInt(std::string_view name, std::int32_t value, std::int32_t defaultValue);
  void WriteBool(std::string_view name, bool value, bool defaultValue);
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
