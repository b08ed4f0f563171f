// Moves through tables: by cell, and down by line using the table grid.
#include "documents/WordDocumentImpl.h"

#include <vector>

namespace ravnobor::documents {

using namespace wml;

namespace {

// A missing element or attribute gives the fallback, as does a value that does not parse.
int intAttribute(xml_node element, int fallback) {
    pugi::xml_attribute val = element.attribute("w:val");
    return val ? val.as_int(fallback) : fallback;
}

// Left edges of the grid columns in twips (one unit per column when the grid has no widths).
std::vector<long> gridEdges(xml_node table) {
    // Example: gridCol widths 2000 and 3000 give edges 0, 2000, 5000. If any width is missing or
    // zero, every column counts as 1, giving 0, 1, 2.
    std::vector<long> widths;
    bool allKnown = true;
    for (xml_node col : table.child("w:tblGrid").children("w:gridCol")) {
        const long w = col.attribute("w:w").as_int(0);
        allKnown = allKnown && w > 0;
        widths.push_back(w);
    }
    std::vector<long> edges{0};
    for (long w : widths)
        edges.push_back(edges.back() + (allKnown ? w : 1));
    return edges;
}

long edgeAt(const std::vector<long>& edges, int column) {
    if (column < int(edges.size()))
        return edges[size_t(column)];
    // Rows may claim more columns than the grid lists; extend it evenly.
    const long step = edges.size() > 1 ? edges.back() / long(edges.size() - 1) : 1;
    return edges.back() + step * (column - int(edges.size()) + 1);
}

struct Span {
    long left = 0;
    long right = 0;
};

// Counting starts after the row's gridBefore columns, and each cell advances by its gridSpan, at
// least 1. The walk stops at the given cell, or, when a middle is given, at the first cell whose
// right edge lies beyond it.
Span spanOf(xml_node row, xml_node cell, const std::vector<long>& edges, xml_node* found = nullptr, long middle = -1) {
    int column = intAttribute(row.child("w:trPr").child("w:gridBefore"), 0);
    xml_node last;
    for (xml_node c = row.child("w:tc"); c; c = c.next_sibling("w:tc")) {
        const int span = std::max(1, intAttribute(c.child("w:tcPr").child("w:gridSpan"), 1));
        const Span s{edgeAt(edges, column), edgeAt(edges, column + span)};
        if (c == cell || (middle >= 0 && middle < s.right)) {
            if (found)
                *found = c;
            return s;
        }
        last = c;
        column += span;
    }
    // Nothing matched: found gets the row's last cell and the span is empty, so a middle right of
    // every cell lands in the last cell. A row without cells gives null.
    if (found)
        *found = last;
    return {};
}

xml_node cellUnder(xml_node row, long middle, const std::vector<long>& edges) {
    xml_node found;
    spanOf(row, xml_node(), edges, &found, middle);
    return found;
}

xml_node lastCellOf(xml_node row) {
    // Elements that follow the last cell are skipped.
    for (xml_node c = lastElement(row); c; c = previousElement(c)) {
        if (is(c, "w:tc"))
            return c;
    }
    return {};
}

} // namespace

void WordDocument::goToFirstTable() {
    // placeAtStart drops any selection, so no settling is needed here.
    d->goToTableFrom(firstElement(d->body));
}

void WordDocument::goToNextTable() {
    // Without replacing, a selected cell keeps its content when the cursor leaves it.
    d->settleSelection(false);
    xml_node inBody = d->paragraph;
    // The walk climbs to the body-level ancestor, so a cursor inside a table looks only at tables
    // after that whole table.
    while (inBody && inBody.parent() != d->body)
        inBody = inBody.parent();
    if (inBody)
        d->goToTableFrom(nextElement(inBody));
}

void WordDocument::Impl::goToTableFrom(xml_node start) {
    for (xml_node n = start; n; n = nextElement(n)) {
        if (!is(n, "w:tbl"))
            continue;
        // Only the first table found is considered; if its first row has no cell, the cursor stays
        // where it was.
        if (xml_node cell = n.child("w:tr").child("w:tc")) {
            placeAtStart(firstParagraphIn(cell) ? firstParagraphIn(cell) : cell.append_child("w:p"));
        }
        return;
    }
}

void WordDocument::Impl::moveDownFromCell(xml_node cell) {
    xml_node row = cell.parent();
    xml_node table = row.parent();
    if (xml_node nextRow = row.next_sibling("w:tr")) {
        const std::vector<long> edges = gridEdges(table);
        const Span span = spanOf(row, cell, edges);
        // The horizontal middle of the current cell picks the target: a span of 2000–5000 gives
        // 3500, and the next row's first cell ending right of 3500 is chosen.
        if (xml_node target = cellUnder(nextRow, (span.left + span.right) / 2, edges)) {
            select(target);
            // Moving down puts the cursor at the cell's start without selecting the cell.
            selectedCell = xml_node();
            return;
        }
    }
    // From the last row, the cursor goes to the first paragraph after the table; with none, it
    // stays.
    if (xml_node after = nextParagraph(table, body))
        placeAtStart(after);
}

void WordDocument::moveDown() {
    xml_node cell = d->currentCell();
    if (!cell) {
        if (xml_node next = nextParagraph(d->paragraph, d->body))
            d->placeAtStart(next);
        return;
    }
    // A cell of several paragraphs has several lines.
    if (!d->selectedCell) {
        // Only without a whole-cell selection does the cursor step to the next paragraph of the
        // same cell; a selection always moves by row.
        xml_node next = nextElement(d->paragraph);
        if (is(next, "w:p") && next.parent() == cell) {
            d->placeAtStart(next);
            return;
        }
    }
    d->moveDownFromCell(cell);
}

void WordDocument::moveRightCell() {
    xml_node cell = d->currentCell();
    if (!cell)
        return;
    xml_node next = cell.next_sibling("w:tc");
    if (!next) {
        xml_node row = cell.parent();
        xml_node nextRow = row.next_sibling("w:tr");
        // Only the last cell of the last row grows the table.
        if (!nextRow)
            nextRow = d->appendEmptyRow(row);
        next = nextRow.child("w:tc");
    }
    if (next)
        d->select(next);
}

void WordDocument::moveLeftCell() {
    xml_node cell = d->currentCell();
    if (!cell)
        return;
    xml_node previous = cell.previous_sibling("w:tc");
    if (!previous) {
        if (xml_node previousRow = cell.parent().previous_sibling("w:tr"))
            previous = lastCellOf(previousRow);
    }
    // From the first cell of the first row, that same cell is selected again.
    d->select(previous ? previous : cell);
}

// A new last row with the formatting of the old last row: row, cell, paragraph and
// run properties (the first run's, kept on the paragraph mark), but no text.
xml_node WordDocument::Impl::appendEmptyRow(xml_node lastRow) {
    xml_node table = lastRow.parent();
    // The new row starts from the prototype and takes the old row's attributes and its trPr.
    xml_node row = table.insert_copy_after(protoRow, lastRow);
    for (pugi::xml_attribute a : lastRow.attributes())
        row.append_attribute(a.name()) = a.value();
    if (xml_node trPr = lastRow.child("w:trPr")) {
        xml_node copy = row.append_copy(trPr);
        copy.remove_child("w:tblHeader"); // a repeated heading row stays the only one
    }
    for (xml_node cell = firstElement(lastRow); cell; cell = nextElement(cell)) {
        if (!is(cell, "w:tc"))
            continue;
        xml_node newCell = row.append_copy(protoCell);
        xml_node newParagraph = newCell.first_child();
        xml_node part = firstElement(cell);
        if (is(part, "w:tcPr")) {
            // The copied tcPr keeps each cell's width and gridSpan, so the new row has the old
            // row's grid.
            newCell.prepend_copy(part);
            part = nextElement(part);
        }
        xml_node oldParagraph = is(part, "w:p") ? part : firstParagraphIn(cell);
        xml_node child = firstElement(oldParagraph);
        xml_node format;
        // The paragraph properties are copied without their mark rPr. That rPr becomes the
        // fallback format, which the first run's properties replace when a run exists.
        if (is(child, "w:pPr")) {
            xml_node copy = newParagraph.append_copy(child);
            if ((format = child.child("w:rPr")))
                copy.remove_child("w:rPr");
            child = nextElement(child);
        }
        for (; child; child = nextElement(child)) {
            if (is(child, "w:r")) {
                format = runProperties(child);
                break;
            }
        }
        // The format goes on the new paragraph mark, where formatSource picks it up when typing
        // into the empty cell.
        if (format) {
            xml_node mark = ensureMarkProperties(newParagraph);
            for (xml_node c = firstElement(format); c; c = nextElement(c))
                mark.append_copy(c);
        }
    }
    return row;
}

} // namespace ravnobor::documents
