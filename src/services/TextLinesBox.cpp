/*
 * Builds a titled group box holding one word-wrapped, mouse-selectable plain-text label for each
 * given name, then fills those labels from a list and hides any whose text is empty.
 */
#include "services/TextLinesBox.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ravnobor {

TextLinesBox::TextLinesBox(const QString& title, const QStringList& lineNames, QWidget* parent)
    : QGroupBox(title, parent) {
    auto* column = new QVBoxLayout(this);
    for (const QString& name : lineNames) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText); // the lines carry the parties' names, typed by anyone
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(label);
        m_lines.push_back(label);
    }
    column->addStretch(1);
}

void TextLinesBox::setLines(const QStringList& texts) {
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // Texts past the last line are ignored, and lines past the last text get an empty string,
        // so a shorter list hides the remaining lines.
        const QString text = i < size_t(texts.size()) ? texts[qsizetype(i)] : QString();
        m_lines[i]->setText(text);
        m_lines[i]->setVisible(!text.isEmpty());
    }
}

} // namespace ravnobor
