/*
 * A fixed-size dialog for entering one item of property: the name, both parties' prices, the
 * agreed price, who made the valuation, notes, and the division fields for ownership, lien,
 * non-common part and creditor. Controls are placed by absolute geometry in two group boxes, with
 * one tab order chained across both. runEntry fills the fields from an ItemFields, shows the
 * dialog through UserDialogs, and repeats until the write succeeds or the user cancels.
 * SB_NewClick, reached from both the Edit_NewItem and SB_New commands, uses it to append a row to
 * the list dataset.
 */
#include "editor/TFormNewZap.h"

#include "editor/ItemRecord.h"
#include "editor/TFormMaternity.h"
#include "help/Help.h"
#include "services/AppState.h"
#include "services/MainWindowCommands.h"
#include "services/UserDialogs.h"
#include "store/Error.h"
#include "store/ItemLaw.h"
#include "store/Layout.h"
#include "store/TDataModule1.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace ravnobor {

namespace {
// The buttons stand at the foot, below the division's fields that grew the dialog.
constexpr int ButtonsTop = 460;
} // namespace

TFormNewZap::TFormNewZap(MainWindowCommands& commands, store::TDataModule1& data, const AppState& state,
                         UserDialogs& dialogs, const HelpAccess& help, QWidget* parent)
    : QDialog(parent), m_data(data), m_state(state), m_dialogs(dialogs), m_help(help) {
    setObjectName(QStringLiteral("FormNewZap"));
    setWindowTitle(QStringLiteral("Введите новую запись"));
    // The size is fixed at 358×496 and the window has no resize hint. The controls depend on that
    // size through their absolute positions, such as ButtonsTop.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(358, 496);
    buildControls();
    buildLawControls();

    for (CommandId add : {CommandId::Edit_NewItem, CommandId::SB_New})
        commands.onTriggered(add, [this] { SB_NewClick(); });
}

// Labels are plain text, so names typed by users show as they stand.
QLabel* TFormNewZap::addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(at);
    return label;
}

// maxLength caps the typed text per field: 40 for prices, layout's lengths for name and notes.
QLineEdit* TFormNewZap::addEdit(QWidget* parent, const QString& name, const QRect& at, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(at);
    edit->setMaxLength(maxLength);
    return edit;
}

QPushButton* TFormNewZap::addButton(const QString& name, const QString& text, const QRect& at) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setGeometry(at);
    // Neither button answers Enter: the dialog has no default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void TFormNewZap::buildControls() {
    constexpr int priceLength = 40;
    addLabel(this, QStringLiteral("Label1"), QStringLiteral("Наименование имущества"), {8, 8, 342, 16});
    Edit_Naim = addEdit(this, QStringLiteral("Edit_Naim"), {8, 26, 342, 24}, layout::NameLength);

    auto* group = new QGroupBox(QStringLiteral("Цена имущества"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(4, 58, 350, 162);
    // The valuation box stands right of the agreed price, past its label's text.
    const QString agreedText = QStringLiteral("Итоговая согласованная цена");
    // The valuation column starts at x 196, or further right if the agreed-price label is wider.
    // With a 200-pixel text it starts at 8+200+8 = 216 and is 350-216-8 = 126 pixels wide.
    const int valuationX = std::max(196, 8 + fontMetrics().horizontalAdvance(agreedText) + 8);
    const int valuationWidth = group->width() - valuationX - 8;
    addLabel(group, QStringLiteral("Label2"), QStringLiteral("Первая сторона"), {8, 22, 180, 16});
    Edit_C1 = addEdit(group, QStringLiteral("Edit_C1"), {8, 40, 122, 24}, priceLength);
    Lab1 = addLabel(group, QStringLiteral("Lab1"), QStringLiteral("руб."), {136, 44, 60, 16});
    addLabel(group, QStringLiteral("Label3"), QStringLiteral("Вторая сторона"), {8, 68, 180, 16});
    Edit_C2 = addEdit(group, QStringLiteral("Edit_C2"), {8, 86, 122, 24}, priceLength);
    Lab2 = addLabel(group, QStringLiteral("Lab2"), QStringLiteral("руб."), {136, 90, 60, 16});
    // The agreed-price label ends 4 pixels before the valuation column.
    addLabel(group, QStringLiteral("Label4"), agreedText, {8, 114, valuationX - 12, 16});
    Edit_CS = addEdit(group, QStringLiteral("Edit_CS"), {8, 132, 122, 24}, priceLength);
    Lab3 = addLabel(group, QStringLiteral("Lab3"), QStringLiteral("руб."), {136, 136, 60, 16});
    addLabel(group, QStringLiteral("Label5"), QStringLiteral("Оценка произведена"),
             {valuationX, 114, valuationWidth, 16});
    ComboBox_Oc = new QComboBox(group);
    ComboBox_Oc->setObjectName(QStringLiteral("ComboBox_Oc"));
    // The valuation combo is editable but inserts nothing, so typed text stays as the edit text
    // without joining the list. Its first two entries are renamed by setPartyNames.
    ComboBox_Oc->setEditable(true);
    ComboBox_Oc->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_Oc->addItems({QStringLiteral("Сторона 1"), QStringLiteral("Сторона 2"), QStringLiteral("Риэлтер"),
                           QStringLiteral("Эксперт")});
    ComboBox_Oc->lineEdit()->setMaxLength(layout::NameLength);
    ComboBox_Oc->setGeometry(valuationX, 132, valuationWidth, 24);

    addLabel(this, QStringLiteral("Label6"), QStringLiteral("Заметки"), {8, 226, 342, 16});
    Edit_Zam = addEdit(this, QStringLiteral("Edit_Zam"), {8, 244, 342, 24}, layout::LongTextLength);

    Button3 = addButton(QStringLiteral("Button3"), QStringLiteral("Справка"), {8, ButtonsTop, 85, 27});
    Button1 = addButton(QStringLiteral("Button1"), QStringLiteral("OK"), {180, ButtonsTop, 82, 27});
    Button2 = addButton(QStringLiteral("Button2"), QStringLiteral("Отмена"), {268, ButtonsTop, 82, 27});
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

    // Tab goes from the name to the notes and buttons, then through the prices and valuation to
    // Help; buildLawControls continues the chain from Button3.
    setTabOrder(Edit_Naim, Edit_Zam);
    setTabOrder(Edit_Zam, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Edit_C1);
    setTabOrder(Edit_C1, Edit_C2);
    setTabOrder(Edit_C2, Edit_CS);
    setTabOrder(Edit_CS, ComboBox_Oc);
    setTabOrder(ComboBox_Oc, Button3);
}

void TFormNewZap::buildLawControls() {
    auto* group = new QGroupBox(QStringLiteral("Раздел имущества"), this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    group->setGeometry(4, 274, 350, 176);
    addLabel(group, QStringLiteral("Label7"), layout::OwnershipColumn, {8, 20, 120, 16});
    ComboBox_Own = new QComboBox(group);
    ComboBox_Own->setObjectName(QStringLiteral("ComboBox_Own"));
    ComboBox_Own->setGeometry(130, 16, 212, 24);
    // fields() stores the combo's index as the owner, so the entries must follow the order Common,
    // PersonalOf1, PersonalOf2. Their placeholder party names are replaced by setPartyNames.
    for (int owner : {layout::Common, layout::PersonalOf1, layout::PersonalOf2})
        ComboBox_Own->addItem(store::ownershipText(owner, QStringLiteral("Сторона 1"), QStringLiteral("Сторона 2")));
    addLabel(group, QStringLiteral("Label8"), layout::LienColumn, {8, 46, 150, 16});
    Edit_Lien = addEdit(group, QStringLiteral("Edit_Lien"), {8, 64, 122, 24}, 40);
    Lab4 = addLabel(group, QStringLiteral("Lab4"), QStringLiteral("руб."), {136, 68, 40, 16});
    addLabel(group, QStringLiteral("Label9"), layout::NotDividedColumn, {180, 46, 160, 16});
    Edit_NotDiv = addEdit(group, QStringLiteral("Edit_NotDiv"), {180, 64, 162, 24}, 40);
    Button_Maternity = new QPushButton(QStringLiteral("Материнский капитал…"), group);
    Button_Maternity->setObjectName(QStringLiteral("Button_Maternity"));
    Button_Maternity->setGeometry(180, 94, 162, 27);
    Button_Maternity->setAutoDefault(false);
    addLabel(group, QStringLiteral("Label10"), QStringLiteral("Кредитор (банк, договор)"), {8, 126, 334, 16});
    Edit_Creditor = addEdit(group, QStringLiteral("Edit_Creditor"), {8, 144, 334, 24}, layout::LongTextLength);
    // One maternity dialog is created as a child of this one and reused for every click.
    FormMaternity = new TFormMaternity(m_dialogs, HelpBook(m_help.paths, m_help.dialogs, m_help.desktop), this);
    connect(Button_Maternity, &QPushButton::clicked, this, [this] {
        // An empty result, as after Cancel, leaves Edit_NotDiv as it was; an accepted fraction
        // replaces its text.
        const QString part = FormMaternity->askPart();
        if (!part.isEmpty())
            Edit_NotDiv->setText(part);
    });
    setTabOrder(Button3, ComboBox_Own);
    setTabOrder(ComboBox_Own, Edit_Lien);
    setTabOrder(Edit_Lien, Edit_NotDiv);
    setTabOrder(Edit_NotDiv, Button_Maternity);
    setTabOrder(Button_Maternity, Edit_Creditor);
}

void TFormNewZap::setPartyNames(const QString& party1, const QString& party2) {
    // The first two valuation entries and the two personal ownership entries take the party names;
    // the common entry keeps its text.
    ComboBox_Oc->setItemText(0, party1);
    ComboBox_Oc->setItemText(1, party2);
    ComboBox_Own->setItemText(layout::PersonalOf1, store::ownershipText(layout::PersonalOf1, party1, party2));
    ComboBox_Own->setItemText(layout::PersonalOf2, store::ownershipText(layout::PersonalOf2, party1, party2));
}

// runEntry calls this before each showing, so all four "руб." labels take the current currency
// suffix.
void TFormNewZap::FormActivate() {
    for (QLabel* label : {Lab1, Lab2, Lab3, Lab4})
        label->setText(m_state.currencySuffix);
}

void TFormNewZap::Button3Click() {
    ShowHelpTopic(m_help, 780);
}

void TFormNewZap::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    // Escape, Enter and Return are swallowed, so the dialog closes only through its buttons or the
    // window's close button.
    case Qt::Key_Enter:
    case Qt::Key_Return:
        event->accept(); // QDialog would close on these
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

editor::ItemFields TFormNewZap::fields() const {
    // The first six values initialise ItemFields in declaration order: name, price1, price2,
    // agreedPrice, valuation, notes.
    editor::ItemFields item{Edit_Naim->text(),          Edit_C1->text(), Edit_C2->text(), Edit_CS->text(),
                            ComboBox_Oc->currentText(), Edit_Zam->text()};
    item.owner = ComboBox_Own->currentIndex();
    item.lien = Edit_Lien->text();
    item.notDivided = Edit_NotDiv->text();
    item.creditor = Edit_Creditor->text();
    return item;
}

void TFormNewZap::setFields(const editor::ItemFields& item) {
    Edit_Naim->setText(item.name);
    Edit_C1->setText(item.price1);
    Edit_C2->setText(item.price2);
    Edit_CS->setText(item.agreedPrice);
    // setEditText shows any valuation text, even one that is not among the combo's entries.
    ComboBox_Oc->setEditText(item.valuation);
    Edit_Zam->setText(item.notes);
    ComboBox_Own->setCurrentIndex(item.owner);
    Edit_Lien->setText(item.lien);
    Edit_NotDiv->setText(item.notDivided);
    Edit_Creditor->setText(item.creditor);
}

bool TFormNewZap::runEntry(const editor::ItemFields& initial, const QString& caption,
                           const std::function<void(const editor::ItemFields&)>& write) {
    setFields(initial);
    setWindowTitle(caption);
    Edit_Naim->setFocus();
    // After a refused entry the dialog is shown again with the user's text still in place, since
    // the fields are filled only once before the loop.
    for (;;) {
        FormActivate();
        if (m_dialogs.exec(*this) != QDialog::Accepted)
            return false;
        const editor::ItemFields entry = fields();
        // An empty name is refused with a warning before anything is written.
        if (entry.name.isEmpty()) {
            m_dialogs.message(this, QMessageBox::Warning, QStringLiteral("Внимание!"),
                              QStringLiteral("Введите наименование имущества"), QMessageBox::Ok);
            continue;
        }
        try {
            write(entry);
            return true;
        } catch (const Error& e) {
            m_dialogs.showError(this, e.message());
        }
    }
}

void TFormNewZap::SB_NewClick() {
    // The board and the status line follow the writer's announcement of the new item.
    auto& list = m_data.ADODataSet1();
    // The list dataset is opened with the current locale for each write and closed afterwards,
    // whether or not writeItem succeeds. A failed write's Error reaches runEntry, which shows it
    // and offers the dialog again.
    runEntry(editor::itemForAdding(), QStringLiteral("Введите новую запись"), [&list](const editor::ItemFields& item) {
        list.setLocale(QLocale());
        list.open();
        try {
            editor::writeItem(list, item, true);
        } catch (...) {
            list.close();
            throw;
        }
        list.close();
    });
}

} // namespace ravnobor
