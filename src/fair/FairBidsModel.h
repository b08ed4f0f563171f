#pragma once

#include "fair/FairDivision.h"
#include "fair/FairSummary.h"

#include <QAbstractTableModel>

#include <vector>

namespace ravnobor::fair {

// Every item with both parties' values and who receives it under the chosen procedure.
// Rows are made only when the view asks for them, so a case of any size shows at once.
class FairBidsModel final : public QAbstractTableModel {
public:
    enum Column { NameColumn, Price1Column, Price2Column, ReceiverColumn, ColumnCount };

    explicit FairBidsModel(QObject* parent) : QAbstractTableModel(parent) {}

    void setItems(std::vector<FairItem> items, const FairNames& names);
    void setResult(FairResult result);
    const std::vector<FairItem>& items() const { return m_items; }
    const FairResult& result() const { return m_result; }
    const FairNames& names() const { return m_names; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<FairItem> m_items;
    FairResult m_result;
    FairNames m_names;
};

// The table's headings, as the window and the document show them.
QStringList fairHeadings(const FairNames& names);
// One item's cells after its name: both values and who receives it.
QStringList fairCells(const FairItem& item, const FairPlace& place, const FairNames& names,
                      const QLocale& locale = QLocale());

} // namespace ravnobor::fair
