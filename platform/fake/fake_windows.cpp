/*
 * Keeps windows in one vector whose order is the Z order of the top-level windows, with children
 * linked by their parent handle. Each message call first appends to the message log and then acts.
 * A close request removes the whole top-level tree, and a hung window makes a timed send fail.
 * Callback sends wait until Answer runs them. Counters and the title-read hook let a test see and
 * shape what the code under test reads.
 */
#include "platform/fake/fake_windows.h"

#include <algorithm>

#include "platform/text.h"

namespace vq::fake {

using platform::Hwnd;

Hwnd FakeWindowsApi::Add(const std::string& cls, const std::string& title, std::uint32_t pid, Hwnd parent) {
  Window w;
  // Handles start at 0x104 and grow by four, so none is zero and none repeats; appending puts the
  // new window below every existing one.
  w.hwnd = next_ += 4;
  w.cls = cls;
  w.title = title;
  w.pid = pid;
  w.parent = parent;
  windows.push_back(w);
  return w.hwnd;
}

FakeWindowsApi::Window* FakeWindowsApi::Find(Hwnd hwnd) {
  for (auto& w : windows) {
    // Zero never matches, so a cleared foreground or an absent parent finds no window.
    if (w.hwnd == hwnd && hwnd != 0) return &w;
  }
  return nullptr;
}

void FakeWindowsApi::Remove(Hwnd hwnd) {
  // Children are removed recursively before the window itself, so a whole tree goes at once; the
  // foreground is cleared if it pointed at the removed window.
  std::vector<Hwnd> children;
  for (const auto& w : windows) {
    if (w.parent == hwnd) children.push_back(w.hwnd);
  }
  for (auto c : children) Remove(c);
  windows.erase(std::remove_if(windows.begin(), windows.end(), [&](const Window& w) { return w.hwnd == hwnd; }),
                windows.end());
  if (foreground == hwnd) foreground = 0;
}

std::vector<FakeWindowsApi::Message> FakeWindowsApi::MessagesTo(Hwnd hwnd) const {
  std::vector<Message> out;
  for (const auto& m : messages) {
    if (m.hwnd == hwnd) out.push_back(m);
  }
  return out;
}

Hwnd FakeWindowsApi::GetWindow(Hwnd hwnd, unsigned command) {
  // Only top-level windows take part in the Z order walk.
  std::vector<Hwnd> top;
  for (const auto& w : windows) {
    if (w.parent == 0) top.push_back(w.hwnd);
  }
  if (command == platform::kGwHwndFirst) return top.empty() ? 0 : top.front();
  if (command == platform::kGwHwndNext) {
    const auto it = std::find(top.begin(), top.end(), hwnd);
    // An unknown handle, a child handle, or the last top-level window ends the walk with 0.
    if (it == top.end() || it + 1 == top.end()) return 0;
    return *(it + 1);
  }
  return 0;
}

int FakeWindowsApi::GetWindowTextLength(Hwnd hwnd) {
  ++titleLengthReads;
  const auto* w = Find(hwnd);
  return w ? static_cast<int>(w->title.size()) : 0;
}

int FakeWindowsApi::GetWindowText(Hwnd hwnd, char* buffer, int maxCount) {
  ++titleReads;
  // The hook runs before the lookup, so it can add or remove the window being read. At most
  // maxCount - 1 characters are copied and the buffer is always terminated: the title "Editor"
  // with maxCount 4 gives "Edi" and returns 3.
  if (onTitleRead) onTitleRead();
  const auto* w = Find(hwnd);
  if (maxCount <= 0) return 0;
  const size_t n = w ? std::min(w->title.size(), static_cast<size_t>(maxCount - 1)) : 0;
  if (n > 0) w->title.copy(buffer, n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

std::string FakeWindowsApi::GetClassName(Hwnd hwnd, int maxCount) {
  ++classReads;
  const auto* w = Find(hwnd);
  if (!w || maxCount <= 0) return {};
  return w->cls.substr(0, static_cast<size_t>(maxCount - 1));
}

void FakeWindowsApi::Deliver(Hwnd hwnd, unsigned msg) {
  const auto* w = Find(hwnd);
  if (msg == platform::kWmClose && w && w->closesOnRequest) {
    // Closing a child (a browser tab) closes its frame too, as a last tab does.
    Hwnd root = hwnd;
    // The walk climbs to the top-level window. If a parent handle no longer exists, it stops on
    // that handle, and removing it still takes every window hanging below it.
    while (const auto* p = Find(root)) {
      if (p->parent == 0) break;
      root = p->parent;
    }
    Remove(root);
  }
}

bool FakeWindowsApi::PostMessage(Hwnd hwnd, unsigned msg, std::uintptr_t, std::intptr_t) {
  if (!Find(hwnd)) return false;
  // The message is logged before delivery, so the log keeps it even after a close removes the
  // window.
  messages.push_back({hwnd, msg, false});
  Deliver(hwnd, msg);
  return true;
}

bool FakeWindowsApi::SendMessageTimeout(Hwnd hwnd, unsigned msg, std::uintptr_t, std::intptr_t, unsigned timeoutMs) {
  auto* w = Find(hwnd);
  if (!w) return false;
  messages.push_back({hwnd, msg, true, timeoutMs});
  // A hung window keeps the logged attempt but neither receives the message nor closes, and the
  // call reports failure as a timeout would.
  if (w->hung) return false;
  Deliver(hwnd, msg);
  return true;
}

bool FakeWindowsApi::SendMessageCallback(Hwnd hwnd, unsigned msg, std::function<void()> respondeu) {
  if (!Find(hwnd)) return false;
  // Nothing is delivered here, not even a close; the callback waits in callbacks_ until Answer is
  // called for this window.
  messages.push_back({hwnd, msg, true});
  callbacks_.emplace_back(hwnd, std::move(respondeu));
  return true;
}

void FakeWindowsApi::Answer(Hwnd hwnd) {
  if (auto* w = Find(hwnd)) w->hung = false;
  std::vector<std::function<void()>> prontas;
  // Callbacks are taken out before any of them runs. A callback that sends a new message to the
  // same window therefore queues it for a later Answer instead of changing callbacks_ during the
  // erase.
  std::erase_if(callbacks_, [&](auto& c) {
    if (c.first != hwnd) return false;
    prontas.push_back(std::move(c.second));
    return true;
  });
  for (auto& f : prontas) f();
}

Hwnd FakeWindowsApi::FindWindowEx(Hwnd parent, Hwnd childAfter, const std::string* className,
                                  const std::string* title) {
  // Only direct children of parent (0 for top-level windows) are searched, in vector order,
  // starting after childAfter. If childAfter is not among them, the result is 0.
  bool started = childAfter == 0;
  for (const auto& w : windows) {
    if (w.parent != parent) continue;
    if (!started) {
      started = w.hwnd == childAfter;
      continue;
    }
    // Windows compares both class and title without regard to case.
    if (className && Minusculas(w.cls) != Minusculas(*className)) continue;
    if (title && Minusculas(w.title) != Minusculas(*title)) continue;
    return w.hwnd;
  }
  return 0;
}

std::uint32_t FakeWindowsApi::GetWindowProcessId(Hwnd hwnd) {
  const auto* w = Find(hwnd);
  return w ? w->pid : 0;
}

}  // namespace vq::fake
