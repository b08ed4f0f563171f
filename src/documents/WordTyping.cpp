// Typing at the insertion point: text, paragraphs, backspace and bold.
#include "documents/WordDocumentImpl.h"

#include <vector>

namespace ravnobor::documents {

using namespace wml;

xml_node WordDocument::Impl::formatSource() const {
    if (useKeptFormat)
        return keptFormat.first_child();
    // The character before the insertion point, else the one after it, else the paragraph mark.
    for (xml_node n = before ? previousElement(before) : lastElement(paragraph); n && !is(n, "w:pPr");
         n = previousElement(n)) {
        if (is(n, "w:r"))
            return runProperties(n);
    }
    if (is(before, "w:r"))
        return runProperties(before);
    return markProperties(paragraph);
}

xml_node WordDocument::Impl::insertTypedRun() {
    const xml_node format = formatSource();
    // Typed text always goes into a new run and never into a template run, so it is never in
    // templateRuns and searches never match it.
    xml_node run = before ? paragraph.insert_copy_before(protoRun, before) : paragraph.append_copy(protoRun);
    copyRunProperties(format, run);
    // The pending toggle is applied to each new run and is not consumed, so it holds until the
    // cursor moves.
    if (pendingBold)
        setBold(ensureRunProperties(run), *pendingBold);
    return run;
}

void WordDocument::typeText(const QString& text) {
    d->settleSelection(m_replaceSelection);
    const QString clean = cleanText(text);
    // Any CR left after cleaning splits the text into paragraphs.
    if (!clean.contains(u'\r')) {
        if (!clean.isEmpty())
            appendContent(d->insertTypedRun(), clean, d->protoText);
        // The kept format of a cleared cell serves only the first text typed after clearing.
        d->useKeptFormat = false;
        return;
    }
    // Example: "a\rb" types run "a", a paragraph break, then run "b". "a\r" ends with an empty new
    // paragraph and the insertion point in it.
    qsizetype start = 0;
    while (start <= clean.size()) {
        qsizetype end = clean.indexOf(u'\r', start);
        if (end < 0)
            end = clean.size();
        if (end > start)
            appendContent(d->insertTypedRun(), clean.mid(start, end - start), d->protoText);
        if (end == clean.size())
            break;
        // This settles the selection again, but the selection was already resolved above, so only
        // the paragraph break happens.
        typeParagraph(); // a lone CR ends the paragraph, as typing Enter does
        start = end + 1;
    }
    d->useKeptFormat = false;
}

void WordDocument::moveToParagraphEnd() {
    d->settleSelection(false);
    // Settling without replacing may touch pendingBold; it is saved and restored so a pending
    // toggle survives the move.
    const std::optional<bool> bold = d->pendingBold;
    d->before = xml_node();
    d->pendingBold = bold;
}

void WordDocument::typeParagraph() {
    d->settleSelection(m_replaceSelection);
    xml_node old = d->paragraph;
    // The new paragraph copies the properties, so its alignment and tabs carry on. The copy
    // includes any sectPr, which is then removed from the old paragraph.
    xml_node fresh = old.parent().insert_child_after("w:p", old);
    if (xml_node pPr = old.child("w:pPr")) {
        fresh.append_copy(pPr);
        // A section ends with its last paragraph, which is now the new one.
        pPr.remove_child("w:sectPr");
    }
    // Everything from the insertion point on moves to the new paragraph, as with Enter; with
    // before null the new paragraph is empty.
    for (xml_node n = d->before; n;) {
        const xml_node next = n.next_sibling();
        fresh.append_move(n);
        n = next;
    }
    const std::optional<bool> bold = d->pendingBold;
    d->placeAtStart(fresh);
    d->pendingBold = bold;
}

bool WordDocument::Impl::deleteLastCharacter(xml_node run) {
    // The walk goes back over the run's content and skips empty elements.
    for (xml_node c = lastElement(run); c && !is(c, "w:rPr");) {
        const xml_node previous = previousElement(c);
        const int length = contentLength(c);
        if (length == 0) {
            c = previous;
            continue;
        }
        // A multi-character text loses its last character, a surrogate pair counting as one. A
        // tab, a break or a one-character text is removed whole.
        if (is(c, "w:t") && length > 1) {
            QString text = textOf(c);
            const bool pair =
                text.size() >= 2 && text.back().isLowSurrogate() && text.at(text.size() - 2).isHighSurrogate();
            text.chop(pair ? 2 : 1);
            setText(c, text);
        } else {
            removeNode(c);
        }
        // An emptied run is removed. The function returns false only when the run had no content,
        // so the caller tries an earlier run.
        if (!firstContent(run))
            removeNode(run);
        return true;
    }
    return false;
}

void WordDocument::typeBackspace() {
    // With a cell selected, backspace empties the cell and nothing more.
    if (d->selectedCell) {
        d->settleSelection(true);
        return;
    }
    for (xml_node n = d->before ? previousElement(d->before) : lastElement(d->paragraph); n && !is(n, "w:pPr");) {
        const xml_node previous = previousElement(n);
        if (is(n, "w:r") && d->deleteLastCharacter(n))
            return;
        n = previous;
    }
    // At the start of a paragraph: join it to the previous one of the same cell or body.
    xml_node previousParagraph = previousElement(d->paragraph);
    // Only a preceding paragraph can be joined. A table, a cell's tcPr, or the start of the cell
    // or body stops it.
    if (!is(previousParagraph, "w:p"))
        return;
    xml_node current = d->paragraph;
    xml_node firstMoved = paragraphStart(current);
    for (xml_node n = firstMoved; n;) {
        const xml_node next = n.next_sibling();
        previousParagraph.append_move(n);
        n = next;
    }
    // The removed paragraph's section properties move to the paragraph that now ends the section.
    if (xml_node sectPr = current.child("w:pPr").child("w:sectPr")) {
        xml_node pPr = previousParagraph.child("w:pPr");
        if (!pPr)
            pPr = previousParagraph.prepend_child("w:pPr");
        pPr.append_move(sectPr);
    }
    const std::optional<bool> bold = d->pendingBold;
    d->removeNode(current);
    d->paragraph = previousParagraph;
    // The insertion point lands before the first moved node; if the paragraph was empty, it lands
    // at the end of the previous one.
    d->before = firstMoved;
    d->pendingBold = bold;
}

void WordDocument::toggleBold() {
    if (xml_node cell = d->selectedCell) {
        std::vector<xml_node> runs;
        std::vector<xml_node> paragraphs;
        struct Collect final : pugi::xml_tree_walker {
            std::vector<xml_node>* runs;
            std::vector<xml_node>* paragraphs;
            bool for_each(xml_node& n) override {
                if (is(n, "w:r"))
                    runs->push_back(n);
                else if (is(n, "w:p"))
                    paragraphs->push_back(n);
                return true;
            }
        } collect;
        collect.runs = &runs;
        collect.paragraphs = &paragraphs;
        cell.traverse(collect);
        // When every run is bold the toggle unbolds; otherwise it bolds. A cell without runs is
        // judged by the current paragraph's mark.
        bool allBold = runs.empty() ? isBold(markProperties(d->paragraph)) : true;
        for (xml_node run : runs)
            allBold = allBold && isBold(runProperties(run));
        const bool bold = !allBold;
        for (xml_node run : runs)
            setBold(ensureRunProperties(run), bold);
        // Paragraph marks are set as well, so text typed into the cell later matches.
        for (xml_node p : paragraphs)
            setBold(ensureMarkProperties(p), bold);
        d->pendingBold = bold;
        return;
    }
    // The first toggle reads the format at the cursor; later toggles just flip the pending value.
    const bool current = d->pendingBold ? *d->pendingBold : isBold(d->formatSource());
    d->pendingBold = !current;
}

namespace {

// The width between the margins of the body's section, in twentieths of a point.
int textWidth(xml_node body) {
    constexpr int A4WithUsualMargins = 9355;
    const xml_node section = body.child("w:sectPr");
    const int page = section.child("w:pgSz").attribute("w:w").as_int();
    const xml_node margins = section.child("w:pgMar");
    const int width = page - margins.attribute("w:left").as_int() - margins.attribute("w:right").as_int();
    // Example: page width 12240 with margins of 1440 each gives 9360. A missing page size or a
    // non-positive width uses the fallback.
    return page > 0 && width > 0 ? width : A4WithUsualMargins;
}

} // namespace

void WordDocument::setRightTabStopWithDots() {
    d->settleSelection(m_replaceSelection);
    xml_node pPr = d->paragraph.child("w:pPr");
    // A new pPr must be the paragraph's first child.
    if (!pPr)
        pPr = d->paragraph.prepend_child("w:pPr");
    // The paragraph's own tab stops are replaced, not added to.
    pPr.remove_child("w:tabs");
    // The schema's order: the style and the numbering and borders come before the tabs.
    xml_node after;
    // The last of these elements present becomes the anchor, so the tabs come after all of them.
    for (const char* name : {"w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr",
                             "w:widowControl", "w:numPr", "w:suppressLineNumbers", "w:pBdr", "w:shd"})
        if (xml_node n = pPr.child(name))
            after = n;
    xml_node tabs = after ? pPr.insert_child_after("w:tabs", after) : pPr.prepend_child("w:tabs");
    xml_node tab = tabs.append_child("w:tab");
    tab.append_attribute("w:val") = "right";
    tab.append_attribute("w:leader") = "dot";
    // The stop is placed at the full text width, which puts it at the right margin.
    tab.append_attribute("w:pos") = textWidth(d->body);
}

void WordDocument::setCentred(bool centred) {
    d->settleSelection(m_replaceSelection);
    xml_node pPr = d->paragraph.child("w:pPr");
    // Removing jc restores the default left alignment. Without a pPr there is nothing to remove.
    if (!centred) {
        pPr.remove_child("w:jc");
        return;
    }
    if (!pPr)
        pPr = d->paragraph.prepend_child("w:pPr");
    if (pPr.child("w:jc"))
        pPr.remove_child("w:jc");
    // The schema's order: the alignment comes before these.
    xml_node before;
    // The first of these names found, in list order, marks where jc goes, keeping it ahead of rPr
    // and sectPr.
    for (const char* name : {"w:textDirection", "w:textAlignment", "w:textboxTightWrap", "w:outlineLvl", "w:divId",
                             "w:cnfStyle", "w:rPr", "w:sectPr", "w:pPrChange"})
        if (!before)
            before = pPr.child(name);
    xml_node jc = before ? pPr.insert_child_before("w:jc", before) : pPr.append_child("w:jc");
    jc.append_attribute("w:val") = "center";
}

} // namespace ravnobor::documents
