#pragma once

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QList>
#include <QSizeGrip>
#include <QString>
#include <QWidget>

// What a user sees of a window's layout, whatever the fonts and the style: every element
// inside the window, no text cut short, no two elements over each other.
namespace ravnobor::test {

inline QRect geometryIn(const QWidget& window, const QWidget& element) {
    return QRect(element.mapTo(&window, QPoint(0, 0)), element.size());
}

inline QString nameOf(const QWidget& element) {
    return element.objectName().isEmpty() ? QString::fromLatin1(element.metaObject()->className())
                                          : element.objectName();
}

// The first fault found, in words; empty when there is none.
inline QString layoutProblem(const QWidget& window, const QList<QWidget*>& elements) {
    for (const QWidget* element : elements) {
        const QString name = nameOf(*element);
        if (!window.rect().contains(geometryIn(window, *element)))
            return name + QStringLiteral(" lies outside the window");
        if (const auto* label = qobject_cast<const QLabel*>(element); label && !label->text().isEmpty()) {
            const QSize needed =
                label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width())) : label->sizeHint();
            if (needed.width() > label->width() || needed.height() > label->height())
                return name + QStringLiteral(" needs %1 x %2, has %3 x %4")
                                  .arg(needed.width())
                                  .arg(needed.height())
                                  .arg(label->width())
                                  .arg(label->height());
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(element); button && !button->text().isEmpty()) {
            const int needed = QFontMetrics(button->font()).horizontalAdvance(button->text());
            if (needed >= button->width() - 8)
                return name + QStringLiteral(" cuts its text «%1»").arg(button->text());
        }
    }
    for (int i = 0; i < elements.size(); ++i)
        for (int j = i + 1; j < elements.size(); ++j)
            if (geometryIn(window, *elements[i]).intersects(geometryIn(window, *elements[j])))
                return nameOf(*elements[i]) + QStringLiteral(" overlaps ") + nameOf(*elements[j]);
    return {};
}

// The visible widgets placed directly on the window; the size grip sits over the corner by design.
inline QList<QWidget*> directElements(const QWidget& window) {
    QList<QWidget*> shown;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !qobject_cast<QSizeGrip*>(child))
            shown << child;
    return shown;
}

} // namespace ravnobor::test
