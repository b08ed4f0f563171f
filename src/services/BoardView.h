#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace ravnobor {

// What the main window's board shows, for the commands that act on it or print it.
class BoardView {
public:
    struct ItemText {
        QString name;
        QString price;       // as the board shows it; empty when the item has no price
        QString detail = {}; // the price, lien and part behind a value that is not the price
        bool personal = false;
    };
    // The items of the column of that allocation tag, in list order.
    virtual std::vector<ItemText> boardItems(int tag) const = 0;
    // The row key of the item selected on the board, when a command may act on it.
    virtual std::optional<qint64> selectedBoardKey() const = 0;
    // The line above the board that names the variant and the price basis.
    virtual QString variantLine() const = 0;
    // The totals panel's share bar drawn again for paper: a PNG image of that size in pixels.
    virtual QByteArray shareChartPng(int width, int height) const = 0;

protected:
    ~BoardView() = default;
};

} // namespace ravnobor
