// The grid of a unit map: where each unit's cell goes (地图排布), and the
// data kept behind the cells (单元格表).
#pragma once

#include <QString>
#include <algorithm>
#include <cstddef>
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
// not what its empty cells and header rows would.
template <class T>
class 单元格表 {
 public:
  using Entry = std::pair<size_t, T>;

  // The extent of the grid: one past the last unit cell, and at least one
  // (a map without units keeps a single empty entry).
  size_t size() const { return cells_.empty() ? 1 : cells_.back().first + 1; }

  // The cell at an index; an empty one where no unit stands (also beyond
  // the extent).
  const T& operator[](size_t index) const {
    const auto it = find(index);
    return it != cells_.end() && it->first == index ? it->second : empty();
  }

  // The cell at an index, made when missing. Cells are placed in grid
  // order, so this is an append in the usual case.
  T& 放入(size_t index) {
    if (cells_.empty() || cells_.back().first < index) return cells_.emplace_back(index, T{}).second;
    const auto it = find(index);
    if (it != cells_.end() && it->first == index) return it->second;
    return cells_.insert(it, Entry(index, T{}))->second;
  }

  void reserve(size_t n) { cells_.reserve(n); }

  // The unit cells, in grid order.
  typename std::vector<Entry>::const_iterator begin() const { return cells_.begin(); }
  typename std::vector<Entry>::const_iterator end() const { return cells_.end(); }
  size_t 单元格数() const { return cells_.size(); }

 private:
  typename std::vector<Entry>::const_iterator find(size_t index) const {
    return std::lower_bound(cells_.begin(), cells_.end(), index,
                            [](const Entry& e, size_t i) { return e.first < i; });
  }
  typename std::vector<Entry>::iterator find(size_t index) {
    return std::lower_bound(cells_.begin(), cells_.end(), index,
                            [](const Entry& e, size_t i) { return e.first < i; });
  }
  static const T& empty() {
    static const T e{};
    return e;
  }
  std::vector<Entry> cells_;
};

}  // namespace property
