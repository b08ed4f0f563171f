/*
 * Shows the property list in a table view with banded headings, a row indicator and in-place
 * editors, and keeps a footer table of sums and a horizontal scroll bar, both created on the
 * parent, in step with it. The footer copies the grid's shown columns and widths, and it follows
 * the grid's horizontal scroll position. GridDelegate records the one line edit that is open and
 * its cell. The grid uses that record to commit the edit, to put the stored value back after a
 * refusal and to avoid opening a second editor on the same cell. A refusal raised during
 * commitEditor is reported once the commit returns; any other refusal is reported through a queued
 * call.
 */
#include "editor/DBGridEh3.h"

#include "editor/BandedHeader.h"
#include "editor/PropertyListModel.h"
#include "store/Layout.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace ravnobor::editor {

namespace {

// The drop-down mark of a combo box, for the button of the "Оценка" cells.
QIcon dropDownIcon(const QWidget* widget) {
    // The pixmap starts transparent, so only the arrow shows on the button.
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOption option;
    // The option takes its palette and state from the editor, so the arrow is drawn in the
    // editor's colours.
    option.initFrom(widget);
    option.rect = pixmap.rect();
    widget->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, widget);
    return QIcon(pixmap);
}

// Name and valuation share the name length, and notes and creditor share the long text length.
// Every other column (prices, allocations, lien and so on) gets 40 characters.
int maxLengthOf(int column) {
    if (column == GridName || column == GridValuation)
        return layout::NameLength;
    if (column == GridNotes || column == GridCreditor)
        return layout::LongTextLength;
    return 40; // numbers
}

// The sums use the whole cell: long amounts need every pixel of a price column.
class FooterDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The style paints the background of the cell and the footer paints the text itself. If the
    // text is too wide it first tries a condensed font and only then cuts the text short with an
    // ellipsis.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString text = plain.text;
        // The text is cleared so the style paints only the background and the frame; otherwise the
        // sum would be drawn twice.
        plain.text.clear();
        const QWidget* widget = plain.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
        // A 2-pixel margin on each side. For example, a 60-pixel column leaves 56 pixels for the
        // text.
        const QRect area = option.rect.adjusted(2, 0, -2, 0);
        // Saving and restoring keeps the font and pen set here out of the later cells.
        painter->save();
        painter->setFont(option.font);
        if (QFontMetricsF(painter->font()).horizontalAdvance(text) > area.width()) {
            QFont narrow = option.font; // before cutting an amount short, narrow it
            narrow.setStretch(QFont::Condensed);
            painter->setFont(narrow);
        }
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(area, int(plain.displayAlignment),
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
        painter->restore();
    }
};

} // namespace

// Ownership is chosen, not typed; the choice is written as soon as it is made.
QWidget* GridDelegate::createOwnershipEditor(QWidget* parent, const QModelIndex& index) const {
    // The choices are filled in only when the model is a PropertyListModel; under any other model
    // the combo stays empty.
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("OwnershipCombo"));
    if (const auto* list = qobject_cast<const PropertyListModel*>(index.model()))
        combo->addItems(list->ownershipChoices());
    // activated fires on each pick the user makes, even a repeat of the same item. commitData
    // writes the value at once instead of waiting for the editor to close. The const_cast is
    // needed because this method is const and a signal is not.
    connect(combo, &QComboBox::activated, this,
            [this, combo] { emit const_cast<GridDelegate*>(this)->commitData(combo); });
    return combo;
}

// The ownership combo is not recorded in m_editor, so openEditor only ever returns line edits.
QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    if (index.column() == GridOwnership)
        return createOwnershipEditor(parent, index);
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setMaxLength(maxLengthOf(index.column()));
    // The editor takes the cell's alignment from the model, so numbers keep their side while they
    // are edited.
    editor->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    if (index.column() == GridValuation) {
        QAction* dropDown = editor->addAction(dropDownIcon(editor), QLineEdit::TrailingPosition);
        dropDown->setObjectName(QStringLiteral("ValuationDropDown"));
        dropDown->setToolTip(QStringLiteral("Кто произвёл оценку"));
        // A persistent index still names the same cell if rows move before the button is pressed.
        const QPersistentModelIndex at(index);
        connect(dropDown, &QAction::triggered, this, [this, at, editor] { emit valuationDropDown(at, editor); });
    }
    // The most recent line edit is recorded. Because it is held in a QPointer, the record reads
    // null once that editor is deleted.
    m_editor = editor;
    m_editorIndex = index;
    return editor;
}

// The record is cleared only for the editor it names. Destroying an older editor after a newer one
// has opened leaves the newer one recorded.
void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == m_editor) {
        m_editor = nullptr;
        m_editorIndex = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

// A key press that keyPreview accepts is consumed here, so the base filter never handles it as
// Tab, Enter or Escape.
bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (keyPreview && (event->type() == QEvent::KeyPress) && keyPreview(object, event))
        return true;
    return QStyledItemDelegate::eventFilter(object, event);
}

// The delegate is installed after the indicator's row height is set. buildFooter runs last,
// because it copies that row height.
DBGridEh3::DBGridEh3(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("DBGridEh3"));
    m_header = new BandedHeader(this);
    setHorizontalHeader(m_header);
    // A heading is a title button here, not a way to select a column.
    disconnect(m_header, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(m_header, &QHeaderView::sectionEntered, this, nullptr);
    m_indicator = new RowIndicatorHeader(this);
    setVerticalHeader(m_indicator);
    // With a font 16 pixels high, rows are 22 pixels tall and can shrink to no less than 10.
    m_indicator->setDefaultSectionSize(fontMetrics().height() + 6);
    m_indicator->setMinimumSectionSize(fontMetrics().height() / 2 + 2);
    m_delegate = new GridDelegate(this);
    setItemDelegate(m_delegate);

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Any trigger opens an editor. Together with ensureEditor, this keeps the current cell
    // editable.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    // The view's own horizontal bar stays hidden; m_bottomBar, placed below the footer, stands in
    // for it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    // The current row stays highlighted when the grid loses the focus.
    QPalette colours = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);

    connect(m_header, &QHeaderView::sectionClicked, this, [this](int column) { emit titleClicked(column); });
    // Each width change in the headings is copied to the same column of the footer.
    connect(m_header, &QHeaderView::sectionResized, this,
            [this](int column, int, int size) { m_footer->setColumnWidth(column, size); });
    // The footer and the bar are children of the parent, not of the grid, so the parent's layout
    // can place them under it.
    buildFooter(parent);
}

// Together with the grid's own connections, this makes the footer a read-only, unfocusable single
// row that scrolls only when the grid does.
void DBGridEh3::buildFooter(QWidget* parent) {
    m_footer = new QTableView(parent);
    m_footer->setObjectName(QStringLiteral("DBGridEh3Footer"));
    m_footer->horizontalHeader()->hide();
    // The footer gets its own row indicator in the grid's font, so its columns start at the same x
    // as the grid's.
    auto* indicator = new RowIndicatorHeader(m_footer);
    m_footer->setVerticalHeader(indicator);
    indicator->setFont(font());
    indicator->setDefaultSectionSize(m_indicator->defaultSectionSize());
    m_footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_footer->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_footer->setFocusPolicy(Qt::NoFocus);
    m_footer->setSelectionMode(QAbstractItemView::NoSelection);
    m_footer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_footer->setWordWrap(false);
    m_footer->setItemDelegate(new FooterDelegate(m_footer));
    QFont bold = font();
    bold.setBold(true);
    m_footer->setFont(bold);
    QPalette colours = m_footer->palette();
    colours.setColor(QPalette::Text, Qt::black);
    m_footer->setPalette(colours);
    // The height is one row plus the frame on both sides. For example, a 22-pixel row with a
    // 1-pixel frame gives 24.
    m_footer->setFixedHeight(m_indicator->defaultSectionSize() + 2 * m_footer->frameWidth());

    m_bottomBar = new QScrollBar(Qt::Horizontal, parent);
    m_bottomBar->setObjectName(QStringLiteral("DBGridEh3HorzBar"));
    m_bottomBar->hide();
    QScrollBar* own = horizontalScrollBar();
    // The bar copies the range and page step of the view's hidden bar, and it shows only when
    // there is something to scroll.
    connect(own, &QScrollBar::rangeChanged, this, [this, own](int min, int max) {
        m_bottomBar->setRange(min, max);
        m_bottomBar->setPageStep(own->pageStep());
        m_bottomBar->setVisible(max > min);
    });
    // One value drives both the visible bar and the footer, so the sums scroll together with the
    // columns.
    connect(own, &QScrollBar::valueChanged, this, [this](int value) {
        m_bottomBar->setValue(value);
        m_footer->horizontalScrollBar()->setValue(value);
    });
    // Dragging the visible bar moves the view. The value then comes back to the bar unchanged, and
    // an unchanged value emits nothing more, so the update does not loop.
    connect(m_bottomBar, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
}

void DBGridEh3::setModels(PropertyListModel* list, PropertyFooterModel* footer) {
    m_list = list;
    setModel(list);
    m_footer->setModel(footer);
    connect(list, &PropertyListModel::valueRefused, this, &DBGridEh3::valueRefused);
    // After a reset no row is marked until a cell becomes current again.
    connect(list, &QAbstractItemModel::modelReset, this, [this] { m_indicator->setCurrentRow(-1); });
    // The footer's columns are matched to the grid's hidden flags and widths.
    syncFooterColumns();
}

QLineEdit* DBGridEh3::openEditor() const {
    return m_delegate->openEditor();
}

// With no line edit open there is nothing to commit. The ownership combo has already committed
// each pick on its own.
bool DBGridEh3::commitEditor() {
    QLineEdit* editor = openEditor();
    if (!editor)
        return true;
    // While this flag is set, a refusal emitted during commitData is only recorded. It is reported
    // below, after the commit.
    m_committing = true;
    m_refused = false;
    commitData(editor);
    m_committing = false;
    if (!m_refused)
        return true;
    showRefusal();
    return false;
}

// The open editor is reloaded from the model, so it shows the stored value again instead of the
// refused text.
void DBGridEh3::valueRefused(const QString& message) {
    m_refused = true;
    m_pendingRefusal = message;
    if (QLineEdit* editor = openEditor())
        m_delegate->setEditorData(editor, m_delegate->openEditorIndex());
    // Told after the commit has run its course, never from inside it.
    if (!m_committing)
        QMetaObject::invokeMethod(this, &DBGridEh3::showRefusal, Qt::QueuedConnection);
}

void DBGridEh3::showRefusal() {
    // Emptying the message as it is taken means a refusal is reported at most once. With no
    // reportRefusal set, the message is dropped.
    const QString message = std::exchange(m_pendingRefusal, QString());
    if (!message.isEmpty() && reportRefusal)
        reportRefusal(message);
}

// Nothing opens without an open list or a current cell. A second editor is not opened on a cell
// that already has one.
void DBGridEh3::ensureEditor() {
    if (!m_list || !m_list->isOpen())
        return;
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    if (openEditor() && m_delegate->openEditorIndex() == current)
        return;
    // The single-argument edit reaches the override below, so the text is selected in the same
    // way.
    edit(current);
}

void DBGridEh3::setColumnShown(int column, bool shown) {
    setColumnHidden(column, !shown);
    m_footer->setColumnHidden(column, !shown);
}

// The twelve stored columns share the viewport width in proportion to their design widths, and
// hidden ones keep their widths. The law columns get fixed widths: column 13 reads
// LawColumnWidths[1], which is 100.
void DBGridEh3::fitColumns() {
    ColumnFlags shown{};
    for (int c = 0; c < GridColumnCount; ++c)
        shown[size_t(c)] = !isColumnHidden(c);
    const ColumnWidths widths = fittedWidths(viewport()->width(), shown);
    for (int c = 0; c < GridColumnCount; ++c)
        if (shown[size_t(c)])
            setColumnWidth(c, widths[size_t(c)]);
    for (int c = GridOwnership; c < GridAllColumnCount; ++c)
        setColumnWidth(c, LawColumnWidths[size_t(c - GridOwnership)]);
    // The footer then copies the grid's hidden flags and widths for all sixteen columns.
    syncFooterColumns();
}

void DBGridEh3::syncFooterColumns() {
    for (int c = 0; c < GridAllColumnCount; ++c) {
        m_footer->setColumnHidden(c, isColumnHidden(c));
        m_footer->setColumnWidth(c, columnWidth(c));
    }
}

void DBGridEh3::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    m_indicator->setCurrentRow(current.row());
    // Moving to another column of the same row does not emit currentRowChanged.
    if (current.row() != previous.row())
        emit currentRowChanged(current.row());
}

bool DBGridEh3::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool opened = QTableView::edit(index, trigger, event);
    // All of the text selected, the start of it in sight.
    if (QLineEdit* editor = openEditor(); opened && editor && editor->selectedText() == editor->text())
        editor->setSelection(int(editor->text().size()), -int(editor->text().size()));
    return opened;
}

void DBGridEh3::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Every resize fits the columns to the new width.
    fitColumns();
}

void DBGridEh3::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // The editor opens after the focus change has finished. hasFocus is checked again because the
    // focus may have moved on by then.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                ensureEditor();
        },
        Qt::QueuedConnection);
}

} // namespace ravnobor::editor
