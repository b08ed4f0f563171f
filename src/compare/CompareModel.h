#pragma once

#include "compare/CompareTotals.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

namespace ravnobor::store {
class Database;
struct CaseChange;
} // namespace ravnobor::store

namespace ravnobor::compare {

// Every item with its place in both variants, in table order, and the totals kept with them.
class CompareModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumberColumn, NameColumn, Variant1Column, Variant2Column, VerdictColumn, ValueColumn, ColumnCount };

    CompareModel(const QString& party1Name, const QString& party2Name, QObject* parent);

    void setItems(std::vector<CompareItem> items);
    const std::vector<CompareItem>& items() const { return m_items; }
    const CompareTotals& totals() const { return m_totals; }
    const CompareItem& item(int row) const { return m_items[size_t(row)]; }

    // The item's row now, read again from the case; the item leaves when its row is gone.
    void refresh(store::Database& db, qint64 key, int priceBasis);
    void remove(qint64 key);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The row of the key, or where it would stand in table order.
    int rowOf(qint64 key) const;

    const QString& m_party1Name;
    const QString& m_party2Name;
    std::vector<CompareItem> m_items;
    CompareTotals m_totals;
};

enum class CompareFilter { All, Agreed, Disputed };

// The rows the filter lets through; follows the model's changes as they come.
class CompareFilterModel final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CompareFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {}
    void setFilter(CompareFilter filter);
    CompareFilter filter() const { return m_filter; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    CompareFilter m_filter = CompareFilter::All;
};

} // namespace ravnobor::compare
