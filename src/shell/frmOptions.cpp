/*
 * Edits the settings row held by gControl in a dialog whose line edits are checked as they are
 * left. eventFilter watches every edit and button: on focus-in it shows the widget's help text in
 * the status bar, and on focus-out it runs FieldLeft and pulls the focus back when FieldLeft
 * refuses. OK and Recalc Ages re-run the same checks through AllFieldsValid, because a keyboard
 * press never fires focus-out. OK copies every field into gControl and calls Update; Recalc Ages
 * stores the age date and rewrites every Master row's Age inside one transaction.
 */
#include "shell/frmOptions.h"

#include "common/BusyCursor.h"
#include "common/Progress.h"
#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/Basic.h"
#include "platform/Prompt.h"
#include "ui/LineText.h"
#include "ui/SaveOrUndo.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int TwipsPerPixel = 15;

// The age limits are stored in small whole-number columns.
bool isWholeNumber(const QString &text)
{
    // Accepts 1 to 5 digits after trimming, up to 32767: " 12 " passes, while "40000", "-3" and
    // "+5" fail.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
    const QString t = text.trimmed();
    return digits.match(t).hasMatch() && t.toInt() <= 32767;
}

}

frmOptions::frmOptions(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    BusyCursor busy;
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));

    // Every edit gets a help property for the status bar and a maxLength where nonzero (0 keeps
    // Qt's default). It also gets this dialog as event filter, so its focus changes pass through
    // eventFilter.
    auto edit = [this](const char *name, const QString &help, int maxLength) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setProperty("help", help);
        if (maxLength)
            e->setMaxLength(maxLength);
        LineText::Guard(e);
        e->installEventFilter(this);
        return e;
    };
    // Buttons also carry help and the filter. OK and Cancel get empty help, so focusing them
    // clears the status bar. 1095 twips at 15 per pixel gives a 73-pixel minimum width.
    auto button = [this](const char *name, const QString &caption, const QString &help) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setProperty("help", help);
        b->setMinimumWidth(1095 / TwipsPerPixel);
        b->installEventFilter(this);
        return b;
    };

    // Room for a month written out ("30 September 2026"); it is kept as dd/mm/yyyy.
    txtAgeDate = edit("txtAgeDate", QStringLiteral("Enter the date as DD/MM/YY at which ages are to be calculated"), 20);
    txtMaxDisplayAge = edit("txtMaxDisplayAge", QStringLiteral("Enter the maximum age to be displayed"), 5);
    txtMaxJuniorAge = edit("txtMaxJuniorAge",
                           QStringLiteral("Enter the maximum age at which a player is considered to be a junior."), 5);
    cmdCalcAges = button("cmdCalcAges", QStringLiteral("Recalc Ages"), QStringLiteral("Recalculate ages of all players."));
    cmdCalcAges->setAutoDefault(false);
    // The stored letters end in the blank the settings add.
    txtBCFGradeChars = edit("txtBCFGradeChars", QStringLiteral("Enter the allowable BCF Grade characters"), 19);
    // Used only for the help texts: txtUD1 asks for the first field's literal, and so on up to
    // txtUD4.
    const char *ordinals[] = {"first", "second", "third", "fourth"};
    for (int i = 0; i < 4; ++i)
        txtUD[i] = edit(QStringLiteral("txtUD%1").arg(i + 1).toLatin1().constData(),
                        QStringLiteral("Enter the literal to be used for the %1 user defined field")
                            .arg(QLatin1String(ordinals[i])),
                        20);
    chkCase = new QCheckBox(QStringLiteral("Print peoples Surname's in capitials"), this);
    chkCase->setObjectName(QStringLiteral("chkCase"));
    cmdOk = button("cmdOk", QStringLiteral("OK"), QString());
    cmdOk->setDefault(true);
    cmdCancel = button("cmdCancel", QStringLiteral("Cancel"), QString());
    cmdCancel->setAutoDefault(false);
    sbMsg = new QStatusBar(this);
    sbMsg->setObjectName(QStringLiteral("sbMsg"));
    sbMsg->setSizeGripEnabled(false);

    // 615 twips caps the age boxes at 41 pixels; the date box is fixed at 1335 twips, 89 pixels.
    for (QLineEdit *age : {txtMaxDisplayAge, txtMaxJuniorAge})
        age->setMaximumWidth(615 / TwipsPerPixel);
    txtAgeDate->setMaximumWidth(1335 / TwipsPerPixel);
    txtAgeDate->setMinimumWidth(1335 / TwipsPerPixel);

    auto *left = new QGroupBox(this);
    left->setObjectName(QStringLiteral("Frame1"));
    auto *leftForm = new QFormLayout(left);
    leftForm->addRow(QStringLiteral("Ages calulated as at:"), txtAgeDate);
    leftForm->addRow(QStringLiteral("Maximum display age:"), txtMaxDisplayAge);
    leftForm->addRow(QStringLiteral("Junior age:"), txtMaxJuniorAge);
    leftForm->addRow(QString(), cmdCalcAges);
    leftForm->addRow(QStringLiteral("BCF Grade characters:"), txtBCFGradeChars);

    auto *right = new QGroupBox(this);
    right->setObjectName(QStringLiteral("Frame2"));
    auto *rightForm = new QFormLayout(right);
    rightForm->addRow(chkCase);
    for (int i = 0; i < 4; ++i)
        rightForm->addRow(QStringLiteral("User Defined Field %1").arg(i + 1), txtUD[i]);

    auto *frames = new QHBoxLayout;
    frames->addWidget(left);
    frames->addWidget(right);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    layout->addWidget(sbMsg);

    // Each widget tabs to the next one in this list; chkCase, which has no event filter, comes
    // last, after Cancel.
    QWidget *order[] = {txtAgeDate, txtMaxDisplayAge, txtMaxJuniorAge, cmdCalcAges, txtBCFGradeChars,
                        txtUD[0], txtUD[1], txtUD[2], txtUD[3], cmdOk, cmdCancel, chkCase};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdOk, &QPushButton::clicked, this, Guarded(this, &frmOptions::cmdOk_Click));
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::reject);
    connect(cmdCalcAges, &QPushButton::clicked, this, Guarded(this, &frmOptions::cmdCalcAges_Click));

    // Loaded after every widget exists. The surname box is ticked only when SurnameCase is exactly
    // 1.
    txtAgeDate->setText(gControl->AgeDate());
    txtMaxDisplayAge->setText(gControl->MaxDisplayAge());
    txtMaxJuniorAge->setText(gControl->MaxJuniorAge());
    txtBCFGradeChars->setText(gControl->BCFGradeChars());
    chkCase->setChecked(gControl->SurnameCase() == 1);
    for (int i = 0; i < 4; ++i)
        txtUD[i]->setText(gControl->UserDefined(i + 1));
    txtAgeDate->setFocus();
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed only on line edits and buttons, so widget is never null below.
    auto *widget = qobject_cast<QWidget *>(watched);
    // The focus going back to a field that refused to be left is no move
    // of the user's.
    if (m_refusing && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        sbMsg->showMessage(widget->property("help").toString());
    } else if (event->type() == QEvent::FocusOut) {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        // reason tells how the focus left. By the time FocusOut arrives, focusWidget() already
        // names the widget taking the focus, which is how a move to Cancel is recognised.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window, or going to Cancel, is not leaving
        // the field: nothing typed here is kept then.
        const bool leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && QApplication::focusWidget() != cmdCancel;
        // A refusal takes the focus back at once, before the widget it was
        // going to ever has it, and keeps the FocusOut from the field.
        if (edit && leaving && !FieldLeft(edit)) {
            // While this is set, the FocusOut of the widget that briefly had the focus and the
            // FocusIn back to this field pass straight through, so neither is checked nor changes
            // the help text.
            m_refusing = true;
            edit->setFocus(Qt::OtherFocusReason);
            m_refusing = false;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmOptions::FieldLeft(QLineEdit *field)
{
    // Only the date, age and grade boxes have rules; the user-field boxes are always accepted, and
    // an empty date or age box passes.
    const QString text = field->text();
    if (field == txtAgeDate && !text.trimmed().isEmpty()) {
        const QDate date = Basic::ParseDate(text);
        if (!date.isValid()) {
            QApplication::beep();
            return false;
        }
        // A valid date is rewritten in the program's own date text, so the stored value is that
        // form and not what was typed.
        field->setText(Basic::DateText(date));
    } else if ((field == txtMaxDisplayAge || field == txtMaxJuniorAge) && !text.trimmed().isEmpty()
               && !isWholeNumber(text)) {
        QApplication::beep();
        return false;
    } else if (field == txtBCFGradeChars) {
        // Grade letters are upper-cased and never refused.
        field->setText(text.toUpper());
    }
    return true;
}

// A button pressed from the keyboard never moves the focus out of a field,
// so the rules of leaving it are checked here again.
bool frmOptions::AllFieldsValid()
{
    // Fields are checked in screen order. The first one that fails takes the focus, so one fault
    // is reported at a time.
    for (QLineEdit *field : {txtAgeDate, txtMaxDisplayAge, txtMaxJuniorAge, txtBCFGradeChars}) {
        if (!FieldLeft(field)) {
            field->setFocus();
            return false;
        }
    }
    return true;
}

void frmOptions::cmdOk_Click()
{
    if (!AllFieldsValid())
        return;
    BusyCursor busy;
    // All nine values go to gControl before the single Update below, and the dialog is accepted
    // only if that Update succeeds.
    gControl->SetAgeDate(txtAgeDate->text());
    gControl->SetMaxDisplayAge(txtMaxDisplayAge->text());
    gControl->SetMaxJuniorAge(txtMaxJuniorAge->text());
    gControl->SetBCFGradeChars(txtBCFGradeChars->text());
    gControl->SetSurnameCase(chkCase->isChecked() ? 1 : 0);
    gControl->SetUserDefined1(txtUD[0]->text());
    gControl->SetUserDefined2(txtUD[1]->text());
    gControl->SetUserDefined3(txtUD[2]->text());
    gControl->SetUserDefined4(txtUD[3]->text());
    try {
        gControl->Update();
    } catch (const AppError &error) {
        // What the program works with stays what is stored.
        gControl->Load(QStringLiteral("All"));
        MsgBox(error.numberAndText(), PromptIcon::Critical);
        // The dialog stays open with the typed values, so they can be corrected or cancelled.
        return;
    }
    mCancel = false;
    accept();
}

void frmOptions::reject()
{
    BusyCursor busy;
    mCancel = true;
    QDialog::reject();
}

void frmOptions::cmdCalcAges_Click()
{
    if (!AllFieldsValid())
        return;
    // FieldLeft lets an empty date through, but ages need one, so Recalc refuses it here.
    const QString ageDate = txtAgeDate->text().trimmed();
    if (ageDate.isEmpty()) {
        QApplication::beep();
        MsgBox(QStringLiteral("Enter the date at which ages are to be calculated."), PromptIcon::Warning);
        txtAgeDate->setFocus();
        return;
    }
    // Kept so gControl's in-memory date can be put back if storing or recalculating fails.
    const QString before = gControl->AgeDate();
    try {
        BusyCursor busy;
        // The date's Update and the recalculation share this transaction, and commit is reached
        // only if both succeed, so the stored date and the stored ages stay together.
        Transaction transaction(gDatabase->Db());
        gControl->SetAgeDate(ageDate);
        gControl->Update();
        RecalcAges(ageDate);
        transaction.commit();
    } catch (const AppError &error) {
        gControl->SetAgeDate(before);
        MsgBox(error.numberAndText(), PromptIcon::Critical);
    }
}

void frmOptions::RecalcAges(const QString &ageDate)
{
    SqlConnection &db = gDatabase->Db();
    // Read whole before anything is written.
    const QVector<QVector<QString>> rows =
        db.queryText(QStringLiteral("SELECT MasterId, DOB FROM Master"));
    // The result is indexed by column first: rows[0] holds every MasterId and rows[1] the DOB at
    // the same index.
    const QVector<QString> &ids = rows[0];
    const QVector<QString> &births = rows[1];

    Transaction transaction(db);
    Statement update = db.prepare(QStringLiteral("UPDATE Master SET Age = ? WHERE MasterId = ?"));
    // Progress counts players: with 3 rows it is updated to 1, 2, then 3 of 3.
    ProgressJob job(QStringLiteral("Recalculating ages"), long(ids.size()));
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // No date of birth (or no reference date): no age, not 0.
        QVariant age;
        const QString worked = mCommon::AgeAt(ageDate, Basic::DateTextOf(births[i]));
        // An empty answer from AgeAt leaves age a null QVariant, which is bound as SQL NULL.
        if (!worked.isEmpty())
            age = worked.toInt();
        // MasterId comes back as text and is bound as a 64-bit integer.
        update.exec({age, ids[i].toLongLong()});
        job.Update(long(i + 1));
    }
    transaction.commit();
}
