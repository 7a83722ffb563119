#pragma once
// A list box as the engine sees it: the main window's history and keyword lists
// implement it on Windows; tests use MemoryListBox.
#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class IListBox {
 public:
  virtual ~IListBox() = default;
  virtual int ListCount() const = 0;
  virtual std::string List(int index) const = 0;
  virtual std::intptr_t ItemData(int index) const = 0;
  // Ticked entries count as selected.
  virtual bool Selected(int index) const = 0;
  virtual void SetSelected(int index, bool selected) = 0;
  // Inserts at index (0 = top); index = ListCount() appends.
  virtual void AddItem(const std::string& text, int index, std::intptr_t itemData = 0) = 0;
  virtual void RemoveItem(int index) = 0;
  virtual void Clear() = 0;
};

class MemoryListBox : public IListBox {
 public:
  struct Item {
    std::string text;
    std::intptr_t data = 0;
    bool selected = false;
  };
  std::vector<Item> items;

  int ListCount() const override { return static_cast<int>(items.size()); }
  std::string List(int index) const override { return InRange(index) ? items[index].text : std::string(); }
  std::intptr_t ItemData(int index) const override { return InRange(index) ? items[index].data : 0; }
  bool Selected(int index) const override { return InRange(index) && items[index].selected; }
  void SetSelected(int index, bool selected) override {
    if (InRange(index)) items[index].selected = selected;
  }
  void AddItem(const std::string& text, int index, std::intptr_t itemData = 0) override {
    if (index < 0 || index > ListCount()) index = ListCount();
    items.insert(items.begin() + index, Item{text, itemData, false});
  }
  void RemoveItem(int index) override {
    if (InRange(index)) items.erase(items.begin() + index);
  }
  void Clear() override { items.clear(); }

 private:
  bool InRange(int index) const { return index >= 0 && index < ListCount(); }
};

}  // namespace vq
