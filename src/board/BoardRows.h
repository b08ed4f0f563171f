#pragma once

#include "store/BoardRow.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace ravnobor::board {

// The items of one board column in list order, kept in blocks of a few hundred:
// taking an item from anywhere or adding one at the end shifts one block and the
// block starts, never the whole list, so a move costs the same in a list of 100,000.
class BoardRows {
public:
    static constexpr int BlockSize = 512;

    int size() const { return m_size; }
    const store::BoardRow& operator[](int row) const;

    void assign(std::vector<store::BoardRow> rows);
    void push_back(store::BoardRow row);
    // The row before which an item with that key stands in table order, when the list is
    // in table order (before the first larger key), found through the blocks' key ranges.
    int keyOrderRow(qint64 key) const;
    void insert(int row, store::BoardRow item);
    store::BoardRow take(int row);
    void set(int row, store::BoardRow item);
    // The row of the item with that key, or -1; looks from the end, where moved items land.
    int find(qint64 key) const;
    std::vector<store::BoardRow> toVector() const;

private:
    struct Place {
        size_t block;
        size_t offset;
    };
    Place place(int row) const;
    // Joins a shrunken block with a neighbour when both fit in one, so that the
    // blocks stay at least half full on average.
    void mergeAround(size_t block);
    void eraseBlock(size_t block);
    void splitBlock(size_t block);

    std::vector<std::vector<store::BoardRow>> m_blocks;
    std::vector<int> m_starts; // the list row of each block's first item
    // The smallest and largest key each block has held: a list loaded in table order
    // finds an item, such as the other row of a split item, in one block, not by a walk.
    struct KeyRange {
        qint64 low;
        qint64 high;
        void add(qint64 key) {
            low = std::min(low, key);
            high = std::max(high, key);
        }
        bool holds(qint64 key) const { return key >= low && key <= high; }
    };
    std::vector<KeyRange> m_keys;
    static KeyRange rangeOf(const std::vector<store::BoardRow>& block);
    int m_size = 0;
};

} // namespace ravnobor::board
