/*
 * A modal dialog for choosing whether an item is common property or personal property of party 1
 * or of party 2. The constructor builds the name label, three radio buttons and an OK/Cancel/help
 * box. show() sets the captions from ownershipText and checks the item's current owner. After the
 * dialog runs, the caller reads chosenOwner. The radio buttons share one parent, so Qt keeps
 * exactly one of them checked.
 */
#include "split/TFormOwnership.h"

#include "services/HelpButton.h"
#include "store/ItemLaw.h"
#include "store/Layout.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ravnobor {

TFormOwnership::TFormOwnership(HelpBook help, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormOwnership"));
    setWindowTitle(QStringLiteral("Принадлежность"));
    setModal(true);
    LabelItemName = new QLabel(this);
    LabelItemName->setObjectName(QStringLiteral("LabelItemName"));
    LabelItemName->setTextFormat(Qt::PlainText);
    LabelItemName->setWordWrap(true);
    // All three buttons are children of the dialog, which makes them auto-exclusive without a
    // button group.
    const auto radio = [this](const char* name) {
        auto* button = new QRadioButton(this);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    RadioCommon = radio("RadioCommon");
    RadioPersonal1 = radio("RadioPersonal1");
    RadioPersonal2 = radio("RadioPersonal2");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtonCancel"));
    // Only Cancel gets a Russian caption; OK keeps the standard text.
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    buttons->addButton(addHelpButton(*this, help, 310), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(LabelItemName);
    for (QRadioButton* button : {RadioCommon, RadioPersonal1, RadioPersonal2})
        column->addWidget(button);
    column->addWidget(buttons);
}

void TFormOwnership::show(const QString& itemName, int owner, const QString& party1, const QString& party2) {
    LabelItemName->setText(itemName);
    // Any owner value other than PersonalOf1 or PersonalOf2 checks RadioCommon.
    RadioCommon->setText(store::ownershipText(layout::Common, party1, party2));
    RadioPersonal1->setText(store::ownershipText(layout::PersonalOf1, party1, party2));
    RadioPersonal2->setText(store::ownershipText(layout::PersonalOf2, party1, party2));
    (owner == layout::PersonalOf1   ? RadioPersonal1
     : owner == layout::PersonalOf2 ? RadioPersonal2
                                    : RadioCommon)
        ->setChecked(true);
}

// Falls back to Common when neither personal button is checked, which matches the fallback in
// show().
int TFormOwnership::chosenOwner() const {
    if (RadioPersonal1->isChecked())
        return layout::PersonalOf1;
    if (RadioPersonal2->isChecked())
        return layout::PersonalOf2;
    return layout::Common;
}

} // namespace ravnobor
