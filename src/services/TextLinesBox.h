#pragma once

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QLabel;

namespace ravnobor {

// A titled box of plain-text lines, each a label with its own object name, for what a
// window shows before anything is written. A line without text is hidden.
class TextLinesBox final : public QGroupBox {
public:
    TextLinesBox(const QString& title, const QStringList& lineNames, QWidget* parent);

    QLabel* line(int index) const { return m_lines[size_t(index)]; }
    // One text for each line, in the order of the names.
    void setLines(const QStringList& texts);

private:
    std::vector<QLabel*> m_lines;
};

} // namespace ravnobor
