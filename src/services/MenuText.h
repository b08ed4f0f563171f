#pragma once

#include <QString>

namespace ravnobor {

// Text for a menu item, a button or a radio button: "&" would otherwise mark a
// shortcut and vanish from the caption.
inline QString menuText(const QString& name) {
    QString text = name;
    text.replace(u'&', QStringLiteral("&&"));
    return text;
}

} // namespace ravnobor
