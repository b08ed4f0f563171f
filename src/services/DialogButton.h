#pragma once

#include <QPushButton>

namespace ravnobor {

// A dialog's push button that Enter in a field does not press.
inline QPushButton* dialogButton(const QString& objectName, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setMinimumWidth(75);
    return button;
}

} // namespace ravnobor
