/*
 * Builds the share row of the parties window, keeps party 2's share in step with what is typed for
 * party 1, and writes a changed share to the case. load must come first: it records the stored
 * text that store compares against. store updates that record after each write, so a second call
 * with the same text writes nothing.
 */
#include "settings/ShareField.h"

#include "services/UserDialogs.h"
#include "split/DebtShares.h"
#include "split/SplitStore.h"
#include "store/Share.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace ravnobor::settings {

// The line edits and labels belong to the window, and this object is the window's child; the row
// layout is created without a parent for the caller to place.
ShareField::ShareField(QWidget& window) : QObject(&window) {
    EditShare1 = new QLineEdit(&window);
    EditShare1->setObjectName(QStringLiteral("EditShare1"));
    EditShare1->setMaxLength(20);
    EditShare1->setPlaceholderText(QStringLiteral("поровну"));
    EditShare1->setToolTip(QStringLiteral("Процент (60 или 33,33) или дробь (1/3); пусто — доли равные"));
    EditShare2 = new QLineEdit(&window);
    EditShare2->setObjectName(QStringLiteral("EditShare2"));
    EditShare2->setReadOnly(true);
    EditShare2->setFocusPolicy(Qt::NoFocus);
    EditShare2->setPlaceholderText(QStringLiteral("поровну"));
    auto* label1 = new QLabel(QStringLiteral("Доля стороны 1"), &window);
    label1->setBuddy(EditShare1);
    auto* label2 = new QLabel(QStringLiteral("Доля стороны 2"), &window);
    m_row = new QHBoxLayout;
    m_row->addWidget(label1);
    m_row->addWidget(EditShare1, 1);
    m_row->addSpacing(12);
    m_row->addWidget(label2);
    m_row->addWidget(EditShare2, 1);
    connect(EditShare1, &QLineEdit::textChanged, this, &ShareField::showOtherShare);
}

void ShareField::load(store::Database& db) {
    m_shown = split::storedShareText(db);
    EditShare1->setText(m_shown);
    // Called directly because setText emits no textChanged when the field already holds the same
    // text, and the other share must still be shown.
    showOtherShare();
}

void ShareField::showOtherShare() {
    // A dash while the text is no share, so that the empty field's "поровну" cannot mislead.
    const QString typed = EditShare1->text();
    EditShare2->setText(Share::isValid(typed) ? Share::parse(typed).otherText() : QStringLiteral("—"));
}

bool ShareField::acceptable(UserDialogs& dialogs, QWidget* parent) const {
    QString error;
    if (Share::isValid(EditShare1->text(), &error))
        return true;
    dialogs.message(parent, QMessageBox::Warning, QStringLiteral("Внимание!"), error, QMessageBox::Ok);
    return false;
}

bool ShareField::store(store::Database& db, store::CaseWriter& writer, UserDialogs& dialogs, QWidget* parent,
                       int priceBasis) {
    const QString typed = EditShare1->text().trimmed();
    // An unchanged share, compared without surrounding spaces, or an invalid one writes nothing;
    // acceptable is the check that tells the user why.
    if (typed == m_shown.trimmed() || !Share::isValid(typed))
        return false;
    // Debts divided by the old share follow the new one when the user wants, in the same step.
    const Share old = split::caseShare(db);
    std::vector<split::DebtItem> debts;
    // Debts of both division variants under the given price basis are gathered, passing the old
    // share so that only debts divided by it are returned.
    for (int variant = 0; variant < 2; ++variant)
        for (split::DebtItem& debt : split::debtsOf(db, variant, priceBasis, &old))
            debts.push_back(std::move(debt));
    // Without such debts no question is asked; answering No leaves them as they are, while the new
    // share is still stored.
    if (!debts.empty() &&
        dialogs.message(parent, QMessageBox::Question, QStringLiteral("Вопрос"),
                        QStringLiteral("Долги разделены по прежним долям дела. Разделить их по новым долям?"),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        debts.clear();
    split::storeShareWithDebts(db, writer, typed, debts);
    m_shown = typed;
    return true;
}

} // namespace ravnobor::settings
