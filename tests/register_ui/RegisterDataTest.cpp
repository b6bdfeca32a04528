/*
 * Checks the register view on a fresh database, driven through the real main window. A player
 * saved with no reference date gets no age in the dialog, the stored row, the view or a CSV
 * export. A blank grade letter can be chosen and is stored as empty. Accented initials are listed
 * under the letter tab of their base letter. The fixture makes the register view the active
 * window, reads columns straight from Master, and types entries the way a user does.
 */
#include "RunningMain.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cMaster.h"
#include "register_ui/frmMaster.h"
#include "shell/frmMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace WindowTest;

// The register as a fresh database has it: no reference date for ages and
// the grade letters of the first settings row, through the real main window.
class RegisterDataTest : public RunningMain
{
protected:
    void SetUp() override
    {
        // No age date or display limit is set here, so ages depend only on what a new database
        // holds.
        RunningMain::SetUp();
        view = frmMaster::Instance();
        ASSERT_TRUE(view);
        // Focus moves, and the checks that run when a field is left, need an active window.
        QApplication::setActiveWindow(&main());
    }

    QVariant stored(const char *column, int id)
    {
        // The column name is pasted into the SQL text and only the id is bound, so column must be
        // a plain column name.
        return db().scalar(QStringLiteral("SELECT %1 FROM Master WHERE MasterId = ?").arg(column), {id});
    }
    // Into the field and out of it with Tab, as a user types an entry.
    static void enter(QWidget &dialog, const char *field, const QString &text)
    {
        QApplication::setActiveWindow(&dialog);
        auto *edit = find<QLineEdit>(&dialog, field);
        edit->setFocus();
        replaceText(edit, text);
        // Tab takes focus out of the field, which runs the dialog's check on leaving it, such as
        // turning a date of birth into an age.
        press(edit, Qt::Key_Tab);
    }
    // The surnames the register list shows.
    QStringList listed()
    {
        auto *grid = find<QTableView>(view, "lstData");
        QStringList names;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            names << grid->model()->index(r, 1).data().toString().section(',', 0, 0);
        return names;
    }

    frmMaster *view = nullptr;
};

TEST_F(RegisterDataTest, APlayerSavedWithoutAReferenceDateHasNoAgeAnywhere)
{
    ASSERT_EQ(gControl->AgeDate(), "");
    click(view, "tabChar_19");   // "S"
    onNextModal([&](QWidget &dialog) {
        enter(dialog, "txtSurname", "smith");
        enter(dialog, "txtDOB", "01/01/1990");
        EXPECT_EQ(find<QLabel>(&dialog, "txtAge")->text(), "");
        click(&dialog, "cmdOk");
    });
    click(view, "cmdNew");
    ASSERT_EQ(gControl->Master()->MasterId(), "1");
    // The date is stored as yyyy-mm-dd but shown as dd/mm/yyyy.
    EXPECT_EQ(stored("DOB", 1).toString(), "1990-01-01");
    EXPECT_TRUE(stored("Age", 1).isNull());
    EXPECT_EQ(find<QLabel>(view, "lblDOB")->text(), "01/01/1990");
    EXPECT_EQ(find<QLabel>(view, "lblAge")->text(), "");

    onNextModal([&](QWidget &dialog) {
        find<QLineEdit>(&dialog, "txtDestination")->setText(path("players.csv"));
        click(&dialog, "chkPersonal");
        click(&dialog, "cmdOk");
    });
    choose("mnuTExport");
    // With no age, the Age field is written as an empty quoted field, not a number.
    EXPECT_EQ(readFile(path("players.csv")), "\"Surname\",\"Forename\",\"DOB\",\"Age\",\"Gender\"\r\n"
                                             "\"Smith\",\"\",\"01/01/1990\",\"\",\"\"\r\n");
}

// The first settings row's letters have no blank; a letter can be cleared
// all the same.
TEST_F(RegisterDataTest, AGradeLetterCanBeClearedOnAFreshDatabase)
{
    ASSERT_FALSE(gControl->BCFGradeChars().contains(' '));
    db().exec("INSERT INTO Master (MasterId, Surname, Forename, Grade, GLett, RGrade, RLett)"
              " VALUES (1, 'Smith', 'Al', 150, 'A', 140, 'B')");
    click(view, "tabChar_19");   // "S"
    onNextModal([&](QWidget &dialog) {
        for (const char *name : {"cmbGLett", "cmbRLett"}) {
            auto *letters = find<QComboBox>(&dialog, name);
            const int blank = letters->findText(" ");
            ASSERT_GE(blank, 0) << name;
            letters->setCurrentIndex(blank);
        }
        click(&dialog, "cmdOk");
    });
    click(view, "cmdUpdate");
    EXPECT_EQ(stored("GLett", 1).toString(), "");
    EXPECT_EQ(stored("RLett", 1).toString(), "");
    // Clearing the letter leaves the grade number as it was.
    EXPECT_EQ(stored("Grade", 1).toInt(), 150);
}

TEST_F(RegisterDataTest, LetterTabsTakeAccentedInitials)
{
    int id = 0;
    for (const char *surname : {"Żółć", "Zeller", "Ó Súilleabháin", "Olsen", "Ødegård", "Smith"})
        db().exec("INSERT INTO Master (MasterId, Surname, Forename) VALUES (?, ?, 'Jo')",
                  {++id, QString::fromUtf8(surname)});
    click(view, "tabChar_26");   // "Z"
    // Ż is listed under Z, and in the line below, Ó and Ø are listed under O.
    EXPECT_EQ(listed(), (QStringList{"Zeller", QString::fromUtf8("Żółć")}));
    click(view, "tabChar_15");   // "O"
    EXPECT_EQ(listed(),
              (QStringList{"Olsen", QString::fromUtf8("Ó Súilleabháin"), QString::fromUtf8("Ødegård")}));
    click(view, "tabChar_19");   // "S"
    EXPECT_EQ(listed(), QStringList{"Smith"});
}
