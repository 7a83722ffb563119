/*
 * Keeps an in-memory registry as a tree of shared nodes under the fixed root keys, with opened
 * keys as numbered handles that point at nodes. Every API call first returns any nonzero code
 * Injected gives for its name; most then use Resolve to turn the key into a node, check the
 * handle's access bits and refuse deleted keys. Deleting a key marks its node deleted and unlinks
 * it, so handles still open on it are refused with kErrKeyDeleted.
 */
#include "platform/fake/fake_registry.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/text.h"

namespace vq::fake {

using namespace platform;

namespace {

constexpr std::uint32_t kQueryValue = 0x1;
constexpr std::uint32_t kSetValue = 0x2;
constexpr std::uint32_t kEnumerateSubKeys = 0x8;

unsigned char Folded(char c) { return static_cast<unsigned char>(MinusculaAnsi(c)); }

// Only these types get a terminator added when stored and when read.
bool IsString(std::uint32_t type) { return type == kRegSz || type == kRegExpandSz || type == 7 /* REG_MULTI_SZ */; }

// Path components; Windows ignores empty ones (doubled or trailing backslashes).
std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto end = std::min(path.find('\\', start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Copies data that fits; Windows ends a string that was stored without its
// terminator when the buffer has room for one.
template <typename Value>
void CopyData(const Value& v, std::uint8_t* data, std::uint32_t room) {
  const std::size_t len = v.data.size();
  std::memcpy(data, v.data.data(), len);
  // Callers check the data fits before calling. E.g. 3 bytes abc into a room of 4 gets a NUL at
  // index 3; into a room of 3 it stays unterminated.
  if (IsString(v.type) && len > 0 && len < room && data[len - 1] != 0) data[len] = 0;
}

template <typename Map>
auto Nth(Map& map, std::uint32_t index) {
  // The index counts in map order; an index past the end gives end(), which callers turn into
  // kErrNoMoreItems.
  return index < map.size() ? std::next(map.begin(), index) : map.end();
}

}  // namespace

bool FakeRegistryApi::NameLess::operator()(const std::string& a, const std::string& b) const {
  // Each character is folded by MinusculaAnsi before comparing, so Run and RUN compare equal.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Folded(x) < Folded(y); });
}

FakeRegistryApi::FakeRegistryApi() {
  for (const RegKey k : {kHKCR, kHKCU, kHKLM, kHKUS, kHKPD, kHKCC, kHKDD}) {
    roots_[k] = std::make_shared<Node>();
  }
}

FakeRegistryApi::~FakeRegistryApi() = default;

long FakeRegistryApi::Resolve(RegKey key, std::uint32_t needed, Handle* out) const {
  if (const auto r = roots_.find(key); r != roots_.end()) {
    *out = Handle{r->second, kKeyAllAccess};
  } else if (const auto h = handles_.find(key); h != handles_.end()) {
    *out = h->second;
  } else {
    return kErrInvalidHandle;
  }
  // Roots grant kKeyAllAccess; a handle grants what it was opened with, so a handle opened with
  // only query access is refused a set with kErrAccessDenied.
  if ((out->access & needed) != needed) return kErrAccessDenied;
  if (out->node->deleted) return kErrKeyDeleted;
  return kErrSuccess;
}

RegKey FakeRegistryApi::NewHandle(std::shared_ptr<Node> node, std::uint32_t access) {
  const RegKey k = next_;
  next_ += 4;
  handles_[k] = Handle{std::move(node), access};
  return k;
}

long FakeRegistryApi::Open(std::string_view call, RegKey key, const std::string& subKey, std::uint32_t access,
                           bool create, RegKey* result) {
  *result = 0;
  if (const long rc = Injected(call)) return rc;
  Handle base;
  // The base needs no access bits; the key reached below is opened with the access asked for,
  // whatever the base granted.
  if (const long rc = Resolve(key, 0, &base)) return rc;
  // A leading backslash is refused, while doubled or trailing ones inside the path are skipped by
  // Components.
  if (!subKey.empty() && subKey[0] == '\\') return kErrBadPathname;
  auto node = base.node;
  for (const auto& part : Components(subKey)) {
    auto it = node->subkeys.find(part);
    if (it == node->subkeys.end()) {
      if (!create) return kErrFileNotFound;
      // Creating makes every missing component, each linked to its parent so it can later be
      // removed.
      it = node->subkeys.emplace(part, std::make_shared<Node>()).first;
      it->second->parent = node;
    }
    node = it->second;
  }
  *result = NewHandle(node, access);
  return kErrSuccess;
}

long FakeRegistryApi::OpenKeyEx(RegKey key, const std::string& subKey, std::uint32_t access, RegKey* result) {
  return Open("OpenKeyEx", key, subKey, access, false, result);
}

long FakeRegistryApi::OpenKey(RegKey key, const std::string& subKey, RegKey* result) {
  return Open("OpenKey", key, subKey, kKeyAllAccess, false, result);
}

long FakeRegistryApi::CreateKey(RegKey key, const std::string& subKey, RegKey* result) {
  return Open("CreateKey", key, subKey, kKeyAllAccess, true, result);
}

long FakeRegistryApi::CloseKey(RegKey key) {
  if (const long rc = Injected("CloseKey")) return rc;
  if (key >= 0x80000000u) return kErrSuccess;  // the root keys' range, whether a root is there or not
  return handles_.erase(key) ? kErrSuccess : kErrInvalidHandle;
}

long FakeRegistryApi::QueryValueEx(RegKey key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                                   std::uint32_t* size) {
  if (const long rc = Injected("QueryValueEx")) return rc;
  if (data && !size) return kErrInvalidParameter;
  if (type) *type = 0;
  Handle h;
  if (const long rc = Resolve(key, kQueryValue, &h)) return rc;
  const auto it = h.node->values.find(name);
  if (it == h.node->values.end()) {
    if (size && !data) *size = 0;
    return kErrFileNotFound;
  }
  const Value& v = it->second;
  const auto len = static_cast<std::uint32_t>(v.data.size());
  if (type) *type = v.type;
  if (!data) {
    if (size) *size = len;
    return kErrSuccess;
  }
  // Too small: nothing is copied and size is set to what is needed, so the caller can retry with
  // that size.
  if (len > *size) {
    *size = len;
    return kErrMoreData;
  }
  // The room passed is the caller's size, letting CopyData add the terminator when there is space.
  CopyData(v, data, *size);
  *size = len;
  return kErrSuccess;
}

long FakeRegistryApi::SetValueEx(RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                                 std::uint32_t size) {
  if (const long rc = Injected("SetValueEx")) return rc;
  Handle h;
  if (const long rc = Resolve(key, kSetValue, &h)) return rc;
  // As Windows does: a string whose given size leaves out the terminator that follows
  // it in memory is stored with the terminator (so the byte after the data is read).
  if (data && size > 0 && IsString(type) && data[size - 1] != 0 && data[size] == 0) ++size;
  Value& v = h.node->values[name];
  v.type = type;
  // Null data stores an empty value whatever the size: size 4 with null data stores 0 bytes.
  v.data.assign(reinterpret_cast<const char*>(data), data ? size : 0);
  return kErrSuccess;
}

long FakeRegistryApi::EnumKey(RegKey key, std::uint32_t index, char* name, std::uint32_t bufferSize) {
  std::uint32_t length = bufferSize;
  return EnumKeyEx(key, index, name, &length);
}

long FakeRegistryApi::EnumKeyEx(RegKey key, std::uint32_t index, char* name, std::uint32_t* nameLength) {
  if (const long rc = Injected("EnumKey")) return rc;
  if (!nameLength) return kErrInvalidParameter;
  Handle h;
  if (const long rc = Resolve(key, kEnumerateSubKeys, &h)) return rc;
  const auto it = Nth(h.node->subkeys, index);
  if (it == h.node->subkeys.end()) return kErrNoMoreItems;
  const std::string& found = it->first;
  // The name must fit with its terminator: a 5-character name needs a buffer of 6.
  if (!name || found.size() >= *nameLength) return kErrMoreData;  // nothing written
  std::memcpy(name, found.c_str(), found.size() + 1);
  *nameLength = static_cast<std::uint32_t>(found.size());
  return kErrSuccess;
}

long FakeRegistryApi::EnumValue(RegKey key, std::uint32_t index, char* name, std::uint32_t* nameLength,
                                std::uint32_t* type, std::uint8_t* data, std::uint32_t* dataLength) {
  if (const long rc = Injected("EnumValue")) return rc;
  if (!name || !nameLength || (data && !dataLength)) return kErrInvalidParameter;
  Handle h;
  if (const long rc = Resolve(key, kQueryValue, &h)) return rc;
  const auto it = Nth(h.node->values, index);
  if (it == h.node->values.end()) return kErrNoMoreItems;
  const std::string& found = it->first;
  const Value& v = it->second;
  const auto len = static_cast<std::uint32_t>(v.data.size());
  if (type) *type = v.type;
  long rc = kErrSuccess;
  // The data is looked at first: when it does not fit, the name is not written either.
  if (data) {
    // Data too long: rc becomes kErrMoreData, and dataLength still reports the needed length at
    // the end.
    if (len > *dataLength) {
      rc = kErrMoreData;
    } else {
      CopyData(v, data, *dataLength);
    }
  }
  if (rc == kErrSuccess) {
    if (found.size() >= *nameLength) {
      // A name too long for the buffer is written cut to fit, its length left as given.
      rc = kErrMoreData;
      if (*nameLength > 0) {
        std::memcpy(name, found.data(), *nameLength - 1);
        name[*nameLength - 1] = 0;
      }
    } else {
      std::memcpy(name, found.c_str(), found.size() + 1);
      *nameLength = static_cast<std::uint32_t>(found.size());
    }
  }
  // Reported even when nothing was copied, as the size the caller needs.
  if (dataLength) *dataLength = len;
  return rc;
}

long FakeRegistryApi::DeleteKey(RegKey key, const std::string& subKey) {
  if (const long rc = Injected("DeleteKey")) return rc;
  Handle h;
  if (const long rc = Resolve(key, 0, &h)) return rc;
  if (!subKey.empty() && subKey[0] == '\\') return kErrBadPathname;
  auto node = h.node;
  for (const auto& part : Components(subKey)) {
    const auto it = node->subkeys.find(part);
    if (it == node->subkeys.end()) return kErrFileNotFound;
    node = it->second;
  }
  // The empty name deletes the open key itself.
  return Remove(node);
}

long FakeRegistryApi::Remove(const std::shared_ptr<Node>& node) {
  const auto parent = node->parent.lock();
  // A root has no parent link, so it is never removed; only keys without subkeys are.
  if (!parent || !node->subkeys.empty()) return kErrAccessDenied;  // a root, or a key with subkeys
  for (auto it = parent->subkeys.begin(); it != parent->subkeys.end(); ++it) {
    if (it->second == node) {
      parent->subkeys.erase(it);
      break;
    }
  }
  // Open handles keep the node alive through their shared pointer and from now on are refused with
  // kErrKeyDeleted.
  node->deleted = true;
  return kErrSuccess;
}

long FakeRegistryApi::DeleteValue(RegKey key, const std::string& name) {
  if (const long rc = Injected("DeleteValue")) return rc;
  Handle h;
  if (const long rc = Resolve(key, kSetValue, &h)) return rc;
  return h.node->values.erase(name) ? kErrSuccess : kErrFileNotFound;
}

}  // namespace vq::fake
