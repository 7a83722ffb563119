/*
 * Stores a control's named values in one map with a case-blind order, so spellings that differ
 * only in ASCII case share one entry. Typed writes go through Store, which drops any earlier entry
 * and keeps the value only when it differs from its default. Typed reads go through Find and fall
 * back to the caller's default for a missing name or another kind.
 */
#include "platform/property_bag.h"

#include <algorithm>

namespace vq::platform {
namespace {

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Transparent, so find takes a string_view without building a string.
bool PropertyBag::NameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Fold(x) < Fold(y); });
}

const PropertyBag::Value* PropertyBag::Find(std::string_view name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

std::int32_t PropertyBag::ReadInt(std::string_view name, std::int32_t defaultValue) const {
  const auto* v = Find(name);
  return v && std::holds_alternative<std::int32_t>(*v) ? std::get<std::int32_t>(*v) : defaultValue;
}

bool PropertyBag::ReadBool(std::string_view name, bool defaultValue) const {
  const auto* v = Find(name);
  return v && std::holds_alternative<bool>(*v) ? std::get<bool>(*v) : defaultValue;
}

std::optional<PropertyBag::Bytes> PropertyBag::ReadBytes(std::string_view name,
                                                         const std::optional<Bytes>& defaultValue) const {
  const auto* v = Find(name);
  if (v && std::holds_alternative<Bytes>(*v)) return std::get<Bytes>(*v);
  return defaultValue;
}

std::uintptr_t PropertyBag::ReadObject(std::string_view name, std::uintptr_t defaultValue) const {
  const auto* v = Find(name);
  return v && std::holds_alternative<ObjectRef>(*v) ? std::get<ObjectRef>(*v).handle : defaultValue;
}

void PropertyBag::Store(std::string_view name, Value value, bool isDefault) {
  // Erasing first lets a new value replace an equivalent old entry, which emplace alone would
  // keep, and it makes a write of the default remove an earlier value.
  const auto it = values_.find(name);
  if (it != values_.end()) values_.erase(it);
  if (!isDefault) values_.emplace(std::string(name), std::move(value));
}

void PropertyBag::WriteInt(std::string_view name, std::int32_t value, std::int32_t defaultValue) {
  Store(name, value, value == defaultValue);
}

void PropertyBag::WriteBool(std::string_view name, bool value, bool defaultValue) {
  Store(name, value, value == defaultValue);
}

void PropertyBag::WriteObject(std::string_view name, std::uintptr_t value, std::uintptr_t defaultValue) {
  Store(name, ObjectRef{value}, value == defaultValue);
}

void PropertyBag::WriteBytes(std::string_view name, const std::optional<Bytes>& value,
                             const std::optional<Bytes>& defaultValue) {
  // A missing value is never stored, whatever the default, and it clears any earlier entry.
  if (!value) {
    Store(name, Bytes{}, true);
    return;
  }
  Store(name, *value, value == defaultValue);
}

// Unlike the form with a default, this one keeps even an empty vector, so ReadBytes returns it
// instead of the reader's default.
void PropertyBag::WriteBytes(std::string_view name, const Bytes& value) { Store(name, value, false); }

void PropertyBag::Put(std::string_view name, Value value) { Store(name, std::move(value), false); }

}  // namespace vq::platform
