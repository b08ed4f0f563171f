/*
 * Keeps one list of board rows in blocks, held in three vectors that share one index per block:
 * the items, the list row where each block starts, and a key range covering every key the block
 * holds. Every row index goes through place, which finds the block by binary search over the
 * starts. insert, take and push_back change one block and then renumber only the starts after it.
 * A block grows to twice BlockSize before insert halves it, and after take a block is dropped when
 * emptied or joined with a neighbour when the two fit in one. The key ranges only widen on set,
 * insert and merge and are made exact again on assign and split, so they always cover a block's
 * keys, which find relies on to skip blocks.
 */
#include "board/BoardRows.h"

#include <algorithm>
#include <iterator>

namespace ravnobor::board {

// Needs row from 0 to size() - 1: m_starts is ascending and starts at 0, so the block before the
// first start above row holds it. Example: starts 0, 512 and 1024 with row 600 give block 1,
// offset 88.
BoardRows::Place BoardRows::place(int row) const {
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), row);
    const auto block = size_t(std::distance(m_starts.begin(), after) - 1);
    return {block, size_t(row - m_starts[block])};
}

const store::BoardRow& BoardRows::operator[](int row) const {
    const Place at = place(row);
    return m_blocks[at.block][at.offset];
}

// Needs a non-empty block because front() seeds the range; every caller passes one.
BoardRows::KeyRange BoardRows::rangeOf(const std::vector<store::BoardRow>& block) {
    KeyRange range{block.front().key, block.front().key};
    for (const store::BoardRow& row : block)
        range.add(row.key);
    return range;
}

// The replaced item's key stays inside the range, so the range can be wider than the block's keys
// but never narrower.
void BoardRows::set(int row, store::BoardRow item) {
    const Place at = place(row);
    m_keys[at.block].add(item.key);
    m_blocks[at.block][at.offset] = std::move(item);
}

// A block whose range misses the key is skipped without reading its rows; when a key appears more
// than once, the last row holding it is returned.
int BoardRows::find(qint64 key) const {
    for (size_t block = m_blocks.size(); block-- > 0;) {
        if (!m_keys[block].holds(key))
            continue;
        for (size_t offset = m_blocks[block].size(); offset-- > 0;)
            if (m_blocks[block][offset].key == key)
                return m_starts[block] + int(offset);
    }
    return -1;
}

// Cuts the rows into BlockSize pieces in order, so 1100 rows make blocks of 512, 512 and 76
// starting at rows 0, 512 and 1024. An empty vector leaves no blocks and a size of 0.
void BoardRows::assign(std::vector<store::BoardRow> rows) {
    m_blocks.clear();
    m_starts.clear();
    m_keys.clear();
    m_size = int(rows.size());
    for (size_t first = 0; first < rows.size(); first += BlockSize) {
        const size_t last = std::min(rows.size(), first + BlockSize);
        m_starts.push_back(int(first));
        m_blocks.emplace_back(std::make_move_iterator(rows.begin() + qsizetype(first)),
                              std::make_move_iterator(rows.begin() + qsizetype(last)));
        m_keys.push_back(rangeOf(m_blocks.back()));
    }
}

void BoardRows::push_back(store::BoardRow row) {
    // A new block opens when there is none or the last one holds BlockSize items, and it starts at
    // the current size.
    if (m_blocks.empty() || m_blocks.back().size() >= size_t(BlockSize)) {
        m_blocks.emplace_back().reserve(BlockSize);
        m_starts.push_back(m_size);
        m_keys.push_back({row.key, row.key});
    }
    m_keys.back().add(row.key);
    m_blocks.back().push_back(std::move(row));
    ++m_size;
}

// Walks to the first block whose highest key is not below the key, then to that block's first row
// whose key is not below it. When every block is passed it returns size(), the end of the list.
int BoardRows::keyOrderRow(qint64 key) const {
    size_t block = 0;
    while (block < m_blocks.size() && m_keys[block].high < key)
        ++block;
    if (block == m_blocks.size())
        return m_size;
    const std::vector<store::BoardRow>& rows = m_blocks[block];
    size_t offset = 0;
    while (offset < rows.size() && rows[offset].key < key)
        ++offset;
    return m_starts[block] + int(offset);
}

void BoardRows::insert(int row, store::BoardRow item) {
    // Rows at or past the end are appended, which also covers an empty list, where place would
    // have no block to find.
    if (row >= m_size) {
        push_back(std::move(item));
        return;
    }
    const Place at = place(row);
    std::vector<store::BoardRow>& rows = m_blocks[at.block];
    m_keys[at.block].add(item.key);
    rows.insert(rows.begin() + qsizetype(at.offset), std::move(item));
    ++m_size;
    for (size_t i = at.block + 1; i < m_starts.size(); ++i)
        ++m_starts[i];
    // A block may reach 2 * BlockSize items before it is halved, so repeated inserts at one spot
    // split it only about once every BlockSize inserts.
    if (rows.size() > size_t(2 * BlockSize))
        splitBlock(at.block);
}

void BoardRows::splitBlock(size_t block) {
    std::vector<store::BoardRow>& rows = m_blocks[block];
    // A block of 1025 keeps its first 512 items and hands 513 to a new block that starts 512 rows
    // later; both key ranges are recomputed from the items each half keeps.
    const auto half = qsizetype(rows.size() / 2);
    std::vector<store::BoardRow> tail(std::make_move_iterator(rows.begin() + half),
                                      std::make_move_iterator(rows.end()));
    rows.erase(rows.begin() + half, rows.end());
    const int start = m_starts[block] + int(half);
    m_keys[block] = rangeOf(rows);
    const KeyRange tailKeys = rangeOf(tail);
    m_blocks.insert(m_blocks.begin() + qsizetype(block) + 1, std::move(tail));
    m_starts.insert(m_starts.begin() + qsizetype(block) + 1, start);
    m_keys.insert(m_keys.begin() + qsizetype(block) + 1, tailKeys);
}

store::BoardRow BoardRows::take(int row) {
    const Place at = place(row);
    std::vector<store::BoardRow>& block = m_blocks[at.block];
    store::BoardRow taken = std::move(block[at.offset]);
    block.erase(block.begin() + qsizetype(at.offset));
    --m_size;
    for (size_t i = at.block + 1; i < m_starts.size(); ++i)
        --m_starts[i];
    // An emptied block is dropped; otherwise it may be joined with a neighbour.
    if (block.empty())
        eraseBlock(at.block);
    else
        mergeAround(at.block);
    return taken;
}

void BoardRows::mergeAround(size_t block) {
    // True when block first has a right neighbour and the two hold at most BlockSize items
    // together, e.g. 200 and 300 make 500.
    const auto fits = [this](size_t first) {
        return first + 1 < m_blocks.size() && m_blocks[first].size() + m_blocks[first + 1].size() <= size_t(BlockSize);
    };
    // The block is first joined to its right neighbour; failing that, its left neighbour takes it
    // in; if neither fits, nothing moves.
    size_t first = block;
    if (!fits(first)) {
        if (block == 0 || !fits(block - 1))
            return;
        first = block - 1;
    }
    std::vector<store::BoardRow>& into = m_blocks[first];
    std::vector<store::BoardRow>& from = m_blocks[first + 1];
    into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    // The merged range is the union of the two ranges, kept as wide as they were rather than
    // recomputed.
    m_keys[first].add(m_keys[first + 1].low);
    m_keys[first].add(m_keys[first + 1].high);
    eraseBlock(first + 1);
}

// Callers have already renumbered the later starts, so the three vectors just lose the same index.
void BoardRows::eraseBlock(size_t block) {
    m_blocks.erase(m_blocks.begin() + qsizetype(block));
    m_starts.erase(m_starts.begin() + qsizetype(block));
    m_keys.erase(m_keys.begin() + qsizetype(block));
}

// Copies every item out in list order and leaves the blocks unchanged.
std::vector<store::BoardRow> BoardRows::toVector() const {
    std::vector<store::BoardRow> rows;
    rows.reserve(size_t(m_size));
    for (const std::vector<store::BoardRow>& block : m_blocks)
        rows.insert(rows.end(), block.begin(), block.end());
    return rows;
}

} // namespace ravnobor::board
