/*
 * Hands the URL to Qt's desktop services and reports whether it opened.
 */
#include "services/DesktopOpener.h"

#include <QDesktopServices>

namespace ravnobor {

bool QtDesktopOpener::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

} // namespace ravnobor
