/*
 * Builds the import dialog and keeps its preview, field choices and plan in step. Choosing a sheet
 * shows its rows, guesses whether the first row holds headings and which columns fill which
 * fields, and fills the field combos. Every change to a combo or to the headings box replans
 * through planImport and shows the counts and skipped rows. The m_filling flag is set while the
 * code itself changes widgets, so their signals do not cause a second guess or a replan at each
 * step. plan() is what the caller writes once the dialog is accepted.
 */
#include "sheets/TFormImport.h"

#include "services/HelpButton.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace ravnobor::sheets {

// The first rows of the chosen sheet, numbered as in the file.
class SheetPreviewModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows at most PreviewRows rows; the caller supplies the column count, so short rows still
    // line up under the widest one.
    void show(const Sheet* sheet, int columns) {
        beginResetModel();
        m_sheet = sheet;
        m_rows = int(std::min<size_t>(sheet->rows.size(), TFormImport::PreviewRows));
        m_columns = columns;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !m_sheet)
            return {};
        const QStringList& row = m_sheet->rows[size_t(index.row())];
        // Cells past the end of a short row show as empty.
        return index.column() < row.size() ? row[index.column()] : QString();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        // Rows are numbered from 1 as in the file, and columns are shown as letters.
        return orientation == Qt::Horizontal ? QVariant(columnLetters(section)) : QVariant(section + 1);
    }

private:
    const Sheet* m_sheet = nullptr;
    int m_rows = 0;
    int m_columns = 0;
};

// Counts from 1 in base 26 with no zero digit. Column 27 gives n = 28, so the last letter is 'B'
// from 27 % 26 = 1; then n = 1 gives 'A', making "AB". Column 25 gives just "Z".
QString columnLetters(int column) {
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
    return letters;
}

namespace {

// Both arrays follow the ImportField order, so field index f names and labels combo f.
constexpr std::array<const char16_t*, FieldCount> ComboNames = {
    u"ComboName",  u"ComboPrice1",    u"ComboPrice2", u"ComboPriceAgreed", u"ComboValuation",
    u"ComboNotes", u"ComboOwnership", u"ComboLien",   u"ComboNotDivided"};
constexpr std::array<const char16_t*, FieldCount> FieldCaptions = {
    u"Наименование", u"Цена 1",         u"Цена 2",      u"Согласованная цена", u"Оценка",
    u"Заметки",      u"Принадлежность", u"Обременение", u"Не делится"};

int widestRow(const Sheet& sheet) {
    qsizetype widest = 0;
    for (const QStringList& row : sheet.rows)
        widest = std::max(widest, row.size());
    return int(widest);
}

} // namespace

TFormImport::TFormImport(Workbook workbook, bool chooseSheet, const QString& party1, const QString& party2,
                         HelpBook help, QWidget* parent)
    : QDialog(parent), m_workbook(std::move(workbook)), m_party1(party1), m_party2(party2) {
    setObjectName(QStringLiteral("FormImport"));
    setWindowTitle(QStringLiteral("Импорт списка имущества"));
    setModal(true);
    // sheet() falls back to index 0, so there must be at least one sheet.
    if (m_workbook.sheets.empty())
        m_workbook.sheets.emplace_back(); // the window always shows a table, if an empty one
    buildWindow(help);
    // Set after buildWindow creates the chooser, and before sheetChosen fills everything for the
    // first sheet.
    ComboSheet->setVisible(chooseSheet);
    sheetChosen();
}

TFormImport::~TFormImport() = default;

void TFormImport::buildWindow(HelpBook help) {
    auto* column = new QVBoxLayout(this);
    ComboSheet = new QComboBox(this);
    ComboSheet->setObjectName(QStringLiteral("ComboSheet"));
    for (const Sheet& sheet : m_workbook.sheets)
        ComboSheet->addItem(sheet.name);
    column->addWidget(ComboSheet);
    CheckHeader = new QCheckBox(QStringLiteral("Первая строка — заголовки"), this);
    CheckHeader->setObjectName(QStringLiteral("CheckHeader"));
    column->addWidget(CheckHeader);
    TableImport = new QTableView(this);
    TableImport->setObjectName(QStringLiteral("TableImport"));
    TableImport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableImport->verticalHeader()->setDefaultSectionSize(TableImport->fontMetrics().height() + 6);
    m_preview = new SheetPreviewModel(this);
    TableImport->setModel(m_preview);
    column->addWidget(TableImport, 1);
    column->addWidget(buildFieldCombos());
    LabelCount = new QLabel(this);
    LabelCount->setObjectName(QStringLiteral("LabelCount"));
    column->addWidget(LabelCount);
    ListSkipped = new QListWidget(this);
    ListSkipped->setObjectName(QStringLiteral("ListSkipped"));
    ListSkipped->setMaximumHeight(120);
    column->addWidget(ListSkipped);

    auto* buttons = new QDialogButtonBox(this);
    ButtonImport = buttons->addButton(QStringLiteral("Импортировать"), QDialogButtonBox::AcceptRole);
    ButtonImport->setObjectName(QStringLiteral("ButtonImport"));
    ButtonCancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addButton(addHelpButton(*this, help, 630), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    // Connected only after every widget exists and the sheet names are added, so adding the names
    // does not reach sheetChosen early.
    connect(ComboSheet, &QComboBox::currentIndexChanged, this, &TFormImport::sheetChosen);
    // Ticking the box by hand guesses the mapping again for the new headings choice, replacing the
    // user's picks. sheetChosen sets the box under m_filling and makes its own guess.
    connect(CheckHeader, &QCheckBox::toggled, this, [this] {
        if (!m_filling)
            fillFieldCombos(guessMapping(sheet(), CheckHeader->isChecked(), m_party1, m_party2));
    });
    resize(760, 620);
}

QWidget* TFormImport::buildFieldCombos() {
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    for (int field = 0; field < FieldCount; ++field) {
        auto* combo = new QComboBox(box);
        combo->setObjectName(QString::fromUtf16(ComboNames[size_t(field)]));
        form->addRow(QString::fromUtf16(FieldCaptions[size_t(field)]), combo);
        // Changes made while fillFieldCombos refills the combos are skipped; it replans once at
        // the end.
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                replan();
        });
        fieldCombos[size_t(field)] = combo;
    }
    return box;
}

const Sheet& TFormImport::sheet() const {
    const int index = ComboSheet->currentIndex();
    // An index of -1, as in a combo with no current item, falls back to the first sheet.
    return m_workbook.sheets[index >= 0 && size_t(index) < m_workbook.sheets.size() ? size_t(index) : 0];
}

void TFormImport::sheetChosen() {
    const Sheet& current = sheet();
    m_preview->show(&current, widestRow(current));
    const bool header = guessHeader(current);
    // Keeps the toggled handler from guessing a second time; the guess below uses the same header
    // value.
    m_filling = true;
    CheckHeader->setChecked(header);
    m_filling = false;
    fillFieldCombos(guessMapping(current, header, m_party1, m_party2));
}

void TFormImport::fillFieldCombos(const ImportMapping& mapping) {
    const Sheet& current = sheet();
    const int columns = m_preview->columnCount();
    const bool header = CheckHeader->isChecked();
    // Entry 0 is "—" for no column, so combo index = column + 1. With headings, column 2 headed
    // "Цена" shows as "C: Цена", and a mapping column of -1 selects "—".
    QStringList choices{QStringLiteral("—")};
    for (int c = 0; c < columns; ++c) {
        const QString heading = header && !current.rows.empty() && c < current.rows.front().size()
                                    ? current.rows.front()[c].simplified()
                                    : QString();
        choices << (heading.isEmpty() ? columnLetters(c) : columnLetters(c) + QStringLiteral(": ") + heading);
    }
    m_filling = true;
    for (int field = 0; field < FieldCount; ++field) {
        QComboBox* combo = fieldCombos[size_t(field)];
        combo->clear();
        combo->addItems(choices);
        combo->setCurrentIndex(mapping.column[size_t(field)] + 1);
    }
    m_filling = false;
    replan();
}

ImportMapping TFormImport::mapping() const {
    ImportMapping mapping;
    mapping.header = CheckHeader->isChecked();
    mapping.party1 = m_party1;
    mapping.party2 = m_party2;
    for (int field = 0; field < FieldCount; ++field)
        mapping.column[size_t(field)] = fieldCombos[size_t(field)]->currentIndex() - 1;
    return mapping;
}

void TFormImport::replan() {
    const ImportMapping chosen = mapping();
    // Without a name column nothing can be planned, so the plan is emptied and the import button
    // is disabled below.
    m_plan = chosen.column[FieldName] >= 0 ? planImport(sheet(), chosen) : ImportPlan{};
    LabelCount->setText(
        QStringLiteral("Будет добавлено: %1. Пропущено: %2.").arg(m_plan.items.size()).arg(m_plan.skipped.size()));
    ListSkipped->clear();
    // The count line counts all skipped rows, but the list shows only the first ShownSkipped: 1500
    // skipped rows give 1000 lines and "… и ещё 500".
    const size_t shown = std::min<size_t>(m_plan.skipped.size(), ShownSkipped);
    QStringList lines;
    for (size_t i = 0; i < shown; ++i)
        lines << QStringLiteral("Строка %1: %2").arg(m_plan.skipped[i].row).arg(m_plan.skipped[i].reason);
    if (m_plan.skipped.size() > shown)
        lines << QStringLiteral("… и ещё %1").arg(m_plan.skipped.size() - shown);
    ListSkipped->addItems(lines);
    ButtonImport->setEnabled(chosen.column[FieldName] >= 0 && !m_plan.items.empty());
}

} // namespace ravnobor::sheets
