#include "RunningMain.h"
#include "StoredRows.h"

#include "register_ui/frmMaster.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>

using namespace WindowTest;

namespace {

// One character as a keyboard sends it, whole: a character beyond the
// basic plane is two UTF-16 units in one key event.
void typeCharacter(QWidget *w, const QString &character)
{
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, character, Qt::NoModifier);
}

void enter(QWidget &dialog, const char *field, const QString &text)
{
    auto *edit = find<QLineEdit>(&dialog, field);
    edit->setFocus();
    replaceText(edit, text);
    press(edit, Qt::Key_Tab);
}

void paste(QLineEdit *field, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    press(field, Qt::Key_A, Qt::ControlModifier);
    press(field, Qt::Key_V, Qt::ControlModifier);
}

}

// The register's new-player dialog, reached from the real main window: what
// the one-line fields keep is what the columns can store, and what is shown
// is what is stored.
class TextEntryTest : public RunningMain
{
};

TEST_F(TextEntryTest, FieldsKeepWholeCharactersWithinTheirLimitAndNoControlCharacters)
{
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");   // one character, two UTF-16 units
    const QString fourteen = QStringLiteral("Abcdefghijklmn");
    onNextModal([&](QWidget &d) {
        QApplication::setActiveWindow(&d);
        // The forename holds 15 characters: the emoji is the 15th, whole;
        // one more is refused whole.
        auto *forename = find<QLineEdit>(&d, "txtForename");
        forename->setFocus();
        typeText(forename, fourteen);
        typeCharacter(forename, grin);
        typeCharacter(forename, grin);
        EXPECT_EQ(forename->text(), fourteen + grin);
        // A pasted text loses its control characters and keeps the rest.
        struct Case { QLineEdit *field; QString pasted; QString kept; };
        const Case cases[] = {
            {find<QLineEdit>(&d, "txtSurname"), QStringLiteral("Smith") + QChar(0) + "\tJones\r\n", "SmithJones"},
            {find<QComboBox>(&d, "cmbClub")->lineEdit(), QStringLiteral("Hull\aChess Club"), "HullChess Club"},
            {find<QLineEdit>(&d, "txtAddress1"), QStringLiteral("1 High St\n2 Low St"), "1 High St2 Low St"},
        };
        for (const Case &c : cases) {
            paste(c.field, c.pasted);
            EXPECT_EQ(c.field->text(), c.kept) << c.field->objectName().toStdString();
        }
        // A date in another form is shown as it will be kept on leaving.
        auto *dob = find<QLineEdit>(&d, "txtDOB");
        dob->setFocus();
        replaceText(dob, "14-12-1990");
        press(dob, Qt::Key_Tab);
        EXPECT_EQ(dob->text(), "14/12/1990");
        click(&d, "cmdOk");
    });
    click(frmMaster::Instance(), "cmdNew");

    EXPECT_EQ(rowsOf(db(), "SELECT length(Forename), Surname, Club, Address1, DOB FROM Master"),
              std::vector<std::string>{"15|SmithJones|HullChess Club|1 High St2 Low St|1990-12-14"});
    const QString forename = db().scalar("SELECT Forename FROM Master").toString();
    EXPECT_EQ(forename, fourteen + grin);
    EXPECT_FALSE(forename.contains(QChar::ReplacementCharacter));
}

// Cancel is never held by a field, and an entry it leaves unchecked is not
// read either: nothing is stored and nothing is reported.
TEST_F(TextEntryTest, CancelLeavesADateThatIsNoDate)
{
    onNextModal([&](QWidget &d) {
        QApplication::setActiveWindow(&d);
        enter(d, "txtSurname", "Smith");
        auto *dob = find<QLineEdit>(&d, "txtDOB");
        dob->setFocus();
        replaceText(dob, "31/02/1990");
        click(&d, "cmdCancel");
        EXPECT_FALSE(d.isVisible());
    });
    click(frmMaster::Instance(), "cmdNew");
    EXPECT_EQ(m_prompt->messages(), QStringList());
    EXPECT_EQ(rowsOf(db(), "SELECT count(*) FROM Master"), std::vector<std::string>{"0"});
}
