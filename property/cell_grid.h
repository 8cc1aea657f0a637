// The grid of a unit map: where each unit's cell goes (地图排布), and the
// data kept behind the cells (单元格表).
#pragma once

#include <QString>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace property {

// Lays out the cells of a map in rows of at most `cols` cells: each building
// opens with a header row (its address) followed by a first unit row; a unit
// on another floor, or one that does not fit the row, starts a new row.
// GridRow has 楼宇标题, L_ID and DZ.
template <class GridRow>
class 地图排布 {
 public:
  地图排布(std::vector<GridRow>& rows, int cols) : rows_(rows), cols_(cols) {}

  struct 位置 {
    bool 新楼宇 = false;  // the cell opened its building
    int 列 = 0;           // its column in the last row
  };
  // The place of the next row of the map. floor is the floor that row
  // stands on, or null where it keeps the floor at hand (a building opens on
  // floor "0" then).
  位置 放置(qint32 L_ID, const QString& DZ, const QString* floor) {
    if (!started_ || L_ID != building_) {
      started_ = true;
      building_ = L_ID;
      GridRow header;
      header.楼宇标题 = true;
      header.L_ID = L_ID;
      header.DZ = DZ;
      rows_.push_back(std::move(header));
      addRow(L_ID);
      floor_ = floor ? *floor : QString("0");
      c_ = 0;
      return {true, 0};
    }
    ++c_;
    if (floor && *floor != floor_) {
      addRow(L_ID);
      floor_ = *floor;
      c_ = 0;
    }
    if (c_ >= cols_) {
      addRow(L_ID);
      c_ = 0;
    }
    return {false, c_};
  }

 private:
  void addRow(qint32 L_ID) {
    GridRow row;
    row.L_ID = L_ID;
    rows_.push_back(std::move(row));
  }
  std::vector<GridRow>& rows_;
  int cols_;
  bool started_ = false;
  qint32 building_ = 0;
  QString floor_;
  int c_ = 0;
};

// The cells of a map in grid order (index row × columns + column), kept only
// where a unit stands: an index without a unit reads as an empty cell. A map
// of a few thousand units over a wide grid then costs what its units cost,
// not what its empty cells and header rows would. The cells are kept in
// blocks of a fixed size, so a build takes its memory in pieces the heap
// reuses from one build to the next rather than fresh pages every time.
template <class T>
class 单元格表 {
  static constexpr size_t kBlock = 128;
  struct Slot {
    size_t index;  // in the grid
    size_t slot;   // in the blocks
  };

 public:
  单元格表() = default;
  单元格表(const 单元格表& o) : slots_(o.slots_) {
    for (size_t i = 0; i < o.count_; ++i) append() = o.at(i);
  }
  单元格表& operator=(const 单元格表& o) {
    if (this != &o) {
      单元格表 copy(o);
      *this = std::move(copy);
    }
    return *this;
  }
  单元格表(单元格表&&) noexcept = default;
  单元格表& operator=(单元格表&&) noexcept = default;

  // The extent of the grid: one past the last unit cell, and at least one
  // (a map without units keeps a single empty entry).
  size_t size() const { return slots_.empty() ? 1 : slots_.back().index + 1; }

  // The cell at an index; an empty one where no unit stands (also beyond
  // the extent).
  const T& operator[](size_t index) const {
    const auto it = find(index);
    return it != slots_.end() && it->index == index ? at(it->slot) : empty();
  }

  // The cell at an index, made when missing. Cells are placed in grid
  // order, so this is an append in the usual case.
  T& 放入(size_t index) {
    if (slots_.empty() || slots_.back().index < index) {
      slots_.push_back({index, count_});
      return append();
    }
    const auto it = find(index);
    if (it != slots_.end() && it->index == index) return at(it->slot);
    slots_.insert(it, Slot{index, count_});
    return append();
  }

  void reserve(size_t n) { slots_.reserve(n); }

  // The number of unit cells.
  size_t 单元格数() const { return count_; }

  // The unit cells in grid order, as (index, cell).
  class const_iterator {
   public:
    std::pair<size_t, const T&> operator*() const { return {it_->index, table_->at(it_->slot)}; }
    const_iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator!=(const const_iterator& o) const { return it_ != o.it_; }
    bool operator==(const const_iterator& o) const { return it_ == o.it_; }

   private:
    friend class 单元格表;
    const_iterator(const 单元格表* table, typename std::vector<Slot>::const_iterator it) : table_(table), it_(it) {}
    const 单元格表* table_;
    typename std::vector<Slot>::const_iterator it_;
  };
  const_iterator begin() const { return {this, slots_.begin()}; }
  const_iterator end() const { return {this, slots_.end()}; }

 private:
  typename std::vector<Slot>::const_iterator find(size_t index) const {
    return std::lower_bound(slots_.begin(), slots_.end(), index, [](const Slot& e, size_t i) { return e.index < i; });
  }
  typename std::vector<Slot>::iterator find(size_t index) {
    return std::lower_bound(slots_.begin(), slots_.end(), index, [](const Slot& e, size_t i) { return e.index < i; });
  }
  const T& at(size_t slot) const { return blocks_[slot / kBlock][slot % kBlock]; }
  T& at(size_t slot) { return blocks_[slot / kBlock][slot % kBlock]; }
  T& append() {
    if (count_ % kBlock == 0) blocks_.push_back(std::make_unique<T[]>(kBlock));
    return at(count_++);
  }
  static const T& empty() {
    static const T e{};
    return e;
  }
  std::vector<Slot> slots_;
  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t count_ = 0;
};

}  // namespace property
